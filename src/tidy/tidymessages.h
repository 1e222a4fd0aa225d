#pragma once
// Reading HTML Tidy's message file and naming its pretty-printed copies.
// No widgets here.
#include <QString>
#include <QStringList>
#include <optional>

namespace qv::tidy {

// One message about a place in the input; line and column count from 0.
struct TidyMessage
{
    QString message;   // begins with the blank before Tidy's kind of message
    int line = 0;
    int column = 0;
};

// Whether the line is one that ParseTidyLine should read (it begins "line").
bool isTidyMessageLine(const QString &line);

// Splits "line 12 column 5 - Warning: text" into its parts: the line part is
// what follows the first blank, the column part what follows the third, the
// message everything from the fifth on. Nothing when either number is missing.
std::optional<TidyMessage> ParseTidyLine(const QString &line);

// Tidy counts a line's columns with every tab taken to its next tab stop
// (tabSize apart); the editor counts characters. The editor's column of
// Tidy's tidyColumn in lineText, both from 0; a place past the line's end
// keeps its distance from the end.
int EditorColumnOfTidyColumn(const QString &lineText, int tidyColumn, int tabSize);

// The file name without its extension, "-tidy", then the extension; the
// extension is taken from the last path element only.
QString TidyOutputName(const QString &fileName);

} // namespace qv::tidy
