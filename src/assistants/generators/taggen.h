#pragma once
// The tag assistant's text: one start tag edited as a grid of attributes and
// a grid of events. What a tag offers (its rows, whether it is an empty
// element, how each value is entered) comes from the tag library; this file
// holds the pure part: the rows, reading an existing tag into them and
// building the tag from them.
#include "assistants/generators/outputstyle.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv::assistants {

// What the tag library says of one tag.
struct TagDefinition
{
    bool NoEnd = false;     // an empty element: no end tag
    QStringList Attributes; // the attribute rows, as tagRowNames gives them
    QStringList Events;     // the event rows, likewise

    friend bool operator==(const TagDefinition &, const TagDefinition &) = default;
};

// The library's names separated by single blanks, as the grids list them:
// lower case, in alphabetical order, each once. Two blanks in a row give an
// empty name; a blank at the end gives none.
QStringList tagRowNames(const QString &blankSeparated);
// The words of a text split at single blanks, in their order (a pick list).
QStringList blankSeparatedWords(const QString &text);

// How the value of an attribute is entered.
enum class ValueEditorKind {
    FreeText, // no key, or an empty one
    PickList, // the key's words, the user may also type
    Fonts,    // ctrl_font: the screen fonts, each once
    // A button on the value cell that opens a picker of the file services:
    Url,      // ctrl_url: an HTML file's address
    Image,    // ctrl_image: an image; fills the rows width and height too
    Color,    // ctrl_color: the colour picker
    Style,    // ctrl_style (and always the attribute "style"): the inline style assistant
    Data,     // ctrl_data: a copied data file's address
    File,     // ctrl_file followed by a separator and an open-dialog filter
};

struct ValueEditor
{
    ValueEditorKind Kind = ValueEditorKind::FreeText;
    QStringList Entries; // PickList only
    QString Filter;      // File only: "Description|pattern|..." as the key gives it

    bool hasButton() const;
    friend bool operator==(const ValueEditor &, const ValueEditor &) = default;
};

// The editor for an attribute whose library key holds keyValue. The kinds
// compare with exact case.
ValueEditor valueEditorFor(const QString &attribute, const QString &keyValue);

// The tag name inside a tag text: <a> and <a href="x"> give a, a closing tag
// gives "". The name ends at a blank, a tab or a line break.
QString extractTagName(const QString &tagText);

struct TagRow
{
    QString Name;
    QString Value;

    friend bool operator==(const TagRow &, const TagRow &) = default;
};

// The tag assistant's state: its two grids and how it was opened.
struct TagForm
{
    QString TagSection;     // the library section, with its angle brackets
    QString TagName;        // extractTagName(TagSection)
    bool NoEnd = false;
    QList<TagRow> Attributes; // HtmlGrid's rows; hide the grid when empty
    QList<TagRow> Events;     // EventGrid's rows; hide the grid when empty
    bool InsertMode = false;  // insert a new tag around the selection, or replace the edited one
    QString Selection;        // insert mode: the editor's selection

    friend bool operator==(const TagForm &, const TagForm &) = default;
};

// "Tag Assistant - " followed by the section name.
QString tagAssistantCaption(const QString &tagSection);
// The form for a section with empty values; without a definition (no such
// section, or no library) both grids are empty.
TagForm tagFormFor(const QString &tagSection, const std::optional<TagDefinition> &definition);
// Puts the values of an existing tag's text into the rows; a row without a
// value in the text becomes empty. Attributes the rows do not name are lost.
void loadTagText(TagForm &form, const QString &tagText);
// The tag from the rows with a value: attributes first, then events; the
// first written pair stays on the tag's line. In insert mode the selection
// and, unless the tag is an empty element, the end tag follow.
QString buildTag(const TagForm &form, const OutputStyle &style);

// An image picked for a row: every row named like a pair of the picker's
// answer (width, height) takes that pair's value; returns the file address,
// which the caller puts into the current row. "" for an empty answer.
QString applyImagePick(QList<TagRow> &rows, const QString &imageSelectionText);

} // namespace qv::assistants
