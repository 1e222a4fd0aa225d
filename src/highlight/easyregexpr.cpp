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
        if (FEndOffset == 0)
            FEndOffset = pos - FStartPos;
        return TokenResult::Accept;
    }
    FEndOffset = 0;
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

// Walks elements first..last from pos. A repeated unit is matched greedily,
// pushing a resume point before each further repetition; the caller's
// backtracking loop pops them. "x|" ends the walk with success right after
// x when x matched. A negated element that fails consumes one character and
// ends the walk with success.
bool TEasyRegExpr::InternalFind(int &pos, int first, int last)
{
    bool negated = false;
    bool atEnd = false;
    bool alternative = false;
    int i = first;
    while (i <= last) {
        if (FGaveUp)
            return false;
        if (FStepLimit > 0 && FSteps > FStepLimit) {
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
                    if (op == TEasyRegKind::OneOrMore) {
                        if (!ElementConsumes(e, pos))
                            return false;
                        ++pos;
                    }
                    const int low = pos;
                    while (!AtEnd(pos) && ElementConsumes(e, pos))
                        ++pos;
                    ++FSteps; // a linear scan: never what the step limit is for
                    PushRange(low, (pos > low && AtEnd(pos)) ? pos - 1 : pos, unitLast + 2);
                }
                i = unitLast + 2;
                if (i > last)
                    break;
                negated = ownNegation;
                goto testElement;
            }
            if (AtEnd(pos)) {
                if (op == TEasyRegKind::OneOrMore)
                    return false;
            } else {
                if (op == TEasyRegKind::OneOrMore && !MatchUnitOnce(pos, i, unitLast))
                    return false;
                Push(pos, unitLast + 2);
                while (MatchUnitOnce(pos, i, unitLast)) {
                    alternative = op == TEasyRegKind::Alternative;
                    if (AtEnd(pos))
                        break;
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
                return !negated;
            }
            if (i > last)
                break;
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

bool TEasyRegExpr::DoFind(int pos)
{
    const int last = static_cast<int>(FStates.size()) - 1;
    FSteps = 0;
    FGaveUp = false;
    int p = pos;
    bool ok = InternalFind(p, 0, last);
    while (!ok) {
        if (FStack.empty() || FGaveUp) {
            FStack.clear();
            return false;
        }
        StackItem &top = FStack.back();
        p = top.Pos;
        const int elem = top.Elem;
        if (top.Pos > top.Low)
            --top.Pos;
        else
            FStack.pop_back();
        ok = InternalFind(p, elem, last);
    }
    return true;
}

bool TEasyRegExpr::StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength)
{
    if (FIsLiteral && FFastPaths) {
        // What the walk does for such a pattern: every character must equal
        // the text's (none can match past the end), escapes take no room.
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
    FText = text;
    FTextLength = length;
    FStartPos = start;
    FLineStart = lineStart;
    FEndOffset = 0;
    FStack.clear();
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
    FStack.clear();
    FEndOffset = 0;
    FText = text;
    FTextLength = length;
    FStartPos = 0;
    FLineStart = true;
    int candidate = position == 0 ? 1 : position;
    for (;;) {
        position = candidate;
        if (DoFind(candidate - 1)) {
            endOffset = FEndOffset;
            return true;
        }
        if (forward) {
            if (++candidate > length)
                break;
        } else {
            if (--candidate < 1)
                break;
        }
    }
    FStack.clear();
    position = 0;
    endOffset = 0;
    return false;
}

bool TEasyRegExpr::Find(const unsigned char *text, int textLength, bool forward, int &length, int &position)
{
    length = 0;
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

bool findInLine(TEasyRegExpr &expr, std::string_view line8bit, int fromColumn, bool forward, TEasyRegMatch &match)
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
            return true;
        }
        return false;
    }
    int position = fromColumn + 1;
    int len = 0;
    if (!expr.FindString(line8bit, position, forward, len))
        return false;
    match.Column = position - 1;
    match.Length = len;
    if (forward && match.Column < fromColumn)
        return false;
    return true;
}

bool findInLine(TEasyRegExpr &expr, const char16_t *units, int length, int fromColumn, bool forward,
                TEasyRegMatch &match)
{
    thread_local std::string buffer;
    toEasy8Bit(units, length, buffer);
    return findInLine(expr, std::string_view(buffer.data(), buffer.size()), fromColumn, forward, match);
}

} // namespace qv::highlight
