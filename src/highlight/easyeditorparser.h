#pragma once
// Styles and colour mapping: TEasyEditorParser keeps one TEasyParserStyle per
// token (token index = style index) and answers the editor's colour
// questions from them. Five special colour styles ("Active Selection", ...)
// may follow the token styles.
#include "easyparser.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::highlight {

class TEasyParserStyles;
class TEasyEditorParser;

class TEasyParserStyle
{
public:
    explicit TEasyParserStyle(TEasyParserStyles *collection = nullptr) : FCollection(collection) {}

    TColor FontColor() const { return FFontColor; }
    TFontStyles FontStyle() const { return FFontStyle; }
    TColor Color() const { return FColor; }
    const std::string &Name() const { return FName; }
    const std::string &Description() const { return FDescription; }

    // Change the value and, only when it differs, notify (Update).
    void SetFontColor(TColor value);
    void SetFontStyle(TFontStyles value);
    void SetColor(TColor value);
    void SetName(std::string_view value) { FName = value; }
    void SetDescription(std::string_view value) { FDescription = value; }

    // Copies FontColor, FontStyle, Color (through the setters), Name and
    // Description.
    void Assign(const TEasyParserStyle &source);
    // Name, or "TEasyParserStyle" when it is empty.
    std::string GetDisplayName() const;
    // Unless the collection is inside an update or locked: the parser's Changed.
    void Update();
    TEasyParserStyles *Collection() const { return FCollection; }

private:
    friend class TEasyParserStyles;
    TEasyParserStyles *FCollection;
    TColor FFontColor = clWindowText;
    TFontStyles FFontStyle = 0;
    TColor FColor = clWindow;
    std::string FName;
    std::string FDescription;
};

// One record of a preset table.
struct TEasyStyleRecord
{
    const char *Name;
    TColor FontColor;
    TColor Color;
    TFontStyles FontStyle;
    const char *Description;
};

enum TEasyColorMapping { cmDefault, cmClassic, cmOcean, cmTwilight, cmVisualStudio, cmVisualStudioNET };

constexpr int EasyStyleRecordCount = 18;
using TEasyStylesConstArray = TEasyStyleRecord[EasyStyleRecordCount];
// The preset table of a mapping 0..5 (nullptr otherwise).
const TEasyStyleRecord *EasyMappingTable(int mapping);
// "Default", "Classic", "Ocean", "Twilight", "Visual Studio", "Visual Studio NET".
extern const char *const cMappingNames[6];
// The five special colour style names, in order.
extern const char *const cSpecialStyleNames[5];

class TEasyParserStyles
{
public:
    // With an owner parser, the five special colour styles are added.
    explicit TEasyParserStyles(TEasyEditorParser *owner = nullptr);
    TEasyParserStyles(const TEasyParserStyles &) = delete;
    TEasyParserStyles &operator=(const TEasyParserStyles &) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    TEasyParserStyle *GetItem(int index) const { return FItems[index].get(); }
    TEasyParserStyle *operator[](int index) const { return FItems[index].get(); }
    void SetItem(int index, const TEasyParserStyle &style) { FItems[index]->Assign(style); }
    TEasyEditorParser *GetOwner() const { return FOwner; }

    TEasyParserStyle *Add();
    TEasyParserStyle *Insert(int index);
    void Delete(int index);
    void Clear();
    // Replaces the items by copies of the source's items.
    void Assign(const TEasyParserStyles &source);

    // See the class comment of TEasyEditorParser::RulesChanged.
    void AddStyle(std::string_view name, int mapping, bool atFront, bool onlyIfKnown,
                  const TEasyParserStyles *oldStyles);
    // Removes every token style, keeping the special colour styles.
    void ClearExceptColors();
    // 0..4 for the special names, else -1 (without regard to case).
    static int IndexOfColor(std::string_view name);
    // The first style of that name (without regard to case), else -1.
    int IndexOfName(std::string_view name) const;
    // Empties the collection and appends records[0..lastIndex].
    void LoadStyles(const TEasyStyleRecord *records, int lastIndex);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    bool Updating() const { return FUpdateCount > 0; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool value) { FLocked = value; }
    // The collection's change notification: the owner parser's Changed.
    void Update(TEasyParserStyle *item);

private:
    TEasyEditorParser *FOwner;
    std::vector<std::unique_ptr<TEasyParserStyle>> FItems;
    int FUpdateCount = 0;
    bool FLocked = false;
};

// To every style whose name is in the mapping's preset table (without regard
// to case): that record's colours, font style, name and description. Other
// styles are untouched; a mapping outside 0..5 does nothing.
void UpdateParserStyles(TEasyParserStyles &styles, int mapping);

class TEasyEditorParser : public TEasySourceParser
{
public:
    TEasyEditorParser();
    ~TEasyEditorParser() override;

    TEasyParserStyles &Styles() { return FStyles; }
    const TEasyParserStyles &Styles() const { return FStyles; }
    // Styles take a copy of every item of the given collection.
    void SetStyles(const TEasyParserStyles &styles);

    TEasyColorMapping ColorMapping() const { return FColorMapping; }
    void SetColorMapping(TEasyColorMapping mapping);
    bool UseGlobalSettings() const { return FUseGlobalSettings; }
    void SetUseGlobalSettings(bool value) { FUseGlobalSettings = value; }

    // Copies rules and styles from another parser (a document's own parser
    // takes those of a master).
    void AssignFrom(const TEasyEditorParser &master);

    void UpdateColors(TEasyEditColors &colors, bool toStyles) override;
    void GetFont(int token, TColor &color, TFontStyles &fontStyle) override;
    TColor GetColor(int token) override;
    TColor GetDefaultColor() override;
    int GetStyleCount() override;
    void ColorChanged(TColor color) override;
    // Compiles the rules, then rebuilds one style per token name, keeping the
    // values of styles whose names stay.
    void RulesChanged() override;
    virtual void UpdateStyles();

    // The mapping's default background (the "tnone" record's Color).
    TColor MappingDefaultBackground() const;
    TColor CustomColor() const { return FCustomColor; }
    bool CustomColorSet() const { return FCustomColorSet; }

private:
    TEasyParserStyles FStyles;
    TEasyColorMapping FColorMapping = cmDefault;
    bool FUseGlobalSettings = false;
    TColor FCustomColor = clWindow;
    bool FCustomColorSet = false;
};

} // namespace qv::highlight
