// The settings hive: one INI file, a section per key path.
#include "platform/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iterator>

using namespace qv;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RegistryTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString hive() const { return dir.filePath(QStringLiteral("Oxbrin/registry.ini")); }
};

} // namespace

TEST(RegistryPaths, DefaultHiveFollowsXdgConfigHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/some/where");
    EXPECT_EQ(Registry::defaultHivePath(), QStringLiteral("/some/where/Oxbrin/registry.ini"));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::defaultHivePath(), QDir::homePath() + QLatin1String("/.config/Oxbrin/registry.ini"));
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(RegistryPaths, KeysAreNormalized)
{
    EXPECT_EQ(Registry::normalizeKey(QStringLiteral("\\Software\\Oxbrin\\Quorvane\\MRU")), QStringLiteral("Software/Oxbrin/Quorvane/MRU"));
    EXPECT_EQ(Registry::normalizeKey(QStringLiteral("Software/Oxbrin//Quorvane/")), QStringLiteral("Software/Oxbrin/Quorvane"));
}

TEST_F(RegistryTest, WritesOneSectionPerKey)
{
    Registry reg(hive());
    ASSERT_TRUE(reg.writeInteger(QStringLiteral("Software\\Oxbrin\\Quorvane\\Toolbars"), QStringLiteral("FilesLeft"), 11));
    ASSERT_TRUE(reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("RecentFiles"), QStringLiteral("C:\\a b\\x.htm,/y|z;w.htm,")));
    EXPECT_EQ(readAll(hive()), QByteArray("[Software/Oxbrin/Quorvane/Toolbars]\nFilesLeft=11\n\n"
                                          "[Software/Oxbrin/Quorvane/MRU]\nRecentFiles=C:\\a b\\x.htm,/y|z;w.htm,\n"));
    EXPECT_EQ(reg.readString(QStringLiteral("software/oxbrin/quorvane/mru"), QStringLiteral("recentfiles")).value(),
              QStringLiteral("C:\\a b\\x.htm,/y|z;w.htm,"));
    EXPECT_EQ(reg.readInteger(QStringLiteral("Software/Oxbrin/Quorvane/Toolbars"), QStringLiteral("FilesLeft")).value(), 11);
}

TEST_F(RegistryTest, MissingAndNonNumericValues)
{
    Registry reg(hive());
    EXPECT_FALSE(reg.readString(QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("A")));
    reg.writeString(QStringLiteral("A"), QStringLiteral("text"), QStringLiteral("12abc"));
    reg.writeString(QStringLiteral("A"), QStringLiteral("empty"), QString());
    reg.writeString(QStringLiteral("A"), QStringLiteral("neg"), QStringLiteral(" -42 "));
    reg.writeString(QStringLiteral("A"), QStringLiteral("hex"), QStringLiteral("0x10"));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("text")));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("empty")));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("hex")));
    EXPECT_EQ(reg.readInteger(QStringLiteral("A"), QStringLiteral("neg")).value(), -42);
    EXPECT_EQ(reg.readString(QStringLiteral("A"), QStringLiteral("empty")).value(), QString());
    EXPECT_TRUE(reg.valueExists(QStringLiteral("a"), QStringLiteral("EMPTY")));
}

TEST_F(RegistryTest, EveryCallSeesTheLastWriteOfAnother)
{
    Registry first(hive());
    Registry second(hive());
    first.writeInteger(QStringLiteral("K"), QStringLiteral("v"), 1);
    EXPECT_EQ(second.readInteger(QStringLiteral("K"), QStringLiteral("v")).value(), 1);
    second.writeInteger(QStringLiteral("K"), QStringLiteral("v"), 2);
    EXPECT_EQ(first.readInteger(QStringLiteral("K"), QStringLiteral("v")).value(), 2);
    // An edit of the file by hand (or another process) is seen too.
    QFile f(hive());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[K]\nv=3\n");
    f.close();
    EXPECT_EQ(first.readInteger(QStringLiteral("K"), QStringLiteral("v")).value(), 3);
}

TEST_F(RegistryTest, OtherSectionsAndUnknownLinesStay)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Oxbrin")));
    const QByteArray before("; written by hand\n[Software/Oxbrin/Quorvane/ImgDlgSettings]\nLastDir=/home/u/pics\nFilter=2\n\n"
                            "[Other/App]\nk=v\n");
    {
        QFile f(hive());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(before);
    }
    Registry reg(hive());
    reg.writeInteger(QStringLiteral("Software/Oxbrin/Quorvane/Settings"), QStringLiteral("ColorOutput"), 2);
    EXPECT_EQ(readAll(hive()), before + QByteArray("\n[Software/Oxbrin/Quorvane/Settings]\nColorOutput=2\n"));
    reg.deleteKey(QStringLiteral("Software/Oxbrin/Quorvane/Settings"));
    EXPECT_EQ(readAll(hive()), before + QByteArray("\n"));
}

TEST_F(RegistryTest, SubKeysAndDeletingATree)
{
    Registry reg(hive());
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig"), QStringLiteral("indent"), QStringLiteral("auto"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig/Deeper"), QStringLiteral("x"), QStringLiteral("1"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfigOther"), QStringLiteral("x"), QStringLiteral("1"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("x"), QStringLiteral("1"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Other/Deep/Er"), QStringLiteral("x"), QStringLiteral("1"));
    EXPECT_EQ(reg.subKeys(QStringLiteral("Software/Oxbrin")), QStringList({QStringLiteral("Quorvane"), QStringLiteral("Other")}));
    EXPECT_EQ(reg.subKeys(QStringLiteral("software/oxbrin/quorvane")),
              QStringList({QStringLiteral("TidyConfig"), QStringLiteral("TidyConfigOther"), QStringLiteral("MRU")}));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software/Oxbrin/Other/Deep")));
    EXPECT_EQ(reg.valueNames(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig")), QStringList({QStringLiteral("indent")}));

    ASSERT_TRUE(reg.deleteKey(QStringLiteral("software/oxbrin/quorvane/tidyconfig")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig/Deeper")));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfigOther")));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/MRU")));
    // A missing key is no error.
    EXPECT_TRUE(reg.deleteKey(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig")));
    ASSERT_TRUE(reg.deleteValue(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("X")));
    EXPECT_FALSE(reg.valueExists(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("x")));
    EXPECT_TRUE(reg.deleteValue(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("x")));
}

TEST_F(RegistryTest, TextsWithLineBreaksRoundTrip)
{
    Registry reg(hive());
    const QString texts[] = {
        QStringLiteral("first\nsecond\r\nthird"), QStringLiteral("100%\n"), QStringLiteral("@Escaped:looks escaped"),
        QStringLiteral("%0A stays literal"), QStringLiteral("  blanks kept  "), QStringLiteral("[not a section]"),
        QStringLiteral("a=b=c"), QString::fromUtf16(u"caf\u00e9 \u2603"),
    };
    int i = 0;
    for (const QString &t : texts)
        ASSERT_TRUE(reg.writeString(QStringLiteral("Hist"), QStringLiteral("v%1").arg(i++), t));
    i = 0;
    for (const QString &t : texts)
        EXPECT_EQ(reg.readString(QStringLiteral("Hist"), QStringLiteral("v%1").arg(i++)).value(), t);
    // Only the texts that need it are escaped; the file keeps one line per value.
    const QByteArray file = readAll(hive());
    EXPECT_TRUE(file.contains("v0=@Escaped:first%0Asecond%0D%0Athird\n"));
    EXPECT_TRUE(file.contains("v3=%0A stays literal\n"));
    EXPECT_EQ(file.count('\n'), 1 + int(std::size(texts)));
}

TEST_F(RegistryTest, AFailedWriteKeepsTheOldHive)
{
    Registry reg(hive());
    ASSERT_TRUE(reg.writeString(QStringLiteral("K"), QStringLiteral("v"), QStringLiteral("old")));
    const QByteArray before = readAll(hive());

    // The hive's folder under a regular file.
    const QString blocker = dir.filePath(QStringLiteral("plainfile"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("plain");
    }
    Registry below(blocker + QLatin1String("/Oxbrin/registry.ini"));
    EXPECT_FALSE(below.writeString(QStringLiteral("K"), QStringLiteral("v"), QStringLiteral("new")));
    EXPECT_FALSE(below.readString(QStringLiteral("K"), QStringLiteral("v")));
    EXPECT_EQ(readAll(blocker), QByteArray("plain"));

    // A hive that is a device cannot be replaced and is left alone.
    if (QFileInfo::exists(QStringLiteral("/dev/full"))) {
        const QString linked = dir.filePath(QStringLiteral("full/registry.ini"));
        QDir().mkpath(dir.filePath(QStringLiteral("full")));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), linked));
        Registry full(linked);
        EXPECT_FALSE(full.writeString(QStringLiteral("K"), QStringLiteral("v"), QStringLiteral("new")));
    }
    EXPECT_EQ(readAll(hive()), before);
    EXPECT_EQ(reg.readString(QStringLiteral("K"), QStringLiteral("v")).value(), QStringLiteral("old"));
}

TEST_F(RegistryTest, ABrokenHiveStillReadsAndWrites)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Oxbrin")));
    const QByteArray junk("\x00\x01garbage\xff\n[K]\nv=5\nno equals sign\n", 34);
    {
        QFile f(hive());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    Registry reg(hive());
    EXPECT_EQ(reg.readInteger(QStringLiteral("K"), QStringLiteral("v")).value(), 5);
    ASSERT_TRUE(reg.writeInteger(QStringLiteral("K"), QStringLiteral("w"), 6));
    const QByteArray after = readAll(hive());
    EXPECT_TRUE(after.startsWith(QByteArray("\x00\x01garbage\xff\n", 11)));
    EXPECT_EQ(reg.readInteger(QStringLiteral("K"), QStringLiteral("w")).value(), 6);
}
