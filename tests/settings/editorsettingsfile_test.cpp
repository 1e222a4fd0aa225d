// Data/editor.dlb: the keys and their defaults, round trips of every value
// kind, damaged style lines, the shipped file as a fallback and files that
// cannot be written.
#include "settings/editorsettingsfile.h"

#include "highlight/builtinscripts.h"
#include "highlight/easyeditorparser.h"
#include "platform/appfolders.h"
#include "platform/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qv;
using namespace qv::highlight;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as "<missing>", so it never equals any expected content,
    // the empty file included.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // Parent folders are created first, so a path such as user/Data/editor.dlb can be written into
    // an empty temporary folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray crlf(QByteArray text)
{
    // The settings file is compared byte for byte with CRLF line ends, so "a\nb" is turned into
    // "a\r\nb" before comparing or writing.
    return text.replace("\n", "\r\n");
}

// The whole file a first save of the defaults writes.
const char *const kDefaultFile = R"([Options]
FontName=Courier New
PaintGutter=1
PaintMargin=1
PaintWrapBookmark=0
PersistentBlocks=0
OverwriteBlocks=1
EnableDragging=1
EnableSearchHighlight=1
EnableSelection=1
SelectBeyondEol=1
ColorSelection=0
WordSelection=0
SelectFoundText=1
DblClickLine=0
ForceCutCopy=1
LineStyleBeyondEol=1
InvertLineStyle=1
UseReadOnlyColor=0
UseDisabledColor=0
ThumbTracking=1
OverwriteCaret=0
BreakWordsAtMargin=0
MoveOnRightClick=0
KeepColumn=0
CenterOnBookmark=0
ShowScrollHint=1
FindTextAtCursor=1
HighlightBrackets=0
ReduceBlockSel=0
EnTabBlock=0
PaintFormattingMarks=0
WordWrap=0
MarginWidth=80
GutterWidth=32
FontSize=10
KeyMap=0
BlockIndent=4
VisibleLines=1
GutterLines=1

[Source]
AutoIndent=1
BackUnindents=1
UseTab=0
CursorThroughTabs=0
AlwaysOnTabs=0
OptimalFill=0
SmartTab=1
AllowUndo=1
GroupUndo=1
BeyondEof=0
BeyondEol=0
MoveUpAtLineBegin=0
LeaveTrailSpaces=0
LiveSpell=0
MoveDownAtLineEnd=0
AllowHiddenLines=0
HighlightUrls=1
UndoOnlyChanges=1
UndoAfterSave=0
AutoCorrect=0
TabStops=4 8 12 16 20 24 28 32

[Styles]
Style0=tnone,clWindow,clBlack,0,0,0
Style1=turl,clWindow,clBlue,0,0,1
Style2=thtmltag,clWindow,clWindowText,0,0,0
Style3=thtmlatt,clWindow,clWindowText,0,0,0
Style4=tcomment,clWindow,clNavy,0,1,0
Style5=tinteger,clWindow,clBlack,0,0,0
Style6=tfloat,clWindow,clBlack,0,0,0
Style7=tcssValue,clWindow,clWindowText,0,0,0
Style8=tcssword,clWindow,clWindowText,0,0,0
Style9=tcsstext,clWindow,clWindowText,0,0,0
Style10=tresword,clWindow,clBlack,1,0,0
Style11=tjtext,clWindow,clWindowText,0,0,0
Style12=tjstring,clWindow,clWindowText,0,0,0

[JSStyles]
Style0=Default,clWindow,clBlack,0,0,0
Style1=URL's,clWindow,clBlue,0,0,1
Style2=Comments,clWindow,clNavy,0,1,0
Style3=Integers,clWindow,clBlack,0,0,0
Style4=Floats,clWindow,clBlack,0,0,0
Style5=Reserved Words,clWindow,clBlack,1,0,0
Style6=Literal Strings,clWindow,clGray,0,0,0

[CSSStyles]
Style0=Default,clWindow,clMaroon,0,0,0
Style1=URL's,clWindow,clBlue,0,0,1
Style2=Comments,clWindow,clNavy,0,1,0
Style3=Integers,clWindow,clBlack,0,0,0
Style4=Floats,clWindow,clBlack,0,0,0
Style5=Style Values,clWindow,clNavy,0,0,0
Style6=Style Symbols,clWindow,clMaroon,1,0,0
)";

class EditorSettingsFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString userPath() const { return dir.filePath(QStringLiteral("user/Data/editor.dlb")); }
    QString shippedPath() const { return dir.filePath(QStringLiteral("share/Data/editor.dlb")); }
    // The user file and the shipped file sit in separate folders under dir, which is declared
    // first and so exists before these paths are taken.
    EditorSettingsFile file{dir.filePath(QStringLiteral("user/Data/editor.dlb")),
                            dir.filePath(QStringLiteral("share/Data/editor.dlb"))};
    const EditorSettings defaults = EditorSettings::defaults();

    // The text is written to the user file with CRLF ends and loaded over the defaults. The read
    // must come from the user file with no error. When a list is passed in, the damaged style
    // lines found are copied into it.
    EditorSettings loadUser(const QByteArray &text, QList<DamagedStyleLine> *damaged = nullptr)
    {
        writeAll(userPath(), crlf(text));
        EditorSettingsRead read = file.load(defaults);
        EXPECT_EQ(read.ReadFrom, userPath());
        EXPECT_TRUE(read.Error.isEmpty()) << read.Error.toStdString();
        if (damaged)
            *damaged = read.Damaged;
        return read.Settings;
    }
};

TEST_F(EditorSettingsFileTest, FirstSaveWritesEveryKeyInOrderWithItsDefault)
{
    const EditorSettingsWrite w = file.save(defaults);
    ASSERT_TRUE(w.Written) << w.Error.toStdString() << w.Reason.toStdString();
    // The first save must match kDefaultFile exactly: the same sections, key order and values,
    // with CRLF line ends.
    EXPECT_EQ(readAll(userPath()), crlf(kDefaultFile));

    IniFile ini;
    ASSERT_TRUE(ini.load(userPath()));
    // The count is 39 keys in Options plus 21 in Source, TabStops included.
    EXPECT_EQ(ini.keys(QStringLiteral("Options")).size() + ini.keys(QStringLiteral("Source")).size(), 60);
}

TEST_F(EditorSettingsFileTest, WithoutAnyFileEveryOptionIsItsDefaultAndTheStylesStay)
{
    EditorSettings current = defaults;
    // The styles passed in are not the defaults, to show that loading with no file leaves them
    // untouched.
    current.styles(TEasyScriptKind::Css) = {{"Mine", clWhite, clRed, fsBold, ""}};
    const EditorSettingsRead read = file.load(current);
    // An empty ReadFrom means neither the user file nor the shipped file was found.
    EXPECT_TRUE(read.ReadFrom.isEmpty());
    EXPECT_TRUE(read.Error.isEmpty());
    EXPECT_TRUE(read.Settings.Options.test(size_t(TEasyEditorOption::eoPaintMargin)));
    EXPECT_FALSE(read.Settings.WordWrap);
    EXPECT_EQ(read.Settings.TabStops, QStringLiteral("4 8 12 16 20 24 28 32"));
    EXPECT_EQ(read.Settings.FontName, QStringLiteral("Courier New"));
    EXPECT_EQ(read.Settings.FontSize, 10);
    EXPECT_TRUE(read.Settings.VisibleLines);
    EXPECT_TRUE(read.Settings.GutterLines);
    EXPECT_EQ(read.Settings, current) << "options at their defaults, styles as they were";
}

TEST_F(EditorSettingsFileTest, DefaultsAgreeWithAFreshSharedSettingsObject)
{
    TEasyEditSettings fresh;
    EditorSettings taken;
    // takeEditorSettings() is given only the options to fill, so the styles are copied in first
    // from the defaults. The comparison then tests that a fresh shared object holds the default
    // options.
    taken.Styles = defaults.Styles;
    takeEditorSettings(fresh, taken);
    EXPECT_EQ(taken, defaults);
}

// Values the file holds that do not read back as written.
TEST_F(EditorSettingsFileTest, ValuesThatReadAsSomethingElse)
{
    // Each value here is read the way the expectations below show. "yes" is not a number, so the
    // default applies. KeyMap 7 falls back to kmDefault. "-3" counts as true. " 120 " is trimmed
    // to 120. "12ab" falls back to 32. 99999999999 does not fit 32 bits, so FontSize stays 10.
    // UseTab=1 is cleared on reading. An empty SmartTab keeps its default.
    const EditorSettings s = loadUser("[Options]\nPaintGutter=yes\nPaintMargin=0\nKeyMap=7\nWordWrap=-3\n"
                                      "MarginWidth= 120 \nGutterWidth=12ab\nFontSize=99999999999\n"
                                      "[Source]\nUseTab=1\nAutoIndent=0\nSmartTab=\n");
    EXPECT_TRUE(s.Options.test(size_t(TEasyEditorOption::eoPaintGutter))) << "not a number: the default";
    EXPECT_FALSE(s.Options.test(size_t(TEasyEditorOption::eoPaintMargin)));
    EXPECT_EQ(s.KeyMap, TEasyKeyMapping::kmDefault);
    EXPECT_TRUE(s.WordWrap) << "any number but 0 is true";
    EXPECT_EQ(s.MarginWidth, 120);
    EXPECT_EQ(s.GutterWidth, 32);
    EXPECT_EQ(s.FontSize, 10) << "beyond 32 bits: the default";
    EXPECT_FALSE(s.SourceOptions.test(size_t(TEasySourceOption::srUseTab))) << "use-tab is never read";
    EXPECT_FALSE(s.SourceOptions.test(size_t(TEasySourceOption::srAutoIndent)));
    EXPECT_TRUE(s.SourceOptions.test(size_t(TEasySourceOption::srSmartTab)));

    // A save writes the values as they were read, not as the file held them: UseTab 0, KeyMap 0,
    // WordWrap 1 and PaintGutter 1.
    ASSERT_TRUE(file.save(s).Written);
    IniFile ini;
    ASSERT_TRUE(ini.load(userPath()));
    EXPECT_EQ(ini.value(QStringLiteral("Source"), QStringLiteral("UseTab")), QStringLiteral("0"));
    EXPECT_EQ(ini.value(QStringLiteral("Options"), QStringLiteral("KeyMap")), QStringLiteral("0"));
    EXPECT_EQ(ini.value(QStringLiteral("Options"), QStringLiteral("WordWrap")), QStringLiteral("1"));
    EXPECT_EQ(ini.value(QStringLiteral("Options"), QStringLiteral("PaintGutter")), QStringLiteral("1"));
}

TEST_F(EditorSettingsFileTest, EveryValueKindRoundTrips)
{
    EditorSettings s = defaults;
    // The font name holds ';', ',', '\', '|', '=' and non-ASCII letters, and must come back
    // unchanged.
    s.FontName = QStringLiteral("DejaVu Sans Mono; Bold, Ünïcode \\ | =x");
    s.Options.flip();
    s.SourceOptions.flip();
    s.SourceOptions.set(size_t(TEasySourceOption::srUseTab), false); // loading always clears it
    // Editor options from eoDeselectOnCutCopy onward have no key in the file, so they are cleared
    // here to match what a load returns.
    for (size_t i = size_t(TEasyEditorOption::eoDeselectOnCutCopy); i < s.Options.size(); ++i)
        s.Options.set(i, false); // no key
    for (TEasySourceOption o : {TEasySourceOption::srLeaveTabs, TEasySourceOption::srPrevIndent})
        s.SourceOptions.set(size_t(o), false);
    s.WordWrap = true;
    // The value is written as -2147483647 - 1 because 2147483648 does not fit an int, so the
    // literal -2147483648 would not be an int expression.
    s.MarginWidth = -2147483647 - 1;
    s.GutterWidth = 2147483647;
    s.FontSize = 0;
    s.KeyMap = TEasyKeyMapping::kmVisualStudio;
    s.BlockIndent = 16;
    s.VisibleLines = false;
    s.GutterLines = false;
    // The blanks around the tab stops are expected to survive the round trip as they are.
    s.TabStops = QStringLiteral("  3 7  ");
    s.styles(TEasyScriptKind::Html) = {
        {"named", clWindow, clNavy, fsBold | fsItalic | fsUnderline, ""},
        {"system by number", systemColor(25), systemColor(200), 0, ""},
        {"plain", rgbColor(0x56, 0x34, 0x12), rgbColor(1, 2, 3), fsItalic, ""},
        {"none", clNoColor, clCream, fsUnderline, ""},
        {"", clWhite, clBlack, 0, ""},
    };
    s.styles(TEasyScriptKind::Script) = {{"only one", clInfoBk, clInfoText, fsBold, ""}};
    // An empty CSS list writes no CSS style keys, so the load keeps the CSS styles of the settings
    // it was given.
    s.styles(TEasyScriptKind::Css) = {};
    ASSERT_TRUE(file.save(s).Written);

    const EditorSettingsRead read = file.load(defaults);
    EditorSettings expected = s;
    expected.styles(TEasyScriptKind::Css) = defaults.styles(TEasyScriptKind::Css); // nothing written: kept
    EXPECT_EQ(read.Settings, expected);
    EXPECT_TRUE(read.Damaged.isEmpty());
    // A system colour given by number, index 25, reads back as that same system colour.
    EXPECT_EQ(read.Settings.styles(TEasyScriptKind::Html)[1].Color, systemColor(25));
}

TEST_F(EditorSettingsFileTest, StyleKeysAreReadByIndexAndEmptyValuesSkipped)
{
    // The number of keys in a section decides how many indexes, Style0 upward, are tried, and
    // missing indexes are skipped. In Styles there are two keys, so Style0 and Style1 are tried:
    // Style1 is absent and Style2 is never reached. JSStyles has four keys, so Style0 to Style3
    // are tried, and Style2 and Style3 are absent. Key names other than StyleN only count.
    const EditorSettings s = loadUser("[Styles]\nStyle0=a,clWindow,clRed,0,0,0\nStyle2=c,clWindow,clBlue,0,0,0\n"
                                      "[JSStyles]\nFirst=x,clWindow,clRed,0,0,0\nSecond=y,clWindow,clRed,0,0,0\n"
                                      "Style1=b,$80000005,$00123456,1,0,7\nStyle0=a,clwindow,255,0,1,0\n");
    ASSERT_EQ(s.styles(TEasyScriptKind::Html).size(), 1u) << "Style1 missing: skipped; Style2 never read";
    EXPECT_EQ(s.styles(TEasyScriptKind::Html)[0], (EditorStyle{"a", clWindow, clRed, 0, ""}));
    // The fields run name, background, font colour, then the bold, italic and underline flags.
    // Colour names match regardless of case, the decimal 255 reads as clRed, and "$" marks hex,
    // with $00123456 giving red 0x56, green 0x34 and blue 0x12. Any non-zero flag, such as 7,
    // counts as set.
    const EditorStyleList expected{{"a", clWindow, clRed, fsItalic, ""},
                                   {"b", clWindow, rgbColor(0x56, 0x34, 0x12), fsBold | fsUnderline, ""}};
    EXPECT_EQ(s.styles(TEasyScriptKind::Script), expected) << "four keys: Style0 to Style3, two of them missing";
    EXPECT_EQ(s.styles(TEasyScriptKind::Css), defaults.styles(TEasyScriptKind::Css));
}

// A damaged line once stopped the program from starting; now the style that
// place had stays, and the styles after it keep their tokens.
TEST_F(EditorSettingsFileTest, DamagedStyleLinesKeepTheStyleOfTheirPlace)
{
    QList<DamagedStyleLine> damaged;
    // Style1 has too few fields, Style2 names an unknown colour and Style3 has a non-numeric flag.
    // Each of these keeps the built-in style at its index, while Style4 after them is still read.
    const EditorSettings s = loadUser("[Styles]\n"
                                      "Style0=tnone,clWindow,clRed,0,0,0\n"
                                      "Style1=turl,clWindow\n"
                                      "Style2=thtmltag,clWindow,clNoSuchColour,0,0,0\n"
                                      "Style3=thtmlatt,clWindow,clBlue,bold,0,0\n"
                                      "Style4=tcomment,clWindow,clGreen,0,0,0\n",
                                      &damaged);
    const EditorStyleList &html = s.styles(TEasyScriptKind::Html);
    const EditorStyleList &builtin = defaults.styles(TEasyScriptKind::Html);
    ASSERT_EQ(html.size(), 5u);
    EXPECT_EQ(html[0].FontColor, clRed);
    EXPECT_EQ(html[1], builtin[1]);
    EXPECT_EQ(html[2], builtin[2]);
    EXPECT_EQ(html[3], builtin[3]);
    EXPECT_EQ(html[4], (EditorStyle{"tcomment", clWindow, clGreen, 0, ""}));
    // Each damaged line is reported with its section, key and raw value, so three entries are
    // expected here.
    ASSERT_EQ(damaged.size(), 3);
    EXPECT_EQ(damaged[0].Section, QStringLiteral("Styles"));
    EXPECT_EQ(damaged[0].Key, QStringLiteral("Style1"));
    EXPECT_EQ(damaged[0].Value, QStringLiteral("turl,clWindow"));

    // Beyond the styles it had, a damaged line is skipped.
    const EditorSettings short1 = loadUser("[CSSStyles]\nStyle0=a,clWindow,clRed,0,0,0\nStyle1=x\n");
    EXPECT_EQ(short1.styles(TEasyScriptKind::Css).size(), 2u);
    EditorSettings few = defaults;
    few.styles(TEasyScriptKind::Css).resize(1);
    // The file is written directly because loadUser() always loads over the defaults. This load
    // uses a one-style list, so the damaged Style1 has no style at its place and is dropped.
    writeAll(userPath(), "[CSSStyles]\r\nStyle0=a,clWindow,clRed,0,0,0\r\nStyle1=x\r\n");
    EXPECT_EQ(file.load(few).Settings.styles(TEasyScriptKind::Css).size(), 1u);
}

TEST_F(EditorSettingsFileTest, SavingKeepsKeysOfAHigherIndexAndOtherLines)
{
    // Style13 lies beyond the 13 default HTML styles (Style0 to Style12), and a save must leave it
    // in place. Style0 is overwritten, while the leading comment and the [Other] section are kept.
    writeAll(userPath(), crlf("; mine\n[Styles]\nStyle13=extra,clWindow,clRed,0,0,0\nStyle0=old\n[Other]\nk=v\n"));
    ASSERT_TRUE(file.save(defaults).Written);
    IniFile ini;
    ASSERT_TRUE(ini.load(userPath()));
    EXPECT_EQ(ini.value(QStringLiteral("Styles"), QStringLiteral("Style13")), QStringLiteral("extra,clWindow,clRed,0,0,0"));
    EXPECT_EQ(ini.value(QStringLiteral("Styles"), QStringLiteral("Style0")), QStringLiteral("tnone,clWindow,clBlack,0,0,0"));
    EXPECT_EQ(ini.value(QStringLiteral("Other"), QStringLiteral("k")), QStringLiteral("v"));
    EXPECT_TRUE(readAll(userPath()).startsWith("; mine\r\n"));
}

TEST_F(EditorSettingsFileTest, TheShippedFileServesUntilTheFirstSave)
{
    // Only the shipped file exists, so loading falls back to it. It supplies FontSize 14 and a
    // single HTML style.
    writeAll(shippedPath(), crlf("[Options]\nFontSize=14\n[Styles]\nStyle0=tnone,clWindow,clPurple,0,0,0\n"));
    const QByteArray shipped = readAll(shippedPath());
    EditorSettingsRead read = file.load(defaults);
    EXPECT_EQ(read.ReadFrom, shippedPath());
    EXPECT_EQ(read.Settings.FontSize, 14);
    EXPECT_EQ(read.Settings.styles(TEasyScriptKind::Html).size(), 1u);

    EditorSettings changed = read.Settings;
    changed.FontSize = 12;
    ASSERT_TRUE(file.save(changed).Written);
    // The save goes to the user file. A later load then reads the user file and no longer the
    // shipped one.
    EXPECT_EQ(readAll(shippedPath()), shipped) << "the shipped file is never written";
    read = file.load(defaults);
    EXPECT_EQ(read.ReadFrom, userPath());
    EXPECT_EQ(read.Settings, changed);
}

TEST_F(EditorSettingsFileTest, ResetErasesTheFiveSectionsOnly)
{
    EditorSettings s = defaults;
    s.FontSize = 20;
    s.styles(TEasyScriptKind::Html)[0].FontColor = clRed;
    ASSERT_TRUE(file.save(s).Written);
    IniFile ini;
    ASSERT_TRUE(ini.load(userPath()));
    ini.setValue(QStringLiteral("Other"), QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(ini.save(userPath()));

    // reset() removes the five sections Options, Source, Styles, JSStyles and CSSStyles, and only
    // [Other] remains. A load after it gives default options, while the styles are those of the
    // settings passed to load().
    ASSERT_TRUE(file.reset().Written);
    ASSERT_TRUE(ini.load(userPath()));
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Other")});
    const EditorSettings after = file.load(s).Settings;
    EXPECT_EQ(after.FontSize, 10);
    EXPECT_EQ(after.styles(TEasyScriptKind::Html), s.styles(TEasyScriptKind::Html)) << "the styles stay";

    // Before any save the reset still hides the shipped scheme's options.
    EditorSettingsFile fresh(dir.filePath(QStringLiteral("other/editor.dlb")), shippedPath());
    writeAll(shippedPath(), "[Options]\r\nFontSize=14\r\n");
    ASSERT_TRUE(fresh.reset().Written);
    EXPECT_EQ(fresh.load(defaults).Settings.FontSize, 10);
}

TEST_F(EditorSettingsFileTest, AFileThatCannotBeWrittenIsReportedOnce)
{
    // A path below a regular file: no folder can be made there, even as root.
    writeAll(dir.filePath(QStringLiteral("plain")), "x");
    // The path lies below a regular file, so the Data folder can never be created and the save
    // must fail.
    const QString blocked = dir.filePath(QStringLiteral("plain/Data/editor.dlb"));
    EditorSettingsFile unwritable(blocked);
    EditorSettingsWrite w = unwritable.save(defaults);
    EXPECT_FALSE(w.Written);
    EXPECT_EQ(w.Error, QStringLiteral("Unable to write to ") + blocked);
    EXPECT_TRUE(w.ReportNow);
    // Only the first failure sets ReportNow. A repeated save, and a reset, on the same file fail
    // without asking for another report.
    w = unwritable.save(defaults);
    EXPECT_FALSE(w.Written);
    EXPECT_FALSE(w.ReportNow) << "the save at exit after a failed one stays silent";
    w = unwritable.reset();
    EXPECT_FALSE(w.Written);
    EXPECT_FALSE(w.ReportNow);
}

TEST_F(EditorSettingsFileTest, AFailedSaveLeavesTheFormerFileIntact)
{
    EditorSettings s = defaults;
    s.FontSize = 11;
    ASSERT_TRUE(file.save(s).Written);
    const QByteArray before = readAll(userPath());
    // Without any write bit the file is refused for every user, root included.
    ASSERT_TRUE(QFile::setPermissions(userPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    s.FontSize = 30;
    EditorSettingsWrite w = file.save(s);
    EXPECT_FALSE(w.Written);
    EXPECT_TRUE(w.ReportNow);
    EXPECT_EQ(readAll(userPath()), before);
    EXPECT_FALSE(file.reset().Written);
    EXPECT_EQ(readAll(userPath()), before);

    // Once writable again, the next failure is news again.
    ASSERT_TRUE(QFile::setPermissions(userPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // A successful save clears the remembered failure, so the failure after it sets ReportNow
    // again.
    EXPECT_TRUE(file.save(s).Written);
    ASSERT_TRUE(QFile::setPermissions(userPath(), QFileDevice::ReadOwner));
    EXPECT_TRUE(file.save(s).ReportNow);
}

// Installed with a read-only prefix, and a per-user Data folder from before
// the colour scheme was shipped: the shipped file is read, the user's written.
TEST_F(EditorSettingsFileTest, InstalledTheUsersDataFolderKeepsTheSettings)
{
    const QString prefix = dir.filePath(QStringLiteral("prefix"));
    const QString shipped = prefix + QStringLiteral("/share/quorvane/Data/editor.dlb");
    writeAll(shipped, "[Options]\r\nFontSize=14\r\n");
    ASSERT_TRUE(QFile::setPermissions(shipped, QFileDevice::ReadOwner | QFileDevice::ReadOther));
    QDir().mkpath(prefix + QStringLiteral("/bin"));
    const QString user = dir.filePath(QStringLiteral("home/Quorvane"));
    QDir().mkpath(user + QStringLiteral("/Data"));
    // The application is treated as running from prefix/bin, with the per-user folder at home. All
    // checks below use EXPECT, so the AppFolders::reset() at the end is always reached.
    AppFolders::overrideRoot(prefix + QStringLiteral("/bin"), user);

    EditorSettingsFile installed = EditorSettingsFile::inDataFolder();
    EXPECT_EQ(installed.path(), user + QStringLiteral("/Data/editor.dlb"));
    // The paths are compared in canonical form because shippedPath() may reach the file by another
    // route, for example through "..", while canonicalFilePath() resolves that to the same file.
    EXPECT_EQ(QFileInfo(installed.shippedPath()).canonicalFilePath(), QFileInfo(shipped).canonicalFilePath());
    EditorSettings s = installed.load(defaults).Settings;
    EXPECT_EQ(s.FontSize, 14);
    s.FontSize = 9;
    EXPECT_TRUE(installed.save(s).Written);
    EXPECT_EQ(installed.load(defaults).Settings.FontSize, 9);
    // The save goes to the user's Data folder. The read-only shipped file keeps its bytes.
    EXPECT_EQ(readAll(shipped), QByteArray("[Options]\r\nFontSize=14\r\n"));
    AppFolders::reset();
}

// The shipped colour scheme: complete, each style at its token's place, and
// the HTML tags, attributes, style sheets and script strings in colour.
TEST(ShippedEditorSettings, ColourSchemeReadsWhole)
{
    // This reads the real colour scheme from the source tree. Loading it must come from that file
    // and report no damaged lines.
    const QString shipped = QStringLiteral(QV_SOURCE_DIR "/data/Data/editor.dlb");
    const EditorSettings defaults = EditorSettings::defaults();
    const EditorSettingsRead read = EditorSettingsFile(shipped).load(defaults);
    ASSERT_EQ(read.ReadFrom, shipped);
    EXPECT_TRUE(read.Damaged.isEmpty());
    EditorSettings optionsOnly = read.Settings;
    // Once the styles are swapped for the defaults, everything left must equal the defaults, so
    // the file changes no option.
    optionsOnly.Styles = defaults.Styles;
    EXPECT_EQ(optionsOnly, defaults) << "the shipped file holds colours only";
    for (TEasyScriptKind kind : {TEasyScriptKind::Html, TEasyScriptKind::Script, TEasyScriptKind::Css}) {
        const EditorStyleList &mine = read.Settings.styles(kind);
        const EditorStyleList &builtin = defaults.styles(kind);
        ASSERT_EQ(mine.size(), builtin.size());
        for (size_t i = 0; i < mine.size(); ++i) {
            EXPECT_EQ(mine[i].Name, builtin[i].Name);
            EXPECT_EQ(mine[i].Color, clWindow) << mine[i].Name;
        }
    }
    const EditorStyleList &html = read.Settings.styles(TEasyScriptKind::Html);
    // These indexes are thtmltag, thtmlatt, tcssValue, tcssword, tcsstext and tjstring in the
    // default HTML list. Each must have a font colour other than clWindowText and clBlack.
    for (int i : {2, 3, 7, 8, 9, 12}) {
        EXPECT_NE(html[i].FontColor, clWindowText) << html[i].Name;
        EXPECT_NE(html[i].FontColor, clBlack) << html[i].Name;
    }
}

TEST(EditorSettingsApply, SharedSettingsTakeTheKeyedValuesOnly)
{
    TEasyEditSettings shared;
    shared.setOption(TEasyEditorOption::eoTripleClickLine, true);
    shared.setSourceOption(TEasySourceOption::srPrevIndent, true);
    shared.setSourceOption(TEasySourceOption::srUseTab, true);

    EditorSettings s = EditorSettings::defaults();
    s.Options.reset();
    s.SourceOptions.set();
    s.BlockIndent = 2;
    s.MarginWidth = 100;
    s.GutterWidth = 40;
    s.FontSize = 13;
    s.FontName = QStringLiteral("Mono");
    s.KeyMap = TEasyKeyMapping::kmBrief;
    s.TabStops = QStringLiteral("2 4");
    // Only values that have a key in the file are applied. Options without a key keep the value
    // shared already had, and use-tab is cleared even though s sets every source option.
    applyEditorSettings(s, shared);

    EXPECT_TRUE(shared.option(TEasyEditorOption::eoTripleClickLine)) << "no key: left alone";
    EXPECT_TRUE(shared.sourceOption(TEasySourceOption::srPrevIndent)) << "no key: left alone";
    EXPECT_FALSE(shared.sourceOption(TEasySourceOption::srUseTab)) << "loading clears use-tab";
    EXPECT_FALSE(shared.option(TEasyEditorOption::eoPaintGutter));
    EXPECT_TRUE(shared.sourceOption(TEasySourceOption::srAutoCorrect));

    EditorSettings back = EditorSettings::defaults();
    // takeEditorSettings() also copies keyed values only. back starts at the defaults, so the
    // three source flags without a key or cleared on load stay false, and the comparison clears
    // them in s to match.
    takeEditorSettings(shared, back);
    for (TEasySourceOption o : {TEasySourceOption::srUseTab, TEasySourceOption::srLeaveTabs, TEasySourceOption::srPrevIndent})
        s.SourceOptions.set(size_t(o), false);
    EXPECT_EQ(back, s);
}

TEST(EditorSettingsApply, FlagsAloneAreSetWithoutNotice)
{
    TEasyEditSettings shared;
    QSignalSpy changed(&shared, &TEasyEditSettings::changed);
    EditorSettings s = EditorSettings::defaults();
    s.Options.flip();
    s.SourceOptions.flip();
    applyEditorSettings(s, shared);
    // Changing flags alone emits no changed() signal, while a changed MarginWidth emits it exactly
    // once.
    EXPECT_EQ(changed.count(), 0);
    s.MarginWidth = 90;
    applyEditorSettings(s, shared);
    EXPECT_EQ(changed.count(), 1);
}

TEST(EditorSettingsApply, ParserStylesBothWays)
{
    auto parser = CreateScriptParser();
    const EditorStyleList builtin = editorStylesOf(parser->Styles());
    // The styles of a freshly created script parser are the same list as the defaults' Script
    // styles.
    EXPECT_EQ(builtin, EditorSettings::defaults().styles(TEasyScriptKind::Script));
    const EditorStyleList mine{{"A", clBlack, clWhite, fsBold, "first"}, {"B", systemColor(25), clNoColor, 0, ""}};
    setParserStyles(*parser, mine);
    EXPECT_EQ(editorStylesOf(parser->Styles()), mine);
    // Both values start at 0, so the expectations show what GetFont() wrote for style 0: font
    // colour clWhite and bold.
    TColor color = 0;
    TFontStyles style = 0;
    parser->GetFont(0, color, style);
    EXPECT_EQ(color, clWhite);
    EXPECT_EQ(style, fsBold);
}

TEST(EditorSettingsLines, StyleLineForm)
{
    // Named colours are written by their names. An RGB colour is written as $00 followed by blue,
    // green and red, so rgbColor(0x56,0x34,0x12) becomes $00123456. System colour 25 is written as
    // $80000019, since 0x19 is 25. Only the bold, italic and underline flags are written, so
    // strike-out does not appear.
    EXPECT_EQ(styleLine({"tcomment", clWindow, clNavy, fsItalic, "Comment"}), QStringLiteral("tcomment,clWindow,clNavy,0,1,0"));
    EXPECT_EQ(styleLine({"x", rgbColor(0x56, 0x34, 0x12), systemColor(25), fsBold | fsUnderline | fsStrikeOut, ""}),
              QStringLiteral("x,$00123456,$80000019,1,0,1"));
    EditorStyle read;
    // A seventh field is ignored. The lines that are rejected are an empty line, five fields, a
    // non-numeric flag and an unknown colour name.
    ASSERT_TRUE(parseStyleLine(QStringLiteral("tcomment,clWindow,clNavy,0,1,0,extra"), read));
    EXPECT_EQ(read, (EditorStyle{"tcomment", clWindow, clNavy, fsItalic, ""}));
    for (const char *bad : {"", "a,b,c,d,e", "a,clWindow,clNavy,0,1", "a,clWindow,clNavy,x,1,0", "a,clWndow,clNavy,0,1,0"})
        EXPECT_FALSE(parseStyleLine(QString::fromLatin1(bad), read)) << bad;
}

} // namespace
