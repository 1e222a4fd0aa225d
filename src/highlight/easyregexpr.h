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
//
// Cost. The walk backtracks, and some patterns ("a*a*a*b", "{{a*}*}*b")
// would try the same places again and again. Whether the rest of a match
// fails from a given element at a given text position does not depend on how
// the walk got there nor on where the match started (a "^" can only match at
// the start, which lies before every such place). So once backtracking costs
// more than a few passes over the line, the matcher remembers the places that
// failed and never tries them again on that line: a line then costs at most
// about the pattern's length times the line's length. The memory for this
// (a few bits per element and character) is taken only when it is needed.
// A last guard (SetStepLimit) stops a match that still runs away; the match
// then reports that it gave up (GaveUp, TEasySearchResult::GaveUp), which is
// never the same as "no match".
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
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

// When the matcher remembers the places that failed (see "Cost" above).
enum class TEasyMemoMode {
    Auto,   // once backtracking costs more than a few passes over the line
    Always, // from the first step (tests: proves that it changes no answer)
    Never   // never: the plain walk (tests: the reference it is compared with)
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
    // matchLength is the match's length, at least 1. False also when the
    // match gave up (GaveUp tells).
    bool StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength);
    // The same for a caller that matches at several positions of one line
    // (the lexer): the calls that pass the same non-zero lineKey promise the
    // same text, so what failed at one position need not be tried again at a
    // later one. Key 0 promises nothing.
    bool StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength,
                     std::uint64_t lineKey);

    // Search of the line for the pattern from the 1-based position,
    // forwards or backwards. On success position is the match's 1-based
    // start and length its length (0 for an empty match). False also when
    // the search gave up (GaveUp tells).
    bool FindString(std::string_view line, int &position, bool forward, int &length);
    // The same over a raw 8-bit buffer.
    bool Find(const unsigned char *text, int textLength, bool forward, int &length, int &position);

    // Whether the last StringMatch, FindString or Find stopped at the step
    // limit without an answer.
    bool GaveUp() const { return FGaveUp; }

    // True when the pattern is exactly "^", "$" or "^$": a search steps off
    // its start column before trying.
    bool EmptyLine() const;

    // Index of the first element that is a character (the end element
    // included), any character, set or escape mark.
    int GetFirstState() const;

    // The last guard: the number of element tests that one line may cost
    // (one search of a line, or the matches of one lexer pass at the
    // positions of a line) before the matcher gives up. -1 (the default)
    // scales with the pattern's and the line's length far above what a
    // remembering walk needs; 0 = unlimited. A plain run ("[^\-]*") counts
    // as one test however long it is.
    void SetStepLimit(long long limit) { FStepLimit = limit; }
    void SetMemoMode(TEasyMemoMode mode) { FMemoMode = mode; }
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

    // Remembered failures. A place is one of:
    //   A  a resume point: element e at position p, walked from scratch;
    //   C  one turn of the loop of the repeated unit that starts at e, at p
    //      (the turn's resume point, the unit's further turns and the rest
    //      of the walk after the loop);
    //   B  the rest of the walk right after a repeated unit, from element e
    //      at p, with the negation flag that the unit hands on (B0, B1);
    //      position length + 1 stands for "a character was consumed at the
    //      end of the text".
    // C and A coincide for a unit without a mandatory first turn, so they
    // share a row (C0); with "|" the loop also depends on the negation flag
    // carried into it (C1).
    enum MemoKind { kA = 0, kC0, kC1, kB0, kB1, kMemoKinds };
    struct MemoRow
    {
        std::vector<std::uint64_t> Bits;
        std::vector<std::uint64_t> Full; // one bit per word of Bits: all set
        std::uint64_t Generation = 0;
    };
    // A place whose outcome is not known yet: it failed once the stack is
    // back to Height when the walk next backtracks.
    struct Pending
    {
        int Row;
        int Lo, Hi; // positions (Hi > Lo: a plain unit's whole run)
        int Height;
        int EndOffsetIn;
        std::uint64_t Writes, Touches;
    };
    // What a failed place did to the recorded end offset (negated patterns
    // only: without "!" nothing that fails ever records one).
    struct EndEffect
    {
        enum Kind : std::uint8_t { Set, SetIfNone, Keep } How = Set;
        int Value = 0;
    };

    void InitRegStates(std::string_view pattern);
    TokenResult FindToken(int pos, int elem);
    bool InternalFind(int &pos, int first, int last);
    bool MatchUnitOnce(int &pos, int first, int last);
    bool DoFind(int pos);
    bool Backtrack(int pos);
    bool FindRegExpr(const unsigned char *text, int length, bool forward, int &position, int &endOffset);
    void Push(int pos, int elem);
    void PushRange(int low, int high, int elem);
    void MarkSimpleUnits();
    bool ElementConsumes(const TEasyRegState &s, int pos) const;
    int ScanRun(int simpleElem, int pos);
    unsigned char TextAt(int pos) const { return pos < FTextLength ? FText[pos] : 0; }
    bool AtEnd(int pos) const { return pos >= FTextLength; }

    void BeginSession(const unsigned char *text, int length, int start, bool lineStart, std::uint64_t lineKey);
    bool OverBudget() const;
    void SwitchMemoOn();
    int RowIndex(int elem, MemoKind kind);
    int RowOfA(int elem);
    int RowOfC(int unitStart, bool negated);
    MemoRow &Row(int index);
    bool Failed(int row, int pos);
    void MarkFailed(int row, int lo, int hi);
    int HighestUntried(int row, int lo, int hi);
    bool Checkpoint(int row, int pos);
    void Remember(const Pending &p);
    void ReplayEffect(int row, int pos);
    void SettlePending();

    std::string FExpression;
    bool FCaseSensitive;
    std::vector<TEasyRegState> FStates;
    std::vector<StackItem> FStack;
    int FLast = 0; // the end element

    // Per match.
    const unsigned char *FText = nullptr;
    int FTextLength = 0;
    int FStartPos = 0;   // offsets are counted from here; "^" matches here
    bool FLineStart = false;
    int FEndOffset = 0;  // 0: none recorded
    std::uint64_t FEndWrites = 0;  // times the end offset was set outright
    std::uint64_t FEndTouches = 0; // times the end element set it if none
    bool FGaveUp = false;
    bool FFastPaths = true;
    // A pattern of plain characters and escapes only (no operator, anchor,
    // set or negation) matches exactly its characters: compared directly.
    std::string FLiteral;
    bool FIsLiteral = false;
    bool FHasNegation = false;

    // Per line (a session: one search, or the lexer's calls with one key).
    std::uint64_t FSessionKey = 0;
    int FSessionStart = -1;
    long long FSteps = 0;   // element tests, one per plain run
    long long FWork = 0;    // element tests, run characters and resumes
    long long FStepLimit = -1;
    long long FGuard = 0;   // the step limit in force
    long long FMemoFrom = 0; // work after which the memo is switched on
    TEasyMemoMode FMemoMode = TEasyMemoMode::Auto;
    bool FMemoOn = false;
    std::uint64_t FGeneration = 0; // rows of other generations are empty
    std::vector<int> FRowOf;       // element * kMemoKinds + kind -> row, -1
    std::vector<MemoRow> FRows;
    std::vector<Pending> FPending;
    std::unordered_map<std::uint64_t, EndEffect> FEffects;
    struct RunCache { int From = -1, To = -1; std::uint64_t Generation = 0; };
    std::vector<RunCache> FRuns; // per plain unit element: a run's known end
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
//       switch (findInLine(re, units, length, col, forward, m))
//           Match -> select m; NoMatch -> go on;
//           GaveUp -> tell the user this line was too costly to search, go on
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

// The answer of a search of one line; GaveUp: the step limit stopped it, so
// the line may or may not hold a match (a search says so and goes on).
enum class TEasySearchResult { NoMatch, Match, GaveUp };

TEasySearchResult findInLine(TEasyRegExpr &expr, const char16_t *units, int length, int fromColumn, bool forward,
                             TEasyRegMatch &match);
TEasySearchResult findInLine(TEasyRegExpr &expr, std::string_view line8bit, int fromColumn, bool forward,
                             TEasyRegMatch &match);

// UTF-16 units to the engine's 8-bit characters (units above 0xFF become
// 0xFF), into a buffer the caller keeps (it only grows).
void toEasy8Bit(const char16_t *units, int length, std::string &out);
std::string toEasy8Bit(std::u16string_view units);

} // namespace qv::highlight
