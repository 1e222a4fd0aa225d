/*
 * Registry keeps settings in INI hives, one shared Hive per cleaned absolute path. Each Hive holds
 * base, the file as last read or written, and ini, which is base with the pending changes replayed
 * on it; every read goes through refresh, which rereads the file when its stat description differs
 * or was too recent to trust. A write records Changes, applies them to ini and flushes them at
 * once or, when coalesced, from a zero-delay timer. flush locks, refreshes so the changes land on
 * the newest file, and writes atomically. A hive with a problem refuses and undoes every change.
 */
#include "platform/registry.h"

#include "platform/inifile.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "platform/useraccess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QSet>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

// A value holding CR or LF, or already starting with this mark, is stored with the mark in front
// and '%', CR and LF percent-coded; other values are stored untouched.
const QString kEscapeMark = QStringLiteral("@Escaped:");

// A hive file made new gets LF line breaks.
IniFile::Options hiveOptions()
{
    IniFile::Options o;
    o.newFileLineBreak = "\n";
    return o;
}

// One mode for every hive of the process.
Registry::WriteBack g_writeBack = Registry::WriteBack::Immediate;
// Counts adopt calls, each a new base taken in, for loadCount.
quint64 g_loads = 0;

// The file as the system describes it. An equal description means the same
// content, except for a change made within one tick of the clock that stamps
// files: the content of a file stamped that close to its reading is compared
// on the next access until it is older.
struct FileState
{
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    // A missing file is the default FileState, equal only to another missing one.
    bool operator==(const FileState &) const = default;
};

// A file modified less than 50 ms before its reading began is not trusted by its stat description
// alone.
constexpr qint64 ClockTickNs = 50 * 1000 * 1000;

qint64 nowNs()
{
    timespec ts {};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    // The realtime clock, the one file times are stamped by, so the two compare.
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

FileState stateOf(const struct stat &st)
{
    FileState f;
    f.exists = true;
    f.device = st.st_dev;
    f.inode = st.st_ino;
    f.size = st.st_size;
    f.modifiedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    f.changedNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return f;
}

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// One change of ours; kept until written, so that it can be replayed onto a
// newer state of the file.
struct Change
{
    // Set and Remove act on one name in section key; RemoveTree removes the section key and every
    // section below it.
    enum class Kind { Set, Remove, RemoveTree };
    Kind kind;
    QString key;
    QString name;
    QString value;
};

// Compares case-insensitively against the section's normalized name. For key "a/b", the sections
// "A/B" and "a\b\c" lie in the tree, "a/bc" does not.
bool isInTree(const QString &section, const QString &key)
{
    const QString normal = Registry::normalizeKey(section);
    return normal.compare(key, Qt::CaseInsensitive) == 0
           || normal.startsWith(key + QLatin1Char('/'), Qt::CaseInsensitive);
}

// Whether ini changed; refused is set when the INI class would not take it.
bool applyChange(IniFile &ini, const Change &c, bool *refused)
{
    // A change that alters nothing (same value present, name already absent, no section in the
    // tree) returns false, so change does not keep it pending; refused is set only when setValue
    // declines.
    switch (c.kind) {
    case Change::Kind::Set:
        if (ini.hasKey(c.key, c.name) && ini.value(c.key, c.name) == c.value)
            return false;
        if (!ini.setValue(c.key, c.name, c.value)) {
            *refused = true;
            return false;
        }
        return true;
    case Change::Kind::Remove:
        if (!ini.hasKey(c.key, c.name))
            return false;
        ini.removeKey(c.key, c.name);
        return true;
    case Change::Kind::RemoveTree: {
        bool changed = false;
        for (const QString &s : ini.sections()) {
            if (isInTree(s, c.key)) {
                ini.removeSection(s);
                changed = true;
            }
        }
        return changed;
    }
    }
    return false;
}

// Example: "x\ny%" is stored as "@Escaped:x%0Ay%25", while "50%" stays "50%".
QString escapeValue(const QString &value)
{
    if (!value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')) && !value.startsWith(kEscapeMark))
        return value;
    QString out = kEscapeMark;
    for (const QChar c : value) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%25");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("%0D");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("%0A");
        else
            out += c;
    }
    return out;
}

QString unescapeValue(const QString &stored)
{
    if (!stored.startsWith(kEscapeMark))
        return stored;
    QString out;
    const qsizetype n = stored.size();
    for (qsizetype i = kEscapeMark.size(); i < n; ++i) {
        const QChar c = stored.at(i);
        // A '%' needs two characters after it; one not followed by 25, 0D or 0A is kept literally.
        // "@Escaped:a%0Ab" reads back as "a\nb".
        if (c == QLatin1Char('%') && i + 2 < n) {
            const QStringView code = QStringView(stored).mid(i + 1, 2);
            if (code == u"25") { out += QLatin1Char('%'); i += 2; continue; }
            if (code.compare(u"0D", Qt::CaseInsensitive) == 0) { out += QLatin1Char('\r'); i += 2; continue; }
            if (code.compare(u"0A", Qt::CaseInsensitive) == 0) { out += QLatin1Char('\n'); i += 2; continue; }
        }
        out += c;
    }
    return out;
}

} // namespace

QString Registry::defaultHivePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as if unset.
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QLatin1String("/.config");
    return config + QLatin1String("/Oxbrin/registry.ini");
}

struct Registry::Hive
{
    explicit Hive(const QString &p) : path(p), nativePath(QFile::encodeName(p)) {}

    QString path;
    QByteArray nativePath;
    // Set by the first refresh, whatever it found.
    bool loaded = false;
    IniFile base{hiveOptions()}; // the file as last read or written
    IniFile ini{hiveOptions()};  // base with our changes not yet written: what reads see
    // The changes not yet written, in the order applied; replayed onto each newly read base.
    QList<Change> pending;
    FileState onDisk;
    quint64 contentPrint = 0;
    // False while the file on disk was modified within ClockTickNs of its reading; the next
    // refresh then compares content.
    bool settled = true;
    // Unreadable is never cleared, and Unwritable is set only at the first load that found the
    // file; either makes every change fail.
    Problem problem = Problem::None;
    QString reason;
    bool flushQueued = false;

    enum class Read { Ok, Missing, Failed };

    // stat first tells a missing file (ENOENT or ENOTDIR, Missing) from any other failure; only a
    // readable regular file is opened and scanned.
    Read readFile(IniFile *read, FileState *state, QString *why) const
    {
        struct stat st {};
        if (::stat(nativePath.constData(), &st) != 0) {
            if (errno == ENOENT || errno == ENOTDIR)
                return Read::Missing;
            *why = errnoText(errno);
            return Read::Failed;
        }
        // A device or a pipe may never end (/dev/zero): only regular files are read.
        if (!S_ISREG(st.st_mode)) {
            *why = S_ISDIR(st.st_mode) ? errnoText(EISDIR) : notARegularFileReason();
            return Read::Failed;
        }
        if (userAccess(nativePath, R_OK) != 0) {
            *why = errnoText(errno);
            return Read::Failed;
        }
        // Checked again on the descriptor, should a pipe have taken the file's place meanwhile.
        const int fd = openRegularFile(nativePath, why, &st);
        if (fd < 0)
            return Read::Failed;
        *state = stateOf(st);
        // A scan that fails also counts as Failed, with scan's reason.
        const bool complete = read->scan(fd, why);
        ::close(fd);
        return complete ? Read::Ok : Read::Failed;
    }

    FileState currentState() const
    {
        struct stat st {};
        return ::stat(nativePath.constData(), &st) == 0 ? stateOf(st) : FileState();
    }

    // A replayed change that setValue now declines is skipped but stays pending.
    void replayPending()
    {
        ini = base;
        bool refused = false;
        for (const Change &c : std::as_const(pending))
            applyChange(ini, c, &refused);
    }

    // Example: read begun at t with the file modified at t-30 ms is not settled; modified at t-80
    // ms it is.
    void adopt(const IniFile &read, const FileState &state, qint64 readAtNs)
    {
        base = read;
        ++g_loads;
        replayPending();
        onDisk = state;
        settled = !state.exists || state.modifiedNs < readAtNs - ClockTickNs;
        contentPrint = base.fingerprint();
    }

    // Brings the memory up to the file when the file changed since it was read.
    void refresh()
    {
        // Once unreadable, the file is not read again for the life of the process.
        if (problem == Problem::Unreadable)
            return;
        // The cheap path: one stat, no read, while the file keeps the description it had when
        // read.
        if (loaded && settled && currentState() == onDisk)
            return;
        // Taken before the read, so a write that happens during the read counts as recent.
        const qint64 readAt = nowNs();
        IniFile read(hiveOptions());
        FileState state;
        QString why;
        switch (readFile(&read, &state, &why)) {
        case Read::Failed:
            // Never written over: what the file holds is not known.
            problem = Problem::Unreadable;
            reason = why;
            loaded = true;
            return;
        case Read::Missing:
            // Only a file that existed, or the first look, gives an empty base; a file that stays
            // missing keeps ini as it is.
            if (!loaded || onDisk.exists)
                adopt(IniFile(hiveOptions()), FileState(), readAt);
            loaded = true;
            return;
        case Read::Ok:
            break;
        }
        // A file too recent for its time stamp to tell: compared by content.
        if (loaded && !settled && state == onDisk && read.fingerprint() == contentPrint) {
            settled = state.modifiedNs < readAt - ClockTickNs;
            return;
        }
        const bool first = !loaded;
        adopt(read, state, readAt);
        loaded = true;
        if (first && !mayWriteFile(path, &why)) {
            problem = Problem::Unwritable;
            reason = why;
        }
    }

    // Applies the batch to ini in order and keeps only the changes that did something. One refusal
    // undoes the whole batch; so does a hive problem, or an immediate write that fails. A batch
    // that changes nothing returns true without writing. In coalesced mode with an application
    // object, true means queued, and a later write failure is only warned about.
    bool change(const QList<Change> &changes)
    {
        refresh();
        const qsizetype before = pending.size();
        bool changed = false;
        for (const Change &c : changes) {
            bool refused = false;
            if (applyChange(ini, c, &refused)) {
                pending.append(c);
                changed = true;
            } else if (refused) {
                undo(before);
                return false;
            }
        }
        if (!changed)
            return true;
        if (problem != Problem::None) {
            undo(before);
            return false;
        }
        if (g_writeBack == WriteBack::Coalesced && QCoreApplication::instance()) {
            queueFlush();
            return true;
        }
        if (flush())
            return true;
        undo(before);
        return false;
    }

    // Truncates pending back to its earlier size and rebuilds ini from base, dropping just this
    // batch's changes.
    void undo(qsizetype pendingBefore)
    {
        pending.resize(pendingBefore);
        replayPending();
    }

    void queueFlush();

    bool flush()
    {
        // Nothing pending: true without touching the disk.
        if (pending.isEmpty())
            return true;
        if (problem != Problem::None || !QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QLockFile lock(path + QLatin1String(".lock"));
        // A lock older than 10 s counts as left behind; tryLock waits up to 2 s.
        lock.setStaleLockTime(10000);
        // Without the lock the write still goes ahead: it replaces the file whole,
        // so the worst case is a lost concurrent update, never a broken hive.
        lock.tryLock(2000);
        // Another process may have written since our read: our changes go onto
        // its state, key by key.
        refresh();
        if (problem != Problem::None)
            return false;
        const QByteArray bytes = ini.serialize();
        // A scanned source that shrank since the scan makes the write refused.
        if (!ini.sourceIntact() || !writeFileAtomic(path, bytes))
            return false;
        // What was written is the new base, held in memory: the file read
        // before may have been written in place (a hive with several links).
        base.parse(bytes);
        pending.clear();
        ini = base;
        onDisk = currentState();
        // Judged against the time now, so a file written in this clock tick is compared by content
        // on the next access.
        settled = onDisk.modifiedNs < nowNs() - ClockTickNs;
        contentPrint = base.fingerprint();
        return true;
    }
};

namespace {

QHash<QString, std::shared_ptr<Registry::Hive>> &hives()
{
    // Process-wide: every Registry on the same cleaned path shares one Hive and its pending
    // changes.
    static QHash<QString, std::shared_ptr<Registry::Hive>> all;
    return all;
}

} // namespace

void Registry::Hive::queueFlush()
{
    if (flushQueued)
        return;
    flushQueued = true;
    // The copy of the shared pointer keeps the hive alive for the lambda. The zero-delay timer
    // runs on the next pass of the event loop, so the changes made before then go out in one
    // write.
    const std::shared_ptr<Hive> self = hives().value(path);
    QTimer::singleShot(0, QCoreApplication::instance(), [self] {
        self->flushQueued = false;
        if (!self->flush())
            qWarning("Settings: cannot write %s", qPrintable(self->path));
    });
}

Registry::Registry(const QString &hivePath)
{
    QString path = hivePath.isEmpty() ? defaultHivePath() : hivePath;
    // Relative paths are resolved against the current folder and cleaned, so "a/../x.ini" and
    // "x.ini" share one hive.
    path = QDir::cleanPath(QDir::isAbsolutePath(path) ? path : QDir::current().absoluteFilePath(path));
    auto &all = hives();
    auto it = all.find(path);
    if (it == all.end())
        it = all.insert(path, std::make_shared<Hive>(path));
    m_hive = it.value();
}

QString Registry::hivePath() const
{
    return m_hive->path;
}

// Backslashes become '/', and empty parts drop out: "\Software\\Qv/" gives "Software/Qv".
QString Registry::normalizeKey(const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = k.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

// A key exists when its own section does or when any section name begins with the key and '/',
// compared without case.
bool Registry::keyExists(const QString &key) const
{
    const QString k = normalizeKey(key);
    m_hive->refresh();
    const IniFile &ini = m_hive->ini;
    if (ini.hasSection(k))
        return true;
    const QString prefix = k + QLatin1Char('/');
    for (const QString &s : ini.sections()) {
        if (s.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool Registry::valueExists(const QString &key, const QString &name) const
{
    m_hive->refresh();
    return m_hive->ini.hasKey(normalizeKey(key), name);
}

QStringList Registry::valueNames(const QString &key) const
{
    m_hive->refresh();
    return m_hive->ini.keys(normalizeKey(key));
}

// Each child name counts once, without case, in the spelling met first. Under "a", the sections
// "A/b", "a/B/c" and "a" give just "b". An empty key lists the top-level names.
QStringList Registry::subKeys(const QString &key) const
{
    const QString k = normalizeKey(key);
    const QString prefix = k.isEmpty() ? QString() : k + QLatin1Char('/');
    QStringList names;
    QSet<QString> seen;
    m_hive->refresh();
    for (const QString &s : m_hive->ini.sections()) {
        const QString normal = normalizeKey(s);
        if (!normal.startsWith(prefix, Qt::CaseInsensitive) || normal.size() == prefix.size())
            continue;
        const QString child = normal.mid(prefix.size()).section(QLatin1Char('/'), 0, 0);
        const QString folded = child.toCaseFolded();
        if (!seen.contains(folded)) {
            seen.insert(folded);
            names.append(child);
        }
    }
    return names;
}

// nullopt for an absent name, so an empty stored value stays distinguishable.
std::optional<QString> Registry::readString(const QString &key, const QString &name) const
{
    m_hive->refresh();
    const IniFile &ini = m_hive->ini;
    const QString k = normalizeKey(key);
    if (!ini.hasKey(k, name))
        return std::nullopt;
    return unescapeValue(ini.value(k, name));
}

std::optional<qint64> Registry::readInteger(const QString &key, const QString &name) const
{
    const std::optional<QString> text = readString(key, name);
    if (!text)
        return std::nullopt;
    const QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // After trimming, only ASCII digits with one leading sign pass: " -42 " gives -42, while "4
    // 2", "0x10" and "" give nullopt, and so does a number beyond qint64, through toLongLong.
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (!(c.isDigit() && c.unicode() < 0x80) && !(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

bool Registry::writeString(const QString &key, const QString &name, const QString &value)
{
    return writeStrings(key, {{name, value}});
}

bool Registry::writeInteger(const QString &key, const QString &name, qint64 value)
{
    return writeString(key, name, QString::number(value));
}

// All names go in one batch, so either every value is set or none is.
bool Registry::writeStrings(const QString &key, const QList<QPair<QString, QString>> &values)
{
    const QString k = normalizeKey(key);
    QList<Change> changes;
    for (const auto &v : values)
        changes.append({Change::Kind::Set, k, v.first, escapeValue(v.second)});
    return m_hive->change(changes);
}

bool Registry::deleteValue(const QString &key, const QString &name)
{
    return m_hive->change({{Change::Kind::Remove, normalizeKey(key), name, QString()}});
}

// The root, an empty key after normalizing, is never removed; it reports success with nothing
// changed.
bool Registry::deleteKey(const QString &key)
{
    const QString k = normalizeKey(key);
    if (k.isEmpty())
        return true;
    return m_hive->change({{Change::Kind::RemoveTree, k, QString(), QString()}});
}

// Refreshes first, so a problem of the file as it is now is reported.
Registry::Problem Registry::problem(QString *reason) const
{
    m_hive->refresh();
    if (reason)
        *reason = m_hive->reason;
    return m_hive->problem;
}

void Registry::setWriteBack(WriteBack mode)
{
    g_writeBack = mode;
}

bool Registry::flushAll()
{
    bool ok = true;
    for (const std::shared_ptr<Hive> &hive : std::as_const(hives()))
        ok = hive->flush() && ok;
    return ok;
}

quint64 Registry::loadCount()
{
    return g_loads;
}

} // namespace qv
