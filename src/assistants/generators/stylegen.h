#pragma once
// The CSS text of the "Style Assistant" (TfrmStyle): the declarations of its
// eight property grids, alone, as a rule with a selector, or as that rule in
// a style element.
#include "assistants/generators/inputproblem.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qv::assistants {

// The output form the caller asks for (ComboOutput: "Inline",
// "Declaration", "Style Tag").
enum class StyleOutputMode { Inline = 0, Declaration = 1, StyleTag = 2 };

const QStringList &styleOutputItems();

// One row of a property grid: the property's name and the value typed or
// picked for it.
struct StyleRow
{
    QString Name;
    QString Value;

    friend bool operator==(const StyleRow &, const StyleRow &) = default;
};

struct StyleOptions
{
    StyleOutputMode ComboOutput = StyleOutputMode::Inline;
    QString ComboTags; // "Element:", a tag library section name such as "<p>"
    QString EditClass; // "Class:"
    QString EditID;    // "ID:"
    // The property grids, rows top to bottom.
    QList<StyleRow> GridColor;   // "Borders/Colors"
    QList<StyleRow> GridPos;     // "Positioning"
    QList<StyleRow> GridSpace;   // "Margins/Padding"
    QList<StyleRow> GridContent; // "Content/Scollbars"
    QList<StyleRow> GridFont;    // "Fonts/Text"
    QList<StyleRow> GridAural;   // "Aural"
    QList<StyleRow> GridInt;     // "International"
    QList<StyleRow> GridLists;   // "Lists/Tables"

    friend bool operator==(const StyleOptions &, const StyleOptions &) = default;
};

// The pages of the page control, by page index (the stored `StyleTab`).
struct StylePage
{
    int Index;
    const char *Caption;  // the tab's caption
    const char *GridName; // object name of its grid
    const char *Section;  // its section of the CSS property library
    QList<StyleRow> StyleOptions::*Grid;
};
inline constexpr int kStylePageCount = 8;
const std::array<StylePage, kStylePageCount> &stylePages();

// The property names and values, "name:value;" for every row with a value,
// grids in the order of their sections' names (aural, colors, dynamic, fonts,
// international, lists, positioning, spacing), nothing in between.
QString styleDeclarations(const StyleOptions &options);
// Element without its angle brackets, then "." class, then "#" ID, each only
// when given.
QString styleSelectorText(const StyleOptions &options);
// The text OK returns for ComboOutput: Inline the declarations D;
// Declaration "S{ D }"; Style Tag "<style>", CRLF, "S{ D }", CRLF, "</style>".
// No line break at the end.
QString styleText(const StyleOptions &options);

// Declaration and Style Tag need an element, a class or an ID; the dialog
// stays open with the focus in "Class:". OK clears Cancelled before this
// check, so a refused OK still yields no text.
std::optional<InputProblem> checkStyleSelector(const StyleOptions &options);

// Element, class and ID are enabled (class and ID with the window colour)
// outside Inline, disabled (button face) in Inline.
bool styleSelectorFieldsEnabled(StyleOutputMode mode);

// Settings `StyleOutput` and `StyleTab` (default 0; written when OK
// succeeds). Values outside the lists read as the first entry.
StyleOutputMode styleOutputFromStored(int stored);
int styleTabFromStored(int stored);

} // namespace qv::assistants
