#pragma once
// TEasyRegExpr: the engine's own pattern matcher over 8-bit text.
//
// The syntax is the engine's own (not POSIX, not Perl):
//   c        an ordinary character          .      any character
//   #nn      the character with code nn     \x     x without special meaning
//   [...]    a set ("[^...]" negated; a-b ranges; "#nn" codes; "\x" escapes)
//   ^  $     line start, line end           {...}  a group
//   x*  x+   zero or more, one or more (greedy, backtracking)
//   x|...    when x matches here the match ends successfully right after x;
//            otherwise matching goes on after the "|"
//   !        negation: at the outermost level it holds for every later
//            element; inside a group for one element; "!{" for that group
// Without the case flag pattern and text letters (ASCII) compare upper-cased.
//
// Two callers:
// - the rule engine anchors a match at one position (StringMatch);
// - the search looks for the first match in a line (FindString, or the
//   UTF-16 helper findInLine below).
// Matching allocates nothing once the backtracking stack has grown; an object
// is not safe to use from two threads at once.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::highlight {

// Raised by the constructor for an invalid pattern. what() is
// "<pattern> is invalid mask at (<position>)", position 1-based in the
// pattern: the character being read when the fault was found, or the
// pattern's length + 1 when it ended too early (an unclosed group or set,
// a trailing "\", "!" or "#").
class EEasyRegExprError : public std::runtime_error
{
public:
    EEasyRegExprError(const std::string &pattern, int position);
    const std::string &Pattern() const { return FPattern; }
    int Position() const { return FPosition; }

private:
    std::string FPattern;
    int FPosition;
};

// The kinds of element, in this order.
enum class TEasyRegKind : std::uint8_t {
    Char,        // character (code 0: the end element)
    Any,         // "."
    Set,         // "[...]"
    LineStart,   // "^"
    LineEnd,     // "$"
    GroupOpen,   // "{"
    GroupClose,  // "}"
    EscapeMark,  // "\x" (followed by a Char element holding x)
    OneOrMore,   // "+"
    Alternative, // "|"
    ZeroOrMore   // "*"
};

struct TEasyRegState
{
    int Link = -1; // last element of the repeated unit this element belongs to, or -1
    bool Negated = false;
    TEasyRegKind Kind = TEasyRegKind::Char;
    unsigned char Ch = 0;  // Char and EscapeMark
    bool SetNegated = false;
    std::uint64_t Set[4] = {0, 0, 0, 0}; // 256-bit membership (Set)

    bool InSet(unsigned char c) const { return (Set[c >> 6] >> (c & 63)) & 1u; }

    // For an element that can start a repeated unit: the index of the unit's
    // only consuming element when the unit is one plain character, set or
    // any-character (alone or in a group of its own, nothing negated); -1
    // otherwise. Such units are repeated by a tight loop.
    int SimpleElem = -1;
};

class TEasyRegExpr
{
public:
    // Compiles the pattern; raises EEasyRegExprError when it is invalid.
    // caseSensitive false: letters compare without regard to case.
    TEasyRegExpr(std::string_view pattern, bool caseSensitive);
    virtual ~TEasyRegExpr() = default;

    const std::string &Expression() const { return FExpression; }
    bool CaseSensitive() const { return FCaseSensitive; }
    const std::vector<TEasyRegState> &States() const { return FStates; }

    // Anchored match at text[start] (the text ends at text[length]); the
    // line-start flag says whether "^" may match at start. On success
    // matchLength is the match's length, at least 1.
    bool StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength);

    // Search of the line for the pattern from the 1-based position,
    // forwards or backwards. On success position is the match's 1-based
    // start and length its length (0 for an empty match).
    bool FindString(std::string_view line, int &position, bool forward, int &length);
    // The same over a raw 8-bit buffer.
    bool Find(const unsigned char *text, int textLength, bool forward, int &length, int &position);

    // True when the pattern is exactly "^", "$" or "^$": a search steps off
    // its start column before trying.
    bool EmptyLine() const;

    // Index of the first element that is a character (the end element
    // included), any character, set or escape mark.
    int GetFirstState() const;

    // A safety valve for patterns that backtrack without end in sight
    // ("{{a*}*}*b"): the number of element tests one match attempt (one start
    // position) may make before it gives up as "no match"; 10 million by
    // default, 0 = unlimited. Plain runs ("[^\-]*") cost one test however
    // long they are, so long lines are never cut short by it.
    void SetStepLimit(long long limit) { FStepLimit = limit; }
    // Fast paths (on by default): units of one plain element repeated by a
    // tight loop, and plain-character patterns compared directly. Off, every
    // pattern is walked element by element. The results are the same either
    // way: the switch exists so that tests can prove it.
    void SetFastPaths(bool on) { FFastPaths = on; }
    bool IsLiteral() const { return FIsLiteral; }

private:
    enum class TokenResult { Failed, Accept, ZeroWidth, Consumed };
    // A resume point; Low < Pos stands for the points Low..Pos pushed in
    // that order (the newest, Pos, is popped first).
    struct StackItem { int Pos; int Elem; int Low; };

    void InitRegStates(std::string_view pattern);
    TokenResult FindToken(int pos, int elem);
    bool InternalFind(int &pos, int first, int last);
    bool MatchUnitOnce(int &pos, int first, int last);
    bool DoFind(int pos);
    bool FindRegExpr(const unsigned char *text, int length, bool forward, int &position, int &endOffset);
    void Push(int pos, int elem);
    void PushRange(int low, int high, int elem);
    void MarkSimpleUnits();
    bool ElementConsumes(const TEasyRegState &s, int pos) const;
    unsigned char TextAt(int pos) const { return pos < FTextLength ? FText[pos] : 0; }
    bool AtEnd(int pos) const { return pos >= FTextLength; }

    std::string FExpression;
    bool FCaseSensitive;
    std::vector<TEasyRegState> FStates;
    std::vector<StackItem> FStack;

    // Per match.
    const unsigned char *FText = nullptr;
    int FTextLength = 0;
    int FStartPos = 0;   // offsets are counted from here; "^" matches here
    bool FLineStart = false;
    int FEndOffset = 0;  // 0: none recorded
    long long FSteps = 0;
    long long FStepLimit = 10000000;
    bool FGaveUp = false;
    bool FFastPaths = true;
    // A pattern of plain characters and escapes only (no operator, anchor,
    // set or negation) matches exactly its characters: compared directly.
    std::string FLiteral;
    bool FIsLiteral = false;
};

// ---------------------------------------------------------------------------
// Search helper for find/replace and find in files over UTF-16 lines.
//
// One character per UTF-16 unit: units up to 0xFF as they are, any unit above
// 0xFF as 0xFF; columns are 0-based unit indices. Usage per search:
//
//   TEasyRegExpr re(pattern8bit, caseSensitive);   // may throw EEasyRegExprError
//   int col = caret column; if (re.EmptyLine()) step col one unit in the
//   search direction (to the next line's start at a line end);
//   for each line from the caret line in the search direction:
//       if (findInLine(re, units, length, col, forward, m)) -> select m
//       col = forward ? 0 : next line's length;
//
// Forward: the first match that starts at a column >= fromColumn. Backward:
// the first match met trying fromColumn, fromColumn-1, ... 0. A match of
// length 0 is reported as such; a forward search that finds an empty match at
// its very start column should move on by one unit so that repeating it
// advances. The pattern "$" alone matches, forward, at column == length.
// The 8-bit conversion of a pattern typed by the user: toEasy8Bit below.
struct TEasyRegMatch
{
    int Column = 0; // 0-based start
    int Length = 0; // in units
};

bool findInLine(TEasyRegExpr &expr, const char16_t *units, int length, int fromColumn, bool forward,
                TEasyRegMatch &match);
bool findInLine(TEasyRegExpr &expr, std::string_view line8bit, int fromColumn, bool forward, TEasyRegMatch &match);

// UTF-16 units to the engine's 8-bit characters (units above 0xFF become
// 0xFF), into a buffer the caller keeps (it only grows).
void toEasy8Bit(const char16_t *units, int length, std::string &out);
std::string toEasy8Bit(std::u16string_view units);

} // namespace qv::highlight
