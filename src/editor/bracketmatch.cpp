#include "editor/bracketmatch.h"

#include <QTextDocument>

namespace qv {

namespace {

constexpr char16_t Opening[] = u"([{<";
constexpr char16_t Closing[] = u")]}>";

// The index of c among the brackets of its side, or -1.
int indexIn(const char16_t *brackets, QChar c)
{
    for (int i = 0; brackets[i]; ++i)
        if (brackets[i] == c.unicode())
            return i;
    return -1;
}

bool isBracket(QChar c) { return indexIn(Opening, c) >= 0 || indexIn(Closing, c) >= 0; }

} // namespace

int bracketBeside(const QTextDocument *document, int position)
{
    const int end = document->characterCount() - 1; // the last paragraph separator is no text
    if (position < end && isBracket(document->characterAt(position)))
        return position;
    if (position > 0 && position <= end && isBracket(document->characterAt(position - 1)))
        return position - 1;
    return -1;
}

int matchingBracket(const QTextDocument *document, int position, int limit)
{
    const QChar c = document->characterAt(position);
    int kind = indexIn(Opening, c);
    const int step = kind >= 0 ? 1 : -1;
    if (kind < 0)
        kind = indexIn(Closing, c);
    if (kind < 0)
        return -1;
    const QChar same(Opening[kind]), other(Closing[kind]);
    const QChar own = step > 0 ? same : other, pair = step > 0 ? other : same;
    const int end = document->characterCount() - 1;
    int depth = 0;
    for (int at = position + step, reach = 0; at >= 0 && at < end && reach < limit; at += step, ++reach) {
        const QChar here = document->characterAt(at);
        if (here == own)
            ++depth;
        else if (here == pair && depth-- == 0)
            return at;
    }
    return -1;
}

} // namespace qv
