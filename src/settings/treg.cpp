/*
 * Reads and writes the program's settings through a Registry opened afresh for each call, on the
 * hive path given at construction or the default hive when that path is empty. Typed values live
 * under BaseKey() plus a section. Window placements, the comma-separated recent lists and the
 * line-separated search histories are built on the same string and integer reads and writes. A
 * refused write is logged by warnWrite and the caller carries on. The shell verbs go to desktop
 * entries instead, and UnsavedSettingsNotice turns a Registry problem into a message for the user.
 */
#include "settings/treg.h"

#include "platform/appfolders.h"
#include "platform/desktopentry.h"
#include "platform/registry.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <limits>
#include <memory>

namespace qv {

namespace {

// Section names: kMru holds the recent files and the last opened text, kExternals the browser
// list.
const QString kMru = QStringLiteral("MRU");
const QString kExternals = QStringLiteral("Externals");

// Warns only when problem() is None, so a write that fails on an otherwise sound hive is logged
// and one on a hive with a known problem is not.
void warnWrite(const Registry &reg, const QString &what)
{
    // A refused write loses that one setting; the program goes on. A hive
    // that cannot be read or written was announced once at start-up.
    if (reg.problem() == Registry::Problem::None)
        qWarning("Settings: cannot write %s to %s", qPrintable(what), qPrintable(reg.hivePath()));
}

// The list rule of the most-recent lists: newest first, an entry already
// present (in any letter case) moves to the top in its new spelling, at most
// limit entries, each followed by ",".
QString pushOnList(const std::optional<QString> &stored, const QString &path, int limit)
{
    // Nothing stored yet: the value is the bare path, without the trailing comma that later pushes
    // add; SplitList still reads it as one entry.
    if (!stored)
        return path;
    QStringList list = TReg::SplitList(*stored);
    qsizetype found = -1;
    // Case-insensitive search, so /home/a and /Home/A count as one entry; only the first match is
    // removed, and a second duplicate would stay.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(path, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    // With limit 8, a stored list of 8 that holds path drops it here and keeps 7, which the trim
    // below leaves alone; a full list without path loses its last entry there instead.
    if (found >= 0)
        list.removeAt(found);
    // A list that grew too long elsewhere is cut back here, so the new entry
    // never leaves more than limit behind it.
    while (list.size() > limit - 1)
        list.removeLast();
    // Example: stored "a,b," and path "B" give [a, b], then [a] after the removal, then [B, a],
    // and the value "B,a,".
    list.prepend(path);
    QString value;
    for (const QString &entry : list)
        value += entry + QLatin1Char(',');
    return value;
}

// The widget's own screen, else the primary one, which is null when no screen exists; centre()
// then leaves the form where it is.
QScreen *screenFor(QWidget *form)
{
    if (QScreen *s = form->screen())
        return s;
    return QGuiApplication::primaryScreen();
}

// Whether some screen shows at least a corner of rect.
bool onSomeScreen(const QRect &rect)
{
    const auto screens = QGuiApplication::screens();
    // With no screen known nothing can be judged, so the stored rectangle is taken as visible.
    if (screens.isEmpty())
        return true;
    for (QScreen *s : screens) {
        const QRect visible = s->availableGeometry().intersected(rect);
        // An 800 wide window at x -780 keeps 20 pixels on a screen starting at 0 and fails; at x
        // -760 it keeps 40 and passes, given 16 rows of height also show.
        if (visible.width() >= 32 && visible.height() >= 16)
            return true;
    }
    return false;
}

void centre(QWidget *form)
{
    if (QScreen *s = screenFor(form)) {
        const QRect avail = s->availableGeometry();
        // Centres in the available area: a 400 wide form on an area at x 0, 1920 wide, goes to x
        // 760. A form larger than the area gets a negative offset and starts above or left of it.
        form->move(avail.x() + (avail.width() - form->width()) / 2, avail.y() + (avail.height() - form->height()) / 2);
    }
}

QString iconPath()
{
    // Data, shared and program folders in that order, a PNG before an SVG in each; the first file
    // that exists wins.
    for (const QString &dir : {AppFolders::dataDir(), AppFolders::sharedDir(), AppFolders::programDir()}) {
        for (const char *name : {"quorvane.png", "quorvane.svg"}) {
            const QString path = dir + QLatin1String(name);
            if (QFileInfo::exists(path))
                return path;
        }
    }
    // With no file found, an icon name is returned for the desktop theme to look up, not a path.
    return QStringLiteral("accessories-text-editor");
}

} // namespace

TReg::TReg(const QString &title, const QString &hivePath) : m_title(title), m_hivePath(hivePath) {}

Registry TReg::registry() const
{
    return Registry(m_hivePath.isEmpty() ? Registry::defaultHivePath() : m_hivePath);
}

QString TReg::BaseKey() const
{
    // A section is appended straight after the trailing slash, so section "MRU" gives BaseKey()
    // followed by "MRU".
    return QLatin1String("Software/Oxbrin/") + m_title + QLatin1Char('/');
}

QString TReg::ReadString(const QString &section, const QString &name, const QString &defaultValue) const
{
    // Only an absent result from readString gives defaultValue.
    return registry().readString(BaseKey() + section, name).value_or(defaultValue);
}

void TReg::WriteString(const QString &section, const QString &name, const QString &value)
{
    Registry reg = registry();
    // The warning names section/name, not the full key.
    if (!reg.writeString(BaseKey() + section, name, value))
        warnWrite(reg, section + QLatin1Char('/') + name);
}

int TReg::ReadInteger(const QString &section, const QString &name, int defaultValue) const
{
    const std::optional<qint64> v = registry().readInteger(BaseKey() + section, name);
    if (!v)
        return defaultValue;
    // A double word read as an integer: 0..0xFFFFFFFF and the negative integers
    // map onto int as the 32-bit pattern; anything wider is not a double word.
    if (*v >= std::numeric_limits<qint32>::min() && *v <= std::numeric_limits<quint32>::max())
        return static_cast<int>(static_cast<quint32>(*v));
    // A stored 4294967295 reads -1 and -5 stays -5, while 4294967296 or -2147483649 fall through
    // to here.
    return defaultValue;
}

void TReg::WriteInteger(const QString &section, const QString &name, int value)
{
    Registry reg = registry();
    if (!reg.writeInteger(BaseKey() + section, name, value))
        warnWrite(reg, section + QLatin1Char('/') + name);
}

bool TReg::ReadBool(const QString &section, const QString &name, bool defaultValue) const
{
    const std::optional<qint64> v = registry().readInteger(BaseKey() + section, name);
    // Any nonzero value reads true and there is no range check, so 4294967296 also reads true;
    // only an absent value gives the default.
    return v ? *v != 0 : defaultValue;
}

void TReg::WriteBool(const QString &section, const QString &name, bool value)
{
    // Stored as integer 1 or 0, so ReadInteger on the same name sees 1 or 0.
    WriteInteger(section, name, value ? 1 : 0);
}

bool TReg::ValueExists(const QString &section, const QString &name) const
{
    return registry().valueExists(BaseKey() + section, name);
}

void TReg::LoadMainPlacement(QWidget *form) const
{
    if (!form)
        return;
    const Registry reg = registry();
    const QString key = BaseKey() + form->objectName();
    const std::optional<qint64> maxState = reg.readInteger(key, QStringLiteral("MaxState"));
    // A maximized window keeps whatever normal geometry it has, Left/Top/Width/Height are not
    // applied, and the minimized flag is cleared so it does not open iconified.
    if (maxState && *maxState != 0) {
        form->setWindowState((form->windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
        return;
    }
    const auto left = reg.readInteger(key, QStringLiteral("Left"));
    const auto top = reg.readInteger(key, QStringLiteral("Top"));
    const auto width = reg.readInteger(key, QStringLiteral("Width"));
    const auto height = reg.readInteger(key, QStringLiteral("Height"));
    // Only when all four values are absent is the form centred; any one of them present takes the
    // path below.
    if (!left && !top && !width && !height) {
        centre(form);
        return;
    }
    // Stored coordinates replace the designed ones one by one.
    QRect r(form->pos(), form->size());
    if (left)
        r.moveLeft(int(*left));
    if (top)
        r.moveTop(int(*top));
    // A width or height of zero or less keeps the form's current size on that axis.
    if (width && *width > 0)
        r.setWidth(int(*width));
    if (height && *height > 0)
        r.setHeight(int(*height));
    // Resized first so the screen test uses the size the form actually took, which minimum and
    // maximum size limits may make differ from r.
    form->resize(r.size());
    // A window stored on a screen that is gone comes back centred.
    if (onSomeScreen(QRect(r.topLeft(), form->size())))
        form->move(r.topLeft());
    else
        centre(form);
}

void TReg::savePlacement(QWidget *form, const QString &section, bool withPosition)
{
    if (!form)
        return;
    const Qt::WindowStates state = form->windowState();
    // A minimized window writes nothing, so the placement stored before it was minimized stays.
    if (state & Qt::WindowMinimized)
        return;
    Registry reg = registry();
    const QString key = BaseKey() + section;
    bool ok;
    // Full screen is stored like maximized, as MaxState 1.
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        // The last normal placement stays as it was stored.
        ok = reg.writeInteger(key, QStringLiteral("MaxState"), 1);
    } else {
        // Normal state: MaxState 0 and the geometry go in one writeStrings call as text, which the
        // load methods read back through readInteger.
        QList<QPair<QString, QString>> values{{QStringLiteral("MaxState"), QStringLiteral("0")}};
        if (withPosition) {
            // Position comes from x() and y(); dialogs pass withPosition false and store only
            // their size.
            values.append({QStringLiteral("Left"), QString::number(form->x())});
            values.append({QStringLiteral("Top"), QString::number(form->y())});
        }
        values.append({QStringLiteral("Width"), QString::number(form->width())});
        values.append({QStringLiteral("Height"), QString::number(form->height())});
        ok = reg.writeStrings(key, values);
    }
    // Here warnWrite is given the whole key, not section/name.
    if (!ok)
        warnWrite(reg, key);
}

void TReg::SaveMainPlacement(QWidget *form)
{
    // The section is the object name, as in LoadMainPlacement; both must see the same name or the
    // saved placement is never found.
    if (form)
        savePlacement(form, form->objectName(), true);
}

void TReg::LoadFormPlacement(QWidget *form, const QString &className) const
{
    if (!form)
        return;
    const Registry reg = registry();
    const QString key = BaseKey() + className;
    const std::optional<qint64> maxState = reg.readInteger(key, QStringLiteral("MaxState"));
    if (maxState && *maxState != 0)
        return; // normal state, designed size and position
    // Only the size is restored; the position is not read, and SaveFormPlacement stores none.
    QSize size = form->size();
    if (const auto w = reg.readInteger(key, QStringLiteral("Width")); w && *w > 0)
        size.setWidth(int(*w));
    if (const auto h = reg.readInteger(key, QStringLiteral("Height")); h && *h > 0)
        size.setHeight(int(*h));
    form->resize(size);
}

void TReg::SaveFormPlacement(QWidget *form, const QString &className)
{
    savePlacement(form, className, false);
}

QString TReg::ReadLastOpened() const
{
    return ReadString(kMru, QStringLiteral("LastOpened"), QString());
}

void TReg::WriteLastOpened(const QString &text)
{
    WriteString(kMru, QStringLiteral("LastOpened"), text);
}

void TReg::pushOnStoredList(const QString &section, const QString &name, const QString &path, int limit)
{
    // An empty path leaves the stored list as it is.
    if (path.isEmpty())
        return;
    const QString key = BaseKey() + section;
    Registry reg = registry();
    // The stored list is read, reshaped by pushOnList and written back as one string under the
    // same key and name.
    if (!reg.writeString(key, name, pushOnList(reg.readString(key, name), path, limit)))
        warnWrite(reg, key);
}

void TReg::AddRecentFile(const QString &path)
{
    // Recent files keep at most 8 entries; browsers keep 6.
    pushOnStoredList(kMru, QStringLiteral("RecentFiles"), path, 8);
}

QString TReg::ReadRecentFiles() const
{
    return ReadString(kMru, QStringLiteral("RecentFiles"), QString());
}

QString TReg::ReadBrowsers() const
{
    return ReadString(kExternals, QStringLiteral("Browsers"), QString());
}

void TReg::AddBrowser(const QString &path)
{
    pushOnStoredList(kExternals, QStringLiteral("Browsers"), path, 6);
}

void TReg::DeleteTidyConfig()
{
    Registry reg = registry();
    // Removes the TidyConfig key with all its values, so later reads there fall to their defaults.
    if (!reg.deleteKey(BaseKey() + QLatin1String("TidyConfig")))
        warnWrite(reg, BaseKey() + QLatin1String("TidyConfig"));
}

QString TReg::HistoryKey()
{
    // Fixed and not built from BaseKey(), so it does not change with the title given at
    // construction.
    return QStringLiteral("Software/EasyEditor/History");
}

QStringList TReg::ReadHistory(const QString &name) const
{
    const std::optional<QString> stored = registry().readString(HistoryKey(), name);
    if (!stored)
        return {};
    // Written with LF; a list edited by hand may hold CRLF.
    QStringList entries = stored->split(QLatin1Char('\n'));
    for (QString &entry : entries)
        if (entry.endsWith(QLatin1Char('\r')))
            entry.chop(1);
    // Drops blank lines, including the empty last entry a trailing newline leaves: "a\r\nb\n"
    // gives [a, b].
    entries.removeAll(QString());
    return entries;
}

void TReg::WriteHistory(const QString &name, const QStringList &entries)
{
    Registry reg = registry();
    // Joined with LF and no trailing newline; an empty entry written here is gone on the next
    // ReadHistory.
    if (!reg.writeString(HistoryKey(), name, entries.join(QLatin1Char('\n'))))
        warnWrite(reg, HistoryKey() + QLatin1Char('/') + name);
}

namespace {

void setShellVerb(const QString &title, desktop::FileGroup group, bool add)
{
    const QString program = AppFolders::programPath();
    // An installed program has its launcher and its icon in the desktop's
    // theme: the verbs show that icon, and the launcher is left as the
    // install laid it.
    const QString launcher = desktop::installedLauncher(program);
    const QString themeIcon = launcher.isEmpty() ? QString() : desktop::readEntryValue(launcher, QStringLiteral("Icon"));
    // The Icon value of the installed launcher wins; without a launcher, or with no Icon value,
    // the file from iconPath() or its fallback name is used.
    const QString icon = themeIcon.isEmpty() ? iconPath() : themeIcon;
    // Checked before the change so the refresh below can tell whether a verb actually appeared or
    // vanished.
    const bool had = desktop::hasVerbEntry(title, group, program);
    QString error;
    const bool ok = add ? desktop::writeVerbEntry(title, group, program, icon, &error)
                        : desktop::removeVerbEntry(title, group, &error);
    if (!ok)
        qWarning("Settings: %s", qPrintable(error));
    // Without an installed launcher an application entry is written on both add and remove.
    if (launcher.isEmpty() && !desktop::writeApplicationEntry(title, program, icon, &error))
        qWarning("Settings: %s", qPrintable(error));
    // The desktop's index changes only when a verb comes or goes.
    if (ok && had != add)
        desktop::refreshMimeIndex();
}

bool hasShellVerb(const QString &title, desktop::FileGroup group)
{
    return desktop::hasVerbEntry(title, group, AppFolders::programPath());
}

} // namespace

// Each wrapper passes the title from construction, so verbs are looked up and written under that
// title.
void TReg::SetHtmlShellVerb(bool add) { setShellVerb(m_title, desktop::FileGroup::Html, add); }
void TReg::SetCssShellVerb(bool add) { setShellVerb(m_title, desktop::FileGroup::Css, add); }
void TReg::SetJsShellVerb(bool add) { setShellVerb(m_title, desktop::FileGroup::Js, add); }
bool TReg::HasHtmlShellVerb() const { return hasShellVerb(m_title, desktop::FileGroup::Html); }
bool TReg::HasCssShellVerb() const { return hasShellVerb(m_title, desktop::FileGroup::Css); }
bool TReg::HasJsShellVerb() const { return hasShellVerb(m_title, desktop::FileGroup::Js); }

QString TReg::UnsavedSettingsNotice() const
{
    const Registry reg = registry();
    QString reason;
    // reason is filled with the cause shown in brackets.
    switch (reg.problem(&reason)) {
    case Registry::Problem::None:
        return QString();
    case Registry::Problem::Unreadable:
        // Unreadable also names the title, as the program runs on defaults; Unwritable only says
        // this session's changes are lost.
        return QStringLiteral("The settings file %1 cannot be read (%2).\n\n%3 starts with its default settings, "
                              "and the settings of this session will not be saved.")
            .arg(reg.hivePath(), reason, m_title);
    case Registry::Problem::Unwritable:
        return QStringLiteral("The settings file %1 cannot be written (%2).\n\n"
                              "The settings of this session will not be saved.")
            .arg(reg.hivePath(), reason);
    }
    // Reached only for a Problem value outside the three handled cases.
    return QString();
}

QStringList TReg::SplitList(const QString &value)
{
    if (value.isEmpty())
        return {};
    QStringList list = value.split(QLatin1Char(','));
    // Only one trailing empty entry goes: "a,b," gives [a, b], "a,,b" keeps its empty middle entry
    // and "a,b,," keeps one empty last entry.
    if (list.last().isEmpty())
        list.removeLast();
    return list;
}

} // namespace qv
