#pragma once
// The texts of the editing commands, apart from any editor: what a code
// template inserts and where its caret goes, the lines of the template
// pop-up, the entries of the character list, the number typed into Go to
// Line and the scroll hint.
#include "settings/codetemplatefile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qv {

// A template's code as it goes in: every code line followed by CRLF, every
// "|" removed. caretOffset is where the first "|" stood (after the whole
// code when there is none), counted in the document's positions, where a
// line break is one character.
struct TemplateInsertion
{
    QString text;
    int caretOffset = 0;
    bool operator==(const TemplateInsertion &) const = default;
};
TemplateInsertion templateInsertion(const QStringList &code);

// One line per template in collection order: the name, padded to the
// longest name, then the description.
QStringList templatePopupLines(const CodeTemplates &templates);

// An entry of the character list: what it shows and what it inserts.
struct SpecialCharacter
{
    QString shown;
    QString inserted;
};
// The 98 entries: "&amp", "&nbsp", "&quot" (inserted with ";" after them),
// then the characters with the codes 161 to 255, inserted as "&#161;" ...
// "&#255;".
const QList<SpecialCharacter> &specialCharacters();

// The line number typed into Go to Line: decimal digits with an optional
// sign and blanks around them. Nothing for any other text. A number beyond
// the range of int comes back as its nearest end: the line it means is
// clamped to the text anyway.
std::optional<int> parseLineNumber(const QString &typed);

// "Line: " and the top line's number.
QString scrollHintText(int topLine);

} // namespace qv
