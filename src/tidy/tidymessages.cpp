/*
 * Turns lines of Tidy's message file into TidyMessage values with positions counted from 0,
 * converts Tidy's tab-expanded column into a character index of the editor line, and names the
 * pretty-printed copy. isTidyMessageLine picks out the lines to hand to ParseTidyLine.
 */
#include "tidy/tidymessages.h"

#include <algorithm>

namespace qv::tidy {

bool isTidyMessageLine(const QString &line)
{
    return line.startsWith(QLatin1String("line"));
}

std::optional<TidyMessage> ParseTidyLine(const QString &line)
{
    QString linePart;
    QString columnPart;
    QString messagePart;
    int blanks = 0;
    for (QChar c : line) {
        if (c == QLatin1Char(' '))
            ++blanks;
        if (blanks == 1)
            linePart += c;
        else if (blanks == 3)
            columnPart += c;
        else if (blanks >= 5)
            messagePart += c;
    }
    bool lineOk = false;
    bool columnOk = false;
    const int lineNumber = linePart.trimmed().toInt(&lineOk);
    const int columnNumber = columnPart.trimmed().toInt(&columnOk);
    if (!lineOk || !columnOk)
        return std::nullopt;
    return TidyMessage{messagePart, lineNumber - 1, columnNumber - 1};
}

int EditorColumnOfTidyColumn(const QString &lineText, int tidyColumn, int tabSize)
{
    tabSize = std::max(tabSize, 1);
    int visual = 0;
    for (int i = 0; i < lineText.size(); ++i) {
        // With tab size 8, "\tab" and Tidy column 9: the tab takes visual to 8 and "a" takes it to
        // 9, so index 2 is returned. A column inside a tab maps to the character after the tab.
        if (visual >= tidyColumn)
            return i;
        visual = lineText.at(i) == QLatin1Char('\t') ? (visual / tabSize + 1) * tabSize : visual + 1;
    }
    return static_cast<int>(lineText.size()) + std::max(0, tidyColumn - visual);
}

QString TidyOutputName(const QString &fileName)
{
    const int lastSeparator = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot <= lastSeparator)
        return fileName + QStringLiteral("-tidy");
    return fileName.left(dot) + QStringLiteral("-tidy") + fileName.mid(dot);
}

} // namespace qv::tidy
