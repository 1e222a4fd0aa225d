// The INI class on awkward files: nothing lost on a read-write round trip.
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace qv;

namespace {

// One look-up to check after reading a file. The section and key are UTF-8 and are compared as the
// reader compares names.
struct Expect
{
    const char *section;
    const char *key;
    const char *value; // nullptr: the key must be missing
};

// A named test file: its raw bytes and the values a reader must find in them.
struct AwkwardFile
{
    const char *name;
    QByteArray bytes;
    std::vector<Expect> values;
};

// gtest prints this case's name instead of dumping its bytes.
void PrintTo(const AwkwardFile &f, std::ostream *os) { *os << f.name; }

// With a count, B takes exactly n bytes, so embedded NUL bytes are kept. Without one, it stops at
// the first NUL.
QByteArray B(const char *s, qsizetype n = -1) { return n < 0 ? QByteArray(s) : QByteArray(s, n); }

// Every file must come back byte for byte. Several rules show here: look-ups ignore case, and ';'
// and '#' lines are plain keys by default. A repeated header joins the first section, where the
// first of duplicate keys wins. Names are trimmed but values keep their blanks. Keys before any
// header belong to section "". A lone CR stays in the value, and "[broken" with no ']' and no '='
// is neither a section nor a key. Bytes that are not UTF-8 are read as Windows-1252 (BinaryJunk
// keeps its NULs by taking 30 bytes).
const AwkwardFile kFiles[] = {
    {"CommasInValues", B("[MRU]\r\nRecentFiles=/a/one.htm,/b/two.htm,\r\nLastOpened=x,\r\n"),
     {{"MRU", "RecentFiles", "/a/one.htm,/b/two.htm,"}, {"mru", "lastopened", "x,"}}},
    {"Backslashes", B("[Paths]\r\nRoot=C:\\Sites\\My Site\\\r\nShare=\\\\server\\x\r\n"),
     {{"Paths", "Root", "C:\\Sites\\My Site\\"}, {"Paths", "Share", "\\\\server\\x"}}},
    {"PipesAndSemicolons", B("[Filters]\r\nHtml=HTML files|*.htm;*.html|All|*.*\r\nNote=a ; not a comment\r\n"),
     {{"Filters", "Html", "HTML files|*.htm;*.html|All|*.*"}, {"Filters", "Note", "a ; not a comment"}}},
    {"CommentLinesAreKept", B("; a comment\r\n# another\r\n[S]\r\n;k=commented\r\nk=v\r\n"),
     {{"S", "k", "v"}, {"S", ";k", "commented"}}},
    {"DuplicateSections", B("[A]\na=1\n[B]\nb=2\n[a]\nc=3\na=shadowed\n"),
     {{"A", "a", "1"}, {"A", "c", "3"}, {"B", "b", "2"}}},
    {"DuplicateKeys", B("[S]\nk=first\nk=second\n"), {{"S", "k", "first"}}},
    {"CrLf", B("[S]\r\nk=v\r\n\r\n[T]\r\nx=y\r\n"), {{"S", "k", "v"}, {"T", "x", "y"}}},
    {"Lf", B("[S]\nk=v\n\n[T]\nx=y\n"), {{"S", "k", "v"}, {"T", "x", "y"}}},
    {"MixedBreaks", B("[S]\r\nk=v\n[T]\r\nx=y\n"), {{"S", "k", "v"}, {"T", "x", "y"}}},
    {"NoFinalBreak", B("[S]\r\nk=v"), {{"S", "k", "v"}}},
    {"BinaryJunk", B("\x00\xff\xfe junk\n[S]\nk=\x80\x81v\nrubbish \x01\x02\n", 30),
     {{"S", "k", "\xe2\x82\xac\xc2\x81v"}}},
    {"ByteOrderMark", B("\xef\xbb\xbf[S]\r\nk=caf\xc3\xa9\r\n"), {{"S", "k", "caf\xc3\xa9"}}},
    {"BlanksAroundNames", B("  [ S ]  \r\n  key  = value with blanks  \r\n"),
     {{"S", "key", " value with blanks  "}}},
    {"KeysBeforeTheFirstSection", B("top=1\r\n[S]\r\nk=v\r\n"), {{"", "top", "1"}, {"S", "k", "v"}}},
    {"EmptyFile", B(""), {{"S", "k", nullptr}}},
    {"LoneCarriageReturn", B("[S]\r\nk=a\rb\r\n"), {{"S", "k", "a\rb"}}},
    {"UnterminatedSection", B("[S]\r\n[broken\r\nk=v\r\n"), {{"S", "k", "v"}, {"S", "[broken", nullptr}}},
    {"EmptyValueAndEqualsInValue", B("[S]\r\nempty=\r\neq=a=b==c\r\n"),
     {{"S", "empty", ""}, {"S", "eq", "a=b==c"}}},
    {"Windows1252Text", B("[S]\r\nk=caf\xe9\r\n"), {{"S", "k", "caf\xc3\xa9"}}},
    {"OnlyBlankLines", B("\r\n\r\n\r\n"), {{"S", "k", nullptr}}},
};

// The fixture is parameterised over the awkward files table.
class IniRoundTrip : public ::testing::TestWithParam<AwkwardFile> {};

} // namespace

TEST_P(IniRoundTrip, ReadWriteLosesNothing)
{
    const AwkwardFile &f = GetParam();
    IniFile ini;
    ini.parse(f.bytes);
    // Parsing must keep every byte, including breaks, byte order marks, junk lines and comments,
    // so serialize gives back the input.
    EXPECT_EQ(ini.serialize(), f.bytes);
    for (const Expect &e : f.values) {
        const QString section = QString::fromUtf8(e.section);
        const QString key = QString::fromUtf8(e.key);
        if (e.value) {
            EXPECT_TRUE(ini.hasKey(section, key)) << e.section << "/" << e.key;
            EXPECT_EQ(ini.value(section, key), QString::fromUtf8(e.value)) << e.section << "/" << e.key;
        } else {
            EXPECT_FALSE(ini.hasKey(section, key)) << e.section << "/" << e.key;
        }
    }
}

TEST_P(IniRoundTrip, RewritingAValueTouchesOnlyItsLine)
{
    const AwkwardFile &f = GetParam();
    IniFile ini;
    ini.parse(f.bytes);
    for (const Expect &e : f.values) {
        if (!e.value)
            continue;
        const QString section = QString::fromUtf8(e.section);
        const QString key = QString::fromUtf8(e.key);
        // The same value written again keeps every byte.
        ini.setValue(section, key, ini.value(section, key));
        EXPECT_EQ(ini.serialize(), f.bytes);
    }
    for (const Expect &e : f.values) {
        if (!e.value)
            continue;
        const QString section = QString::fromUtf8(e.section);
        const QString key = QString::fromUtf8(e.key);
        // Commas, backslashes, pipes and semicolons must pass unchanged through serialize and
        // parse.
        ini.setValue(section, key, QStringLiteral("new,\\|;value"));
        IniFile again;
        again.parse(ini.serialize());
        EXPECT_EQ(again.value(section, key), QStringLiteral("new,\\|;value"));
        // Changing it back restores the file, as long as the key's spelling was kept.
        ini.setValue(section, key, QString::fromUtf8(e.value));
    }
    // After every value is set back, a fresh reader must find the original values.
    IniFile restored;
    restored.parse(ini.serialize());
    for (const Expect &e : f.values) {
        if (e.value) {
            EXPECT_EQ(restored.value(QString::fromUtf8(e.section), QString::fromUtf8(e.key)), QString::fromUtf8(e.value));
        }
    }
}

// The same round trip goes through the disk: load, then save, must leave the file's bytes
// unchanged.
TEST_P(IniRoundTrip, SavedAndLoadedFromDisk)
{
    const AwkwardFile &f = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("file.ini"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
    }
    IniFile ini;
    ASSERT_TRUE(ini.load(path));
    ASSERT_TRUE(ini.save(path));
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), f.bytes);
}

TEST_P(IniRoundTrip, ScannedFromAnOpenFileAsWhenParsed)
{
    const AwkwardFile &f = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.ini"));
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.bytes);
    }
    // scan reads from a plain POSIX descriptor, which is closed right after the scan. The later
    // look-ups and serialize still have to work.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    IniFile scanned;
    ASSERT_TRUE(scanned.scan(fd));
    ::close(fd);
    IniFile parsed;
    parsed.parse(f.bytes);
    // Both ways of reading must build the same content, which the two fingerprints compare.
    EXPECT_EQ(scanned.fingerprint(), parsed.fingerprint());
    EXPECT_EQ(scanned.serialize(), f.bytes);
    EXPECT_EQ(scanned.sections(), parsed.sections());
    for (const Expect &e : f.values) {
        const QString section = QString::fromUtf8(e.section);
        const QString key = QString::fromUtf8(e.key);
        EXPECT_EQ(scanned.hasKey(section, key), e.value != nullptr) << e.key;
        EXPECT_EQ(scanned.value(section, key), parsed.value(section, key)) << e.key;
        // The same edits applied to both objects must give the same serialized bytes.
        scanned.setValue(section, key, QStringLiteral("changed"));
        parsed.setValue(section, key, QStringLiteral("changed"));
    }
    EXPECT_EQ(scanned.serialize(), parsed.serialize());
    // The file on disk was not touched since the scan, so the source still counts as intact.
    EXPECT_TRUE(scanned.sourceIntact());
}

// Each case is named after its table entry, so a failure reads as, for example,
// AwkwardFiles/IniRoundTrip.CrLf.
INSTANTIATE_TEST_SUITE_P(AwkwardFiles, IniRoundTrip, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<AwkwardFile> &info) { return std::string(info.param.name); });

// Section and key names match in any case, and a change keeps the stored spelling.
TEST(IniFile, NamesCompareWithoutCase)
{
    IniFile ini;
    ini.parse("[Software/Oxbrin/Quorvane/Toolbars]\nFilesLeft=11\n");
    EXPECT_TRUE(ini.hasSection(QStringLiteral("software/oxbrin/quorvane/TOOLBARS")));
    EXPECT_EQ(ini.value(QStringLiteral("SOFTWARE/OXBRIN/QUORVANE/toolbars"), QStringLiteral("filesleft")), QStringLiteral("11"));
    ini.setValue(QStringLiteral("software/oxbrin/quorvane/toolbars"), QStringLiteral("FILESLEFT"), QStringLiteral("12"));
    // The stored spelling of section and key stays.
    EXPECT_EQ(ini.serialize(), QByteArray("[Software/Oxbrin/Quorvane/Toolbars]\nFilesLeft=12\n"));
}

TEST(IniFile, OrderOfSectionsAndKeysIsKept)
{
    IniFile ini;
    ini.parse("[Z]\nb=1\na=2\n[A]\nz=1\n[z]\nc=3\n");
    // "[z]" joins "[Z]", so only two sections are listed, in the order they first appear.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Z"), QStringLiteral("A")}));
    // The keys of the joined section keep file order: b and a from "[Z]", then c from "[z]".
    EXPECT_EQ(ini.keys(QStringLiteral("z")), QStringList({QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c")}));
}

// A new key goes after its section's last key and before the section's blank lines. A new section
// is appended after a blank line, using the file's CRLF.
TEST(IniFile, NewKeysGoBeforeTheBlankLinesOfTheirSection)
{
    IniFile ini;
    ini.parse("[A]\r\na=1\r\n\r\n[B]\r\nb=1\r\n");
    ini.setValue(QStringLiteral("a"), QStringLiteral("new"), QStringLiteral("x"));
    ini.setValue(QStringLiteral("C"), QStringLiteral("c"), QStringLiteral("y"));
    EXPECT_EQ(ini.serialize(), QByteArray("[A]\r\na=1\r\nnew=x\r\n\r\n[B]\r\nb=1\r\n\r\n[C]\r\nc=y\r\n"));
}

// The file's last line has no break, so a break is added before the new key, and the file still
// ends without one.
TEST(IniFile, AppendingAfterALastLineWithoutBreak)
{
    IniFile ini;
    ini.parse("[A]\na=1");
    ini.setValue(QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("2"));
    EXPECT_EQ(ini.serialize(), QByteArray("[A]\na=1\nb=2"));
}

// With default options a new file uses CRLF and ends with a break, and a blank line separates its
// sections.
TEST(IniFile, NewFileUsesTheConfiguredBreakAndEndsWithIt)
{
    IniFile crlf;
    crlf.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    crlf.setValue(QStringLiteral("T"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(crlf.serialize(), QByteArray("[S]\r\nk=v\r\n\r\n[T]\r\nk=v\r\n"));

    IniFile::Options o;
    o.newFileLineBreak = "\n";
    IniFile lf(o);
    lf.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    EXPECT_EQ(lf.serialize(), QByteArray("[S]\nk=v\n"));
    EXPECT_EQ(lf.lineBreak(), QByteArray("\n"));
}

// A parsed file's own LF break wins over the configured CRLF.
TEST(IniFile, TheFilesOwnBreakIsUsedForNewLines)
{
    IniFile::Options o;
    o.newFileLineBreak = "\r\n";
    IniFile ini(o);
    ini.parse("[S]\nk=v\n");
    ini.setValue(QStringLiteral("S"), QStringLiteral("k2"), QStringLiteral("v2"));
    EXPECT_EQ(ini.serialize(), QByteArray("[S]\nk=v\nk2=v2\n"));
}

TEST(IniFile, ChangedValueKeepsTheKeysSpacing)
{
    IniFile ini;
    ini.parse("[S]\r\n  Key = old\r\n");
    ini.setValue(QStringLiteral("s"), QStringLiteral("key"), QStringLiteral("new"));
    // The key's blanks before '=' stay, but everything after '=' is replaced, including the old
    // value's leading blank.
    EXPECT_EQ(ini.serialize(), QByteArray("[S]\r\n  Key =new\r\n"));
}

TEST(IniFile, RemoveKeyAndSection)
{
    IniFile ini;
    ini.parse("[A]\na=1\nb=2\n[B]\nx=1\n[a]\na=3\n");
    // Removing key "a" of section "A" also removes "a=3" from the repeated "[a]" section, whose
    // header stays.
    ini.removeKey(QStringLiteral("A"), QStringLiteral("A"));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("A"), QStringLiteral("a")));
    EXPECT_EQ(ini.serialize(), QByteArray("[A]\nb=2\n[B]\nx=1\n[a]\n"));
    // removeSection removes both spellings of the section, with all their lines.
    ini.removeSection(QStringLiteral("a"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("A")));
    EXPECT_EQ(ini.serialize(), QByteArray("[B]\nx=1\n"));
    // Removing a missing section changes nothing.
    ini.removeSection(QStringLiteral("missing"));
    EXPECT_EQ(ini.serialize(), QByteArray("[B]\nx=1\n"));
}

// trimValues trims only what is read; the serialized bytes keep the blanks.
TEST(IniFile, TrimmingIsAnOptionOfTheReader)
{
    IniFile::Options o;
    o.trimValues = true;
    IniFile ini(o);
    ini.parse("[S]\r\nk =  spaced value  \r\n");
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("spaced value"));
    EXPECT_EQ(ini.serialize(), QByteArray("[S]\r\nk =  spaced value  \r\n"));
}

// With prefixes ";#", a line starting with either, even after blanks or shaped like a header, is a
// comment. A ';' after a value stays part of that value.
TEST(IniFile, CommentsAreAnOptionOfTheReader)
{
    IniFile::Options o;
    o.commentPrefixes = QStringLiteral(";#");
    IniFile ini(o);
    const QByteArray bytes("[S]\r\n;k=hidden\r\n  #x=hidden\r\ny=shown ;kept\r\n;[T]\r\n");
    ini.parse(bytes);
    EXPECT_FALSE(ini.hasKey(QStringLiteral("S"), QStringLiteral(";k")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("S"), QStringLiteral("#x")));
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("y")), QStringLiteral("shown ;kept"));
    EXPECT_FALSE(ini.hasSection(QStringLiteral("T")));
    EXPECT_EQ(ini.serialize(), bytes);
}

TEST(IniFile, Windows1252FileTakesATextItCannotHoldAsUtf8)
{
    IniFile ini;
    ini.parse("[S]\r\na=caf\xe9\r\n");
    // A text that Windows-1252 can hold is written in that encoding, so the file stays
    // single-byte.
    ini.setValue(QStringLiteral("S"), QStringLiteral("b"), QStringLiteral("\u00e9t\u00e9"));
    EXPECT_EQ(ini.serialize(), QByteArray("[S]\r\na=caf\xe9\r\nb=\xe9t\xe9\r\n"));
    ini.setValue(QStringLiteral("S"), QStringLiteral("c"), QString::fromUtf16(u"\u2603"));
    // The whole file moves to UTF-8, old lines included, so it reads back as one encoding.
    EXPECT_EQ(ini.serialize(), QByteArray("[S]\r\na=caf\xc3\xa9\r\nb=\xc3\xa9t\xc3\xa9\r\nc=\xe2\x98\x83\r\n"));
}

TEST(IniFile, MissingFileGivesAnEmptyIni)
{
    IniFile ini;
    ini.parse("[S]\nk=v\n");
    QString error;
    // A failed load returns false, fills the error and drops the earlier content, so look-ups fall
    // back to their default.
    EXPECT_FALSE(ini.load(QStringLiteral("/nonexistent/dir/file.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("def")), QStringLiteral("def"));
}

// Copy construction and assignment give objects whose changes do not reach one another.
TEST(IniFile, CopiesAreIndependent)
{
    IniFile a;
    a.parse("[S]\nk=1\n");
    IniFile b(a);
    b.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("2"));
    IniFile c;
    c = b;
    c.setValue(QStringLiteral("T"), QStringLiteral("k"), QStringLiteral("3"));
    EXPECT_EQ(a.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(b.value(QStringLiteral("S"), QStringLiteral("k")), QStringLiteral("2"));
    EXPECT_FALSE(b.hasSection(QStringLiteral("T")));
    EXPECT_TRUE(c.hasSection(QStringLiteral("T")));
}

TEST(IniFile, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A "folder" that is a regular file: nothing can be written below it.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old contents");
    }
    IniFile ini;
    ini.setValue(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
    QString error;
    // The target's parent is a regular file, so save must fail and report why.
    EXPECT_FALSE(ini.save(blocker + QLatin1String("/file.ini"), &error));
    EXPECT_FALSE(error.isEmpty());
    QFile f(blocker);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents"));
    // Neither the old file nor the folder may be touched. Listing hidden files too shows that no
    // temporary file was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("blocker")}));
}

TEST(IniFile, ManySectionsStayQuick)
{
    // A tag library holds hundreds of sections; every look-up must not rescan the file.
    QByteArray bytes;
    // 2000 sections of 10 keys each. The look-ups use lowercase names, so the case-blind index is
    // what gets exercised.
    for (int s = 0; s < 2000; ++s) {
        bytes += "[Tag" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 10; ++k)
            bytes += "Attr" + QByteArray::number(k) + "=value " + QByteArray::number(k) + "\r\n";
    }
    IniFile ini;
    ini.parse(bytes);
    int found = 0;
    for (int s = 0; s < 2000; ++s) {
        const QString section = QStringLiteral("tag%1").arg(s);
        for (int k = 0; k < 10; ++k)
            found += ini.value(section, QStringLiteral("attr%1").arg(k)) == QStringLiteral("value %1").arg(k);
    }
    // 2000 sections times 10 keys gives 20000 hits.
    EXPECT_EQ(found, 20000);
    EXPECT_EQ(ini.serialize(), bytes);
}

// Minimal inputs on which a change once broke the file: each change must
// either come back exactly when the file is read again, or be refused and
// leave the file as it was.
namespace {

// A single setValue on the "before" bytes. "after" is the expected serialized result, and
// "readBack" lists what a fresh reader must then find.
struct RiskyChange
{
    const char *name;
    QByteArray before;
    const char *section;
    const char *key;
    const char *value;
    QByteArray after; // empty: the change is refused
    std::vector<Expect> readBack;
};

// gtest prints this case's name instead of its raw fields.
void PrintTo(const RiskyChange &c, std::ostream *os) { *os << c.name; }

// Refused cases write a line that would read back differently: "[x=a]b" would read back as a
// section, a '=' in a key would split it, blanks around a key would be trimmed, a ']' would end a
// section name, and a line feed would start a new line. A line whose text ends in CR is given a
// CRLF break, so that CR stays in the value.
const RiskyChange kRiskyChanges[] = {
    // The key's own Windows-1252 bytes must move to UTF-8 with the rest.
    {"NonAsciiKeyOfAWindows1252FileGetsAValueOnlyUtf8Holds", B("[S]\r\ncl\xe9=1\r\n"), "S", "cl\xc3\xa9", "\xe2\x98\x83",
     B("[S]\r\ncl\xc3\xa9=\xe2\x98\x83\r\n"), {{"S", "cl\xc3\xa9", "\xe2\x98\x83"}}},
    // The mark stays a mark, so the first header is still a header.
    {"ByteOrderMarkWithAStrayWindows1252Byte", B("\xef\xbb\xbf[S]\r\nk=caf\xe9\r\n"), "S", "n", "\xe2\x98\x83",
     B("\xef\xbb\xbf[S]\r\nk=caf\xc3\xa9\r\nn=\xe2\x98\x83\r\n"), {{"S", "k", "caf\xc3\xa9"}, {"S", "n", "\xe2\x98\x83"}}},
    {"KeyThatWouldReadBackAsASection", B("[S]\n"), "S", "[x", "a]b", {}, {{"x=a", "", nullptr}}},
    {"KeyHoldingAnEqualsSign", B("[S]\n"), "S", "a=b", "c", {}, {{"S", "a", nullptr}}},
    // A key already in the file whose line would turn into a header with the new value.
    {"KeptKeyThatWouldReadBackAsASection", B("[S]\n[x=1\n"), "S", "[x", "a]", {}, {{"S", "[x", "1"}}},
    {"KeyWithBlanksAround", B("[S]\n"), "S", " k ", "v", {}, {{"S", "k", nullptr}}},
    {"SectionNameHoldingABracket", B("[S]\n"), "a]b", "k", "v", {}, {{"a", "k", nullptr}}},
    {"ValueHoldingALineFeed", B("[S]\nk=v\n"), "S", "k", "one\ntwo", {}, {{"S", "k", "v"}}},
    // The CR that ends the last line must not become half of a CRLF.
    {"LastLineEndsInALoneCrWhenASectionIsAppended", B("[S]\nk=v\r"), "T", "n", "1",
     B("[S]\nk=v\r\r\n\n[T]\nn=1"), {{"S", "k", "v\r"}, {"T", "n", "1"}}},
    {"ValueEndingInACrInAnLfFile", B("[S]\nk=v\n"), "S", "k", "w\r",
     B("[S]\nk=w\r\r\n"), {{"S", "k", "w\r"}}},
};

// The fixture is parameterised over the risky changes table.
class IniRiskyChange : public ::testing::TestWithParam<RiskyChange> {};

} // namespace

TEST_P(IniRiskyChange, ComesBackExactlyOrIsRefused)
{
    const RiskyChange &c = GetParam();
    IniFile ini;
    ini.parse(c.before);
    const bool accepted = ini.setValue(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QString::fromUtf8(c.value));
    // A change counts as accepted exactly when the table gives an "after" for it. A refused change
    // must leave the bytes as they were.
    EXPECT_EQ(accepted, !c.after.isEmpty());
    EXPECT_EQ(ini.serialize(), accepted ? c.after : c.before);
    IniFile again;
    again.parse(ini.serialize());
    for (const Expect &e : c.readBack) {
        const QString section = QString::fromUtf8(e.section);
        const QString key = QString::fromUtf8(e.key);
        if (e.value)
            EXPECT_EQ(again.value(section, key, QStringLiteral("<missing>")), QString::fromUtf8(e.value)) << e.key;
        else if (key.isEmpty())
            EXPECT_FALSE(again.hasSection(section)) << e.section;
        else
            EXPECT_FALSE(again.hasKey(section, key)) << e.key;
    }
    // Re-reading must find the same sections the edited object holds.
    EXPECT_EQ(again.sections(), ini.sections());
}

INSTANTIATE_TEST_SUITE_P(Table, IniRiskyChange, ::testing::ValuesIn(kRiskyChanges),
                         [](const ::testing::TestParamInfo<RiskyChange> &info) { return std::string(info.param.name); });

TEST(IniFile, AScannedFileIsReadOnlyForTheSectionsAskedFor)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.ini"));
    QByteArray bytes;
    for (int s = 0; s < 3000; ++s)
        bytes += "[Other/" + QByteArray::number(s) + "]\nk=" + QByteArray(200, 'x') + "\n\n";
    bytes += "[Mine]\nk=v\n";
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    IniFile ini;
    // The file has 3000 sections with 200-byte values, then "[Mine]". The scan must find all 3001,
    // and an edit of "Mine" must serialize the whole file.
    ASSERT_TRUE(ini.scan(fd));
    ::close(fd);
    EXPECT_EQ(ini.sections().size(), 3001);
    EXPECT_EQ(ini.value(QStringLiteral("mine"), QStringLiteral("K")), QStringLiteral("v"));
    ini.setValue(QStringLiteral("Mine"), QStringLiteral("n"), QStringLiteral("1"));
    EXPECT_EQ(ini.serialize(), bytes + "n=1\n");

    // The file shrinks in place behind the reader's back: what was not read
    // yet is gone, so nothing may be saved from it.
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), 100), 0);
    // After the file is cut to 100 bytes, a section that was never read comes back empty, and the
    // source no longer counts as intact.
    EXPECT_EQ(ini.value(QStringLiteral("Other/2000"), QStringLiteral("k")), QString());
    EXPECT_FALSE(ini.sourceIntact());
    QString error;
    // A save from a source that is no longer intact is refused with an error, and no copy file is
    // created.
    EXPECT_FALSE(ini.save(dir.filePath(QStringLiteral("copy.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("copy.ini"))));
}

// U+FEFF is a character of the value wherever it stands, also in the first
// key of a file, which a reader might take for a byte order mark; in a UTF-8
// file, in a Windows-1252 file (which then becomes UTF-8) and in a new one.
TEST(IniFile, ValuesKeepUPlusFeffThroughSaveAndLoad)
{
    // U+FEFF stands at every position of a value. The starting files are a new one, UTF-8,
    // Windows-1252 and UTF-8 with a byte order mark.
    const QStringList values{QStringLiteral("\uFEFF"), QStringLiteral("\uFEFFlead"), QStringLiteral("mid\uFEFFdle"),
                             QStringLiteral("trail\uFEFF")};
    const QList<QByteArray> starts{QByteArray(), QByteArray("[S]\r\nk=old\r\n"), QByteArray("[S]\r\nk=caf\xe9\r\n"),
                                   QByteArray("\xEF\xBB\xBF[S]\r\nk=old\r\n")};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.ini"));
    // Each pairing writes the start bytes, loads them, sets "k" and a new key, saves, and reloads
    // the file to compare.
    for (const QByteArray &start : starts) {
        for (const QString &value : values) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(start);
            f.close();
            IniFile ini;
            ASSERT_TRUE(ini.load(path));
            ASSERT_TRUE(ini.setValue(QStringLiteral("S"), QStringLiteral("k"), value));
            ASSERT_TRUE(ini.setValue(QStringLiteral("S"), QStringLiteral("other"), value));
            ASSERT_TRUE(ini.save(path));
            IniFile back;
            ASSERT_TRUE(back.load(path));
            // On failure, the start bytes are printed to show which starting file broke.
            EXPECT_EQ(back.value(QStringLiteral("S"), QStringLiteral("k")), value) << start.constData();
            EXPECT_EQ(back.value(QStringLiteral("S"), QStringLiteral("other")), value) << start.constData();
        }
    }
}

// A key right after a byte order mark keeps every character of its value.
TEST(IniFile, FirstKeyAfterAByteOrderMarkKeepsUPlusFeff)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file.ini"));
    IniFile ini;
    // A QString() section puts "k" before any header, so its value's U+FEFF lands right where a
    // byte order mark could sit in the saved file.
    ASSERT_TRUE(ini.setValue(QString(), QStringLiteral("k"), QStringLiteral("\uFEFFv")));
    ASSERT_TRUE(ini.save(path));
    IniFile back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.value(QString(), QStringLiteral("k")), QStringLiteral("\uFEFFv"));
}
