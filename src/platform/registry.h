#pragma once
// The "current user" registry hive of this platform: one INI file,
// $XDG_CONFIG_HOME/Oxbrin/registry.ini (default ~/.config). A key is a section
// named by its path below the hive with "/" ("Software/Oxbrin/Quorvane/MRU").
// Integers are stored as decimal text.
//
// Key paths may be given with "/" or backslashes and compare without case. Texts are
// stored as they are; only a text holding a line break (or one that starts
// with the escape mark itself) is stored as "@Escaped:" followed by the text
// with '%', CR and LF written as %25, %0D and %0A, and read back unchanged.
//
// The hive is read once and kept in memory, shared by every Registry of the
// process that names the same file; each access only asks the system whether
// the file changed since (another process, an edit by hand), and reads it
// again when it did. A write changes the memory and, unless the value was
// already so, writes the file back: at once, or in Coalesced mode once the
// event loop comes round, so that a burst of writes costs one write. The write
// goes through a temporary file and a rename, under a lock file beside the
// hive; when the file changed since it was read, our changes are replayed key
// by key onto its new state, so the other writer's changes stay. A failed write
// leaves the old hive as it was.
//
// A hive that exists but cannot be read (no permission, not a regular file) or
// cannot be written is never written over: reads give the defaults (or what
// the file holds, when only writing is refused) and every write is refused
// for the rest of the run; problem() says why.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace qv {

class Registry
{
public:
    // The hive file of the current user.
    static QString defaultHivePath();

    explicit Registry(const QString &hivePath = defaultHivePath());

    QString hivePath() const;

    bool keyExists(const QString &key) const;
    bool valueExists(const QString &key, const QString &name) const;
    QStringList valueNames(const QString &key) const;
    // Sub-keys directly below key (their last path element).
    QStringList subKeys(const QString &key) const;

    std::optional<QString> readString(const QString &key, const QString &name) const;
    // nullopt when missing or when the stored text is not a decimal number.
    std::optional<qint64> readInteger(const QString &key, const QString &name) const;

    // Writes return false when the value cannot be stored: the hive cannot be
    // written (Immediate mode: the memory is left as it was), or the hive has a
    // problem(), or the name would not read back.
    bool writeString(const QString &key, const QString &name, const QString &value);
    bool writeInteger(const QString &key, const QString &name, qint64 value);
    // Several values of one key in one write.
    bool writeStrings(const QString &key, const QList<QPair<QString, QString>> &values);
    bool deleteValue(const QString &key, const QString &name);
    // Deletes the key and every key below it. A missing key is no error.
    bool deleteKey(const QString &key);

    enum class Problem { None, Unreadable, Unwritable };
    // Why nothing of this run will be saved; reason: the system's words.
    Problem problem(QString *reason = nullptr) const;

    enum class WriteBack { Immediate, Coalesced };
    // Immediate (the default) suits tools and tests; the program sets
    // Coalesced and calls flushAll() before it ends.
    static void setWriteBack(WriteBack mode);
    // Writes every hive with changes not yet written; false when one failed.
    static bool flushAll();
    // How many times a hive file has been read and parsed in this process.
    static quint64 loadCount();

    // "Software\\Oxbrin\\X\\" -> "Software/Oxbrin/X"
    static QString normalizeKey(const QString &key);

    struct Hive;

private:
    std::shared_ptr<Hive> m_hive;
};

} // namespace qv
