/*
 * Finds the bracket beside a caret and the bracket that pairs with it. bracketBeside prefers the
 * character after the caret over the one before it. matchingBracket reads its whole reach of text
 * once, in the direction the bracket faces, and counts how deep the nesting of that one kind of
 * bracket goes.
 */
#include "editor/bracketmatch.h"

#include "text/easyeditsource.h"

namespace qv {

namespace {

// The two tables line up by index: the opening bracket at index k pairs with the closing one at k.
// The terminating zero ends each scan in indexIn.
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

int bracketBeside(const TEasyEditSource &source, int position)
{
    const int end = source.textLength();
    if (position < end && isBracket(source.charAt(position)))
        return position;
    if (position > 0 && position <= end && isBracket(source.charAt(position - 1)))
        return position - 1;
    return -1;
}

int matchingBracket(const TEasyEditSource &source, int position, int limit)
{
    const QChar c = source.charAt(position);
    int kind = indexIn(Opening, c);
    // An opening bracket searches forward and a closing one backward. For example, ']' is not in
    // Opening, so step is -1 and kind becomes 1.
    const int step = kind >= 0 ? 1 : -1;
    if (kind < 0)
        kind = indexIn(Closing, c);
    if (kind < 0)
        return -1;
    const QChar same(Opening[kind]), other(Closing[kind]);
    // own is the kind that nests one level deeper on the way, and pair is the kind that closes it.
    const QChar own = step > 0 ? same : other, pair = step > 0 ? other : same;
    const int end = source.textLength();
    // One read of the reach instead of a look-up per character.
    const int from = step > 0 ? position + 1 : qMax(0, position - limit);
    const QString span = source.textRange(from, step > 0 ? limit : position - from);
    int depth = 0;
    // reach counts the characters looked at, so no more than limit are read. depth rises on each
    // own bracket, and a pair found at depth 0 is the match. For example, in "(a(b)c)" from 0, the
    // inner '(' makes depth 1, its ')' brings it back to 0, and the last ')' returns 6.
    for (int at = position + step, reach = 0; at >= 0 && at < end && reach < limit; at += step, ++reach) {
        // span begins at from, so at - from indexes it in either direction.
        const QChar here = span.at(at - from);
        if (here == own)
            ++depth;
        else if (here == pair && depth-- == 0)
            return at;
    }
    return -1;
}

} // namespace qv
