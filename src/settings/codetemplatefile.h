#pragma once
// Code-template files (Data/html.tpl, script.tpl, css.tpl): the class
// library's text form of a streamed component, a nameless TEasyHolder whose
// collection property P holds one item per template:
//
//   object TEasyHolder
//     P = <
//       item
//         Name = 'div'
//         Desc = 'Division '
//         Code.Strings = (
//           '<div>|</div>')
//       end>
//   end
//
// Two blanks of indentation per level, CR LF after every line. Empty
// properties are left out; an empty collection is "P = <>". Strings are
// quoted runs, with the apostrophe and every character below the blank
// written outside the quotes as "#" and its decimal code; a string of more
// than 64 characters starts on a new line one level deeper and is cut after
// every 64 characters, each piece but the last followed by " +". Characters
// above ASCII are written as they are, in UTF-8 (the code page here); a file
// that is not valid UTF-8 is read as Windows-1252.
//
// The reader takes everything the writer writes and more of the text form:
// apostrophes doubled inside quotes, "#$hex" codes, named objects, other value
// kinds (numbers, identifiers, sets, binary data), which it skips.
#include "platform/sharedtypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

struct CodeTemplate
{
    QString Name;
    QString Desc;
    QStringList Code; // one entry per line; "|" marks where the caret goes

    bool operator==(const CodeTemplate &) const = default;
};
using CodeTemplates = QList<CodeTemplate>;

QByteArray writeCodeTemplates(const CodeTemplates &templates);
// False, with "line N: ..." in error, for text that is not the text form. An
// object without the property P holds no templates.
bool readCodeTemplates(const QByteArray &bytes, CodeTemplates &templates, QString *error = nullptr);

// A missing file gives no templates and true; a damaged one false and the
// error, naming the file.
bool loadCodeTemplateFile(const QString &path, CodeTemplates &templates, QString *error = nullptr);
// Creates or replaces the file whole (never half-written).
bool saveCodeTemplateFile(const QString &path, const CodeTemplates &templates, QString *error = nullptr);

// "script.tpl" for Script, "css.tpl" for Css, "html.tpl" for every other kind.
QString codeTemplateFileName(DocumentKind kind);
// "Scripting Code Templates", "Style Code Templates", "Html Code Templates".
QString codeTemplateCaption(DocumentKind kind);

// A template's code as the template editor shows it (lines joined by "\n")
// and back.
QString codeTemplateText(const QStringList &code);
QStringList codeTemplateLines(const QString &text);

} // namespace qv
