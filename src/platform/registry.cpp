#include "platform/registry.h"

#include "platform/inifile.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

namespace qv {

namespace {

const QString kEscapeMark = QStringLiteral("@Escaped:");

IniFile::Options hiveOptions()
{
    IniFile::Options o;
    o.newFileLineBreak = "\n";
    return o;
}

IniFile readHive(const QString &path)
{
    IniFile ini(hiveOptions());
    ini.load(path);
    return ini;
}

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

// One read-modify-write of the hive under its lock.
template<typename Change>
bool modifyHive(const QString &path, Change change)
{
    const QString dir = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(dir))
        return false;
    QLockFile lock(path + QLatin1String(".lock"));
    lock.setStaleLockTime(10000);
    // Without the lock the write still goes ahead: it replaces the file whole,
    // so the worst case is a lost concurrent update, never a broken hive.
    lock.tryLock(2000);
    IniFile ini = readHive(path);
    if (!change(ini))
        return true;
    return ini.save(path);
}

} // namespace

QString Registry::defaultHivePath()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || !QDir::isAbsolutePath(config))
        config = QDir::homePath() + QLatin1String("/.config");
    return config + QLatin1String("/Oxbrin/registry.ini");
}

Registry::Registry(const QString &hivePath) : m_path(hivePath.isEmpty() ? defaultHivePath() : hivePath) {}

QString Registry::normalizeKey(const QString &key)
{
    QString k = key;
    k.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = k.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.join(QLatin1Char('/'));
}

bool Registry::keyExists(const QString &key) const
{
    const QString k = normalizeKey(key);
    const IniFile ini = readHive(m_path);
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
    return readHive(m_path).hasKey(normalizeKey(key), name);
}

QStringList Registry::valueNames(const QString &key) const
{
    return readHive(m_path).keys(normalizeKey(key));
}

QStringList Registry::subKeys(const QString &key) const
{
    const QString k = normalizeKey(key);
    const QString prefix = k.isEmpty() ? QString() : k + QLatin1Char('/');
    QStringList names;
    QSet<QString> seen;
    for (const QString &s : readHive(m_path).sections()) {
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

std::optional<QString> Registry::readString(const QString &key, const QString &name) const
{
    const IniFile ini = readHive(m_path);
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

bool Registry::writeStrings(const QString &key, const QList<QPair<QString, QString>> &values)
{
    const QString k = normalizeKey(key);
    return modifyHive(m_path, [&](IniFile &ini) {
        for (const auto &v : values)
            ini.setValue(k, v.first, escapeValue(v.second));
        return true;
    });
}

bool Registry::deleteValue(const QString &key, const QString &name)
{
    const QString k = normalizeKey(key);
    if (!valueExists(k, name))
        return true;
    return modifyHive(m_path, [&](IniFile &ini) {
        if (!ini.hasKey(k, name))
            return false;
        ini.removeKey(k, name);
        return true;
    });
}

bool Registry::deleteKey(const QString &key)
{
    const QString k = normalizeKey(key);
    if (k.isEmpty() || !keyExists(k))
        return true;
    return modifyHive(m_path, [&](IniFile &ini) {
        const QString prefix = k + QLatin1Char('/');
        bool changed = false;
        for (const QString &s : ini.sections()) {
            const QString normal = normalizeKey(s);
            if (normal.compare(k, Qt::CaseInsensitive) == 0 || normal.startsWith(prefix, Qt::CaseInsensitive)) {
                ini.removeSection(s);
                changed = true;
            }
        }
        return changed;
    });
}

} // namespace qv
