#pragma once
// The "Meta Tags" dialog's text: one meta element of eight kinds.
#include "assistants/generators/outputstyle.h"

#include <QString>
#include <QStringList>

namespace qv::assistants {

// The entries of ComboType, in list order.
enum class MetaType { Author, CharacterSet, Copyright, Description, Expires, Keywords, Pragma, Robots };

struct MetaOptions
{
    MetaType Type = MetaType::CharacterSet; // ComboType
    // EditContent's text for the text types, the entry chosen in
    // ComboContent for Character Set and Robots.
    QString Content = QStringLiteral("iso-8859-1");

    friend bool operator==(const MetaOptions &, const MetaOptions &) = default;
};

// What choosing a type does to the content controls.
struct MetaTypeSetup
{
    QString Label;       // Label2
    // ComboContent's entries, the first one selected; empty for the text
    // types, which show EditContent instead.
    QStringList Entries;
    QString Preset;      // EditContent's text for the text types
    bool FocusContent;   // move the focus into EditContent

    bool usesList() const { return !Entries.isEmpty(); }
};

// "Author", "Character Set", "Copyright", "Description", "Expires",
// "Keywords", "Pragma", "Robots".
QStringList metaTypeNames();
MetaTypeSetup metaTypeSetup(MetaType type);
// The character sets of the Character Set type, iso-8859-1 first.
QStringList metaCharacterSets();
// The directives of the Robots type, index,follow first.
QStringList metaRobotsDirectives();
// The dialog's options right after choosing a type: the preset content, or
// the first entry of the type's list.
MetaOptions metaForType(MetaType type);

// The element, ending with emptyElementEnd; with WrapAttributes the content
// attribute begins a new line after IndentText.
QString metaElement(const MetaOptions &options, const OutputStyle &style);

} // namespace qv::assistants
