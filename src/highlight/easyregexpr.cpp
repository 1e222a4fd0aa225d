#include "easyregexpr.h"

#include "easyregmemo.h"

#include <algorithm>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::highlight {

namespace {

std::string invalidMaskMessage(const std::string &pattern, int position)
{
    return pattern + " is invalid mask at (" + std::to_string(position) + ")";
}

inline unsigned upCase(unsigned c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

inline bool isDigit(unsigned c) { return c >= '0' && c <= '9'; }
inline bool isOperator(unsigned c) { return c == '*' || c == '+' || c == '|'; }

inline bool isOperatorKind(TEasyRegKind k)
{
    return k == TEasyRegKind::OneOrMore || k == TEasyRegKind::Alternative || k == TEasyRegKind::ZeroOrMore;
}

void addToSet(TEasyRegState &s, unsigned lo, unsigned hi)
{
    for (unsigned v = lo; v <= hi && v < 256; ++v)
        s.Set[v >> 6] |= (std::uint64_t{1} << (v & 63));
    if (hi >= 256)
        s.WideSet.emplace_back(static_cast<TEasyCode>(std::max(lo, 256u)), static_cast<TEasyCode>(hi));
}

std::string narrowed(std::u16string_view pattern)
{
    return toEasy8Bit(pattern);
}

} // namespace

EEasyRegExprError::EEasyRegExprError(const std::string &pattern, int position)
    : std::runtime_error(invalidMaskMessage(pattern, position)), FPattern(pattern), FPosition(position)
{
}

EEasyRegExprError::EEasyRegExprError(const std::string &pattern, int position, const std::string &message)
    : std::runtime_error(message), FPattern(pattern), FPosition(position), FTooComplex(true)
{
}

TEasyRegExpr::TEasyRegExpr(std::string_view pattern, bool caseSensitive)
    : FExpression(pattern), FCaseSensitive(caseSensitive)
{
    std::vector<TEasyCode> codes(pattern.size());
    std::transform(pattern.begin(), pattern.end(), codes.begin(),
                   [](char c) { return static_cast<TEasyCode>(static_cast<unsigned char>(c)); });
    Compile(codes);
}

TEasyRegExpr::TEasyRegExpr(std::u16string_view pattern, bool caseSensitive)
    : FExpression(narrowed(pattern)), FCaseSensitive(caseSensitive)
{
    std::vector<TEasyCode> codes(pattern.size());
    std::transform(pattern.begin(), pattern.end(), codes.begin(), easyCodeOf);
    Compile(codes);
}

TEasyRegExpr::~TEasyRegExpr() { KeepSpareWork(); }

bool TEasyRegExpr::EmptyLine() const
{
    return FExpression == "^" || FExpression == "$" || FExpression == "^$";
}

int TEasyRegExpr::GetFirstState() const
{
    for (int i = 0; i < static_cast<int>(FStates.size()); ++i) {
        switch (FStates[i].Kind) {
        case TEasyRegKind::Char:
        case TEasyRegKind::Any:
        case TEasyRegKind::Set:
        case TEasyRegKind::EscapeMark:
            return i;
        default:
            break;
        }
    }
    return static_cast<int>(FStates.size()) - 1; // not reached: the end element is a Char
}

// Reads the pattern once from left to right. The negation flag "!" is given
// to every element created while it is set; after each construct the flag is
// dropped when the group depth differs from the depth that "!{" recorded, so
// at the outermost level it holds to the end, inside a group for one
// construct, and after "!{" for that group (a "{" counts at its new depth, a
// "}" at the depth it closes).
void TEasyRegExpr::Compile(const std::vector<TEasyCode> &pat)
{
    const int n = static_cast<int>(pat.size());
    FStates.clear();
    FStates.reserve(pat.size() + 4);

    int depth = 0;
    int recordedDepth = 0;
    bool negation = false;
    int pendingOperand = -1;     // a group closed just before
    std::vector<int> openGroups; // indices of open "{" elements

    auto fail = [&](int position) { throw EEasyRegExprError(FExpression, position); };
    auto at = [&](int j) -> unsigned { return j < n ? pat[static_cast<std::size_t>(j)] : 0u; };
    auto cased = [&](unsigned c) { return static_cast<TEasyCode>(FCaseSensitive ? c : upCase(c)); };
    auto add = [&](TEasyRegKind kind, TEasyCode ch = 0) -> int {
        if (static_cast<int>(FStates.size()) >= kEasyRegMaxElements)
            throw EEasyRegExprError(FExpression, n,
                                    "The regular expression is too large: more than "
                                        + std::to_string(kEasyRegMaxElements) + " elements.");
        TEasyRegState s;
        s.Kind = kind;
        s.Ch = ch;
        s.Negated = negation;
        FStates.push_back(std::move(s));
        return static_cast<int>(FStates.size()) - 1;
    };
    auto afterElement = [&]() {
        pendingOperand = -1;
        if (depth != recordedDepth)
            negation = false;
    };
    // Reads decimal digits from index j (at least one is there); returns the
    // code (low 8 bits) and leaves j after the digits.
    auto readCode = [&](int &j) -> unsigned {
        unsigned v = 0;
        while (j < n && isDigit(pat[static_cast<std::size_t>(j)])) {
            v = (v * 10 + (pat[static_cast<std::size_t>(j)] - '0')) & 0xFFu;
            ++j;
        }
        return v;
    };
    // An operand directly followed by an operator is wrapped in a group of
    // its own, which becomes the operator's operand.
    auto addWrapped = [&](TEasyRegState element, bool wrap) {
        if (!wrap) {
            const int e = add(element.Kind, element.Ch);
            element.Negated = negation;
            FStates[static_cast<std::size_t>(e)] = std::move(element);
            afterElement();
            return;
        }
        const int open = add(TEasyRegKind::GroupOpen);
        const int e = add(element.Kind, element.Ch);
        element.Negated = negation;
        FStates[static_cast<std::size_t>(e)] = std::move(element);
        add(TEasyRegKind::GroupClose);
        pendingOperand = open;
    };

    int i = 0;
    while (i < n) {
        const unsigned c = pat[static_cast<std::size_t>(i)];
        switch (c) {
        case '#': {
            int j = i + 1;
            if (j >= n || !isDigit(at(j)))
                fail(j + 1);
            const unsigned code = readCode(j);
            // The wrap test looks at the character right after "#", a digit,
            // so a code is never wrapped; an operator takes it as the last
            // element, which repeats the same way.
            TEasyRegState s;
            s.Kind = TEasyRegKind::Char;
            s.Ch = cased(code);
            addWrapped(std::move(s), isOperator(at(i + 1)));
            i = j;
            break;
        }
        case '\\': {
            if (i + 1 >= n)
                fail(n + 1);
            const TEasyCode x = cased(at(i + 1));
            add(TEasyRegKind::EscapeMark, x);
            add(TEasyRegKind::Char, x);
            afterElement();
            i += 2;
            break;
        }
        case '.':
            add(TEasyRegKind::Any);
            afterElement();
            ++i;
            break;
        case '^':
            add(TEasyRegKind::LineStart);
            afterElement();
            ++i;
            break;
        case '$':
            add(TEasyRegKind::LineEnd);
            afterElement();
            ++i;
            break;
        case '{': {
            if (depth >= kEasyRegMaxDepth)
                throw EEasyRegExprError(FExpression, i + 1,
                                        "The regular expression nests groups too deeply: more than "
                                            + std::to_string(kEasyRegMaxDepth) + " levels at ("
                                            + std::to_string(i + 1) + ").");
            ++depth;
            const int open = add(TEasyRegKind::GroupOpen);
            openGroups.push_back(open);
            afterElement();
            ++i;
            break;
        }
        case '}': {
            if (depth == 0 || openGroups.empty())
                fail(i + 1);
            add(TEasyRegKind::GroupClose);
            afterElement();
            --depth;
            pendingOperand = openGroups.back();
            openGroups.pop_back();
            ++i;
            break;
        }
        case '*':
        case '+':
        case '|': {
            if (FStates.empty())
                fail(i + 1);
            const int last = static_cast<int>(FStates.size()) - 1;
            const int operand = pendingOperand >= 0 ? pendingOperand : last;
            const TEasyRegKind k = FStates[static_cast<std::size_t>(operand)].Kind;
            if (k == TEasyRegKind::LineStart || k == TEasyRegKind::LineEnd || k == TEasyRegKind::EscapeMark
                || isOperatorKind(k))
                fail(i + 1);
            for (int e = operand; e <= last; ++e)
                if (FStates[static_cast<std::size_t>(e)].Link == -1)
                    FStates[static_cast<std::size_t>(e)].Link = last;
            add(c == '*' ? TEasyRegKind::ZeroOrMore : c == '+' ? TEasyRegKind::OneOrMore : TEasyRegKind::Alternative);
            afterElement();
            ++i;
            break;
        }
        case '!':
            if (i + 1 >= n)
                fail(n + 1);
            negation = true;
            if (at(i + 1) == '{')
                recordedDepth = depth + 1;
            ++i;
            break;
        case '[': {
            TEasyRegState s;
            s.Kind = TEasyRegKind::Set;
            int j = i + 1;
            if (j < n && at(j) == '^') {
                s.SetNegated = true;
                ++j;
            }
            int previous = -1;
            bool any = false;
            for (;;) {
                if (j >= n)
                    fail(n + 1);
                const unsigned m = at(j);
                if (m == ']') {
                    if (!any)
                        fail(j + 1);
                    ++j;
                    break;
                }
                if (m == '-') {
                    if (previous < 0)
                        fail(j + 1);
                    ++j;
                    if (j >= n)
                        fail(n + 1);
                    unsigned y;
                    if (at(j) == '#' && j + 1 < n && isDigit(at(j + 1))) {
                        ++j;
                        y = readCode(j);
                    } else {
                        y = at(j);
                        ++j;
                    }
                    y = cased(y);
                    if (y >= static_cast<unsigned>(previous))
                        addToSet(s, static_cast<unsigned>(previous), y);
                    any = true;
                    continue;
                }
                unsigned member;
                if (m == '\\') {
                    static const std::string_view escapable = "!$*+.[]^{|}-\\";
                    const unsigned next = at(j + 1);
                    if (j + 1 < n && next < 0x80 && escapable.find(static_cast<char>(next)) != std::string_view::npos) {
                        member = next;
                        j += 2;
                    } else {
                        member = '\\';
                        ++j;
                    }
                } else if (m == '#' && j + 1 < n && isDigit(at(j + 1))) {
                    ++j;
                    member = readCode(j);
                } else {
                    member = m;
                    ++j;
                }
                member = cased(member);
                addToSet(s, member, member);
                previous = static_cast<int>(member);
                any = true;
            }
            addWrapped(std::move(s), j < n && isOperator(at(j)));
            i = j;
            break;
        }
        default: {
            TEasyRegState s;
            s.Kind = TEasyRegKind::Char;
            s.Ch = cased(c);
            addWrapped(std::move(s), i + 1 < n && isOperator(at(i + 1)));
            ++i;
            break;
        }
        }
    }
    if (depth != 0)
        fail(n + 1);
    add(TEasyRegKind::Char, 0); // the end element
    Prepare();
}

// What matching reads off the elements once: which units are one plain
// element, the operator of the unit each element would start, whether the
// pattern is plain characters only, which element every match must take.
void TEasyRegExpr::Prepare()
{
    const int count = static_cast<int>(FStates.size());
    FLast = count - 1;
    const auto consuming = [](const TEasyRegState &s) {
        return (s.Kind == TEasyRegKind::Char && s.Ch != 0) || s.Kind == TEasyRegKind::Set
               || s.Kind == TEasyRegKind::Any;
    };
    FOpOf.assign(static_cast<std::size_t>(count), TEasyRegKind::Char);
    for (int i = 0; i < count; ++i) {
        TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
        s.SimpleElem = -1;
        s.SimpleAny = false;
        if (s.Link < 0 || s.Link + 1 >= count)
            continue;
        FOpOf[static_cast<std::size_t>(i)] = FStates[static_cast<std::size_t>(s.Link) + 1].Kind;
        if (s.Link == i && consuming(s) && !s.Negated) {
            s.SimpleElem = i;
        } else if (s.Link == i + 2 && s.Kind == TEasyRegKind::GroupOpen && !s.Negated
                   && consuming(FStates[static_cast<std::size_t>(i) + 1])
                   && FStates[static_cast<std::size_t>(i) + 2].Kind == TEasyRegKind::GroupClose
                   && !FStates[static_cast<std::size_t>(i) + 2].Negated) {
            // "{!b}" repeated: its one negated element either takes the
            // character or, failing, steps over it and ends the repetition
            // with success, so every repetition takes one character.
            s.SimpleElem = i + 1;
            s.SimpleAny = FStates[static_cast<std::size_t>(i) + 1].Negated;
        }
    }
    FKeepsEndOffset = !NegationOnlyInPlainUnits() || NegationEndsWalks() || EndElementInUnit();
    if (FKeepsEndOffset) {
        // The walk keeps the end offset as the plain walk does, element by
        // element.
        for (TEasyRegState &s : FStates) {
            if (s.SimpleAny)
                s.SimpleElem = -1;
            s.SimpleAny = false;
        }
    }
    // Also for an element inside a unit, which a walk resumed there repeats
    // to the unit's end ("a}" in "{aa|a}"). From the last element back: a
    // unit starts inside the one from i when the next element belongs to
    // another unit, or one starts inside the one from there.
    FNestsUnits.assign(static_cast<std::size_t>(count), 1);
    for (int i = count - 1; i >= 0; --i) {
        const int last = FStates[static_cast<std::size_t>(i)].Link;
        if (last == -1)
            continue;
        FNestsUnits[static_cast<std::size_t>(i)] =
            i < last
            && (FStates[static_cast<std::size_t>(i) + 1].Link != last || FNestsUnits[static_cast<std::size_t>(i) + 1]);
    }
    FRunGroupOf.assign(static_cast<std::size_t>(count), -1);
    for (int i = 0; i + 3 < count && !FKeepsEndOffset; ++i) {
        const auto at = [&](int k) -> const TEasyRegState & { return FStates[static_cast<std::size_t>(k)]; };
        const TEasyRegKind op = FOpOf[static_cast<std::size_t>(i) + 1];
        if (at(i).Kind == TEasyRegKind::GroupOpen && at(i).Link == i + 3 && at(i + 1).Link == i + 1
            && at(i + 1).SimpleElem >= 0 && (op == TEasyRegKind::ZeroOrMore || op == TEasyRegKind::OneOrMore)
            && at(i + 3).Kind == TEasyRegKind::GroupClose
            && !(at(i).Negated || at(i + 1).Negated || at(i + 2).Negated || at(i + 3).Negated))
            FRunGroupOf[static_cast<std::size_t>(i)] = i + 1;
    }
    PrepareInPlaceNests();
    PrepareRequired();
    FRuns.assign(static_cast<std::size_t>(count), RunCache{});
    PrepareRunTables();
    PreparePointStarts();

    FLiteral.clear();
    FIsLiteral = true;
    for (int e = 0; e < FLast; ++e) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(e)];
        if (s.Negated || s.Link != -1 || (s.Kind != TEasyRegKind::Char && s.Kind != TEasyRegKind::EscapeMark)
            || (s.Kind == TEasyRegKind::Char && s.Ch == 0)) {
            FIsLiteral = false;
            break;
        }
        if (s.Kind == TEasyRegKind::Char)
            FLiteral.push_back(s.Ch);
    }
    if (FLiteral.empty() || FStates.back().Negated)
        FIsLiteral = false;
    PrepareDirect();
}

// Whether every negated element lies in a unit of plain elements only (no
// unit inside it, and no "#0" or "|" anywhere): each repetition of such a unit, however it ends,
// leaves the end offset as a repetition without "!" does.
bool TEasyRegExpr::NegationOnlyInPlainUnits() const
{
    const auto plain = [](const TEasyRegState &s) {
        return !(s.Kind == TEasyRegKind::Char && s.Ch == 0) && !isOperatorKind(s.Kind);
    };
    if (std::none_of(FStates.begin(), FStates.end(), [](const TEasyRegState &s) { return s.Negated; }))
        return true;
    // A "#0" before the end accepts inside a walk, and a "|" ends one with
    // the end offset set where it stands: with a "!" either may leave an
    // offset that a later walk reports, so such patterns keep the plain
    // register.
    for (int j = 0; j < FLast; ++j) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(j)];
        if ((s.Kind == TEasyRegKind::Char && s.Ch == 0) || s.Kind == TEasyRegKind::Alternative)
            return false;
    }
    for (int j = 0; j < static_cast<int>(FStates.size()); ++j) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(j)];
        if (!s.Negated)
            continue;
        const int link = s.Link;
        if (link < 0)
            return false;
        // The unit's first element; one before it inside the unit would
        // belong to a unit nested in it.
        int first = j;
        while (first > 0 && FStates[static_cast<std::size_t>(first) - 1].Link == link)
            --first;
        if (first > 0) {
            const int before = FStates[static_cast<std::size_t>(first) - 1].Link;
            if (before >= 0 && before < link)
                return false;
        }
        for (int e = first; e <= link; ++e)
            if (FStates[static_cast<std::size_t>(e)].Link != link || !plain(FStates[static_cast<std::size_t>(e)]))
                return false;
    }
    return true;
}

// Whether a "!" can end a walk to the end of the pattern: a negated element
// tested by such a walk (from element 0, or resumed right after a unit's
// operator), or a negated first element of a unit it passes, whose "!" the
// element tested at once after the unit takes.
bool TEasyRegExpr::NegationEndsWalks() const
{
    // seen[i]: a walk from element i to the end meets a "!".
    const int count = static_cast<int>(FStates.size());
    std::vector<char> seen(static_cast<std::size_t>(count) + 1, 0);
    const auto atOnce = [&](int j) {
        return j < count && (FStates[static_cast<std::size_t>(j)].Negated || seen[static_cast<std::size_t>(j) + 1]);
    };
    for (int i = count - 1; i >= 0; --i) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
        seen[static_cast<std::size_t>(i)] =
            s.Negated || (s.Link != -1 ? atOnce(s.Link + 2) : seen[static_cast<std::size_t>(i) + 1]);
    }
    if (seen[0])
        return true;
    for (const TEasyRegState &s : FStates)
        if (s.Link != -1 && s.Link + 2 < count && seen[static_cast<std::size_t>(s.Link) + 2])
            return true;
    return false;
}

// Whether a "#0" before the end lies in a unit ("{.#0}+", "#0*"). Its
// accept ends that repetition's walk; when the repetition took nothing it
// fails, and the walk can then fail or resume at another place with the
// offset the "#0" recorded still there, which an end element tested next
// keeps. A "#0" outside every unit ends the match.
bool TEasyRegExpr::EndElementInUnit() const
{
    for (int j = 0; j < FLast; ++j) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(j)];
        if (s.Kind == TEasyRegKind::Char && s.Ch == 0 && s.Link >= 0)
            return true;
    }
    return false;
}

// The first element outside every unit that is a character or a set which
// the end of the text does not satisfy, when every walk that starts at an
// element before it reaches it: no "|" and no "#0" that could end the match
// first on the way (there is no "!" that could). Walks start at element 0 and right after
// each unit's operator; a unit met on the way is passed whole, and the
// element after it is tested at once, as the walk does.
void TEasyRegExpr::PrepareRequired()
{
    FRequired = -1;
    if (FKeepsEndOffset)
        return;
    int required = -1;
    for (int m = 0; m < FLast && required < 0; ++m) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(m)];
        if (s.Link != -1)
            continue;
        if ((s.Kind == TEasyRegKind::Char && s.Ch != 0)
            || (s.Kind == TEasyRegKind::Set && s.InSet(0) == s.SetNegated))
            required = m;
    }
    if (required < 0)
        return;
    // reaches[i]: a walk from element i gets to the required one.
    std::vector<char> reaches(static_cast<std::size_t>(required) + 1, 0);
    reaches[static_cast<std::size_t>(required)] = 1;
    const auto atOnce = [&](int j) {
        const TEasyRegState &t = FStates[static_cast<std::size_t>(j)];
        return j == required || (!(t.Kind == TEasyRegKind::Char && t.Ch == 0) && reaches[static_cast<std::size_t>(j) + 1]);
    };
    for (int i = required - 1; i >= 0; --i) {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(i)];
        if (s.Link != -1)
            reaches[static_cast<std::size_t>(i)] =
                FOpOf[static_cast<std::size_t>(i)] != TEasyRegKind::Alternative && atOnce(s.Link + 2);
        else
            reaches[static_cast<std::size_t>(i)] = atOnce(i); // "#0" accepts here
    }
    if (!reaches[0])
        return;
    for (const TEasyRegState &s : FStates)
        if (s.Link != -1 && s.Link + 2 < required && !reaches[static_cast<std::size_t>(s.Link) + 2])
            return;
    FRequired = required;
}

// Narrows a search's candidates (1-based, tried from candidate to last) to
// those at or before the last place the required element takes; false when
// none is left.
bool TEasyRegExpr::RequiredBound(bool forward, int &candidate, int &last)
{
    if (FRequired < 0)
        return true;
    const TEasyRegState &s = FStates[static_cast<std::size_t>(FRequired)];
    const int from = forward ? candidate - 1 : 0;
    int at = FTextLength - 1;
    while (at >= from && !ElementConsumes(s, at))
        --at;
    if (at < from)
        return false;
    if (forward)
        last = std::min(last, at + 1);
    else
        candidate = std::min(candidate, at + 1);
    return candidate >= 1 && (forward ? candidate <= last : true);
}

TEasyRegExpr::TokenResult TEasyRegExpr::FindToken(int pos, int elem)
{
    ++FSteps;
    const TEasyRegState &s = FStates[static_cast<std::size_t>(elem)];
    if (s.Kind == TEasyRegKind::Char && s.Ch == 0) {
        TouchEnd(pos - FStartPos);
        return TokenResult::Accept;
    }
    SetEnd(0);
    return TokenAt(pos, elem);
}

// LiteralAt over 8-bit text (StringMatch): a code above 255 is never there.
bool TEasyRegExpr::LiteralAt8(int pos) const
{
    const std::size_t n = FLiteral.size();
    if (static_cast<std::size_t>(FTextLength - pos) < n)
        return false;
    const unsigned char *text = FText + pos;
    for (std::size_t k = 0; k < n; ++k) {
        const unsigned c = FCaseSensitive ? text[k] : upCase(text[k]);
        if (c != FLiteral[k])
            return false;
    }
    return true;
}

bool TEasyRegExpr::LiteralAt(int pos) const
{
    const int n = static_cast<int>(FLiteral.size());
    if (FTextLength - pos < n)
        return false;
    for (int k = 0; k < n; ++k) {
        unsigned c = CodeAt(pos + k);
        if (!FCaseSensitive)
            c = upCase(c);
        if (c != FLiteral[static_cast<std::size_t>(k)])
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The two matches

bool TEasyRegExpr::StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength)
{
    return StringMatch(text, length, start, lineStart, matchLength, 0);
}

bool TEasyRegExpr::StartMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength,
                              std::uint64_t lineKey)
{
    const bool sameText = text == FText && !FWideText;
    FText = text;
    FWideText = nullptr;
    FGaveUp = false;
    FStopped = false;
    if (FIsLiteral && FFastPaths) {
        // What the walk does for such a pattern: every character must equal
        // the text's (none can match past the end), escapes take no room.
        FTextLength = length;
        matchLength = LiteralAt8(start) ? static_cast<int>(FLiteral.size()) : 0;
        return matchLength > 0;
    }
    if (FIsDirect && FFastPaths) {
        // Runs found earlier on the same line stay known; a new line starts
        // a new session for the walk as well.
        const bool sameLine = sameText && lineKey != 0 && lineKey == FSessionKey && FSessionText == text
                              && length == FTextLength;
        if (!sameLine)
            BeginDirectLine(text, length, lineKey);
        return DirectAnchored(start, lineStart, matchLength);
    }
    BeginSession(length, start, lineStart, sameText ? lineKey : 0);
    if (!MatchAt(start)) {
        matchLength = 0;
        return false;
    }
    matchLength = FEndOffset > 0 ? FEndOffset : 1;
    return true;
}

bool TEasyRegExpr::FindRegExpr(int length, bool forward, int &position, int &endOffset)
{
    if (position > length)
        position = length;
    if (position < 0)
        position = 0;
    BeginSession(length, 0, true, 0);
    int candidate = position == 0 ? 1 : position;
    int last = forward ? std::max(length, 1) : 1;
    // The plain walk (TEasyMemoMode::Never) tries every candidate.
    if (FFastPaths && FMemoMode != TEasyMemoMode::Never && !RequiredBound(forward, candidate, last)) {
        position = 0;
        endOffset = 0;
        return false;
    }
    if (FIsLiteral && FFastPaths) {
        if (FindLiteral(candidate, forward, last)) {
            position = candidate;
            endOffset = candidate - 1 + static_cast<int>(FLiteral.size());
            return true;
        }
    } else if (FIsDirect && FFastPaths && !FWideText) {
        // The one-pass walk's tables cover 8-bit text only.
        for (;;) {
            int end = 0;
            if (DirectMatch(candidate - 1, end)) {
                position = candidate;
                endOffset = end;
                return true;
            }
            ++FSteps;
            if (!Tick() || candidate == last)
                break;
            candidate += forward ? 1 : -1;
        }
    } else {
        for (;;) {
            if (!StartFailed(candidate - 1) && MatchAt(candidate - 1)) {
                position = candidate;
                endOffset = FEndOffset;
                return true;
            }
            if (FGaveUp || candidate == last)
                break;
            candidate += forward ? 1 : -1;
        }
    }
    position = 0;
    endOffset = 0;
    return false;
}

bool TEasyRegExpr::FindLiteral(int &candidate, bool forward, int last)
{
    for (;;) {
        if (LiteralAt(candidate - 1))
            return true;
        if (candidate == last)
            return false;
        candidate += forward ? 1 : -1;
    }
}

bool TEasyRegExpr::FindIn(int textLength, bool forward, int &length, int &position)
{
    length = 0;
    FGaveUp = false;
    FStopped = false;
    if (FExpression == "$" && (forward || position == textLength)) {
        position = textLength + 1;
        return true;
    }
    int endOffset = 0;
    if (!FindRegExpr(textLength, forward, position, endOffset))
        return false;
    if (endOffset > 0)
        ++endOffset;
    length = std::max(0, endOffset - position);
    return true;
}

bool TEasyRegExpr::Find(const unsigned char *text, int textLength, bool forward, int &length, int &position)
{
    FText = text;
    FWideText = nullptr;
    return FindIn(textLength, forward, length, position);
}

bool TEasyRegExpr::Find(const char16_t *text, int textLength, bool forward, int &length, int &position)
{
    FText = nullptr;
    FWideText = text;
    return FindIn(textLength, forward, length, position);
}

bool TEasyRegExpr::FindString(std::string_view line, int &position, bool forward, int &length)
{
    return Find(reinterpret_cast<const unsigned char *>(line.data()), static_cast<int>(line.size()), forward, length,
                position);
}

void toEasy8Bit(const char16_t *units, int length, std::string &out)
{
    out.resize(static_cast<std::size_t>(length));
    char *dst = out.data();
    int i = 0;
#if defined(__SSE2__)
    // Every line the lexer colours passes here: eight units at a time, those
    // above 0xFF made 0xFF before the bytes are packed.
    const __m128i high = _mm_set1_epi16(static_cast<short>(0xFF00));
    const __m128i low = _mm_set1_epi16(0x00FF);
    for (; i + 8 <= length; i += 8) {
        const __m128i u = _mm_loadu_si128(reinterpret_cast<const __m128i *>(units + i));
        const __m128i narrow = _mm_cmpeq_epi16(_mm_and_si128(u, high), _mm_setzero_si128());
        const __m128i clamped = _mm_or_si128(_mm_and_si128(narrow, u), _mm_andnot_si128(narrow, low));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(dst + i), _mm_packus_epi16(clamped, clamped));
    }
#endif
    for (; i < length; ++i) {
        const char16_t u = units[i];
        dst[i] = static_cast<char>(u > 0xFF ? 0xFF : u);
    }
}

std::string toEasy8Bit(std::u16string_view units)
{
    std::string out;
    toEasy8Bit(units.data(), static_cast<int>(units.size()), out);
    return out;
}

namespace {

template <class Search>
TEasySearchResult searchLine(TEasyRegExpr &expr, int length, int fromColumn, bool forward, TEasyRegMatch &match,
                             Search search)
{
    if (fromColumn < 0)
        fromColumn = 0;
    if (forward && length > 0 && fromColumn >= length) {
        // Past the last character only an empty match at the line end is
        // left; the matcher would otherwise clamp back onto the last one.
        if (expr.Expression() == "$") {
            match.Column = length;
            match.Length = 0;
            return TEasySearchResult::Match;
        }
        return TEasySearchResult::NoMatch;
    }
    int position = fromColumn + 1;
    int len = 0;
    if (!search(position, len))
        return expr.GaveUp() ? TEasySearchResult::GaveUp : TEasySearchResult::NoMatch;
    match.Column = position - 1;
    match.Length = len;
    if (forward && match.Column < fromColumn)
        return TEasySearchResult::NoMatch;
    return TEasySearchResult::Match;
}

} // namespace

TEasySearchResult findInLine(TEasyRegExpr &expr, std::string_view line8bit, int fromColumn, bool forward,
                             TEasyRegMatch &match)
{
    return searchLine(expr, static_cast<int>(line8bit.size()), fromColumn, forward, match,
                      [&](int &position, int &len) { return expr.FindString(line8bit, position, forward, len); });
}

TEasySearchResult findInLine(TEasyRegExpr &expr, const char16_t *units, int length, int fromColumn, bool forward,
                             TEasyRegMatch &match)
{
    return searchLine(expr, length, fromColumn, forward, match, [&](int &position, int &len) {
        return expr.Find(units, length, forward, len, position);
    });
}

} // namespace qv::highlight
