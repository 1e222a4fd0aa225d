// Styles, colour mapping and the master parsers' default styles.
#include "highlight/builtinscripts.h"
#include "highlight/easyeditorparser.h"

#include <gtest/gtest.h>

using namespace qv::highlight;

namespace {

TEST(Styles, FreshEditorParserHasTheFiveSpecialStyles)
{
    TEasyEditorParser p;
    ASSERT_EQ(p.Styles().Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(p.Styles()[i]->Name(), cSpecialStyleNames[i]);
    EXPECT_EQ(p.Styles()[0]->FontColor(), clHighlightText);
    EXPECT_EQ(p.Styles()[0]->Color(), clHighlight);
    EXPECT_EQ(p.Styles()[3]->Color(), clNoColor);
    EXPECT_EQ(p.ColorMapping(), cmDefault);
}

// Each Token line adds one style, in the order declared, so tnone, tcomment and tmine land at
// indexes 0 to 2. The five special styles follow from index 3, which makes 3 + 5 = 8 styles. The
// preset name tcomment gets its preset values and description. The unknown tmine gets window text
// on the window background with no font style.
TEST(Styles, RulesBuildOneStylePerTokenBeforeSpecialStyles)
{
    TEasyEditorParser p;
    p.SetRules({"State=st_A", "Token=tnone", "Token=tcomment", "Token=tmine", "st_A x st_A tmine"});
    ASSERT_EQ(p.GetStyleCount(), 8);
    EXPECT_EQ(p.Styles()[0]->Name(), "tnone");
    EXPECT_EQ(p.Styles()[1]->Name(), "tcomment");
    EXPECT_EQ(p.Styles()[1]->FontColor(), clNavy);
    EXPECT_EQ(p.Styles()[1]->FontStyle(), fsItalic);
    EXPECT_EQ(p.Styles()[1]->Description(), "Comment");
    EXPECT_EQ(p.Styles()[2]->Name(), "tmine");
    EXPECT_EQ(p.Styles()[2]->FontColor(), clWindowText);
    EXPECT_EQ(p.Styles()[2]->FontStyle(), 0u);
    EXPECT_EQ(p.Styles()[2]->Color(), clWindow);
    EXPECT_EQ(p.Styles()[3]->Name(), "Active Selection");
}

// The second rule set drops tnone, so tmine moves from index 1 to index 0 and still keeps its red
// font. The kept values follow the style's name, not its index. The new name tother gets a fresh
// style.
TEST(Styles, RecompileKeepsValuesOfStylesWhoseNamesStay)
{
    TEasyEditorParser p;
    p.SetRules({"State=st_A", "Token=tnone", "Token=tmine", "st_A x st_A tmine"});
    p.Styles()[1]->SetFontColor(clRed);
    p.SetRules({"State=st_A", "Token=tmine", "Token=tother", "st_A x st_A tmine"});
    EXPECT_EQ(p.Styles()[0]->Name(), "tmine");
    EXPECT_EQ(p.Styles()[0]->FontColor(), clRed);
    EXPECT_EQ(p.Styles()[1]->Name(), "tother");
}

// The Script master starts with display names and its own values, such as gray at index 6.
// Compiling ScriptRules() rebuilds the styles under the token names from the preset table. Index 6
// becomes tjstring in window text, so the old gray is not carried over because its name changed.
TEST(Styles, RecompileRebuildsDisplayNamedStylesUnderTokenNames)
{
    auto p = CreateScriptParser();
    EXPECT_EQ(p->Styles()[0]->Name(), "Default");
    EXPECT_EQ(p->Styles()[6]->FontColor(), clGray);
    p->SetRules(ScriptRules());
    ASSERT_EQ(p->GetStyleCount(), 7); // no special styles in a master parser
    EXPECT_EQ(p->Styles()[0]->Name(), "tnone");
    EXPECT_EQ(p->Styles()[0]->FontColor(), clBlack);
    EXPECT_EQ(p->Styles()[2]->Name(), "tcomment");
    EXPECT_EQ(p->Styles()[2]->FontColor(), clNavy);
    EXPECT_EQ(p->Styles()[6]->Name(), "tjstring");
    EXPECT_EQ(p->Styles()[6]->FontColor(), clWindowText);
}

// Index -1 and index 1000 both fall outside the styles. GetFont still overwrites both outputs,
// setting the colour to clNoColor and the font style from 99 to 0. In the Html master, index 4 is
// tcomment, which is navy italic.
TEST(Styles, FontAndColorOutsideTheStyles)
{
    auto p = CreateHtmlParser();
    TColor c = 0;
    TFontStyles f = 99;
    p->GetFont(-1, c, f);
    EXPECT_EQ(c, clNoColor);
    EXPECT_EQ(f, 0u);
    EXPECT_EQ(p->GetColor(-1), clNoColor);
    EXPECT_EQ(p->GetColor(1000), clNoColor);
    p->GetFont(4, c, f);
    EXPECT_EQ(c, clNavy);
    EXPECT_EQ(f, fsItalic);
}

// Names are matched to the preset table without regard to case. So "TComment" gets the preset
// colours and description, and its name is rewritten as "tcomment". "Comments" has no preset row,
// so its red font and its name stay as set. An unknown mapping number leaves everything as it was.
TEST(Styles, UpdateParserStylesResetsPresetNamesOnly)
{
    TEasyParserStyles styles;
    TEasyParserStyle *a = styles.Add();
    a->SetName("TComment");
    a->SetFontColor(clRed);
    a->SetColor(clYellow);
    a->SetDescription("mine");
    TEasyParserStyle *b = styles.Add();
    b->SetName("Comments");
    b->SetFontColor(clRed);
    UpdateParserStyles(styles, cmDefault);
    EXPECT_EQ(a->FontColor(), clNavy);
    EXPECT_EQ(a->FontStyle(), fsItalic);
    EXPECT_EQ(a->Color(), clWindow);
    EXPECT_EQ(a->Name(), "tcomment");
    EXPECT_EQ(a->Description(), "Comment");
    EXPECT_EQ(b->FontColor(), clRed);
    EXPECT_EQ(b->Name(), "Comments");
    UpdateParserStyles(styles, 42); // no such mapping: nothing
    EXPECT_EQ(a->Name(), "tcomment");
}

// Calling SetColorMapping with the mapping already in use does not reapply the presets, so the
// hand-set red survives. Switching to cmTwilight reapplies them, and tnone becomes white text on
// black.
TEST(Styles, SetColorMappingUnchangedDoesNothing)
{
    auto p = CreateHtmlParser();
    p->Styles()[0]->SetFontColor(clRed);
    p->SetColorMapping(cmDefault);
    EXPECT_EQ(p->Styles()[0]->FontColor(), clRed);
    p->SetColorMapping(cmTwilight);
    EXPECT_EQ(p->Styles()[0]->FontColor(), clWhite);
    EXPECT_EQ(p->Styles()[0]->Color(), clBlack);
    EXPECT_EQ(p->Styles()[2]->FontColor(), clWindowText); // not a preset name: untouched
}

// ColorChanged paints the background of the token styles, indexes 0 and 1. The special styles that
// follow keep their own backgrounds: index 2 is the first special style and keeps clHighlight, and
// index 5 keeps clNoColor. It also sets CustomColorSet, which later recompiles use for tokens that
// have no preset.
TEST(Styles, ColorChangedLeavesSpecialStyles)
{
    TEasyEditorParser p;
    p.SetRules({"State=st_A", "Token=tnone", "Token=tmine", "st_A x st_A tmine"});
    p.ColorChanged(clYellow);
    EXPECT_EQ(p.Styles()[0]->Color(), clYellow);
    EXPECT_EQ(p.Styles()[1]->Color(), clYellow);
    EXPECT_EQ(p.Styles()[2]->Color(), clHighlight);
    EXPECT_EQ(p.Styles()[5]->Color(), clNoColor);
    EXPECT_TRUE(p.CustomColorSet());
    // a new unknown token now gets the custom background
    p.SetRules({"State=st_A", "Token=tnone", "Token=tnew", "st_A x st_A tnew"});
    EXPECT_EQ(p.Styles()[1]->Color(), clYellow);
}

// With no token styles, the default colour is clWindow until ColorChanged supplies a custom one. A
// parser with tokens reports style 0's background instead.
TEST(Styles, DefaultColor)
{
    TEasyEditorParser p; // only special styles
    EXPECT_EQ(p.GetDefaultColor(), clWindow);
    p.ColorChanged(clAqua);
    EXPECT_EQ(p.GetDefaultColor(), clAqua);
    auto h = CreateHtmlParser();
    h->Styles()[0]->SetColor(clSilver);
    EXPECT_EQ(h->GetDefaultColor(), clSilver);
}

// With true, the editor colours are copied into the special styles. SelColor and SelBackColor go
// into style 0, and DisabledColor goes into style 3's font while its background stays clNoColor.
// With false, the copy runs the other way, so style 2's font colour comes back as
// SearchMatchColor.
TEST(Styles, UpdateColorsExchangesWithEditorColours)
{
    TEasyEditorParser p;
    TEasyEditColors colors;
    colors.SelColor = clRed;
    colors.SelBackColor = clBlue;
    colors.DisabledColor = clGray;
    int changes = 0;
    p.AddChangeListener([&] { ++changes; });
    p.UpdateColors(colors, true);
    EXPECT_EQ(changes, 0); // locked while exchanging
    EXPECT_EQ(p.Styles()[0]->FontColor(), clRed);
    EXPECT_EQ(p.Styles()[0]->Color(), clBlue);
    EXPECT_EQ(p.Styles()[3]->FontColor(), clGray);
    EXPECT_EQ(p.Styles()[3]->Color(), clNoColor);
    TEasyEditColors back;
    p.Styles()[2]->SetFontColor(clTeal);
    p.UpdateColors(back, false);
    EXPECT_EQ(back.SelColor, clRed);
    EXPECT_EQ(back.SearchMatchColor, clTeal);
}

// Setting a value equal to the current one sends no notice. Between BeginUpdate and EndUpdate, two
// changes give a single notice, sent at EndUpdate. After RemoveChangeListener with the returned
// id, that listener is not called again.
TEST(Styles, SettersNotifyOnlyOnChange)
{
    auto p = CreateHtmlParser();
    int changes = 0;
    const int id = p->AddChangeListener([&] { ++changes; });
    p->Styles()[0]->SetFontColor(clBlack); // unchanged
    EXPECT_EQ(changes, 0);
    p->Styles()[0]->SetFontColor(clRed);
    EXPECT_EQ(changes, 1);
    p->Styles().BeginUpdate();
    p->Styles()[0]->SetFontStyle(fsBold);
    p->Styles()[1]->SetColor(clAqua);
    EXPECT_EQ(changes, 1);
    p->Styles().EndUpdate();
    EXPECT_EQ(changes, 2);
    p->RemoveChangeListener(id);
    p->Styles()[0]->SetFontColor(clGreen);
    EXPECT_EQ(changes, 2);
}

// IndexOfColor is static and looks only among the special style names, ignoring case, so a token
// name gives -1. IndexOfName also ignores case, so "TCOMMENT" finds tcomment at index 4 of the
// Html master.
TEST(Styles, IndexOfColorAndName)
{
    EXPECT_EQ(TEasyParserStyles::IndexOfColor("search match"), 2);
    EXPECT_EQ(TEasyParserStyles::IndexOfColor("tnone"), -1);
    auto p = CreateHtmlParser();
    EXPECT_EQ(p->Styles().IndexOfName("TCOMMENT"), 4);
    EXPECT_EQ(p->Styles().IndexOfName("nothing"), -1);
}

// With a previous collection passed in, AddStyle adds a name only if that collection already holds
// it. So "tgone" adds nothing and "tkept" adds one style.
TEST(Styles, AddStyleOnlyIfKnown)
{
    TEasyParserStyles old;
    old.Add()->SetName("tkept");
    TEasyParserStyles s;
    s.AddStyle("tgone", cmDefault, false, true, &old);
    EXPECT_EQ(s.Count(), 0);
    s.AddStyle("tkept", cmDefault, false, true, &old);
    EXPECT_EQ(s.Count(), 1);
}

// A style with no name reports its class name as its display name.
TEST(Styles, DisplayName)
{
    TEasyParserStyle s;
    EXPECT_EQ(s.GetDisplayName(), "TEasyParserStyle");
    s.SetName("x");
    EXPECT_EQ(s.GetDisplayName(), "x");
}

// Every mapping from 1 to 5 lists the same names in the same order as cmDefault for all
// EasyStyleRecordCount rows, so a row index means the same style in every table. Mapping 6 is past
// the last table and gives nullptr.
TEST(Styles, PresetTableDefault)
{
    const TEasyStyleRecord *t = EasyMappingTable(cmDefault);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(t[0].Name, "tnone");
    EXPECT_STREQ(t[7].Name, "tresword1");
    EXPECT_EQ(t[7].FontColor, clTeal);
    EXPECT_EQ(t[7].FontStyle, fsBold | fsItalic);
    EXPECT_STREQ(t[17].Name, "ReadOnly Color");
    for (int m = 1; m < 6; ++m)
        for (int i = 0; i < EasyStyleRecordCount; ++i)
            EXPECT_STREQ(EasyMappingTable(m)[i].Name, t[i].Name);
    EXPECT_EQ(EasyMappingTable(6), nullptr);
    EXPECT_STREQ(cMappingNames[5], "Visual Studio NET");
}

// --- master parsers' default styles -----------------------------------------

struct StyleRow
{
    const char *name;
    TColor font;
    TFontStyles style;
    const char *description;
};

// The count must match exactly, so an extra or missing style fails before the rows are compared.
// Each row is checked in order, and every master style is expected to have the clWindow
// background. SCOPED_TRACE tags each failure with the row's name.
void expectStyles(const TEasyEditorParser &p, const std::vector<StyleRow> &rows)
{
    ASSERT_EQ(p.Styles().Count(), static_cast<int>(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        const TEasyParserStyle *s = p.Styles()[static_cast<int>(i)];
        EXPECT_EQ(s->Name(), rows[i].name);
        EXPECT_EQ(s->FontColor(), rows[i].font);
        EXPECT_EQ(s->FontStyle(), rows[i].style);
        EXPECT_EQ(s->Color(), clWindow);
        EXPECT_EQ(s->Description(), rows[i].description);
    }
}

// The Html master holds its 13 styles under token names and has no special styles. GetStyleByName
// ignores case, so "TURL" finds index 1.
TEST(MasterStyles, Html)
{
    auto p = CreateHtmlParser();
    expectStyles(*p, {{"tnone", clBlack, 0, "None"},
                      {"turl", clBlue, fsUnderline, "URL"},
                      {"thtmltag", clWindowText, 0, ""},
                      {"thtmlatt", clWindowText, 0, ""},
                      {"tcomment", clNavy, fsItalic, "Comment"},
                      {"tinteger", clBlack, 0, "Integer"},
                      {"tfloat", clBlack, 0, "Float"},
                      {"tcssValue", clWindowText, 0, ""},
                      {"tcssword", clWindowText, 0, ""},
                      {"tcsstext", clWindowText, 0, ""},
                      {"tresword", clBlack, fsBold, "Resword"},
                      {"tjtext", clWindowText, 0, ""},
                      {"tjstring", clWindowText, 0, ""}});
    EXPECT_EQ(p->GetStyleByName("TURL"), 1);
}

TEST(MasterStyles, Script)
{
    auto p = CreateScriptParser();
    expectStyles(*p, {{"Default", clBlack, 0, ""},
                      {"URL's", clBlue, fsUnderline, ""},
                      {"Comments", clNavy, fsItalic, ""},
                      {"Integers", clBlack, 0, ""},
                      {"Floats", clBlack, 0, ""},
                      {"Reserved Words", clBlack, fsBold, ""},
                      {"Literal Strings", clGray, 0, ""}});
    // matched to tokens by index; names of tokens, not of styles
    EXPECT_EQ(p->GetStyleByName("turl"), 1);
}

// Unlike the Script master, the Css default text is maroon, and its last two styles replace
// reserved words and strings.
TEST(MasterStyles, Css)
{
    auto p = CreateCssParser();
    expectStyles(*p, {{"Default", clMaroon, 0, ""},
                      {"URL's", clBlue, fsUnderline, ""},
                      {"Comments", clNavy, fsItalic, ""},
                      {"Integers", clBlack, 0, ""},
                      {"Floats", clBlack, 0, ""},
                      {"Style Values", clNavy, 0, ""},
                      {"Style Symbols", clMaroon, fsBold, ""}});
}

// Reapplying the default mapping to the Html master keeps tcomment navy and tresword bold, because
// the preset rows and the master's values agree for these.
TEST(MasterStyles, UpdateWithDefaultMappingKeepsHtmlDefaults)
{
    auto p = CreateHtmlParser();
    UpdateParserStyles(p->Styles(), cmDefault);
    EXPECT_EQ(p->Styles()[4]->FontColor(), clNavy);
    EXPECT_EQ(p->Styles()[10]->FontStyle(), fsBold);
}

// AssignFrom copies the token names and the styles, including the colour changed at index 5. The
// count stays 7, so copying adds no special styles.
TEST(MasterStyles, DocumentParserCopiesMaster)
{
    auto master = CreateCssParser();
    master->Styles()[5]->SetFontColor(clPurple);
    TEasyEditorParser doc;
    doc.AssignFrom(*master);
    EXPECT_EQ(doc.TokenNames(), master->TokenNames());
    EXPECT_EQ(doc.GetStyleCount(), 7);
    EXPECT_EQ(doc.Styles()[5]->FontColor(), clPurple);
}

// --- colours ----------------------------------------------------------------

TEST(Colors, NamesAndValues)
{
    // ColorToString writes a known colour by name and any other as "$" plus eight hex digits.
    // StringToColor accepts names in any case, "$" hex and "-1", and returns false for an unknown
    // name. "$00FF0000" giving clBlue shows that the lowest byte holds red and the third byte
    // holds blue.
    EXPECT_EQ(ColorToString(clNavy), "clNavy");
    EXPECT_EQ(ColorToString(clWindow), "clWindow");
    EXPECT_EQ(ColorToString(0x123456), "$00123456");
    TColor c = 0;
    ASSERT_TRUE(StringToColor("clwindowtext", c));
    EXPECT_EQ(c, clWindowText);
    ASSERT_TRUE(StringToColor("$00FF0000", c));
    EXPECT_EQ(c, clBlue);
    ASSERT_TRUE(StringToColor("-1", c));
    EXPECT_EQ(c, clNoColor);
    EXPECT_FALSE(StringToColor("clNoSuch", c));
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_EQ(systemColorIndex(clBtnFace), 15);
    EXPECT_FALSE(isSystemColor(clWhite));
    EXPECT_FALSE(isSystemColor(clNoColor));
    EXPECT_EQ(colorRed(clMaroon), 0x80);
    EXPECT_EQ(colorBlue(clNavy), 0x80);
}

} // namespace
