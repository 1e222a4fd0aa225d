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

// The file name without its extension, "-tidy", then the extension; the
// extension is taken from the last path element only.
QString TidyOutputName(const QString &fileName);

} // namespace qv::tidy
