/*
 * Keeps a highlighting parser's per-token display styles and the six preset tables they are filled
 * from. A TEasyParserStyles collection owns its TEasyParserStyle items. When a value changes, the
 * item notifies the collection, and the collection calls the owner parser's Changed, unless an
 * update bracket is open or the collection is locked. On RulesChanged, TEasyEditorParser rebuilds
 * the collection so that style index equals token index, filling new styles by name from the
 * current mapping's preset. The editor's font and background questions are answered from that
 * collection.
 */
#include "easyeditorparser.h"
#include "highlight/textcompare.h"

#include <algorithm>

namespace qv::highlight {

namespace {

constexpr TFontStyles B = fsBold, I = fsItalic, U = fsUnderline;

// The 18 names are the same in every table, in the same order.
const TEasyStyleRecord ctDefault[EasyStyleRecordCount] = {
    {"tnone", clBlack, clWindow, 0, "None"},
    {"tstring", clMaroon, clWindow, 0, "String"},
    {"tcomment", clNavy, clWindow, I, "Comment"},
    {"tident", clBlack, clWindow, 0, "Ident"},
    {"tinteger", clBlack, clWindow, 0, "Integer"},
    {"tfloat", clBlack, clWindow, 0, "Float"},
    {"tresword", clBlack, clWindow, B, "Resword"},
    {"tresword1", clTeal, clWindow, B | I, "Resword 1"},
    {"tresword2", clBlack, clWindow, B | I, "Resword 2"},
    {"tassembler", clGreen, clWindow, 0, "Assembler"},
    {"turl", clBlue, clWindow, U, "URL"},
    {"twhitespace", clBlack, clWindow, 0, "White Space"},
    {"tdirective", clGreen, clWindow, 0, "Directive"},
    {"Active Selection", clHighlightText, clHighlight, 0, "Active Selection"},
    {"Inactive Selection", clWindowText, clBtnFace, 0, "Inactive Selection"},
    {"Search Match", clLime, clBlack, 0, "Search Match"},
    {"Disabled Color", clBtnFace, clNoColor, 0, "Disabled Color"},
    {"ReadOnly Color", clBtnFace, clNoColor, 0, "ReadOnly Color"},
};

// Dark blue.
const TEasyStyleRecord ctClassic[EasyStyleRecordCount] = {
    {"tnone", clYellow, clNavy, 0, "None"},
    {"tstring", clAqua, clNavy, 0, "String"},
    {"tcomment", clSilver, clNavy, I, "Comment"},
    {"tident", clYellow, clNavy, 0, "Ident"},
    {"tinteger", clLime, clNavy, 0, "Integer"},
    {"tfloat", clLime, clNavy, 0, "Float"},
    {"tresword", clWhite, clNavy, B, "Resword"},
    {"tresword1", clAqua, clNavy, B | I, "Resword 1"},
    {"tresword2", clWhite, clNavy, B | I, "Resword 2"},
    {"tassembler", clLime, clNavy, 0, "Assembler"},
    {"turl", clAqua, clNavy, U, "URL"},
    {"twhitespace", clYellow, clNavy, 0, "White Space"},
    {"tdirective", clLime, clNavy, 0, "Directive"},
    {"Active Selection", clNavy, clSilver, 0, "Active Selection"},
    {"Inactive Selection", clNavy, clGray, 0, "Inactive Selection"},
    {"Search Match", clNavy, clYellow, 0, "Search Match"},
    {"Disabled Color", clGray, clNoColor, 0, "Disabled Color"},
    {"ReadOnly Color", clGray, clNoColor, 0, "ReadOnly Color"},
};

// Light blue.
const TEasyStyleRecord ctOcean[EasyStyleRecordCount] = {
    {"tnone", clBlue, clAqua, 0, "None"},
    {"tstring", clBlue, clAqua, 0, "String"},
    {"tcomment", clGray, clAqua, I, "Comment"},
    {"tident", clBlue, clAqua, 0, "Ident"},
    {"tinteger", clTeal, clAqua, 0, "Integer"},
    {"tfloat", clTeal, clAqua, 0, "Float"},
    {"tresword", clBlack, clAqua, B, "Resword"},
    {"tresword1", clNavy, clAqua, B | I, "Resword 1"},
    {"tresword2", clBlack, clAqua, B | I, "Resword 2"},
    {"tassembler", clPurple, clAqua, 0, "Assembler"},
    {"turl", clNavy, clAqua, U, "URL"},
    {"twhitespace", clBlue, clAqua, 0, "White Space"},
    {"tdirective", clPurple, clAqua, 0, "Directive"},
    {"Active Selection", clWhite, clNavy, 0, "Active Selection"},
    {"Inactive Selection", clBlack, clSilver, 0, "Inactive Selection"},
    {"Search Match", clBlack, clYellow, 0, "Search Match"},
    {"Disabled Color", clGray, clNoColor, 0, "Disabled Color"},
    {"ReadOnly Color", clGray, clNoColor, 0, "ReadOnly Color"},
};

// Dark.
const TEasyStyleRecord ctTwilight[EasyStyleRecordCount] = {
    {"tnone", clWhite, clBlack, 0, "None"},
    {"tstring", clYellow, clBlack, 0, "String"},
    {"tcomment", clGray, clBlack, I, "Comment"},
    {"tident", clWhite, clBlack, 0, "Ident"},
    {"tinteger", clFuchsia, clBlack, 0, "Integer"},
    {"tfloat", clFuchsia, clBlack, 0, "Float"},
    {"tresword", clAqua, clBlack, B, "Resword"},
    {"tresword1", clLime, clBlack, B | I, "Resword 1"},
    {"tresword2", clAqua, clBlack, B | I, "Resword 2"},
    {"tassembler", clLime, clBlack, 0, "Assembler"},
    {"turl", clAqua, clBlack, U, "URL"},
    {"twhitespace", clWhite, clBlack, 0, "White Space"},
    {"tdirective", clLime, clBlack, 0, "Directive"},
    {"Active Selection", clBlack, clWhite, 0, "Active Selection"},
    {"Inactive Selection", clBlack, clGray, 0, "Inactive Selection"},
    {"Search Match", clBlack, clLime, 0, "Search Match"},
    {"Disabled Color", clGray, clNoColor, 0, "Disabled Color"},
    {"ReadOnly Color", clGray, clNoColor, 0, "ReadOnly Color"},
};

// Light.
const TEasyStyleRecord ctVisualStudio[EasyStyleRecordCount] = {
    {"tnone", clBlack, clWhite, 0, "None"},
    {"tstring", clMaroon, clWhite, 0, "String"},
    {"tcomment", clGreen, clWhite, 0, "Comment"},
    {"tident", clBlack, clWhite, 0, "Ident"},
    {"tinteger", clBlack, clWhite, 0, "Integer"},
    {"tfloat", clBlack, clWhite, 0, "Float"},
    {"tresword", clBlue, clWhite, 0, "Resword"},
    {"tresword1", clBlue, clWhite, 0, "Resword 1"},
    {"tresword2", clBlue, clWhite, 0, "Resword 2"},
    {"tassembler", clBlack, clWhite, 0, "Assembler"},
    {"turl", clBlue, clWhite, U, "URL"},
    {"twhitespace", clBlack, clWhite, 0, "White Space"},
    {"tdirective", clBlue, clWhite, 0, "Directive"},
    {"Active Selection", clHighlightText, clHighlight, 0, "Active Selection"},
    {"Inactive Selection", clWindowText, clBtnFace, 0, "Inactive Selection"},
    {"Search Match", clBlack, clYellow, 0, "Search Match"},
    {"Disabled Color", clBtnFace, clNoColor, 0, "Disabled Color"},
    {"ReadOnly Color", clBtnFace, clNoColor, 0, "ReadOnly Color"},
};

// Light, the later flavour.
const TEasyStyleRecord ctVisualStudioNET[EasyStyleRecordCount] = {
    {"tnone", clBlack, clWhite, 0, "None"},
    {"tstring", clMaroon, clWhite, 0, "String"},
    {"tcomment", clGreen, clWhite, 0, "Comment"},
    {"tident", clBlack, clWhite, 0, "Ident"},
    {"tinteger", clBlack, clWhite, 0, "Integer"},
    {"tfloat", clBlack, clWhite, 0, "Float"},
    {"tresword", clBlue, clWhite, 0, "Resword"},
    {"tresword1", clTeal, clWhite, 0, "Resword 1"},
    {"tresword2", clBlue, clWhite, 0, "Resword 2"},
    {"tassembler", clBlack, clWhite, 0, "Assembler"},
    {"turl", clBlue, clWhite, U, "URL"},
    {"twhitespace", clBlack, clWhite, 0, "White Space"},
    {"tdirective", clGray, clWhite, 0, "Directive"},
    {"Active Selection", clHighlightText, clHighlight, 0, "Active Selection"},
    {"Inactive Selection", clWindowText, clBtnFace, 0, "Inactive Selection"},
    {"Search Match", clWhite, clTeal, 0, "Search Match"},
    {"Disabled Color", clBtnFace, clNoColor, 0, "Disabled Color"},
    {"ReadOnly Color", clBtnFace, clNoColor, 0, "ReadOnly Color"},
};

// A null table (mapping out of range) gives null; otherwise returns the first record whose name
// matches through sameText.
const TEasyStyleRecord *findRecord(const TEasyStyleRecord *table, std::string_view name)
{
    if (!table)
        return nullptr;
    for (int i = 0; i < EasyStyleRecordCount; ++i)
        if (sameText(table[i].Name, name))
            return &table[i];
    return nullptr;
}

} // namespace

// Indexed by TEasyColorMapping, matching EasyMappingTable's cases.
const char *const cMappingNames[6] = {"Default", "Classic", "Ocean", "Twilight", "Visual Studio", "Visual Studio NET"};
// Same order as the last five records of every preset table; IndexOfColor returns positions in
// this array.
const char *const cSpecialStyleNames[5] = {"Active Selection", "Inactive Selection", "Search Match", "Disabled Color",
                                           "ReadOnly Color"};

const TEasyStyleRecord *EasyMappingTable(int mapping)
{
    switch (mapping) {
    case cmDefault: return ctDefault;
    case cmClassic: return ctClassic;
    case cmOcean: return ctOcean;
    case cmTwilight: return ctTwilight;
    case cmVisualStudio: return ctVisualStudio;
    case cmVisualStudioNET: return ctVisualStudioNET;
    default: return nullptr;
    }
}

// ---------------------------------------------------------------------------
// TEasyParserStyle

void TEasyParserStyle::SetFontColor(TColor value)
{
    // An equal value returns early, so re-setting the current value sends no notification.
    if (FFontColor == value)
        return;
    FFontColor = value;
    Update();
}

void TEasyParserStyle::SetFontStyle(TFontStyles value)
{
    if (FFontStyle == value)
        return;
    FFontStyle = value;
    Update();
}

void TEasyParserStyle::SetColor(TColor value)
{
    if (FColor == value)
        return;
    FColor = value;
    Update();
}

// The three values go through the setters, so each one that differs can notify separately unless
// the collection is updating or locked. Name and description are copied without notification.
void TEasyParserStyle::Assign(const TEasyParserStyle &source)
{
    if (&source == this)
        return;
    SetFontColor(source.FFontColor);
    SetFontStyle(source.FFontStyle);
    SetColor(source.FColor);
    FName = source.FName;
    FDescription = source.FDescription;
}

std::string TEasyParserStyle::GetDisplayName() const { return FName.empty() ? std::string("TEasyParserStyle") : FName; }

// A style made without a collection never notifies; the pointer passed on is ignored by
// TEasyParserStyles::Update.
void TEasyParserStyle::Update()
{
    if (!FCollection || FCollection->Updating() || FCollection->Locked())
        return;
    FCollection->Update(this);
}

// ---------------------------------------------------------------------------
// TEasyParserStyles

TEasyParserStyles::TEasyParserStyles(TEasyEditorParser *owner) : FOwner(owner)
{
    // The special styles take ctDefault's values, since that table has records of those names. A
    // collection without owner, as used for temporary copies, starts empty.
    if (owner)
        for (const char *name : cSpecialStyleNames)
            AddStyle(name, cmDefault, false, false, nullptr);
}

TEasyParserStyle *TEasyParserStyles::Add()
{
    FItems.push_back(std::make_unique<TEasyParserStyle>(this));
    return FItems.back().get();
}

// Out-of-range indexes are clamped: on five items, Insert(-3) puts the style first and Insert(99)
// appends it. Unlike Delete, inserting sends no notification.
TEasyParserStyle *TEasyParserStyles::Insert(int index)
{
    index = std::clamp(index, 0, Count());
    auto it = FItems.insert(FItems.begin() + index, std::make_unique<TEasyParserStyle>(this));
    return it->get();
}

void TEasyParserStyles::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    FItems.erase(FItems.begin() + index);
    Update(nullptr);
}

void TEasyParserStyles::Clear()
{
    FItems.clear();
    Update(nullptr);
}

// Fields are copied directly, not through setters, inside one update bracket, so the owner hears
// at most one change, from EndUpdate. The new items belong to this collection.
void TEasyParserStyles::Assign(const TEasyParserStyles &source)
{
    if (&source == this)
        return;
    BeginUpdate();
    FItems.clear();
    for (const auto &s : source.FItems) {
        TEasyParserStyle *n = Add();
        n->FFontColor = s->FFontColor;
        n->FFontStyle = s->FFontStyle;
        n->FColor = s->FColor;
        n->FName = s->FName;
        n->FDescription = s->FDescription;
    }
    EndUpdate();
}

// Values come from the mapping's preset record of that name. If there is none and the collection
// has an owner, only the background is set: to the custom colour if one was set, else to the
// mapping's "tnone" background. A style of that name in oldStyles then overrides everything, name
// casing included. With onlyIfKnown, a name absent from oldStyles adds nothing.
void TEasyParserStyles::AddStyle(std::string_view name, int mapping, bool atFront, bool onlyIfKnown,
                                 const TEasyParserStyles *oldStyles)
{
    int oldIndex = -1;
    if (oldStyles) {
        oldIndex = oldStyles->IndexOfName(name);
        if (onlyIfKnown && oldIndex < 0)
            return;
    }
    TEasyParserStyle *style = atFront ? Insert(0) : Add();
    style->FName = name;
    if (const TEasyStyleRecord *rec = findRecord(EasyMappingTable(mapping), name)) {
        style->FFontColor = rec->FontColor;
        style->FColor = rec->Color;
        style->FFontStyle = rec->FontStyle;
        style->FDescription = rec->Description;
    } else if (FOwner) {
        style->FColor = FOwner->CustomColorSet() ? FOwner->CustomColor() : FOwner->MappingDefaultBackground();
    }
    if (oldIndex >= 0)
        style->Assign(*oldStyles->GetItem(oldIndex));
}

// Walks backwards so erasing does not shift items still to be checked; sends no notification.
void TEasyParserStyles::ClearExceptColors()
{
    for (int i = Count() - 1; i >= 0; --i)
        if (IndexOfColor(FItems[static_cast<std::size_t>(i)]->Name()) < 0)
            FItems.erase(FItems.begin() + i);
}

int TEasyParserStyles::IndexOfColor(std::string_view name)
{
    for (int i = 0; i < 5; ++i)
        if (sameText(cSpecialStyleNames[i], name))
            return i;
    return -1;
}

int TEasyParserStyles::IndexOfName(std::string_view name) const
{
    for (int i = 0; i < Count(); ++i)
        if (sameText(FItems[static_cast<std::size_t>(i)]->Name(), name))
            return i;
    return -1;
}

// lastIndex is inclusive, so records must hold lastIndex + 1 entries; UpdateParserStyles passes 17
// for an 18-record table.
void TEasyParserStyles::LoadStyles(const TEasyStyleRecord *records, int lastIndex)
{
    BeginUpdate();
    FItems.clear();
    for (int i = 0; i <= lastIndex; ++i) {
        TEasyParserStyle *s = Add();
        s->FName = records[i].Name;
        s->FFontColor = records[i].FontColor;
        s->FColor = records[i].Color;
        s->FFontStyle = records[i].FontStyle;
        s->FDescription = records[i].Description;
    }
    EndUpdate();
}

// An unmatched EndUpdate is ignored; only the call closing the outermost BeginUpdate notifies.
void TEasyParserStyles::EndUpdate()
{
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Update(nullptr);
}

void TEasyParserStyles::Update(TEasyParserStyle *)
{
    if (FUpdateCount > 0 || FLocked)
        return;
    if (FOwner)
        FOwner->Changed();
}

void UpdateParserStyles(TEasyParserStyles &styles, int mapping)
{
    const TEasyStyleRecord *table = EasyMappingTable(mapping);
    if (!table)
        return;
    // Without an owner, the temporary collection gets no special styles from its constructor and
    // notifies no parser.
    TEasyParserStyles presets;
    presets.LoadStyles(table, EasyStyleRecordCount - 1);
    // A style named in the preset takes all its values through Assign, name and description
    // included, so each changed value may notify. Styles without a preset of that name keep
    // theirs.
    for (int i = 0; i < styles.Count(); ++i) {
        const int p = presets.IndexOfName(styles[i]->Name());
        if (p >= 0)
            styles[i]->Assign(*presets[p]);
    }
}

// ---------------------------------------------------------------------------
// TEasyEditorParser

TEasyEditorParser::TEasyEditorParser() : FStyles(this) {}
TEasyEditorParser::~TEasyEditorParser() = default;

// Record 0 of every table is "tnone": clWindow for cmDefault, clNavy for cmClassic, and clWindow
// for an out-of-range mapping.
TColor TEasyEditorParser::MappingDefaultBackground() const
{
    const TEasyStyleRecord *t = EasyMappingTable(FColorMapping);
    return t ? t[0].Color : clWindow;
}

// Assign notifies once through EndUpdate when no bracket is open. Changed is then called directly,
// whatever the update or lock state.
void TEasyEditorParser::SetStyles(const TEasyParserStyles &styles)
{
    FStyles.Assign(styles);
    Changed();
}

// Re-choosing the current mapping resets nothing, so a custom colour survives. Otherwise the
// custom colour gives way to the new "tnone" background, and styles named in the new preset take
// its values.
void TEasyEditorParser::SetColorMapping(TEasyColorMapping mapping)
{
    if (mapping == FColorMapping)
        return;
    FColorMapping = mapping;
    FCustomColor = MappingDefaultBackground();
    FCustomColorSet = false;
    UpdateStyles();
}

void TEasyEditorParser::UpdateStyles() { UpdateParserStyles(FStyles, FColorMapping); }

// Styles are copied last, so the master's values replace whatever the mapping and rules steps
// left.
void TEasyEditorParser::AssignFrom(const TEasyEditorParser &master)
{
    if (&master == this)
        return;
    SetColorMapping(master.ColorMapping());
    SetRules(master.Rules());
    SetStyles(master.Styles());
}

void TEasyEditorParser::UpdateColors(TEasyEditColors &colors, bool toStyles)
{
    // Locking makes the setters' Update calls return early. The previous lock state is restored
    // afterwards without any notification.
    const bool wasLocked = FStyles.Locked();
    FStyles.SetLocked(true);
    // With toStyles set, colors are copied into the named style; otherwise the style's values are
    // copied into colors. A missing style leaves both sides as they were. back is null for the two
    // styles that carry only a font colour.
    const auto exchange = [&](const char *name, TColor &font, TColor *back) {
        const int i = FStyles.IndexOfName(name);
        if (i < 0)
            return;
        TEasyParserStyle *s = FStyles[i];
        if (toStyles) {
            s->SetFontColor(font);
            if (back)
                s->SetColor(*back);
        } else {
            font = s->FontColor();
            if (back)
                *back = s->Color();
        }
    };
    exchange("Active Selection", colors.SelColor, &colors.SelBackColor);
    exchange("Inactive Selection", colors.InActiveSelColor, &colors.InActiveSelBackColor);
    exchange("Search Match", colors.SearchMatchColor, &colors.SearchMatchBackColor);
    exchange("Disabled Color", colors.DisabledColor, nullptr);
    exchange("ReadOnly Color", colors.ReadOnlyColor, nullptr);
    FStyles.SetLocked(wasLocked);
}

// Style index equals token index, so a token outside the collection gets clNoColor and no font
// style.
void TEasyEditorParser::GetFont(int token, TColor &color, TFontStyles &fontStyle)
{
    if (token >= 0 && token < FStyles.Count()) {
        color = FStyles[token]->FontColor();
        fontStyle = FStyles[token]->FontStyle();
    } else {
        color = clNoColor;
        fontStyle = 0;
    }
}

TColor TEasyEditorParser::GetColor(int token)
{
    if (token >= 0 && token < FStyles.Count())
        return FStyles[token]->Color();
    return clNoColor;
}

// Style 0 gives the background only when it is a token style. With no tokens, style 0 is "Active
// Selection", and the custom colour or the mapping's background is used instead.
TColor TEasyEditorParser::GetDefaultColor()
{
    if (FStyles.Count() > 0 && TEasyParserStyles::IndexOfColor(FStyles[0]->Name()) < 0)
        return FStyles[0]->Color();
    return FCustomColorSet ? FCustomColor : MappingDefaultBackground();
}

int TEasyEditorParser::GetStyleCount() { return FStyles.Count(); }

// Remembered as the custom colour for styles AddStyle creates later. It is also set as the
// background of every token style, while the special styles keep theirs. The bracket folds the
// changes into one notification.
void TEasyEditorParser::ColorChanged(TColor color)
{
    FCustomColor = color;
    FCustomColorSet = true;
    FStyles.BeginUpdate();
    for (int i = 0; i < FStyles.Count(); ++i)
        if (TEasyParserStyles::IndexOfColor(FStyles[i]->Name()) < 0)
            FStyles[i]->SetColor(color);
    FStyles.EndUpdate();
}

void TEasyEditorParser::RulesChanged()
{
    TEasyParser::RulesChanged();
    // The owner-less copy keeps the old values through ClearExceptColors, so AddStyle can restore
    // them by name.
    TEasyParserStyles old;
    old.Assign(FStyles);
    FStyles.BeginUpdate();
    FStyles.ClearExceptColors();
    const auto &tokens = TokenNames();
    // Inserting at the front in reverse leaves token order ahead of the special styles: for tokens
    // a, b, c the list grows c, then b c, then a b c.
    for (int t = static_cast<int>(tokens.size()) - 1; t >= 0; --t)
        FStyles.AddStyle(tokens[static_cast<std::size_t>(t)], FColorMapping, true, false, &old);
    FStyles.EndUpdate();
    Changed();
}

} // namespace qv::highlight
