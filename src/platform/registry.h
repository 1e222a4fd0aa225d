#pragma once
// The "current user" registry hive of this platform: one INI file,
// $XDG_CONFIG_HOME/Oxbrin/registry.ini (default ~/.config). A key is a section
// named by its path below the hive with "/" ("Software/Oxbrin/Quorvane/MRU").
// Integers are stored as decimal text. Every call reads (and a write writes)
// the whole file afresh, so a second process sees the last write.
//
// Key paths may be given with "/" or backslashes and compare without case. Texts are
// stored as they are; only a text holding a line break (or one that starts
// with the escape mark itself) is stored as "@Escaped:" followed by the text
// with '%', CR and LF written as %25, %0D and %0A, and read back unchanged.
// A write goes through a temporary file and a rename, under a lock file
// beside the hive, so a failed write leaves the old hive as it was.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

class Registry
{
public:
    // The hive file of the current user.
    static QString defaultHivePath();

    explicit Registry(const QString &hivePath = defaultHivePath());

    QString hivePath() const { return m_path; }

    bool keyExists(const QString &key) const;
    bool valueExists(const QString &key, const QString &name) const;
    QStringList valueNames(const QString &key) const;
    // Sub-keys directly below key (their last path element).
    QStringList subKeys(const QString &key) const;

    std::optional<QString> readString(const QString &key, const QString &name) const;
    // nullopt when missing or when the stored text is not a decimal number.
    std::optional<qint64> readInteger(const QString &key, const QString &name) const;

    // Writes return false when the hive file cannot be written.
    bool writeString(const QString &key, const QString &name, const QString &value);
    bool writeInteger(const QString &key, const QString &name, qint64 value);
    // Several values of one key in one write.
    bool writeStrings(const QString &key, const QList<QPair<QString, QString>> &values);
    bool deleteValue(const QString &key, const QString &name);
    // Deletes the key and every key below it. A missing key is no error.
    bool deleteKey(const QString &key);

    // "Software\\Oxbrin\\X\\" -> "Software/Oxbrin/X"
    static QString normalizeKey(const QString &key);

private:
    QString m_path;
};

} // namespace qv
