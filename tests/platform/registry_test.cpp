// The settings hive: one INI file, a section per key path.
#include "platform/registry.h"
#include "platform/useraccess.h"
#include "testenvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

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

// With XDG_CONFIG_HOME set, the hive goes under that folder; once it is unset, the path falls back
// to .config in the home folder. Both cases end in Oxbrin/registry.ini.
TEST(RegistryPaths, DefaultHiveFollowsXdgConfigHome)
{
    qv::testing::ScopedEnv env("XDG_CONFIG_HOME", "/some/where");
    EXPECT_EQ(Registry::defaultHivePath(), QStringLiteral("/some/where/Oxbrin/registry.ini"));
    env.unset("XDG_CONFIG_HOME");
    EXPECT_EQ(Registry::defaultHivePath(), QDir::homePath() + QLatin1String("/.config/Oxbrin/registry.ini"));
}

TEST(RegistryPaths, KeysAreNormalized)
{
    // A leading separator is dropped and backslashes become slashes, so Windows-style and
    // slash-style paths name the same section.
    EXPECT_EQ(Registry::normalizeKey(QStringLiteral("\\Software\\Oxbrin\\Quorvane\\MRU")), QStringLiteral("Software/Oxbrin/Quorvane/MRU"));
    // Doubled slashes collapse into one, and a trailing slash is dropped.
    EXPECT_EQ(Registry::normalizeKey(QStringLiteral("Software/Oxbrin//Quorvane/")), QStringLiteral("Software/Oxbrin/Quorvane"));
}

// The first key is given with backslashes and the second with slashes; both must land as
// slash-separated section headers.
TEST_F(RegistryTest, WritesOneSectionPerKey)
{
    Registry reg(hive());
    ASSERT_TRUE(reg.writeInteger(QStringLiteral("Software\\Oxbrin\\Quorvane\\Toolbars"), QStringLiteral("FilesLeft"), 11));
    // Backslashes, blanks, commas, pipes and semicolons in a value need no escaping, so the value
    // is written exactly as given.
    ASSERT_TRUE(reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("RecentFiles"), QStringLiteral("C:\\a b\\x.htm,/y|z;w.htm,")));
    // Sections appear in the order they were first written, with one blank line between them and
    // none after the last.
    EXPECT_EQ(readAll(hive()), QByteArray("[Software/Oxbrin/Quorvane/Toolbars]\nFilesLeft=11\n\n"
                                          "[Software/Oxbrin/Quorvane/MRU]\nRecentFiles=C:\\a b\\x.htm,/y|z;w.htm,\n"));
    // Key paths and value names are matched without regard to case on reading.
    EXPECT_EQ(reg.readString(QStringLiteral("software/oxbrin/quorvane/mru"), QStringLiteral("recentfiles")).value(),
              QStringLiteral("C:\\a b\\x.htm,/y|z;w.htm,"));
    EXPECT_EQ(reg.readInteger(QStringLiteral("Software/Oxbrin/Quorvane/Toolbars"), QStringLiteral("FilesLeft")).value(), 11);
}

TEST_F(RegistryTest, MissingAndNonNumericValues)
{
    Registry reg(hive());
    // The hive file does not exist yet, so every lookup gives an empty result rather than failing.
    EXPECT_FALSE(reg.readString(QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("x")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("A")));
    reg.writeString(QStringLiteral("A"), QStringLiteral("text"), QStringLiteral("12abc"));
    reg.writeString(QStringLiteral("A"), QStringLiteral("empty"), QString());
    // Blanks around a number are tolerated, so " -42 " reads as -42. A trailing non-digit
    // ("12abc"), an empty text and a hex prefix ("0x10") are all refused by readInteger.
    reg.writeString(QStringLiteral("A"), QStringLiteral("neg"), QStringLiteral(" -42 "));
    reg.writeString(QStringLiteral("A"), QStringLiteral("hex"), QStringLiteral("0x10"));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("text")));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("empty")));
    EXPECT_FALSE(reg.readInteger(QStringLiteral("A"), QStringLiteral("hex")));
    EXPECT_EQ(reg.readInteger(QStringLiteral("A"), QStringLiteral("neg")).value(), -42);
    // An empty string is still a stored value: it reads back as an empty text, and valueExists
    // finds it with any case of key and name.
    EXPECT_EQ(reg.readString(QStringLiteral("A"), QStringLiteral("empty")).value(), QString());
    EXPECT_TRUE(reg.valueExists(QStringLiteral("a"), QStringLiteral("EMPTY")));
}

// Two Registry objects on one path never hold separate copies. A write through either one is seen
// by the next read through the other.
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
    // WriteOnly truncates the file, so the hive now holds just this one section.
    f.write("[K]\nv=3\n");
    f.close();
    EXPECT_EQ(first.readInteger(QStringLiteral("K"), QStringLiteral("v")).value(), 3);
}

// Lines the registry does not understand, such as the leading comment, must survive byte for byte
// next to sections it never touched.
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
    // A new section is appended after a separating blank line, and the existing text is left as it
    // was.
    EXPECT_EQ(readAll(hive()), before + QByteArray("\n[Software/Oxbrin/Quorvane/Settings]\nColorOutput=2\n"));
    reg.deleteKey(QStringLiteral("Software/Oxbrin/Quorvane/Settings"));
    // Deleting the key removes its header and values but leaves the blank line that was added
    // before it.
    EXPECT_EQ(readAll(hive()), before + QByteArray("\n"));
}

// Sections form a tree only through their slash-separated names; parent keys never get sections of
// their own.
TEST_F(RegistryTest, SubKeysAndDeletingATree)
{
    Registry reg(hive());
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig"), QStringLiteral("indent"), QStringLiteral("auto"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig/Deeper"), QStringLiteral("x"), QStringLiteral("1"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfigOther"), QStringLiteral("x"), QStringLiteral("1"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("x"), QStringLiteral("1"));
    reg.writeString(QStringLiteral("Software/Oxbrin/Other/Deep/Er"), QStringLiteral("x"), QStringLiteral("1"));
    // subKeys lists each direct child once, in order of first appearance. "Quorvane" comes from
    // four sections but is listed only once.
    EXPECT_EQ(reg.subKeys(QStringLiteral("Software/Oxbrin")), QStringList({QStringLiteral("Quorvane"), QStringLiteral("Other")}));
    EXPECT_EQ(reg.subKeys(QStringLiteral("software/oxbrin/quorvane")),
              QStringList({QStringLiteral("TidyConfig"), QStringLiteral("TidyConfigOther"), QStringLiteral("MRU")}));
    // A key counts as existing when only a deeper section lies below it; here only Deep/Er was
    // written.
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software/Oxbrin/Other/Deep")));
    EXPECT_EQ(reg.valueNames(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig")), QStringList({QStringLiteral("indent")}));

    // Deleting a key also removes every section below it. A sibling that merely shares the prefix,
    // TidyConfigOther, is kept, so the match must stop at a slash.
    ASSERT_TRUE(reg.deleteKey(QStringLiteral("software/oxbrin/quorvane/tidyconfig")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig")));
    EXPECT_FALSE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig/Deeper")));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfigOther")));
    EXPECT_TRUE(reg.keyExists(QStringLiteral("Software/Oxbrin/Quorvane/MRU")));
    // A missing key is no error.
    EXPECT_TRUE(reg.deleteKey(QStringLiteral("Software/Oxbrin/Quorvane/TidyConfig")));
    // Value names are matched without case on deletion too. Deleting a value that is already gone
    // still returns true.
    ASSERT_TRUE(reg.deleteValue(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("X")));
    EXPECT_FALSE(reg.valueExists(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("x")));
    EXPECT_TRUE(reg.deleteValue(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("x")));
}

// Each text carries something an INI line could misread: line breaks, percent signs, the escape
// marker itself, edge blanks, a bracket line or extra equals signs. Each text must read back
// unchanged.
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
    // A text with line breaks gets the "@Escaped:" prefix, with LF as %0A and CR as %0D, so CR LF
    // becomes %0D%0A.
    EXPECT_TRUE(file.contains("v0=@Escaped:first%0Asecond%0D%0Athird\n"));
    // A text without line breaks keeps a literal "%0A" as it is, because percent codes are decoded
    // only after the marker.
    EXPECT_TRUE(file.contains("v3=%0A stays literal\n"));
    // With one section and eight values, the file holds 1 + 8 = 9 newlines, so no value spills
    // onto a second line.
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
    // The path needs a folder where a regular file already stands, so the hive's folder can never
    // be made.
    Registry below(blocker + QLatin1String("/Oxbrin/registry.ini"));
    // The failed write must neither report success nor leave a value behind. The blocking file
    // must keep its five bytes.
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
    // Neither failure may disturb a different hive: its bytes and its value stay as they were.
    EXPECT_EQ(readAll(hive()), before);
    EXPECT_EQ(reg.readString(QStringLiteral("K"), QStringLiteral("v")).value(), QStringLiteral("old"));
}

TEST_F(RegistryTest, ABrokenHiveStillReadsAndWrites)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Oxbrin")));
    // The length 34 is given because the text holds a NUL byte, which would end a plain C string
    // at the first byte. It counts 11 bytes of junk line, 4 for "[K]\n", 4 for "v=5\n" and 15 for
    // the line without an equals sign.
    const QByteArray junk("\x00\x01garbage\xff\n[K]\nv=5\nno equals sign\n", 34);
    {
        QFile f(hive());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(junk);
    }
    Registry reg(hive());
    // Unparseable lines are skipped, so the value in the one valid section is still found.
    EXPECT_EQ(reg.readInteger(QStringLiteral("K"), QStringLiteral("v")).value(), 5);
    ASSERT_TRUE(reg.writeInteger(QStringLiteral("K"), QStringLiteral("w"), 6));
    const QByteArray after = readAll(hive());
    // A write after reading a broken file keeps the junk at the front instead of dropping it. The
    // first 11 bytes are the junk line, newline included.
    EXPECT_TRUE(after.startsWith(QByteArray("\x00\x01garbage\xff\n", 11)));
    EXPECT_EQ(reg.readInteger(QStringLiteral("K"), QStringLiteral("w")).value(), 6);
}

// The hive in memory: read once, written only when something changed, and
// merged key by key with what another copy of the program wrote meanwhile.
namespace {

// Two sections, so that later tests can check that a change to one leaves the other intact.
QByteArray hiveWithOthers()
{
    return "[Other/App]\nkeep=1\n\n[Software/Oxbrin/Quorvane/Settings]\nLastColor=clWhite\nStyleTab=0\n";
}

void writeFileWhole(const QString &path, const QByteArray &bytes)
{
    // As another copy of the program writes: a new file renamed over the old.
    const QString temp = path + QLatin1String(".other");
    QFile f(temp);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    // rename replaces the target in one step, giving the path a new inode. The tests use the inode
    // to tell a rewrite from an untouched file.
    ASSERT_EQ(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()), 0);
}

// A failed stat is not reported; the result is then a zero-filled struct.
struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

const QString kSettings = QStringLiteral("Software/Oxbrin/Quorvane/Settings");

} // namespace

TEST_F(RegistryTest, TheHiveIsReadOnceAndWrittenOnlyWhenSomethingChanged)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Oxbrin")));
    writeFileWhole(hive(), hiveWithOthers());
    // loadCount is a static counter, so the hive's cache is shared by every Registry object in the
    // process and not held per object.
    const quint64 loadsBefore = Registry::loadCount();
    for (int i = 0; i < 200; ++i) {
        Registry reg(hive());
        EXPECT_EQ(reg.readString(kSettings, QStringLiteral("LastColor")).value(), QStringLiteral("clWhite"));
        EXPECT_FALSE(reg.valueExists(kSettings, QStringLiteral("Missing")));
    }
    // All 200 objects together, each reading one present and one missing value, parse the file
    // exactly once.
    EXPECT_EQ(Registry::loadCount() - loadsBefore, 1u);

    // The value it already has: the file is not touched.
    const struct stat before = statOf(hive());
    ASSERT_TRUE(Registry(hive()).writeString(kSettings, QStringLiteral("LastColor"), QStringLiteral("clWhite")));
    ASSERT_TRUE(Registry(hive()).deleteValue(kSettings, QStringLiteral("Missing")));
    // Writing the value already stored, or deleting a value that is absent, changes nothing, so
    // the file keeps its inode.
    EXPECT_EQ(statOf(hive()).st_ino, before.st_ino);

    ASSERT_TRUE(Registry(hive()).writeString(kSettings, QStringLiteral("LastColor"), QStringLiteral("clRed")));
    // A real change replaces the file, giving a new inode, rather than editing it in place.
    EXPECT_NE(statOf(hive()).st_ino, before.st_ino);
    EXPECT_EQ(readAll(hive()), QByteArray("[Other/App]\nkeep=1\n\n[Software/Oxbrin/Quorvane/Settings]\n"
                                          "LastColor=clRed\nStyleTab=0\n"));
    // Our own write needs no second parse.
    EXPECT_EQ(Registry(hive()).readString(kSettings, QStringLiteral("LastColor")).value(), QStringLiteral("clRed"));
    // After its own write the registry keeps using its in-memory copy instead of parsing the file
    // again.
    EXPECT_EQ(Registry::loadCount() - loadsBefore, 1u);
}

TEST_F(RegistryTest, ChangesOfAnotherCopyAreMergedKeyByKey)
{
    int argc = 1;
    char name[] = "registry_test";
    char *argv[] = {name, nullptr};
    // A QCoreApplication is needed because coalesced writes wait for the event loop, which
    // processEvents drives below.
    QCoreApplication app(argc, argv);
    // The write-back mode is process-wide, so it is set back to Immediate at the end of the test.
    Registry::setWriteBack(Registry::WriteBack::Coalesced);

    QDir().mkpath(dir.filePath(QStringLiteral("Oxbrin")));
    writeFileWhole(hive(), hiveWithOthers());
    Registry reg(hive());
    ASSERT_TRUE(reg.readString(kSettings, QStringLiteral("LastColor")));
    // Ours, not yet written.
    ASSERT_TRUE(reg.writeString(kSettings, QStringLiteral("LastColor"), QStringLiteral("clRed")));
    ASSERT_TRUE(reg.writeInteger(QStringLiteral("Software/Oxbrin/Quorvane/MRU"), QStringLiteral("Count"), 3));
    ASSERT_TRUE(reg.deleteKey(QStringLiteral("Other/App")));
    // Three writes go by and the file still holds exactly what was loaded.
    EXPECT_EQ(readAll(hive()), hiveWithOthers()) << "a burst of writes waits for the event loop";

    // Meanwhile another copy changes a key of ours, one of its own and adds a section.
    writeFileWhole(hive(), "[Other/App]\nkeep=1\n\n[Software/Oxbrin/Quorvane/Settings]\nLastColor=clBlue\nStyleTab=1\n\n"
                           "[Other/New]\nx=y\n");
    // Reads see both: theirs where we changed nothing, ours where we did.
    EXPECT_EQ(reg.readString(kSettings, QStringLiteral("StyleTab")).value(), QStringLiteral("1"));
    // The pending change to LastColor wins over the other copy's clBlue. StyleTab, which only the
    // other copy changed, shows its new 1.
    EXPECT_EQ(reg.readString(kSettings, QStringLiteral("LastColor")).value(), QStringLiteral("clRed"));

    QCoreApplication::processEvents();
    // The merge drops Other/App, which we deleted, even though the other copy still had it. It
    // keeps the other copy's StyleTab and its new Other/New, and appends our MRU section at the
    // end.
    EXPECT_EQ(readAll(hive()), QByteArray("[Software/Oxbrin/Quorvane/Settings]\nLastColor=clRed\nStyleTab=1\n\n"
                                          "[Other/New]\nx=y\n\n[Software/Oxbrin/Quorvane/MRU]\nCount=3\n"));
    ASSERT_TRUE(reg.writeString(kSettings, QStringLiteral("LastColor"), QStringLiteral("clLime")));
    // flushAll writes pending changes without waiting for the event loop.
    EXPECT_TRUE(Registry::flushAll());
    EXPECT_TRUE(readAll(hive()).contains("LastColor=clLime\n"));
    Registry::setWriteBack(Registry::WriteBack::Immediate);
}

// A hive that exists but cannot be read (or written) is never written over.
namespace {

QByteArray g_deniedPath;
int g_deniedMode = 0;
// Stands in for an access() check: it denies only the chosen path for the chosen modes, with
// EACCES. Every other check is granted.
int denyAccess(const char *path, int mode)
{
    if (g_deniedPath == path && (mode & g_deniedMode)) {
        errno = EACCES;
        return -1;
    }
    return 0;
}

// One row of the unusable-hive table: how to make the bad hive, and the problem, reason text and
// readability the Registry must report.
struct BadHive
{
    const char *name;
    // Makes the hive at path; returns false when this system cannot.
    bool (*make)(const QString &path);
    Registry::Problem problem;
    const char *reason;
    bool readable; // the values in it are still read
};

// googletest uses this to print a parameter, so a failure names the row.
void PrintTo(const BadHive &c, std::ostream *os) { *os << c.name; }

bool makeWithContent(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(hiveWithOthers());
    return true;
}

// The file is written with real values first, so that in the rows still readable there is
// something to read and to refuse to change.
bool denyFor(const QString &path, int mode)
{
    if (!makeWithContent(path))
        return false;
    g_deniedPath = QFile::encodeName(path);
    g_deniedMode = mode;
    useraccess_seam::setAccessCheck(denyAccess);
    return true;
}

class UnusableHive : public RegistryTest, public ::testing::WithParamInterface<BadHive>
{
protected:
    // The seam is reset and the path cleared so that later tests use the real access check again.
    void TearDown() override
    {
        useraccess_seam::setAccessCheck(nullptr);
        g_deniedPath.clear();
    }
    // Everything in the hive's folder, with the bytes of the files.
    QMap<QString, QByteArray> folderContents() const
    {
        QMap<QString, QByteArray> all;
        const QDir folder(QFileInfo(hive()).absolutePath());
        // Only regular, non-link files have their bytes compared; pipes, folders and links compare
        // by name only.
        for (const QFileInfo &info : folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            all.insert(info.fileName(), info.isFile() && !info.isSymLink() ? readAll(info.filePath()) : QByteArray("<other>"));
        return all;
    }
};

} // namespace

TEST_P(UnusableHive, IsNeverWrittenOver)
{
    QDir().mkpath(dir.filePath(QStringLiteral("Oxbrin")));
    if (!GetParam().make(hive()))
        GTEST_SKIP() << "this system would not let the test make " << GetParam().name << " in place of the settings file";
    const auto before = folderContents();

    Registry reg(hive());
    QString reason;
    // problem() reports the kind of trouble and fills the reason text as well.
    EXPECT_EQ(reg.problem(&reason), GetParam().problem);
    EXPECT_EQ(reason, QString::fromUtf8(GetParam().reason));
    EXPECT_EQ(reg.readString(kSettings, QStringLiteral("LastColor")).has_value(), GetParam().readable);
    EXPECT_FALSE(reg.writeString(kSettings, QStringLiteral("LastColor"), QStringLiteral("clRed")));
    EXPECT_FALSE(reg.writeInteger(QStringLiteral("New/Key"), QStringLiteral("v"), 1));
    // Deleting what is not known is no change at all; deleting what is, a refused one.
    EXPECT_EQ(reg.deleteKey(QStringLiteral("Other/App")), !GetParam().readable);
    EXPECT_FALSE(reg.valueExists(QStringLiteral("New/Key"), QStringLiteral("v"))) << "a refused write changes nothing";
    // Nothing may be left pending, so flushAll succeeds. After it the folder's entries and bytes
    // must be exactly as before.
    EXPECT_TRUE(Registry::flushAll());
    EXPECT_EQ(folderContents(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, UnusableHive, ::testing::Values(
    BadHive{"NoRightToRead", [](const QString &p) { return denyFor(p, R_OK); },
            Registry::Problem::Unreadable, "Permission denied", false},
    BadHive{"AFolder", [](const QString &p) { return QDir().mkdir(p); },
            Registry::Problem::Unreadable, "Is a directory", false},
    BadHive{"APipe", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0600) == 0; },
            Registry::Problem::Unreadable, "Not a regular file", false},
    BadHive{"ALinkLoop", [](const QString &p) { return QFile::link(p, p); },
            Registry::Problem::Unreadable, "Too many levels of symbolic links", false},
    BadHive{"ReadOnlyFile", [](const QString &p) {
                // Only the owner and group read bits are set, so the hive can be read but not
                // written.
                return makeWithContent(p) && QFile::setPermissions(p, QFile::ReadOwner | QFile::ReadGroup); },
            Registry::Problem::Unwritable, "The file is read-only", true},
    BadHive{"NoRightToWrite", [](const QString &p) { return denyFor(p, W_OK); },
            Registry::Problem::Unwritable, "Permission denied", true}),
    [](const auto &info) { return std::string(info.param.name); });

// A value keeps U+FEFF wherever it stands, also as the first value of the hive.
TEST_F(RegistryTest, ValuesKeepUPlusFeff)
{
    const QStringList values{QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFlead"), QStringLiteral("trail\uFEFF")};
    for (const QString &value : values) {
        // Removing the hive each round makes A the first value of a fresh file. B checks a later
        // value as well.
        QFile::remove(hive());
        {
            // The scope ends this Registry before another one reads the values back.
            Registry reg(hive());
            ASSERT_TRUE(reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/Settings"), QStringLiteral("A"), value));
            ASSERT_TRUE(reg.writeString(QStringLiteral("Software/Oxbrin/Quorvane/Settings"), QStringLiteral("B"), value));
        }
        const Registry back(hive());
        EXPECT_EQ(back.readString(QStringLiteral("Software/Oxbrin/Quorvane/Settings"), QStringLiteral("A")), value);
        EXPECT_EQ(back.readString(QStringLiteral("Software/Oxbrin/Quorvane/Settings"), QStringLiteral("B")), value);
    }
}
