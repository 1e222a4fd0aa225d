// The settings store: typed values, defaults and the most-recent lists.
#include "settings/treg.h"

#include "platform/registry.h"
#include "testenvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <limits>

using namespace qv;

namespace {

// Gives each test a fresh temporary folder with a TReg whose hive file lives there, so no test
// sees another test's values or the user's real settings.
class TRegTest : public ::testing::Test
{
protected:
    // Declared before reg because members are built in declaration order: the folder must exist
    // before reg's initializer calls filePath on it.
    QTemporaryDir dir;
    // The same hive path reg was built with, so the helpers below can inspect what TReg wrote
    // without going through TReg's own reads.
    QString hive() const { return dir.filePath(QStringLiteral("registry.ini")); }
    TReg reg{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};

    // Gives the hive's raw bytes, or an empty array when the file is absent or cannot be opened,
    // so a test can compare the exact text layout.
    QByteArray file() const
    {
        QFile f(hive());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Reads through Registry instead of TReg, which skips TReg's type conversion and defaults; the
    // "<missing>" placeholder lets a test tell an absent value from an empty one.
    QString raw(const QString &section, const QString &name) const
    {
        return Registry(hive()).readString(QStringLiteral("Software/Oxbrin/Quorvane/") + section, name).value_or(QStringLiteral("<missing>"));
    }
    // Plants text directly under the program's key, so tests can store values TReg would never
    // write itself, such as words where integers belong.
    void storeRaw(const QString &section, const QString &name, const QString &value)
    {
        Registry(hive()).writeString(QStringLiteral("Software/Oxbrin/Quorvane/") + section, name, value);
    }
};

} // namespace

// BaseKey is the fixed prefix, then the name given to the constructor, then a slash. The second
// store shows that the name, not the hive path, picks the last part.
TEST_F(TRegTest, BaseKey)
{
    EXPECT_EQ(reg.BaseKey(), QStringLiteral("Software/Oxbrin/Quorvane/"));
    EXPECT_EQ(TReg(QStringLiteral("Other"), hive()).BaseKey(), QStringLiteral("Software/Oxbrin/Other/"));
}

// A missing flag gives the caller's default, and ValueExists stays false until a write. Flags are
// stored as 0 or 1 under one bracketed section line.
TEST_F(TRegTest, FlagsOnAFreshSystemAndAfterAWrite)
{
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), true));
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped")));
    reg.WriteBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), false);
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), true));
    EXPECT_EQ(file(), QByteArray("[Software/Oxbrin/Quorvane/Settings]\nGlobalWrapped=0\n"));
    reg.WriteBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), true);
    EXPECT_EQ(raw(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped")), QStringLiteral("1"));
    // Any number but 0 reads as true.
    storeRaw(QStringLiteral("Settings"), QStringLiteral("XhtmlEnds"), QStringLiteral("7"));
    // A stored 7 was never written by WriteBool, yet it reads as true.
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Settings"), QStringLiteral("XhtmlEnds"), false));
}

// Integers are stored as decimal text, negatives included.
TEST_F(TRegTest, TypedReadsAndWrites)
{
    reg.WriteString(QStringLiteral("Settings"), QStringLiteral("LastColor"), QStringLiteral("#FF00FF"));
    reg.WriteInteger(QStringLiteral("Settings"), QStringLiteral("ColorOutput"), 2);
    reg.WriteInteger(QStringLiteral("Toolbars"), QStringLiteral("FilesLeft"), -11);
    EXPECT_EQ(reg.ReadString(QStringLiteral("Settings"), QStringLiteral("LastColor"), QStringLiteral("clWhite")), QStringLiteral("#FF00FF"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Settings"), QStringLiteral("ColorOutput"), 0), 2);
    // The lower-case section and name still find the value, so lookups ignore letter case.
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("toolbars"), QStringLiteral("filesleft"), 0), -11);
    EXPECT_EQ(raw(QStringLiteral("Toolbars"), QStringLiteral("FilesLeft")), QStringLiteral("-11"));
    // Missing values give the default.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Settings"), QStringLiteral("CustomColors"), QStringLiteral("none stored")),
              QStringLiteral("none stored"));
    // An absent section gives the default, just as an absent name inside an existing section does.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Nowhere"), QStringLiteral("x"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Settings"), QStringLiteral("StyleTab"), 5), 5);
    // Texts stay as they are, commas and backslashes and all.
    reg.WriteString(QStringLiteral("Externals"), QStringLiteral("FTP"), QStringLiteral("C:\\Program Files\\ftp.exe, -x;|y"));
    // Backslashes, commas, semicolons and pipes come back unchanged, so a plain string read does
    // no splitting or unescaping.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Externals"), QStringLiteral("FTP"), QString()), QStringLiteral("C:\\Program Files\\ftp.exe, -x;|y"));
}

// Text that does not parse as a number gives the default for both integer and flag reads. For
// example, "yes" reads as true with default true and as false with default false, and empty text
// counts as non-numeric too.
TEST_F(TRegTest, ANonNumericIntegerGivesItsDefault)
{
    storeRaw(QStringLiteral("Toolbars"), QStringLiteral("EditTop"), QStringLiteral("twelve"));
    storeRaw(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), QStringLiteral("yes"));
    storeRaw(QStringLiteral("Settings"), QStringLiteral("Empty"), QString());
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Toolbars"), QStringLiteral("EditTop"), 26), 26);
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), true));
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), false));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Settings"), QStringLiteral("Empty"), 3), 3);
    // The text itself is still there for a text read.
    EXPECT_EQ(reg.ReadString(QStringLiteral("Toolbars"), QStringLiteral("EditTop"), QString()), QStringLiteral("twelve"));
}

// Stored integers up to the unsigned 32-bit range are read back as signed. 4294967295 is 2^32-1
// and reads as -1, and 2147483648 is 2^31 and reads as INT_MIN. 99999999999 needs more than 32
// bits, so the default 9 comes back.
TEST_F(TRegTest, DoubleWordsReadAsIntegers)
{
    storeRaw(QStringLiteral("S"), QStringLiteral("max"), QStringLiteral("4294967295"));
    storeRaw(QStringLiteral("S"), QStringLiteral("big"), QStringLiteral("2147483648"));
    storeRaw(QStringLiteral("S"), QStringLiteral("wide"), QStringLiteral("99999999999"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("S"), QStringLiteral("max"), 0), -1);
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("S"), QStringLiteral("big"), 0), std::numeric_limits<int>::min());
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("S"), QStringLiteral("wide"), 9), 9);
}

namespace {

// One value the program keeps: its section, its name, and the type its reads and writes use.
struct TableValue
{
    const char *section;
    const char *name;
    char kind; // 's' text, 'i' integer, 'b' flag
};

// Every value the program keeps in the store.
const TableValue kTable[] = {
    {"frmMain", "MaxState", 'b'}, {"frmMain", "Left", 'i'}, {"frmMain", "Top", 'i'}, {"frmMain", "Width", 'i'}, {"frmMain", "Height", 'i'},
    {"TfrmHtml", "MaxState", 'b'}, {"TfrmHtml", "Width", 'i'}, {"TfrmHtml", "Height", 'i'},
    {"TfrmStyle", "MaxState", 'b'}, {"TfrmStyle", "Width", 'i'}, {"TfrmStyle", "Height", 'i'},
    {"Toolbars", "FilesLeft", 'i'}, {"Toolbars", "FilesTop", 'i'}, {"Toolbars", "EditLeft", 'i'}, {"Toolbars", "EditTop", 'i'},
    {"Toolbars", "SearchLeft", 'i'}, {"Toolbars", "SearchTop", 'i'}, {"Toolbars", "ExtraLeft", 'i'}, {"Toolbars", "ExtraTop", 'i'},
    {"Toolbars", "CombosLeft", 'i'}, {"Toolbars", "CombosTop", 'i'}, {"Toolbars", "HtmlLeft", 'i'}, {"Toolbars", "HtmlTop", 'i'},
    {"MRU", "LastOpened", 's'}, {"MRU", "RecentFiles", 's'},
    {"Settings", "GlobalWrapped", 'b'}, {"Settings", "XhtmlEnds", 'b'}, {"Settings", "LastColor", 's'},
    {"Settings", "CustomColors", 's'}, {"Settings", "ColorOutput", 'i'}, {"Settings", "StyleOutput", 'i'}, {"Settings", "StyleTab", 'i'},
    {"Externals", "Browsers", 's'}, {"Externals", "FTP", 's'}, {"Externals", "Images", 's'},
    {"TidyConfig", "indent", 's'},
};

} // namespace

// For every table entry, the test checks four things. The default comes back before any write, a
// written value reads back, its raw text has the expected form, and its section header appears in
// the file.
TEST_F(TRegTest, EveryValueOfTheStoreRoundTrips)
{
    // n gives each entry its own value. Names like Width and MaxState recur in several sections,
    // so a write that landed in the wrong section would show as a mismatch.
    int n = 0;
    for (const TableValue &v : kTable) {
        const QString section = QString::fromLatin1(v.section);
        const QString name = QString::fromLatin1(v.name);
        ++n;
        switch (v.kind) {
        case 's':
            // This passes only because the hive is fresh, with no entry written before this one.
            EXPECT_EQ(reg.ReadString(section, name, QStringLiteral("dflt")), QStringLiteral("dflt")) << v.name;
            // The trailing comma checks that a comma survives a round trip in an ordinary string
            // value.
            reg.WriteString(section, name, QStringLiteral("text %1,").arg(n));
            EXPECT_EQ(reg.ReadString(section, name, QString()), QStringLiteral("text %1,").arg(n)) << v.name;
            break;
        case 'i':
            // -7 cannot be confused with a stored value, since every value written here is a
            // positive multiple of 10.
            EXPECT_EQ(reg.ReadInteger(section, name, -7), -7) << v.name;
            reg.WriteInteger(section, name, n * 10);
            EXPECT_EQ(reg.ReadInteger(section, name, 0), n * 10) << v.name;
            EXPECT_EQ(raw(section, name), QString::number(n * 10)) << v.name;
            break;
        case 'b':
            EXPECT_TRUE(reg.ReadBool(section, name, true)) << v.name;
            reg.WriteBool(section, name, n % 2 == 0);
            // The default passed is always the opposite of the value just written, so a read that
            // fell back to its default would fail.
            EXPECT_EQ(reg.ReadBool(section, name, n % 2 != 0), n % 2 == 0) << v.name;
            EXPECT_EQ(raw(section, name), n % 2 == 0 ? QStringLiteral("1") : QStringLiteral("0")) << v.name;
            break;
        }
        // Checked after each write: the section header carries the full key.
        EXPECT_TRUE(file().contains(QByteArray("[Software/Oxbrin/Quorvane/") + v.section + "]")) << v.section;
    }
}

// The recent-files list is comma-terminated text, newest first, capped at 8 entries. A lone first
// entry is stored without a comma; from two entries on, each entry is followed by one.
TEST_F(TRegTest, RecentFilesListRules)
{
    EXPECT_EQ(reg.ReadRecentFiles(), QString());
    reg.AddRecentFile(QStringLiteral("/w/one.htm"));
    // The first entry alone, without a comma.
    EXPECT_EQ(reg.ReadRecentFiles(), QStringLiteral("/w/one.htm"));
    reg.AddRecentFile(QStringLiteral("/w/two.htm"));
    EXPECT_EQ(reg.ReadRecentFiles(), QStringLiteral("/w/two.htm,/w/one.htm,"));
    // Present already (another letter case): moves to the top in the new form.
    reg.AddRecentFile(QStringLiteral("/W/ONE.htm"));
    // Matching ignores letter case, so the new spelling replaces the old entry at the top instead
    // of adding a second one.
    EXPECT_EQ(reg.ReadRecentFiles(), QStringLiteral("/W/ONE.htm,/w/two.htm,"));
    for (int i = 3; i <= 9; ++i)
        reg.AddRecentFile(QStringLiteral("/w/f%1.htm").arg(i));
    // Nine distinct paths: the oldest is gone, 8 remain, newest first.
    const QStringList list = TReg::SplitList(reg.ReadRecentFiles());
    ASSERT_EQ(list.size(), 8);
    EXPECT_EQ(list.first(), QStringLiteral("/w/f9.htm"));
    EXPECT_EQ(list.last(), QStringLiteral("/W/ONE.htm"));
    // After the move, two.htm was the older of the first two paths, so the ninth distinct path
    // pushes it out.
    EXPECT_FALSE(list.contains(QStringLiteral("/w/two.htm")));
    // Moving an entry of a full list keeps 8 and loses none.
    reg.AddRecentFile(QStringLiteral("/W/ONE.htm"));
    EXPECT_EQ(TReg::SplitList(reg.ReadRecentFiles()).size(), 8);
    // Moving the last entry to the front shifts every other entry down by one, so f3 ends up last
    // and nothing is dropped.
    EXPECT_EQ(reg.ReadRecentFiles(),
              QStringLiteral("/W/ONE.htm,/w/f9.htm,/w/f8.htm,/w/f7.htm,/w/f6.htm,/w/f5.htm,/w/f4.htm,/w/f3.htm,"));
    EXPECT_TRUE(reg.ReadRecentFiles().endsWith(QLatin1Char(',')));
}

// Browsers follow the same newest-first, comma-terminated form as recent files, but with a cap of
// 6. After seven additions, the first browser is gone.
TEST_F(TRegTest, BrowserListRules)
{
    reg.AddBrowser(QStringLiteral("/usr/bin/firefox"));
    EXPECT_EQ(reg.ReadBrowsers(), QStringLiteral("/usr/bin/firefox"));
    for (int i = 2; i <= 7; ++i)
        reg.AddBrowser(QStringLiteral("/usr/bin/b%1").arg(i));
    const QStringList list = TReg::SplitList(reg.ReadBrowsers());
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list.first(), QStringLiteral("/usr/bin/b7"));
    EXPECT_FALSE(list.contains(QStringLiteral("/usr/bin/firefox")));
    // The raw value under Externals/Browsers is the joined list itself, final comma included.
    EXPECT_EQ(raw(QStringLiteral("Externals"), QStringLiteral("Browsers")),
              QStringLiteral("/usr/bin/b7,/usr/bin/b6,/usr/bin/b5,/usr/bin/b4,/usr/bin/b3,/usr/bin/b2,"));
}

// A list stored too long by other means is cut to 8 on the next push. Here the new entry goes
// first and keeps a through g, dropping h, i and j.
TEST_F(TRegTest, AListTooLongFromElsewhereIsCutBack)
{
    storeRaw(QStringLiteral("MRU"), QStringLiteral("RecentFiles"), QStringLiteral("a,b,c,d,e,f,g,h,i,j,"));
    reg.AddRecentFile(QStringLiteral("new"));
    EXPECT_EQ(reg.ReadRecentFiles(), QStringLiteral("new,a,b,c,d,e,f,g,"));
    storeRaw(QStringLiteral("MRU"), QStringLiteral("RecentFiles"), QStringLiteral("a,b,c,d,e,f,g,h,i,j,"));
    // J matches j when case is ignored, so j is removed and J goes to the top: J,a..i is ten
    // entries. The cut to 8 then drops h and i.
    reg.AddRecentFile(QStringLiteral("J"));
    EXPECT_EQ(reg.ReadRecentFiles(), QStringLiteral("J,a,b,c,d,e,f,g,"));
    // An empty path is not pushed.
    reg.AddRecentFile(QString());
    EXPECT_EQ(reg.ReadRecentFiles(), QStringLiteral("J,a,b,c,d,e,f,g,"));
}

// SplitList drops only the empty piece left by a final comma. Empty input gives no items, while an
// empty piece in the middle is kept.
TEST_F(TRegTest, SplitList)
{
    EXPECT_EQ(TReg::SplitList(QString()), QStringList());
    EXPECT_EQ(TReg::SplitList(QStringLiteral("a")), QStringList({QStringLiteral("a")}));
    EXPECT_EQ(TReg::SplitList(QStringLiteral("a,b,")), QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(TReg::SplitList(QStringLiteral("a,,b")), QStringList({QStringLiteral("a"), QString(), QStringLiteral("b")}));
}

// LastOpened is stored exactly as given, trailing comma included, with no list handling.
TEST_F(TRegTest, LastOpened)
{
    EXPECT_EQ(reg.ReadLastOpened(), QString());
    reg.WriteLastOpened(QStringLiteral("/a.htm,/b.css,"));
    EXPECT_EQ(reg.ReadLastOpened(), QStringLiteral("/a.htm,/b.css,"));
    EXPECT_EQ(raw(QStringLiteral("MRU"), QStringLiteral("LastOpened")), QStringLiteral("/a.htm,/b.css,"));
}

// Deleting TidyConfig removes every name in it and its header line. Other sections stay, including
// one written through Registry rather than TReg.
TEST_F(TRegTest, DeleteTidyConfigRemovesTheSectionOnly)
{
    reg.WriteString(QStringLiteral("TidyConfig"), QStringLiteral("indent"), QStringLiteral("auto"));
    reg.WriteString(QStringLiteral("TidyConfig"), QStringLiteral("wrap"), QStringLiteral("68"));
    reg.WriteInteger(QStringLiteral("Settings"), QStringLiteral("StyleTab"), 1);
    Registry(hive()).writeString(QStringLiteral("Software/Oxbrin/Quorvane/ImgDlgSettings"), QStringLiteral("Dir"), QStringLiteral("/p"));
    reg.DeleteTidyConfig();
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("TidyConfig"), QStringLiteral("indent")));
    EXPECT_EQ(reg.ReadString(QStringLiteral("TidyConfig"), QStringLiteral("wrap"), QStringLiteral("def")), QStringLiteral("def"));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Settings"), QStringLiteral("StyleTab"), 0), 1);
    EXPECT_EQ(reg.ReadString(QStringLiteral("ImgDlgSettings"), QStringLiteral("Dir"), QString()), QStringLiteral("/p"));
    EXPECT_FALSE(file().contains("TidyConfig"));
    // Missing: no error.
    reg.DeleteTidyConfig();
}

// The broken store's hive would sit below a plain file, so it can never be created. Its writes and
// list pushes fail quietly, nothing reads back, and the fixture's hive stays byte for byte the
// same.
TEST_F(TRegTest, FailedWritesLeaveTheStoreAsItWas)
{
    reg.WriteInteger(QStringLiteral("Settings"), QStringLiteral("ColorOutput"), 1);
    const QByteArray before = file();
    // A plain file used as a folder name makes every path below it impossible to create.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TReg broken(QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("blocker/registry.ini")));
    broken.WriteInteger(QStringLiteral("Settings"), QStringLiteral("ColorOutput"), 2);
    broken.AddRecentFile(QStringLiteral("/x"));
    EXPECT_EQ(broken.ReadInteger(QStringLiteral("Settings"), QStringLiteral("ColorOutput"), 9), 9);
    EXPECT_EQ(file(), before);
}

TEST(TRegDefault, ADefaultStoreKeepsTheProgramsKey)
{
    // A default-built store uses the program's own name in its key.
    EXPECT_EQ(TReg().BaseKey(), QStringLiteral("Software/Oxbrin/Quorvane/"));
}

// With XDG_CONFIG_HOME pointing at a temporary folder, the first write creates the default hive as
// registry.ini in a subfolder there.
TEST(TRegGlobal, TheDefaultHiveIsTheUsersConfig)
{
    QTemporaryDir dir;
    const qv::testing::ScopedEnv env("XDG_CONFIG_HOME", QFile::encodeName(dir.path()).toStdString());
    TReg reg;
    reg.WriteInteger(QStringLiteral("Settings"), QStringLiteral("StyleOutput"), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Oxbrin/registry.ini"))));
    EXPECT_EQ(reg.ReadInteger(QStringLiteral("Settings"), QStringLiteral("StyleOutput"), 0), 2);
}

TEST_F(TRegTest, NoticeWhenTheSettingsCannotBeSaved)
{
    // A working hive gives an empty notice.
    EXPECT_EQ(reg.UnsavedSettingsNotice(), QString());

    // A folder where the file should be: nothing can be read, nothing is written.
    const QString folder = dir.filePath(QStringLiteral("folder/registry.ini"));
    // mkpath turns registry.ini itself into a folder, so opening it as a file fails with the
    // system's "Is a directory" reason.
    ASSERT_TRUE(QDir().mkpath(folder));
    TReg unreadable(QStringLiteral("Quorvane"), folder);
    EXPECT_EQ(unreadable.UnsavedSettingsNotice(),
              "The settings file " + folder + " cannot be read (Is a directory).\n\n"
              "Quorvane starts with its default settings, and the settings of this session will not be saved.");
    unreadable.WriteInteger(QStringLiteral("Settings"), QStringLiteral("StyleTab"), 1);
    // Once the hive could not be read, writes are dropped as well, and the value reads back as its
    // default.
    EXPECT_EQ(unreadable.ReadInteger(QStringLiteral("Settings"), QStringLiteral("StyleTab"), 7), 7);

    const QString readOnly = dir.filePath(QStringLiteral("ro/registry.ini"));
    QDir().mkpath(dir.filePath(QStringLiteral("ro")));
    {
        QFile f(readOnly);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Software/Oxbrin/Quorvane/Settings]\nStyleTab=2\n");
    }
    // Owner read-only means the stored values still load, but nothing can be written back.
    QFile::setPermissions(readOnly, QFile::ReadOwner);
    TReg frozen(QStringLiteral("Quorvane"), readOnly);
    EXPECT_EQ(frozen.ReadInteger(QStringLiteral("Settings"), QStringLiteral("StyleTab"), 7), 2);
    // The notice differs from the unreadable case: it does not mention default settings, because
    // the stored ones were read.
    EXPECT_EQ(frozen.UnsavedSettingsNotice(),
              "The settings file " + readOnly + " cannot be written (The file is read-only).\n\n"
              "The settings of this session will not be saved.");
}
