#pragma once
// The grapheme cluster boundaries of a text, the reference that caret
// positions are checked against: the boundary finder's, with regional
// indicators paired from the start of each run of them as the Unicode rules
// pair them (this Qt's finder pairs them wrongly after an emoji).
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <vector>

inline std::vector<int> graphemeBoundaries(const QString &text)
{
    const auto indicatorAt = [&](qsizetype i) {
        return i >= 0 && i + 1 < text.size() && text[i] == QChar(0xD83C) && text[i + 1] >= QChar(0xDDE6)
               && text[i + 1] <= QChar(0xDDFF);
    };
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    std::vector<int> boundaries;
    qsizetype run = 0; // regional indicators met in a row before i
    for (qsizetype i = 0; i <= text.size(); ++i) {
        bool boundary;
        if (i == 0 || i == text.size()) {
            boundary = true;
        } else if (indicatorAt(i - 2) && indicatorAt(i)) {
            boundary = run % 2 == 0;
        } else {
            finder.setPosition(i);
            boundary = finder.isAtBoundary();
        }
        if (indicatorAt(i))
            ++run;
        else if (!(i > 0 && indicatorAt(i - 1)))
            run = 0;
        if (boundary)
            boundaries.push_back(int(i));
    }
    return boundaries;
}

inline bool isGraphemeBoundary(const std::vector<int> &boundaries, int index)
{
    return std::binary_search(boundaries.begin(), boundaries.end(), index);
}
