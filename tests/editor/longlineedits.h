#pragma once
// Random edits of one long line, for the tables kept beside such a line
// (block sums, wrapped rows): the line is built of pieces (words, tabs,
// wide and astral characters) and edited at random places, near its start or
// anywhere, by typing, cutting and pasting.
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <ostream>

namespace qv::test {

struct LongLineCase
{
    const char *name;
    QStringList pieces;
    int length;     // characters of the line at first
    int reach;      // edits within this many columns of the start; 0: anywhere
    int maxRemoved; // the most characters one edit removes
    int rounds;
};

inline void PrintTo(const LongLineCase &c, std::ostream *os)
{
    *os << c.name;
}

inline QString randomLine(QRandomGenerator &random, const QStringList &pieces, int length)
{
    QString text;
    while (text.size() < length)
        text += pieces.at(random.bounded(pieces.size()));
    return text;
}

struct LineEdit
{
    int column = 0;
    int removed = 0;
    QString added;
};

// An edit of text (not yet made): mostly a piece typed, sometimes a cut, and
// now and then a paste of many pieces.
inline LineEdit randomEdit(QRandomGenerator &random, const LongLineCase &c, const QString &text)
{
    const int size = int(text.size());
    LineEdit edit;
    edit.column = random.bounded(c.reach > 0 ? std::min(c.reach, size) + 1 : size + 1);
    switch (random.bounded(6)) {
    case 0:
        edit.removed = random.bounded(std::min(c.maxRemoved, size - edit.column) + 1);
        break;
    case 1:
        edit.added = randomLine(random, c.pieces, 1 + random.bounded(2000));
        break;
    case 2:
        edit.removed = std::min(1, size - edit.column);
        break;
    default:
        edit.added = c.pieces.at(random.bounded(c.pieces.size()));
        break;
    }
    return edit;
}

inline void apply(QString &text, const LineEdit &edit)
{
    text.replace(edit.column, edit.removed, edit.added);
}

// Pieces for the tables' cases.
inline const QStringList PlainPieces = {"lorem ", "ipsum ", "<b>dolor</b> ", "x", "averyveryverylongwordthatneverfits"};
inline const QStringList TabbedPieces = {"lorem ", "\t", "ipsum\t", "a", "\t\t", "<td>", "xx"};
inline const QStringList WidePieces = {"word ", QStringLiteral("\u4E2D\u6587"), QStringLiteral("\U0001F600"),
                                       QStringLiteral("e\u0301"), "\t", QStringLiteral("\U0001F1E9\U0001F1EA"),
                                       QStringLiteral("\uFF21\uFF22 ")};

} // namespace qv::test
