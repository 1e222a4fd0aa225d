#pragma once
// The CSS property library `Data/css2.lib`, read once when the style
// assistant is built and never written. An INI file: eight sections (colors,
// positioning, spacing, dynamic, fonts, aural, international, lists), each
// with the key `properties` naming its properties separated by blanks, and
// per property a key that chooses the editor of its value. No widgets here.
#include "platform/inifile.h"

#include <QString>
#include <QStringList>

namespace qv::assistants {

// The editor of a property's value. The first four are the ellipsis-button
// kinds in the numbering the dialog keeps as `EditorKind`.
enum class CssValueEditor {
    Url = 0,   // "ctrl_url": the HTML file picker, a relative address
    Image = 1, // "ctrl_image": the image picker, "url(" address ")"
    Color = 2, // "ctrl_color": the colour picker
    File = 3,  // any value beginning "ctrl_file": the data-file picker
    Font,      // "ctrl_font": a drop-down list of the screen fonts
    List,      // any other words: a drop-down list of them
    Text,      // no key or an empty one: a plain text cell
};

struct CssValueEditorSetup
{
    CssValueEditor Kind = CssValueEditor::Text;
    QStringList Choices; // the words of a List, in file order

    friend bool operator==(const CssValueEditorSetup &, const CssValueEditorSetup &) = default;
};

// The value editor a key's value chooses; "ctrl_" words compare exactly.
CssValueEditorSetup cssValueEditorOf(const QString &keyValue);

// Every blank ends a word, so two blanks make an empty word between them; a
// blank at the very end adds none.
QStringList splitAtBlanks(const QString &value);

// What a property grid shows for its section.
struct CssPropertyGrid
{
    // A missing section leaves the grid as built, empty and visible; an
    // empty `properties` key hides it.
    bool Visible = true;
    // One row per name, sorted without regard to letter case, names kept as
    // written; duplicates stay.
    QStringList Names;

    friend bool operator==(const CssPropertyGrid &, const CssPropertyGrid &) = default;
};

class CssPropertyLibrary
{
public:
    CssPropertyLibrary();

    // A missing or unreadable file reads as an empty library.
    bool load(const QString &path);
    void parse(const QByteArray &bytes);

    CssPropertyGrid propertyGrid(const QString &section) const;
    CssValueEditorSetup valueEditor(const QString &section, const QString &property) const;

private:
    IniFile m_ini;
};

} // namespace qv::assistants
