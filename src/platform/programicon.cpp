/*
 * On the first iconFor, ProgramIcons reads every .desktop file under the application folders. It
 * fills two first-wins tables with the entry's Icon value: one keyed by the canonical path of the
 * program its Exec value starts, one by that program's file name. Entries lacking an Exec program
 * or an Icon are skipped. iconFor looks up the canonical path, then the file name, and falls back
 * to a theme icon named after the file name.
 */
#include "platform/programicon.h"

#include "platform/desktopentry.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace qv {

namespace {

// The value of a desktop-entry string: "\s", "\n", "\t", "\r" and "\\"
// stand for their characters.
QString unescapeString(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        // An unknown escape keeps both characters: "\x" stays "\x".
        default: out += c; out += next; break;
        }
    }
    return out;
}

// The file a program word names: itself when it holds a folder, else the
// first match on PATH; canonical when the file exists.
QString resolvedProgram(const QString &program)
{
    QString path = program;
    // A word without '/' is searched on the whole PATH; a word with a '/' is taken as it is, even
    // when relative.
    if (!program.contains(QLatin1Char('/')))
        path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return QString();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A file that does not exist has no canonical path, so the path as given is used.
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

QString ProgramIcons::execProgram(const QString &execValue)
{
    const QString line = unescapeString(execValue);
    qsizetype i = 0;
    while (i < line.size() && line.at(i).isSpace())
        ++i;
    QString word;
    // An unclosed quote makes the word run to the end of the line. Example: "/opt/my app/run" %U
    // gives /opt/my app/run, and firefox %u gives firefox.
    if (i < line.size() && line.at(i) == QLatin1Char('"')) {
        // Inside quotes a backslash keeps the next character as it is.
        for (++i; i < line.size() && line.at(i) != QLatin1Char('"'); ++i) {
            if (line.at(i) == QLatin1Char('\\') && i + 1 < line.size())
                ++i;
            word += line.at(i);
        }
    } else {
        while (i < line.size() && !line.at(i).isSpace())
            word += line.at(i++);
    }
    // A literal '%' is written "%%" anywhere on the line.
    word.replace(QLatin1String("%%"), QLatin1String("%"));
    return word;
}

QIcon ProgramIcons::iconOfValue(const QString &iconValue)
{
    if (iconValue.isEmpty())
        return QIcon();
    if (QFileInfo(iconValue).isAbsolute())
        return QFileInfo::exists(iconValue) ? QIcon(iconValue) : QIcon();
    return QIcon::fromTheme(iconValue);
}

void ProgramIcons::scan()
{
    // Set first, so the folders are read once even when no entry matches.
    m_scanned = true;
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString &folder : folders) {
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString program = execProgram(desktop::readEntryValue(file, QStringLiteral("Exec")));
            if (program.isEmpty())
                continue;
            const QString icon = desktop::readEntryValue(file, QStringLiteral("Icon"));
            if (icon.isEmpty())
                continue;
            const QString resolved = resolvedProgram(program);
            if (!resolved.isEmpty() && !m_byPath.contains(resolved))
                m_byPath.insert(resolved, icon);
            const QString name = QFileInfo(program).fileName();
            if (!m_byName.contains(name))
                m_byName.insert(name, icon);
        }
    }
}

QIcon ProgramIcons::iconFor(const QString &programPath)
{
    if (programPath.isEmpty())
        return QIcon();
    if (!m_scanned)
        scan();
    const QString resolved = resolvedProgram(programPath);
    const QString name = QFileInfo(programPath).fileName();
    // A program that cannot be resolved is looked up by the path as given.
    QString value = m_byPath.value(resolved.isEmpty() ? programPath : resolved);
    if (value.isEmpty())
        value = m_byName.value(name);
    QIcon icon = iconOfValue(value);
    // A value naming a missing file or an unknown theme icon gives a null icon, so the theme name
    // of the program's file is tried last.
    if (icon.isNull() && !name.isEmpty())
        icon = QIcon::fromTheme(name);
    return icon;
}

} // namespace qv
