/*
 * Builds, writes, reads and removes freedesktop desktop entries: one hidden "Edit With" entry per
 * file group, plus the program's own application entry, in the user's applications folder. Each
 * entry is assembled as a list of lines. Values pass through escapeString and commands through
 * execLine, and writeEntry writes the file in one atomic step. hasVerbEntry and installedLauncher
 * read what is already on disk, and refreshMimeIndex runs the desktop's index tool.
 */
#include "platform/desktopentry.h"

#include "platform/pathprograms.h"
#include "platform/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace qv::desktop {

namespace {

// The lower-case group word in a verb entry's file name: Css gives "css" and the file
// "<title>-edit-css.desktop".
QString groupId(FileGroup group)
{
    switch (group) {
    case FileGroup::Html: return QStringLiteral("html");
    case FileGroup::Css: return QStringLiteral("css");
    case FileGroup::Js: return QStringLiteral("js");
    }
    return QString();
}

// A desktop-entry string value: backslash and the control characters escaped.
QString escapeString(const QString &value)
{
    // Every other character, ';' and '=' included, is copied unchanged; a tab becomes the two
    // characters backslash and t.
    QString out;
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
        else out += c;
    }
    return out;
}

QString allMimeTypes()
{
    QStringList types;
    for (FileGroup g : {FileGroup::Html, FileGroup::Css, FileGroup::Js})
        types += groupMimeTypes(g);
    // Every group's types joined with ';' and ending in ';', as a desktop-entry list is written:
    // "text/html;...;application/x-javascript;".
    return types.join(QLatin1Char(';')) + QLatin1Char(';');
}

QString dataHome()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || !QDir::isAbsolutePath(data))
        data = QDir::homePath() + QLatin1String("/.local/share");
    return data;
}

// The folders whose "applications" the desktop reads: the user's, then the
// system's.
QStringList desktopDataDirs()
{
    QString system = qEnvironmentVariable("XDG_DATA_DIRS");
    if (system.isEmpty())
        system = QStringLiteral("/usr/local/share:/usr/share");
    QStringList dirs{dataHome()};
    // Relative entries of XDG_DATA_DIRS are dropped, and the user's data folder always comes
    // first.
    for (const QString &dir : system.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir))
            dirs.append(dir);
    return dirs;
}

QString samePlace(const QString &path)
{
    // canonicalFilePath is empty for a path that does not exist, so such a path is compared in its
    // cleaned form. Existing paths compare after their symlinks are resolved.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

bool writeEntry(const QString &path, const QStringList &lines, QString *error)
{
    // When the folder cannot be made, nothing is written, and error names that folder.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create %1").arg(QFileInfo(path).absolutePath());
        return false;
    }
    return writeFileAtomic(path, (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8(), error);
}

} // namespace

QStringList groupExtensions(FileGroup group)
{
    switch (group) {
    case FileGroup::Html: return {QStringLiteral("html"), QStringLiteral("htm"), QStringLiteral("shtml"), QStringLiteral("xhtml")};
    case FileGroup::Css: return {QStringLiteral("css")};
    case FileGroup::Js: return {QStringLiteral("js")};
    }
    return {};
}

QStringList groupMimeTypes(FileGroup group)
{
    switch (group) {
    case FileGroup::Html:
        return {QStringLiteral("text/html"), QStringLiteral("application/xhtml+xml"),
                QStringLiteral("text/x-server-parsed-html")};
    case FileGroup::Css:
        return {QStringLiteral("text/css")};
    case FileGroup::Js:
        return {QStringLiteral("application/javascript"), QStringLiteral("text/javascript"),
                QStringLiteral("application/x-javascript")};
    }
    return {};
}

QString applicationsDir()
{
    return QDir::cleanPath(dataHome() + QLatin1String("/applications")) + QLatin1Char('/');
}

QString quoteExecArgument(const QString &argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        // Inside the double quotes, '"', '`', '$' and '\' get a backslash. /opt/a$b gives
        // "/opt/a\$b" here, and "/opt/a\\$b" once escapeString doubles that backslash.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    // The quoting rule applies to the value after its string escapes are
    // undone, so those come on top; a literal '%' is "%%" in any Exec argument.
    QString value = escapeString(quoted);
    value.replace(QLatin1Char('%'), QLatin1String("%%"));
    return value;
}

QString execLine(const QString &program, const QString &fieldCode)
{
    // A desktop may check the program before starting it from the Exec line
    // as written, "%%" and all (GLib does, and drops an entry whose program
    // it does not find): a path holding '%' goes behind env, which is found,
    // and gets the path as the launch expands it. env would take a word
    // holding '=' for a variable, so such a path keeps the plain form.
    const bool behindEnv = program.contains(QLatin1Char('%')) && !program.contains(QLatin1Char('='));
    // A program at /home/u/50%/q gives: /usr/bin/env "/home/u/50%%/q" %f
    return (behindEnv ? QStringLiteral("/usr/bin/env ") : QString()) + quoteExecArgument(program) + QLatin1Char(' ')
           + fieldCode;
}

QString verbEntryPath(const QString &title, FileGroup group)
{
    // The title is lower-cased but not otherwise changed: "Quorvane" with Html gives
    // applicationsDir() + "quorvane-edit-html.desktop".
    return applicationsDir() + title.toLower() + QLatin1String("-edit-") + groupId(group) + QLatin1String(".desktop");
}

QString applicationId()
{
    return QStringLiteral(QV_DESKTOP_ID);
}

QString applicationEntryPath()
{
    return applicationsDir() + applicationId() + QLatin1String(".desktop");
}

bool writeVerbEntry(const QString &title, FileGroup group, const QString &program, const QString &icon,
                    QString *error)
{
    // NoDisplay=true keeps the entry out of application menus, while MimeType still offers it for
    // the group's files. %f starts the program on a single file.
    QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QLatin1String("Name=") + escapeString(QLatin1String("Edit With ") + title),
        QLatin1String("Exec=") + execLine(program, QStringLiteral("%f")),
        QLatin1String("MimeType=") + groupMimeTypes(group).join(QLatin1Char(';')) + QLatin1Char(';'),
        QStringLiteral("NoDisplay=true"),
        QStringLiteral("Terminal=false"),
    };
    // Without an icon, the Icon key is left out entirely rather than written empty.
    if (!icon.isEmpty())
        lines.append(QLatin1String("Icon=") + escapeString(icon));
    return writeEntry(verbEntryPath(title, group), lines, error);
}

bool removeVerbEntry(const QString &title, FileGroup group, QString *error)
{
    const QString path = verbEntryPath(title, group);
    // QFileInfo::exists is false for a dangling symlink, so isSymLink catches it and it is removed
    // too. Nothing there at all counts as success.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    QFile file(path);
    if (file.remove())
        return true;
    if (error)
        *error = QStringLiteral("Cannot remove %1: %2").arg(path, file.errorString());
    return false;
}

QString readEntryValue(const QString &path, const QString &key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // Lines before any group header, lines of other groups and comments are skipped. Only keys
    // under exactly "[Desktop Entry]" count, and the first match wins.
    bool inMain = false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromUtf8(line);
        const QString trimmed = text.trimmed();
        if (trimmed.startsWith(QLatin1Char('['))) {
            inMain = trimmed == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMain || trimmed.startsWith(QLatin1Char('#')))
            continue;
        // eq > 0 rejects a line that begins with '='. The value keeps its escapes: "Exec = "/x"
        // %f" gives ""/x" %f".
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        // Keys of desktop entries are case-sensitive; blanks around '=' are allowed.
        if (eq > 0 && text.left(eq).trimmed() == key)
            return text.mid(eq + 1).trimmed();
    }
    return QString();
}

bool hasVerbEntry(const QString &title, FileGroup group, const QString &program)
{
    const QString path = verbEntryPath(title, group);
    // The raw Exec value is compared with a freshly built one. Any difference in path, quoting or
    // field code makes the entry count as not this program's.
    return QFileInfo::exists(path) && readEntryValue(path, QStringLiteral("Exec")) == execLine(program, QStringLiteral("%f"));
}

QString installedLauncher(const QString &program)
{
    // Takes the <prefix>/bin/<program> layout: /usr/local/bin/quorvane gives
    // /usr/local/bin/../share, which is cleaned to /usr/local/share.
    const QString share = QFileInfo(program).absolutePath() + QLatin1String("/../share");
    const QString launcher =
        QDir::cleanPath(share + QLatin1String("/applications/") + applicationId() + QLatin1String(".desktop"));
    if (!QFileInfo(launcher).isFile())
        return QString();
    // The launcher counts only if its share folder is one the desktop reads, compared after
    // symlinks are resolved.
    const QString shareFolder = samePlace(share);
    for (const QString &dir : desktopDataDirs())
        if (samePlace(dir) == shareFolder)
            return launcher;
    return QString();
}

bool writeApplicationEntry(const QString &title, const QString &program, const QString &icon, QString *error)
{
    // The same lines, in the same order, as the launcher the install lays in
    // share/applications, so this entry stands in for it unchanged.
    QStringList lines = {
        QStringLiteral("[Desktop Entry]"),
        QStringLiteral("Type=Application"),
        QLatin1String("Name=") + escapeString(title),
        QStringLiteral("GenericName=Web Page Editor"),
        QStringLiteral("Comment=Edit HTML, CSS and JavaScript files"),
        QLatin1String("Exec=") + execLine(program, QStringLiteral("%F")),
    };
    if (!icon.isEmpty())
        lines.append(QLatin1String("Icon=") + escapeString(icon));
    // text/plain is listed after every group's types, so the application entry also offers plain
    // text files.
    lines += {
        QStringLiteral("Terminal=false"),
        QStringLiteral("Categories=Development;WebDevelopment;TextEditor;"),
        QStringLiteral("Keywords=HTML;CSS;JavaScript;web;page;editor;"),
        QLatin1String("MimeType=") + allMimeTypes() + QLatin1String("text/plain;"),
        // Qt names the window's class after the application, which is the title.
        QLatin1String("StartupWMClass=") + escapeString(title),
    };
    return writeEntry(applicationEntryPath(), lines, error);
}

bool refreshMimeIndex()
{
    // Without the tool on PATH nothing runs and false is returned; the entries already written
    // stay as they are.
    const QString program = findProgramOnPath(QStringLiteral("update-desktop-database"));
    if (program.isEmpty())
        return false;
    QProcess update;
    // Errors go to this process's stderr and output goes to the null device, so no pipe is left to
    // fill and stall the tool.
    update.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    update.setStandardOutputFile(QProcess::nullDevice());
    update.start(program, {QStringLiteral("-q"), applicationsDir()});
    // The wait is ten seconds at most. A run still going is killed and reaped before false is
    // returned.
    if (!update.waitForFinished(10000)) {
        update.kill();
        update.waitForFinished();
        return false;
    }
    return update.exitStatus() == QProcess::NormalExit && update.exitCode() == 0;
}

} // namespace qv::desktop
