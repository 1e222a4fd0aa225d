/*
 * Compiles a search text once, either into a regular expression on the highlight matcher or into a
 * plain needle (an ASCII copy, upper-cased when case is ignored), and derives prefilters for
 * callers that scan ASCII buffers. Find picks the UTF-16 or ASCII form of a line; findWithRules
 * calls findOnce over and over, rejects a hit that stays on the caret or breaks the whole-word
 * rule, and steps one column on. findOnce clamps the start, handles "$" at the line end, and runs
 * either the matcher or a direct comparison. Limits, poll and stop state reach only a compiled
 * matcher.
 */
#include "search/engine/searchpattern.h"

#include "text/charclasses.h"

#include <algorithm>

namespace qv {

using highlight::TEasyRegKind;
using highlight::TEasyRegMatch;
using highlight::TEasyRegState;

namespace {

inline unsigned char upCase(unsigned char c)
{
    // Only ASCII 'a'..'z' move, by 32 to 'A'..'Z'; every other byte, non-ASCII too, is returned
    // unchanged.
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

int lengthOf(QStringView line) { return static_cast<int>(line.size()); }
int lengthOf(std::string_view line) { return static_cast<int>(line.size()); }

bool isWholeWord(QStringView line, const TLineMatch &m)
{
    return !isWordChar(codePointBefore(line, m.Column)) && !isWordChar(codePointAt(line, m.Column + m.Length));
}

bool isWholeWord(std::string_view line, const TLineMatch &m)
{
    const int end = m.Column + m.Length;
    // At column 0 or at the line's end there is no neighbour, so that side counts as free.
    if (m.Column > 0 && isWordChar(line[size_t(m.Column) - 1]))
        return false;
    return end >= lengthOf(line) || !isWordChar(line[size_t(end)]);
}

// Plain text in an ASCII line: needle is upper-cased when the comparison
// ignores case.
bool sameAt(std::string_view line, int at, const std::string &needle, bool caseSensitive)
{
    if (caseSensitive)
        return line.compare(static_cast<std::size_t>(at), needle.size(), needle) == 0;
    // Only the line's bytes are upper-cased here; the needle already was, in the constructor.
    for (std::size_t k = 0; k < needle.size(); ++k) {
        if (upCase(static_cast<unsigned char>(line[static_cast<std::size_t>(at) + k]))
            != static_cast<unsigned char>(needle[k]))
            return false;
    }
    return true;
}

} // namespace

TSearchPattern::TSearchPattern(const QString &textToFind, bool caseSensitive, bool wholeWordsOnly, bool regularExpr)
    : m_text(textToFind), m_caseSensitive(caseSensitive), m_wholeWords(wholeWordsOnly)
{
    // An empty text compiles nothing and leaves m_matchesAscii false, so both forms of Find return
    // NoMatch.
    if (m_text.isEmpty())
        return;
    if (regularExpr) {
        try {
            m_regex = std::make_unique<highlight::TEasyRegExpr>(
                std::u16string_view(reinterpret_cast<const char16_t *>(m_text.utf16()),
                                    static_cast<std::size_t>(m_text.size())),
                caseSensitive);
        } catch (const highlight::EEasyRegExprError &e) {
            // On error m_regex stays null and m_error is set, so IsValid is false and
            // findWithRules refuses every search.
            m_error = e.TooComplex() ? QString::fromUtf8(e.what())
                                     : QStringLiteral("%1 is invalid mask at (%2)").arg(m_text).arg(e.Position());
            return;
        }
        m_dollarOnly = m_text == u"$";
        m_matchesAscii = true;
        analyseRegex();
        return;
    }
    // Plain text can be searched in ASCII lines only when every UTF-16 unit is below 0x80;
    // otherwise the leading text stays empty and there is no first-character table.
    m_matchesAscii = std::all_of(m_text.cbegin(), m_text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (m_matchesAscii) {
        m_ascii = m_text.toLatin1().toStdString();
        if (!caseSensitive)
            std::transform(m_ascii.begin(), m_ascii.end(), m_ascii.begin(),
                           [](char c) { return static_cast<char>(upCase(static_cast<unsigned char>(c))); });
        // The whole plain text is what every hit starts with, upper-cased already when case is
        // ignored.
        m_leading = m_ascii;
    }
}

TSearchPattern::~TSearchPattern() = default;

// What every match must begin with, read off the compiled elements. A match
// is walked from the first element; until the first repeated unit nothing can
// be backtracked to, so leading plain characters must all be there. Negation
// lets an element succeed by not matching, so a pattern with "!" gets no
// filter at all.
void TSearchPattern::analyseRegex()
{
    const std::vector<TEasyRegState> &states = m_regex->States();
    if (std::any_of(states.begin(), states.end(), [](const TEasyRegState &s) { return s.Negated; }))
        return;
    for (const TEasyRegState &s : states) {
        if (s.Link != -1)
            break;
        // These markers consume no character of the line, so they neither add to nor end the
        // leading text.
        if (s.Kind == TEasyRegKind::EscapeMark || s.Kind == TEasyRegKind::GroupOpen
            || s.Kind == TEasyRegKind::GroupClose)
            continue;
        // The leading text is ASCII only; character 0 or a wider character ends it.
        if (s.Kind != TEasyRegKind::Char || s.Ch == 0 || s.Ch >= 0x80)
            break;
        m_leading.push_back(static_cast<char>(s.Ch));
    }
    // The first-character table is used only when there is no leading text, so it is not built
    // then.
    if (!m_leading.empty())
        return;

    // The first character: a set, or a unit of one character or set that
    // must match at least once.
    const TEasyRegState &first = states.front();
    const TEasyRegState *consumer = nullptr;
    if (first.Link == -1 && first.Kind == TEasyRegKind::Set)
        consumer = &first;
    else if (first.Link >= 0 && first.SimpleElem >= 0
             && static_cast<std::size_t>(first.Link) + 1 < states.size()
             && states[static_cast<std::size_t>(first.Link) + 1].Kind == TEasyRegKind::OneOrMore)
        consumer = &states[static_cast<std::size_t>(first.SimpleElem)];
    // Any accepts every character, so its table would filter nothing.
    if (!consumer || consumer->Kind == TEasyRegKind::Any)
        return;
    for (int c = 0; c < 256; ++c) {
        // Without case, 'a' (97) becomes 'A' (65) before the test, so a consumer Char 'A' marks
        // both 'a' and 'A'.
        const unsigned char t = m_caseSensitive ? static_cast<unsigned char>(c) : upCase(static_cast<unsigned char>(c));
        m_firstChars[static_cast<std::size_t>(c)] =
            consumer->Kind == TEasyRegKind::Char ? t == consumer->Ch : consumer->InSet(t) != consumer->SetNegated;
    }
    // A set that takes the character 0 also takes the end of a line, where
    // the matcher reads 0: such a pattern may match on an empty line.
    m_hasFirstChars = !m_firstChars[0];
}

void TSearchPattern::SetMatcherLimits(long long stepLimit, highlight::TEasyMemoMode memo)
{
    if (m_regex) {
        m_regex->SetStepLimit(stepLimit);
        m_regex->SetMemoMode(memo);
    }
}

void TSearchPattern::SetMatcherPoll(std::function<bool()> shouldStop)
{
    if (m_regex)
        m_regex->SetPoll(std::move(shouldStop));
}

bool TSearchPattern::MatcherStopped() const
{
    return m_regex && m_regex->Stopped();
}

template <class Line>
TLineSearchResult TSearchPattern::findOnce(const Line &line, int from, bool forward, TLineMatch &match)
{
    const int length = lengthOf(line);
    // Backward, from may exceed the length; it is clamped below.
    if (from < 0 || (forward && from > length))
        return TLineSearchResult::NoMatch;
    if (m_regex) {
        if (!forward && from >= length) {
            // The matcher tries a backward search from the last character on;
            // the line end itself only holds the empty hit of "$".
            if (m_dollarOnly) {
                match = {length, 0};
                return TLineSearchResult::Match;
            }
            // A line of length 5 searched backward from 5 starts at 4; an empty line starts at 0.
            from = std::max(0, length - 1);
        }
        TEasyRegMatch m;
        TLineSearchResult result;
        // The QStringView form goes to the matcher's UTF-16 entry, the string_view form to its
        // 8-bit one.
        if constexpr (std::is_same_v<Line, QStringView>)
            result = highlight::findInLine(*m_regex, reinterpret_cast<const char16_t *>(line.utf16()), length, from,
                                           forward, m);
        else
            result = highlight::findInLine(*m_regex, line, from, forward, m);
        if (result != TLineSearchResult::Match)
            return result;
        // Backward from the last character the matcher also offers the empty
        // hit of "$" at the line end, which lies after from.
        if (!forward && m.Column > from)
            return TLineSearchResult::NoMatch;
        match = {m.Column, m.Length};
        return result;
    }

    if constexpr (std::is_same_v<Line, QStringView>) {
        const Qt::CaseSensitivity cs = m_caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const int needle = static_cast<int>(m_text.size());
        qsizetype at;
        if (forward) {
            at = line.indexOf(m_text, from, cs);
        } else {
            // The start is clamped so the needle still fits: length 10, needle 3, from 9 gives
            // start 7, covering 7..9; a negative start means the line is shorter than the needle.
            const int start = std::min(from, length - needle);
            at = start < 0 ? -1 : line.lastIndexOf(m_text, start, cs);
        }
        if (at < 0)
            return TLineSearchResult::NoMatch;
        match = {static_cast<int>(at), needle};
        return TLineSearchResult::Match;
    } else {
        const int needle = static_cast<int>(m_ascii.size());
        if (forward) {
            // at + needle <= length keeps sameAt inside the line.
            for (int at = from; at + needle <= length; ++at) {
                if (sameAt(line, at, m_ascii, m_caseSensitive)) {
                    match = {at, needle};
                    return TLineSearchResult::Match;
                }
            }
        } else {
            // Same clamp as in the UTF-16 branch; if the needle is longer than the line, the loop
            // never runs.
            for (int at = std::min(from, length - needle); at >= 0; --at) {
                if (sameAt(line, at, m_ascii, m_caseSensitive)) {
                    match = {at, needle};
                    return TLineSearchResult::Match;
                }
            }
        }
        return TLineSearchResult::NoMatch;
    }
}

template <class Line>
TLineSearchResult TSearchPattern::findWithRules(const Line &line, int from, bool forward, bool afterHit,
                                                TLineMatch &match)
{
    if (m_text.isEmpty() || !IsValid())
        return TLineSearchResult::NoMatch;
    const int length = lengthOf(line);
    // Backward after a hit, the search starts one column before the caret: with the caret at 6 it
    // starts at 5, so a hit must begin before it.
    int at = forward || !afterHit ? from : from - 1;
    for (;;) {
        TLineMatch m;
        const TLineSearchResult result = findOnce(line, at, forward, m);
        if (result != TLineSearchResult::Match)
            return result;
        // Only an empty hit exactly at the caret is skipped, such as "$" found again where the
        // last hit left it; a non-empty hit at from is still accepted.
        const bool stuck = forward && afterHit && m.Length == 0 && m.Column == from;
        if (!stuck && (!m_wholeWords || isWholeWord(line, m))) {
            match = m;
            return TLineSearchResult::Match;
        }
        // After a rejected hit the search goes one column further in its direction; it ends once
        // the column leaves 0..length, and a non-Match result such as GaveUp is returned as it
        // stands.
        at = forward ? m.Column + 1 : m.Column - 1;
        if (at < 0 || at > length)
            return TLineSearchResult::NoMatch;
    }
}

TLineSearchResult TSearchPattern::Find(QStringView line, int from, bool forward, bool afterHit, TLineMatch &match)
{
    return findWithRules(line, from, forward, afterHit, match);
}

TLineSearchResult TSearchPattern::Find(std::string_view asciiLine, int from, bool forward, bool afterHit,
                                       TLineMatch &match)
{
    // Plain text with non-ASCII units can never occur in an ASCII line.
    if (!m_matchesAscii)
        return TLineSearchResult::NoMatch;
    return findWithRules(asciiLine, from, forward, afterHit, match);
}

} // namespace qv
