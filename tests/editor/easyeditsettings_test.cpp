// The shared editor settings: their defaults, which changes notify, and
// editors that follow them.
#include "editor/easyedit.h"
#include "editor/easyeditsettings.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// The settings object is one per process: every test puts back what it changed.
struct SharedSettings : ::testing::Test
{
    TEasyEditSettings &s = EasyEditSettings();
    // These three fields are read when the fixture is constructed, before the test body runs, and
    // TearDown puts back only these three because they are the ones the tests below change through
    // the shared object.
    int blockIndent = s.blockIndent();
    int gutter = s.gutterWidth();
    QString tabStops = s.tabStops();
    void TearDown() override
    {
        s.setBlockIndent(blockIndent);
        s.setGutterWidth(gutter);
        s.setTabStops(tabStops);
    }
};

} // namespace

TEST(EasyEditSettingsDefaults, AreThoseOfAMissingSettingsFile)
{
    // A default-constructed object rather than the shared one, so these are the defaults and not
    // values an earlier test left behind.
    TEasyEditSettings s;
    EXPECT_TRUE(s.option(TEasyEditorOption::eoPaintGutter));
    EXPECT_TRUE(s.option(TEasyEditorOption::eoPaintMargin));
    EXPECT_FALSE(s.option(TEasyEditorOption::eoPaintWrapBookmark));
    EXPECT_TRUE(s.option(TEasyEditorOption::eoShowScrollHint));
    EXPECT_FALSE(s.option(TEasyEditorOption::eoHighlightBrackets));
    EXPECT_TRUE(s.sourceOption(TEasySourceOption::srAutoIndent));
    EXPECT_TRUE(s.sourceOption(TEasySourceOption::srHighlightUrls));
    EXPECT_FALSE(s.sourceOption(TEasySourceOption::srUseTab));
    EXPECT_EQ(s.tabStops(), "4 8 12 16 20 24 28 32");
    // The tab width follows the tab stops: 4 here, and 2 once the stops become "2 4" in the next
    // test.
    EXPECT_EQ(s.tabWidth(), 4);
    EXPECT_EQ(s.fontName(), "Courier New");
    EXPECT_EQ(s.fontSize(), 10);
    EXPECT_EQ(s.blockIndent(), 4);
    EXPECT_EQ(s.marginWidth(), 80);
    EXPECT_EQ(s.gutterWidth(), 32);
    EXPECT_EQ(s.keyMapping(), TEasyKeyMapping::kmDefault);
}

TEST(EasyEditSettingsNotice, SettersNotifyOnlyOnChangeAndFlagsNever)
{
    TEasyEditSettings s;
    QSignalSpy spy(&s, &TEasyEditSettings::changed);
    // Neither flag setter emits changed, even though eoPaintMargin really goes from true to false;
    // setBlockIndent(4) matches the current value, so it is not a change either.
    s.setOption(TEasyEditorOption::eoPaintMargin, false);
    s.setSourceOption(TEasySourceOption::srSmartTab, false);
    s.setBlockIndent(4);
    EXPECT_EQ(spy.count(), 0);
    // Each of these two setters changes a value, giving one emission each.
    s.setBlockIndent(2);
    s.setTabStops("2 4");
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(s.tabWidth(), 2);
}

TEST_F(SharedSettings, EditorsThatUseThemFollowEveryChange)
{
    TEasyEdit following, own;
    // Only this editor follows the shared settings; own has its own block indent, which must still
    // be 7 after the shared value changes.
    following.setUseGlobalSettings(true);
    own.setBlockIndent(7);
    s.setBlockIndent(3);
    s.setGutterWidth(50);
    // No notify() call is needed here, because setBlockIndent and setGutterWidth emit changed and
    // following editors pick the new values up at once.
    EXPECT_EQ(following.blockIndent(), 3);
    EXPECT_EQ(following.gutterWidth(), 50);
    EXPECT_EQ(own.blockIndent(), 7);
}

TEST_F(SharedSettings, FlagsReachEditorsAtTheNextNotice)
{
    TEasyEdit editor;
    editor.setUseGlobalSettings(true);
    // Flags emit nothing, so the editor keeps autoIndent true until notify() is called.
    s.setSourceOption(TEasySourceOption::srAutoIndent, false);
    EXPECT_TRUE(editor.autoIndent());
    s.notify();
    EXPECT_FALSE(editor.autoIndent());
    // The flag is restored and announced here because TearDown does not restore flags.
    s.setSourceOption(TEasySourceOption::srAutoIndent, true);
    s.notify();
}
