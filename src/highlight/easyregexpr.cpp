#include "easyregexpr.h"

#include <algorithm>

namespace qv::highlight {

namespace {

std::string invalidMaskMessage(const std::string &pattern, int position)
{
    return pattern + " is invalid mask at (" + std::to_string(position) + ")";
}

inline unsigned char upCase(unsigned char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isOperator(char c) { return c == '*' || c == '+' || c == '|'; }

inline bool isOperatorKind(TEasyRegKind k)
{
    return k == TEasyRegKind::OneOrMore || k == TEasyRegKind::Alternative || k == TEasyRegKind::ZeroOrMore;
}

void addToSet(TEasyRegState &s, unsigned char c) { s.Set[c >> 6] |= (std::uint64_t{1} << (c & 63)); }

} // namespace

EEasyRegExprError::EEasyRegExprError(const std::string &pattern, int position)
    : std::runtime_error(invalidMaskMessage(pattern, position)), FPattern(pattern), FPosition(position)
{
}

TEasyRegExpr::TEasyRegExpr(std::string_view pattern, bool caseSensitive)
    : FExpression(pattern), FCaseSensitive(caseSensitive)
{
    FStack.reserve(16);
    InitRegStates(pattern);
    FLast = static_cast<int>(FStates.size()) - 1;
    FHasNegation = std::any_of(FStates.begin(), FStates.end(), [](const TEasyRegState &s) { return s.Negated; });
    FRowOf.assign(FStates.size() * kMemoKinds, -1);
    FRuns.resize(FStates.size());
}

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
void TEasyRegExpr::InitRegStates(std::string_view pattern)
{
    const std::string pat(pattern);
    const int n = static_cast<int>(pat.size());
    FStates.clear();
    FStates.reserve(pat.size() + 4);

    int depth = 0;
    int recordedDepth = 0;
    bool negation = false;
    int pendingOperand = -1;     // a group closed just before
    std::vector<int> openGroups; // indices of open "{" elements

    auto fail = [&](int position) { throw EEasyRegExprError(pat, position); };
    auto cased = [&](unsigned char c) { return FCaseSensitive ? c : upCase(c); };
    auto add = [&](TEasyRegKind kind, unsigned char ch = 0) -> int {
        TEasyRegState s;
        s.Kind = kind;
        s.Ch = ch;
        s.Negated = negation;
        FStates.push_back(s);
        return static_cast<int>(FStates.size()) - 1;
    };
    auto afterElement = [&]() {
        pendingOperand = -1;
        if (depth != recordedDepth)
            negation = false;
    };
    // Reads decimal digits from index j (at least one is there); returns the
    // code (low 8 bits) and leaves j after the digits.
    auto readCode = [&](int &j) -> unsigned char {
        unsigned v = 0;
        while (j < n && isDigit(pat[j])) {
            v = (v * 10 + static_cast<unsigned>(pat[j] - '0')) & 0xFFu;
            ++j;
        }
        return static_cast<unsigned char>(v);
    };
    // An operand directly followed by an operator is wrapped in a group of
    // its own, which becomes the operator's operand.
    auto addWrapped = [&](const TEasyRegState &element, bool wrap) {
        if (!wrap) {
            TEasyRegState s = element;
            s.Negated = negation;
            FStates.push_back(s);
            afterElement();
            return;
        }
        const int open = add(TEasyRegKind::GroupOpen);
        TEasyRegState s = element;
        s.Negated = negation;
        FStates.push_back(s);
        add(TEasyRegKind::GroupClose);
        pendingOperand = open;
    };

    int i = 0;
    while (i < n) {
        const char c = pat[i];
        switch (c) {
        case '#': {
            int j = i + 1;
            if (j >= n || !isDigit(pat[j]))
                fail(j + 1);
            const unsigned char code = readCode(j);
            // The wrap test looks at the character right after "#", a digit,
            // so a code is never wrapped; an operator takes it as the last
            // element, which repeats the same way.
            TEasyRegState s;
            s.Kind = TEasyRegKind::Char;
            s.Ch = cased(code);
            addWrapped(s, isOperator(pat[i + 1]));
            i = j;
            break;
        }
        case '\\': {
            if (i + 1 >= n)
                fail(n + 1);
            const unsigned char x = cased(static_cast<unsigned char>(pat[i + 1]));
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
            const TEasyRegKind k = FStates[operand].Kind;
            if (k == TEasyRegKind::LineStart || k == TEasyRegKind::LineEnd || k == TEasyRegKind::EscapeMark
                || isOperatorKind(k))
                fail(i + 1);
            for (int e = operand; e <= last; ++e)
                if (FStates[e].Link == -1)
                    FStates[e].Link = last;
            add(c == '*' ? TEasyRegKind::ZeroOrMore : c == '+' ? TEasyRegKind::OneOrMore : TEasyRegKind::Alternative);
            afterElement();
            ++i;
            break;
        }
        case '!':
            if (i + 1 >= n)
                fail(n + 1);
            negation = true;
            if (pat[i + 1] == '{')
                recordedDepth = depth + 1;
            ++i;
            break;
        case '[': {
            TEasyRegState s;
            s.Kind = TEasyRegKind::Set;
            int j = i + 1;
            if (j < n && pat[j] == '^') {
                s.SetNegated = true;
                ++j;
            }
            int previous = -1;
            bool any = false;
            for (;;) {
                if (j >= n)
                    fail(n + 1);
                const char m = pat[j];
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
                    unsigned char y;
                    if (pat[j] == '#' && j + 1 < n && isDigit(pat[j + 1])) {
                        ++j;
                        y = readCode(j);
                    } else {
                        y = static_cast<unsigned char>(pat[j]);
                        ++j;
                    }
                    y = cased(y);
                    for (int v = previous; v <= y; ++v)
                        addToSet(s, static_cast<unsigned char>(v));
                    any = true;
                    continue;
                }
                unsigned char member;
                if (m == '\\') {
                    static const std::string_view escapable = "!$*+.[]^{|}-\\";
                    if (j + 1 < n && escapable.find(pat[j + 1]) != std::string_view::npos) {
                        member = static_cast<unsigned char>(pat[j + 1]);
                        j += 2;
                    } else {
                        member = '\\';
                        ++j;
                    }
                } else if (m == '#' && j + 1 < n && isDigit(pat[j + 1])) {
                    ++j;
                    member = readCode(j);
                } else {
                    member = static_cast<unsigned char>(m);
                    ++j;
                }
                member = cased(member);
                addToSet(s, member);
                previous = member;
                any = true;
            }
            addWrapped(s, j < n && isOperator(pat[j]));
            i = j;
            break;
        }
        default: {
            TEasyRegState s;
            s.Kind = TEasyRegKind::Char;
            s.Ch = cased(static_cast<unsigned char>(c));
            addWrapped(s, i + 1 < n && isOperator(pat[i + 1]));
            ++i;
            break;
        }
        }
    }
    if (depth != 0)
        fail(n + 1);
    add(TEasyRegKind::Char, 0); // the end element
    MarkSimpleUnits();

    FLiteral.clear();
    FIsLiteral = true;
    for (std::size_t e = 0; e + 1 < FStates.size(); ++e) {
        const TEasyRegState &s = FStates[e];
        if (s.Negated || s.Link != -1 || (s.Kind != TEasyRegKind::Char && s.Kind != TEasyRegKind::EscapeMark)
            || (s.Kind == TEasyRegKind::Char && s.Ch == 0)) {
            FIsLiteral = false;
            break;
        }
        if (s.Kind == TEasyRegKind::Char)
            FLiteral.push_back(static_cast<char>(s.Ch));
    }
    if (FLiteral.empty() || FStates.back().Negated)
        FIsLiteral = false;
}

void TEasyRegExpr::MarkSimpleUnits()
{
    const int count = static_cast<int>(FStates.size());
    const auto consuming = [](const TEasyRegState &s) {
        return !s.Negated && ((s.Kind == TEasyRegKind::Char && s.Ch != 0) || s.Kind == TEasyRegKind::Set
                              || s.Kind == TEasyRegKind::Any);
    };
    for (int i = 0; i < count; ++i) {
        TEasyRegState &s = FStates[i];
        s.SimpleElem = -1;
        if (s.Link < 0 || s.Link + 1 >= count)
            continue;
        if (s.Link == i && consuming(s)) {
            s.SimpleElem = i;
        } else if (s.Link == i + 2 && s.Kind == TEasyRegKind::GroupOpen && !s.Negated && consuming(FStates[i + 1])
                   && FStates[i + 2].Kind == TEasyRegKind::GroupClose && !FStates[i + 2].Negated) {
            s.SimpleElem = i + 1;
        }
    }
}

void TEasyRegExpr::Push(int pos, int elem) { FStack.push_back({pos, elem, pos}); }

void TEasyRegExpr::PushRange(int low, int high, int elem) { FStack.push_back({high, elem, low}); }

inline bool TEasyRegExpr::ElementConsumes(const TEasyRegState &s, int pos) const
{
    unsigned char c = TextAt(pos);
    if (!FCaseSensitive)
        c = upCase(c);
    switch (s.Kind) {
    case TEasyRegKind::Char:
        return c == s.Ch;
    case TEasyRegKind::Set:
        return s.InSet(c) != s.SetNegated;
    default:
        return true; // any character
    }
}

TEasyRegExpr::TokenResult TEasyRegExpr::FindToken(int pos, int elem)
{
    ++FSteps;
    const TEasyRegState &s = FStates[elem];
    if (s.Kind == TEasyRegKind::Char && s.Ch == 0) {
        ++FEndTouches;
        if (FEndOffset == 0)
            FEndOffset = pos - FStartPos;
        return TokenResult::Accept;
    }
    FEndOffset = 0;
    ++FEndWrites;
    switch (s.Kind) {
    case TEasyRegKind::Char: {
        unsigned char c = TextAt(pos);
        if (!FCaseSensitive)
            c = upCase(c);
        return c == s.Ch ? TokenResult::Consumed : TokenResult::Failed;
    }
    case TEasyRegKind::Any:
        return TokenResult::Consumed;
    case TEasyRegKind::Set: {
        unsigned char c = TextAt(pos);
        if (!FCaseSensitive)
            c = upCase(c);
        return s.InSet(c) != s.SetNegated ? TokenResult::Consumed : TokenResult::Failed;
    }
    case TEasyRegKind::LineStart:
        return (pos == FStartPos && FLineStart) ? TokenResult::ZeroWidth : TokenResult::Failed;
    case TEasyRegKind::LineEnd:
        return AtEnd(pos) ? TokenResult::ZeroWidth : TokenResult::Failed;
    default:
        return TokenResult::ZeroWidth;
    }
}

bool TEasyRegExpr::MatchUnitOnce(int &pos, int first, int last)
{
    const int saved = pos;
    if (InternalFind(pos, first, last) && pos != saved)
        return true;
    pos = saved;
    return false;
}

// The end of the run of a plain unit's element from pos, remembering: the
// run found last is kept, so that a later scan from inside it ends where it
// ended and one from before it stops scanning where it begins.
int TEasyRegExpr::ScanRun(int simpleElem, int pos)
{
    const TEasyRegState &e = FStates[simpleElem];
    int p = pos;
    RunCache &run = FRuns[simpleElem];
    const bool known = run.Generation == FGeneration;
    if (known && pos >= run.From && pos <= run.To)
        return run.To;
    const bool before = known && pos < run.From;
    while (!AtEnd(p)) {
        if (before && p == run.From) {
            p = run.To;
            break;
        }
        if (!ElementConsumes(e, p))
            break;
        ++p;
    }
    FWork += p - pos;
    run = RunCache{pos, p, FGeneration};
    return p;
}

// Walks elements first..last from pos. A repeated unit is matched greedily,
// pushing a resume point before each further repetition; the caller's
// backtracking loop pops them. "x|" ends the walk with success right after
// x when x matched. A negated element that fails consumes one character and
// ends the walk with success.
//
// Remembering, a walk over the whole pattern stops at each place (see the
// header) that failed before, and notes the others as pending.
bool TEasyRegExpr::InternalFind(int &pos, int first, int last)
{
    const bool remember = FMemoOn && last == FLast;
    bool negated = false;
    bool atEnd = false;
    bool alternative = false;
    int i = first;
    while (i <= last) {
        if (FGaveUp)
            return false;
        if (FGuard > 0 && FSteps > FGuard) {
            FGaveUp = true;
            return false;
        }
        const TEasyRegState &s = FStates[i];
        const bool ownNegation = s.Negated;
        if (s.Link != -1 && s.Link != last) {
            const int unitLast = s.Link;
            const TEasyRegKind op = FStates[unitLast + 1].Kind;
            if (FFastPaths && s.SimpleElem >= 0 && op != TEasyRegKind::Alternative) {
                // The same as the general loop below for a unit of one plain
                // element: each repetition consumes one character; the resume
                // points are the positions after 0, 1, 2 ... repetitions
                // (not the end of the text), pushed as one range.
                if (AtEnd(pos)) {
                    if (op == TEasyRegKind::OneOrMore)
                        return false;
                } else {
                    const TEasyRegState &e = FStates[s.SimpleElem];
                    FEndOffset = 0;
                    ++FEndWrites;
                    if (op == TEasyRegKind::OneOrMore) {
                        if (!ElementConsumes(e, pos))
                            return false;
                        ++pos;
                    }
                    const int low = pos;
                    if (remember && !Checkpoint(RowOfC(i, negated), low))
                        return false;
                    if (FMemoOn) {
                        pos = ScanRun(s.SimpleElem, pos);
                    } else {
                        while (!AtEnd(pos) && ElementConsumes(e, pos))
                            ++pos;
                        FWork += pos - low;
                    }
                    ++FSteps; // a linear scan: never what the step limit is for
                    const int high = (pos > low && AtEnd(pos)) ? pos - 1 : pos;
                    // Each later turn of this loop does what this one does
                    // from its own position on: when this one fails, they do.
                    if (remember && !FHasNegation)
                        FPending.back().Hi = high;
                    PushRange(low, high, unitLast + 2);
                }
            } else if (AtEnd(pos)) {
                if (op == TEasyRegKind::OneOrMore)
                    return false;
            } else {
                if (op == TEasyRegKind::OneOrMore && !MatchUnitOnce(pos, i, unitLast))
                    return false;
                if (remember && !Checkpoint(RowOfC(i, negated), pos))
                    return false;
                Push(pos, unitLast + 2);
                while (MatchUnitOnce(pos, i, unitLast)) {
                    alternative = op == TEasyRegKind::Alternative;
                    if (AtEnd(pos))
                        break;
                    if (remember && !alternative && !Checkpoint(RowOfC(i, negated), pos))
                        return false;
                    Push(pos, unitLast + 2);
                    if (alternative)
                        break;
                }
                if (FGaveUp)
                    return false;
            }
            i = unitLast + 2;
            if (alternative) {
                FEndOffset = pos - FStartPos;
                ++FEndWrites;
                return !negated;
            }
            if (i > last)
                break;
            // The element after the unit is tested at once, with the unit's
            // negation.
            negated = ownNegation;
            if (remember
                && !Checkpoint(RowIndex(i, negated ? kB1 : kB0), atEnd ? FTextLength + 1 : pos))
                return false;
            goto testElement;
        }
        negated = ownNegation;
    testElement:
        switch (FindToken(pos, i)) {
        case TokenResult::Failed:
            if (!negated)
                return false;
            if (!AtEnd(pos))
                ++pos;
            return true;
        case TokenResult::Accept:
            return !negated;
        case TokenResult::ZeroWidth:
            ++i;
            break;
        case TokenResult::Consumed:
            ++i;
            if (atEnd)
                return false;
            if (AtEnd(pos))
                atEnd = true;
            else
                ++pos;
            break;
        }
    }
    return !negated;
}

// Walks from element 0 at pos and backtracks until a walk succeeds or no
// resume point is left. False also when the memo was switched on half-way
// (FMemoOn then differs from what it was on entry) or the guard stopped it.
bool TEasyRegExpr::Backtrack(int pos)
{
    FStack.clear();
    FPending.clear();
    int p = pos;
    bool ok;
    if (FMemoOn)
        ok = Checkpoint(RowOfA(0), pos) && InternalFind(p, 0, FLast);
    else
        ok = InternalFind(p, 0, FLast);
    while (!ok) {
        if (FGaveUp)
            break;
        if (FMemoOn) {
            SettlePending();
        } else if (FMemoMode == TEasyMemoMode::Auto && FSteps + FWork > FMemoFrom) {
            SwitchMemoOn();
            break;
        }
        if (FStack.empty())
            break;
        ++FWork;
        StackItem &top = FStack.back();
        const int elem = top.Elem;
        if (FMemoOn) {
            const int row = RowOfA(elem);
            if (!FHasNegation) {
                // Skip the points of the range that failed before, at once.
                const int untried = HighestUntried(row, top.Low, top.Pos);
                if (untried < 0) {
                    FStack.pop_back();
                    continue;
                }
                top.Pos = untried;
            } else if (Failed(row, top.Pos)) {
                ReplayEffect(row, top.Pos);
                if (top.Pos > top.Low)
                    --top.Pos;
                else
                    FStack.pop_back();
                continue;
            }
        }
        p = top.Pos;
        if (top.Pos > top.Low)
            --top.Pos;
        else
            FStack.pop_back();
        if (FMemoOn)
            Checkpoint(RowOfA(elem), p); // untried: notes it as pending
        ok = InternalFind(p, elem, FLast);
    }
    FStack.clear();
    FPending.clear();
    return ok;
}

bool TEasyRegExpr::DoFind(int pos)
{
    const int endOffsetIn = FEndOffset;
    for (;;) {
        const bool memo = FMemoOn;
        if (Backtrack(pos))
            return true;
        if (FGaveUp || FMemoOn == memo)
            return false;
        // Switched on half-way: the same match again, now remembering.
        FEndOffset = endOffsetIn;
    }
}

// ---------------------------------------------------------------------------
// Remembered failures

namespace {

constexpr long long kMemoPasses = 8;        // plain passes over a line before the memo
constexpr long long kMemoSlack = 1024;
constexpr long long kGuardBase = 10000000;  // the guard: far above what remembering needs
constexpr long long kGuardPerPlace = 64;

inline std::uint64_t effectKey(int row, int pos)
{
    return (static_cast<std::uint64_t>(static_cast<unsigned>(row)) << 32) | static_cast<unsigned>(pos);
}

inline std::uint64_t bitsUpTo(int bit) // bits 0..bit
{
    return bit >= 63 ? ~std::uint64_t{0} : (std::uint64_t{1} << (bit + 1)) - 1;
}

inline int highestBit(std::uint64_t w) { return 63 - __builtin_clzll(w); }

} // namespace

void TEasyRegExpr::BeginSession(const unsigned char *text, int length, int start, bool lineStart,
                                std::uint64_t lineKey)
{
    // A later position of the same line: what failed before fails again, as
    // no "^" can match at a place after the start. A negated pattern may
    // leave an end offset behind when it fails, counted from the start, so it
    // starts afresh each time.
    const bool sameLine = lineKey != 0 && lineKey == FSessionKey && text == FText && length == FTextLength
                          && !FHasNegation && !lineStart && start > FSessionStart;
    FText = text;
    FTextLength = length;
    FStartPos = start;
    FLineStart = lineStart;
    FSessionKey = lineKey;
    FSessionStart = start;
    FGaveUp = false;
    if (sameLine)
        return;
    FSteps = 0;
    FWork = 0;
    const long long places = static_cast<long long>(FStates.size()) * (static_cast<long long>(length) + 2);
    FGuard = FStepLimit < 0 ? kGuardBase + kGuardPerPlace * places : FStepLimit;
    FMemoFrom = kMemoPasses * (static_cast<long long>(length) + 1) + kMemoSlack;
    FMemoOn = false;
    if (FMemoMode == TEasyMemoMode::Always)
        SwitchMemoOn();
}

void TEasyRegExpr::SwitchMemoOn()
{
    FMemoOn = FMemoMode != TEasyMemoMode::Never;
    ++FGeneration;
    FEffects.clear();
    FPending.clear();
}

int TEasyRegExpr::RowIndex(int elem, MemoKind kind)
{
    int &row = FRowOf[static_cast<std::size_t>(elem) * kMemoKinds + kind];
    if (row < 0) {
        row = static_cast<int>(FRows.size());
        FRows.emplace_back();
    }
    return row;
}

int TEasyRegExpr::RowOfA(int elem)
{
    // A walk from the first element of a unit without a mandatory turn is
    // the loop's first turn.
    const TEasyRegState &s = FStates[elem];
    if (s.Link != -1 && FStates[s.Link + 1].Kind != TEasyRegKind::OneOrMore)
        return RowIndex(elem, kC0);
    return RowIndex(elem, kA);
}

int TEasyRegExpr::RowOfC(int unitStart, bool negated)
{
    const bool alternative = FStates[FStates[unitStart].Link + 1].Kind == TEasyRegKind::Alternative;
    return RowIndex(unitStart, alternative && negated ? kC1 : kC0);
}

TEasyRegExpr::MemoRow &TEasyRegExpr::Row(int index)
{
    MemoRow &row = FRows[static_cast<std::size_t>(index)];
    if (row.Generation != FGeneration) {
        const std::size_t words = (static_cast<std::size_t>(FTextLength) + 2 + 63) / 64;
        row.Bits.assign(words, 0);
        row.Full.assign((words + 63) / 64, 0);
        row.Generation = FGeneration;
    }
    return row;
}

bool TEasyRegExpr::Failed(int row, int pos)
{
    const MemoRow &r = Row(row);
    return (r.Bits[static_cast<std::size_t>(pos) >> 6] >> (pos & 63)) & 1u;
}

void TEasyRegExpr::MarkFailed(int row, int lo, int hi)
{
    MemoRow &r = Row(row);
    for (int w = lo >> 6; w <= hi >> 6; ++w) {
        const int from = w == (lo >> 6) ? (lo & 63) : 0;
        const int to = w == (hi >> 6) ? (hi & 63) : 63;
        const std::uint64_t mask = bitsUpTo(to) & ~(from == 0 ? 0 : bitsUpTo(from - 1));
        std::uint64_t &bits = r.Bits[static_cast<std::size_t>(w)];
        bits |= mask;
        if (bits == ~std::uint64_t{0})
            r.Full[static_cast<std::size_t>(w) >> 6] |= std::uint64_t{1} << (w & 63);
    }
}

// The highest position in lo..hi not known to fail, or -1.
int TEasyRegExpr::HighestUntried(int row, int lo, int hi)
{
    const MemoRow &r = Row(row);
    const int lowest = lo >> 6;
    int w = hi >> 6;
    std::uint64_t open = ~r.Bits[static_cast<std::size_t>(w)] & bitsUpTo(hi & 63);
    while (!open) {
        // The next lower word that is not full, passing full ones 64 at a time.
        --w;
        for (;;) {
            if (w < lowest)
                return -1;
            const std::uint64_t notFull = ~r.Full[static_cast<std::size_t>(w) >> 6] & bitsUpTo(w & 63);
            if (notFull) {
                w = (w & ~63) + highestBit(notFull);
                break;
            }
            w = (w & ~63) - 1;
        }
        if (w < lowest)
            return -1;
        open = ~r.Bits[static_cast<std::size_t>(w)];
    }
    const int pos = (w << 6) + highestBit(open);
    return pos >= lo ? pos : -1;
}

// At a place of a walk: false when it failed before (the walk fails now, as
// it did then); otherwise notes it as pending and lets the walk go on.
bool TEasyRegExpr::Checkpoint(int row, int pos)
{
    if (Failed(row, pos)) {
        ReplayEffect(row, pos);
        return false;
    }
    FPending.push_back(Pending{row, pos, pos, static_cast<int>(FStack.size()), FEndOffset,
                               FEndWrites, FEndTouches});
    return true;
}

// Every walk that a pending place led to has failed: it fails.
void TEasyRegExpr::Remember(const Pending &p)
{
    if (!FHasNegation) {
        MarkFailed(p.Row, p.Lo, p.Hi);
        return;
    }
    // With "!" a failed walk may leave an end offset that a later walk
    // reports: remember what the place did to it, as far as it is known.
    EndEffect effect;
    if (FEndWrites != p.Writes) {
        effect = {EndEffect::Set, FEndOffset};
    } else if (FEndTouches == p.Touches || (p.EndOffsetIn == 0 && FEndOffset == 0)) {
        effect = {EndEffect::Keep, 0};
    } else if (p.EndOffsetIn == 0) {
        effect = {EndEffect::SetIfNone, FEndOffset};
    } else {
        return; // unknown what it does to an offset of none: not remembered
    }
    MarkFailed(p.Row, p.Lo, p.Lo);
    if (effect.How != EndEffect::Set || effect.Value != 0)
        FEffects[effectKey(p.Row, p.Lo)] = effect;
}

void TEasyRegExpr::ReplayEffect(int row, int pos)
{
    if (!FHasNegation)
        return; // nothing that fails records an end offset
    const auto it = FEffects.find(effectKey(row, pos));
    const EndEffect effect = it == FEffects.end() ? EndEffect{} : it->second;
    switch (effect.How) {
    case EndEffect::Set:
        FEndOffset = effect.Value;
        ++FEndWrites;
        break;
    case EndEffect::SetIfNone:
        ++FEndTouches;
        if (FEndOffset == 0)
            FEndOffset = effect.Value;
        break;
    case EndEffect::Keep:
        break;
    }
}

// Called when a walk has failed: the pending places whose resume points are
// all used up have failed.
void TEasyRegExpr::SettlePending()
{
    const int height = static_cast<int>(FStack.size());
    while (!FPending.empty() && FPending.back().Height >= height) {
        Remember(FPending.back());
        FPending.pop_back();
    }
}

// ---------------------------------------------------------------------------
// The two matches

bool TEasyRegExpr::StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength)
{
    return StringMatch(text, length, start, lineStart, matchLength, 0);
}

bool TEasyRegExpr::StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength,
                               std::uint64_t lineKey)
{
    if (FIsLiteral && FFastPaths) {
        // What the walk does for such a pattern: every character must equal
        // the text's (none can match past the end), escapes take no room.
        FGaveUp = false;
        const int n = static_cast<int>(FLiteral.size());
        if (length - start < n) {
            matchLength = 0;
            return false;
        }
        for (int k = 0; k < n; ++k) {
            unsigned char c = text[start + k];
            if (!FCaseSensitive)
                c = upCase(c);
            if (c != static_cast<unsigned char>(FLiteral[static_cast<std::size_t>(k)])) {
                matchLength = 0;
                return false;
            }
        }
        matchLength = n;
        return true;
    }
    BeginSession(text, length, start, lineStart, lineKey);
    FEndOffset = 0;
    if (!DoFind(start)) {
        matchLength = 0;
        return false;
    }
    matchLength = FEndOffset > 0 ? FEndOffset : 1;
    return true;
}

bool TEasyRegExpr::FindRegExpr(const unsigned char *text, int length, bool forward, int &position, int &endOffset)
{
    if (position > length)
        position = length;
    if (position < 0)
        position = 0;
    BeginSession(text, length, 0, true, 0);
    FEndOffset = 0;
    int candidate = position == 0 ? 1 : position;
    for (;;) {
        position = candidate;
        if (DoFind(candidate - 1)) {
            endOffset = FEndOffset;
            return true;
        }
        if (FGaveUp)
            break;
        if (forward) {
            if (++candidate > length)
                break;
        } else {
            if (--candidate < 1)
                break;
        }
    }
    position = 0;
    endOffset = 0;
    return false;
}

bool TEasyRegExpr::Find(const unsigned char *text, int textLength, bool forward, int &length, int &position)
{
    length = 0;
    FGaveUp = false;
    if (FExpression == "$" && (forward || position == textLength)) {
        position = textLength + 1;
        return true;
    }
    int endOffset = 0;
    if (!FindRegExpr(text, textLength, forward, position, endOffset))
        return false;
    if (endOffset > 0)
        ++endOffset;
    length = std::max(0, endOffset - position);
    return true;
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
    for (int i = 0; i < length; ++i) {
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

TEasySearchResult findInLine(TEasyRegExpr &expr, std::string_view line8bit, int fromColumn, bool forward,
                             TEasyRegMatch &match)
{
    const int length = static_cast<int>(line8bit.size());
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
    if (!expr.FindString(line8bit, position, forward, len))
        return expr.GaveUp() ? TEasySearchResult::GaveUp : TEasySearchResult::NoMatch;
    match.Column = position - 1;
    match.Length = len;
    if (forward && match.Column < fromColumn)
        return TEasySearchResult::NoMatch;
    return TEasySearchResult::Match;
}

TEasySearchResult findInLine(TEasyRegExpr &expr, const char16_t *units, int length, int fromColumn, bool forward,
                             TEasyRegMatch &match)
{
    thread_local std::string buffer;
    toEasy8Bit(units, length, buffer);
    return findInLine(expr, std::string_view(buffer.data(), buffer.size()), fromColumn, forward, match);
}

} // namespace qv::highlight
