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
// Matching allocates nothing once the backtracking stack has grown, and a
// matcher that ends leaves that room to the next one made on its thread; an
// object is not safe to use from two threads at once.
//
// Cost. The walk backtracks. Whatever the pattern, a search of a line or
// the lexer's matches over one line cost at most about the pattern's length
// times the line's length, forwards and backwards: the matcher remembers,
// per element and text position, where one repetition of a unit ends and
// where its greedy loop ends, and which resume points (and runs of them)
// failed; none of these depends on where the match started, so a search
// shares them between its start positions. A search also tries no start
// after the last place of the line that an element every match must take
// (the "c" of "{a|b}*c") takes. Nothing recurses: nested units
// are walked on an explicit stack. A last guard (SetStepLimit) stops a match
// that still runs away; the match then reports that it gave up (GaveUp,
// TEasySearchResult::GaveUp), which is never the same as "no match".
//
// Characters. Text and pattern are read as codes: 0..255 are the 8-bit
// dialect's own characters (Windows-1252), so "#128" is the euro sign; a
// UTF-16 unit with no 8-bit form keeps a code of its own, so characters
// above U+00FF compare by their own value. The lexer passes 8-bit text.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::highlight {

// Raised by the constructor for an invalid pattern. what() is
// "<pattern> is invalid mask at (<position>)", position 1-based in the
// pattern: the character being read when the fault was found, or the
// pattern's length + 1 when it ended too early (an unclosed group or set,
// a trailing "\", "!" or "#"). A pattern that is too large or nests groups
// too deeply (see kEasyRegMaxElements, kEasyRegMaxDepth) is refused the same
// way, TooComplex() set and what() saying so.
class EEasyRegExprError : public std::runtime_error
{
public:
    EEasyRegExprError(const std::string &pattern, int position);
    EEasyRegExprError(const std::string &pattern, int position, const std::string &message);
    const std::string &Pattern() const { return FPattern; }
    int Position() const { return FPosition; }
    bool TooComplex() const { return FTooComplex; }

private:
    std::string FPattern;
    int FPosition;
    bool FTooComplex = false;
};

// The limits of a pattern the matcher compiles.
constexpr int kEasyRegMaxDepth = 1000;       // groups open at once
constexpr int kEasyRegMaxElements = 100000;  // compiled elements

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

// A character code (see "Characters" above): 0..255 the 8-bit characters,
// above that a character that has no 8-bit form.
using TEasyCode = char16_t;

// The code of a UTF-16 unit: Windows-1252's characters get their byte, the
// units those bytes would otherwise stand for take the characters' place,
// every other unit keeps its value.
TEasyCode easyCodeOf(char16_t unit);

struct TEasyRegState
{
    int Link = -1; // last element of the repeated unit this element belongs to, or -1
    bool Negated = false;
    TEasyRegKind Kind = TEasyRegKind::Char;
    TEasyCode Ch = 0;  // Char and EscapeMark
    bool SetNegated = false;
    std::uint64_t Set[4] = {0, 0, 0, 0}; // membership of codes 0..255 (Set)
    std::vector<std::pair<TEasyCode, TEasyCode>> WideSet; // ranges of codes above 255 (Set)

    bool InSet(unsigned c) const
    {
        if (c < 256)
            return (Set[c >> 6] >> (c & 63)) & 1u;
        for (const auto &r : WideSet)
            if (c >= r.first && c <= r.second)
                return true;
        return false;
    }

    // For an element that can start a repeated unit: the index of the unit's
    // only consuming element when the unit is one plain character, set or
    // any-character (alone or in a group of its own, nothing negated); -1
    // otherwise. Such units are repeated by a tight loop.
    int SimpleElem = -1;
    // With SimpleElem: the unit takes any one character whatever the element
    // says (a group of one negated element, "{!b}").
    bool SimpleAny = false;
};

// Whether the matcher remembers what it learnt about a line.
enum class TEasyMemoMode {
    Auto,   // yes (the default)
    Always, // yes
    Never   // no: the plain backtracking walk (tests: a pattern that costs
            // exponential time, the reference the remembering one matches)
};

class TEasyRegMemo;

class TEasyRegExpr
{
public:
    // Compiles the pattern; raises EEasyRegExprError when it is invalid.
    // caseSensitive false: letters compare without regard to case. The 8-bit
    // form reads each byte as its code; the UTF-16 form maps each unit
    // through easyCodeOf.
    TEasyRegExpr(std::string_view pattern, bool caseSensitive);
    TEasyRegExpr(std::u16string_view pattern, bool caseSensitive);
    virtual ~TEasyRegExpr();
    TEasyRegExpr(const TEasyRegExpr &) = delete;
    TEasyRegExpr &operator=(const TEasyRegExpr &) = delete;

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
    // same text, so what was learnt at one position serves the later ones.
    // Key 0 promises nothing.
    bool StringMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength,
                     std::uint64_t lineKey)
    {
        // The lexer's calls along one line with the one-pass walk: a new
        // line is a new session (as StartMatch begins one), a later call
        // has nothing to set up.
        if (FIsDirect && FFastPaths && !FIsLiteral && lineKey != 0) {
            if (lineKey != FSessionKey || text != FText || text != FSessionText || FWideText || length != FTextLength)
                BeginDirectLine(text, length, lineKey);
            return DirectAnchored(start, lineStart, matchLength);
        }
        return StartMatch(text, length, start, lineStart, matchLength, lineKey);
    }

    // Search of the line for the pattern from the 1-based position,
    // forwards or backwards. On success position is the match's 1-based
    // start and length its length (0 for an empty match). False also when
    // the search gave up or was stopped (GaveUp, Stopped tell).
    bool FindString(std::string_view line, int &position, bool forward, int &length);
    // The same over a raw 8-bit buffer, and over UTF-16 units.
    bool Find(const unsigned char *text, int textLength, bool forward, int &length, int &position);
    bool Find(const char16_t *text, int textLength, bool forward, int &length, int &position);

    // Whether the last StringMatch, FindString or Find stopped at the step
    // limit (or at the poll, see SetPoll) without an answer.
    bool GaveUp() const { return FGaveUp; }
    // Whether it was the poll that stopped it.
    bool Stopped() const { return FStopped; }

    // True when the pattern is exactly "^", "$" or "^$": a search steps off
    // its start column before trying.
    bool EmptyLine() const;

    // Index of the first element that is a character (the end element
    // included), any character, set or escape mark.
    int GetFirstState() const;

    // The last guard: the number of steps that one line may cost (one search
    // of a line, or the matches of one lexer pass at the positions of a
    // line) before the matcher gives up. -1 (the default) scales with the
    // pattern's and the line's length far above what the matcher needs; 0 =
    // unlimited. A plain run ("[^\-]*") counts as one step however long it is.
    void SetStepLimit(long long limit) { FStepLimit = limit; }
    void SetMemoMode(TEasyMemoMode mode) { FMemoMode = mode; }
    // Asked every few thousand steps during a match; true stops it (it then
    // gives up, and Stopped is set). Empty: never asked.
    void SetPoll(std::function<bool()> poll) { FPoll = std::move(poll); }
    // Fast paths (on by default): units of one plain element repeated by a
    // tight loop, plain-character patterns compared directly, and anchored
    // matches of patterns that never need to backtrack walked in one pass
    // (easyregonepass.cpp). Off, every pattern is walked element by element. The
    // results are the same either way: the switch exists so that tests can
    // prove it.
    void SetFastPaths(bool on) { FFastPaths = on; }
    bool IsLiteral() const { return FIsLiteral; }
    // A literal pattern's characters (upper-cased without the case flag).
    const std::vector<TEasyCode> &Literal() const { return FLiteral; }
    // The 8-bit characters that can stand right after the first character
    // of an anchored match (bits of codes 0..255, as read from the text):
    // where the text goes on past that first character with a character
    // outside the set, StringMatch fails without giving up. Every bit is set
    // where a match may end after its first character or nothing is known
    // (patterns without the one-pass walk).
    void SecondCharacters(std::uint64_t (&set)[4]) const;
    // Whether anchored matches take the one-pass walk (see DirectStep).
    bool IsOnePass() const { return FIsDirect; }
    // The most common rules' patterns, for a caller that takes their short
    // matches itself: a run of one element ("#32*", "[^\*]*"), or one
    // element and such a run ("[a-z][a-z0-9]*"). First (with an element) and
    // Run are the 8-bit characters each takes, as read from the text; both
    // null for any other pattern. An anchored match is the element, then the
    // longest run (at least one with OneOrMore), at least one character long.
    struct RunShape
    {
        const std::uint64_t *First = nullptr;
        const std::uint64_t *Run = nullptr;
        bool OneOrMore = false;
    };
    RunShape AnchoredRunShape() const;

private:
    enum class TokenResult { Failed, Accept, ZeroWidth, Consumed };
    // What a walk, or a remembered fact, did to the recorded end offset.
    struct Effect
    {
        enum How : std::uint8_t { Keep, Set, SetIfNone } Kind = Keep;
        int Value = 0;
        int Encode() const { return Kind == Set ? Value : Kind == SetIfNone ? -10 - Value : -3; }
        static Effect Decode(int v)
        {
            if (v >= 0)
                return {Set, v};
            if (v <= -10)
                return {SetIfNone, -10 - v};
            return {Keep, 0};
        }
    };
    // A run of resume points (see easyregwalk.cpp): a point, the points of
    // a unit's greedy loop, or those of one repetition of a unit.
    struct Item
    {
        std::uint8_t Kind;
        int Elem;
        int Pos;
        int Hi = 0; // a run of points: those at Pos..Hi
    };
    // A walk in progress (or the following of a greedy loop).
    struct Frame
    {
        std::uint8_t Mode = 0;
        std::uint8_t Step = 0;
        bool Negated = false;
        bool AtEndFlag = false;
        int First = 0, Last = 0; // the elements walked
        int I = 0;               // the current element
        int Pos = 0, Start = 0;
        int Unit = -1;           // the unit being repeated
        int ChainBase = 0;       // where its loop's positions start in FChain
        std::uint64_t Writes = 0, Touches = 0;
        int EndIn = 0;
    };

    // The steps of an anchored match that never backtracks (easyregonepass).
    struct DirectStep
    {
        enum Kind : std::uint8_t { Elem, Star, Plus, Alt, LineStart, LineEnd, End };
        Kind How = End;
        int Unit = 0;                 // Star, Plus: the unit's first element (its run cache)
        int Count = 0;                // Alt: the steps of its unit, which follow it
        std::uint64_t Accept[4] = {}; // the 8-bit characters it consumes (as read from the text)
        // Star, Plus: the one character the run stops at when it takes every
        // other (a "[#1-#255]*" to the line's end), else -1; AllBut() when
        // it stops at none. Such a run is found with memchr.
        int StopsAt = -1;
        static constexpr int AllBut() { return 256; }
        bool Takes(unsigned c) const { return (Accept[c >> 6] >> (c & 63)) & 1u; }
    };

    // The most common step lists of the rule scripts, walked by straight
    // code: a run alone ("#32*"), an element and a run ("[a-z][a-z0-9]*").
    enum class DirectShape : std::uint8_t { Steps, Run, ElementRun };

    void Compile(const std::vector<TEasyCode> &codes);
    void Prepare();
    bool NegationOnlyInPlainUnits() const;
    bool NegationEndsWalks() const;
    bool EndElementInUnit() const;
    void PrepareRequired();
    bool RequiredBound(bool forward, int &candidate, int &last);
    TokenResult FindToken(int pos, int elem);
    // FindToken's answer alone, without the step or the end offset.
    TokenResult TokenAt(int pos, int elem) const
    {
        const TEasyRegState &s = FStates[static_cast<std::size_t>(elem)];
        switch (s.Kind) {
        case TEasyRegKind::Char:
            if (s.Ch == 0)
                return TokenResult::Accept;
            [[fallthrough]];
        case TEasyRegKind::Any:
        case TEasyRegKind::Set:
            return ElementConsumes(s, pos) ? TokenResult::Consumed : TokenResult::Failed;
        case TEasyRegKind::LineStart:
            return (pos == FStartPos && FLineStart) ? TokenResult::ZeroWidth : TokenResult::Failed;
        case TEasyRegKind::LineEnd:
            return AtEnd(pos) ? TokenResult::ZeroWidth : TokenResult::Failed;
        default:
            return TokenResult::ZeroWidth;
        }
    }
    bool ElementConsumes(const TEasyRegState &s, int pos) const { return CodeConsumed(s, CodeAt(pos)); }
    bool CodeConsumed(const TEasyRegState &s, unsigned c) const
    {
        if (!FCaseSensitive && c >= 'a' && c <= 'z')
            c -= 32;
        switch (s.Kind) {
        case TEasyRegKind::Char:
            return c == s.Ch;
        case TEasyRegKind::Set:
            return s.InSet(c) != s.SetNegated;
        default:
            return true; // any character
        }
    }
    unsigned CodeAt(int pos) const
    {
        if (pos >= FTextLength)
            return 0;
        return FWideText ? easyCodeOf(FWideText[pos]) : FText[pos];
    }
    bool AtEnd(int pos) const { return pos >= FTextLength; }
    // One repetition of a unit with SimpleElem at pos (not at the end).
    bool SimpleTakes(const TEasyRegState &unit, int pos) const
    {
        return unit.SimpleAny || ElementConsumes(FStates[static_cast<std::size_t>(unit.SimpleElem)], pos);
    }

    // The matching machine (easyregwalk.cpp).
    void BeginSession(int length, int start, bool lineStart, std::uint64_t lineKey);
    bool MatchAt(int pos);
    bool StartFailed(int pos) const;
    bool RunWalks();
    int ScanRun(int unit, int pos);
    void PrepareDirect();
    bool AddDirectUnit(int first);
    DirectStep RunStep(int unit) const;
    bool AddDirectAlternative(int first, int last);
    bool DirectIsGreedy() const;
    static DirectShape DirectShapeOf(const std::vector<DirectStep> &steps);
    bool DirectMatch(int start, int &end);
    void DirectFirst(std::size_t k, std::uint64_t (&set)[4], bool &nullable) const;
    bool StartMatch(const unsigned char *text, int length, int start, bool lineStart, int &matchLength,
                    std::uint64_t lineKey);
    void BeginDirectLine(const unsigned char *text, int length, std::uint64_t lineKey)
    {
        FText = text;
        FWideText = nullptr;
        FTextLength = length;
        ++FSession;
        FSessionKey = lineKey;
        FSessionText = text;
        FSessionStart = std::numeric_limits<int>::max();
    }
    // An anchored match by the one-pass walk on the line already set up.
    bool DirectAnchored(int start, bool lineStart, int &matchLength)
    {
        FGaveUp = false;
        FStopped = false;
        FStartPos = start;
        FLineStart = lineStart;
        int end = start;
        if (!DirectMatch(start, end)) {
            matchLength = 0;
            return false;
        }
        matchLength = end > start ? end - start : 1;
        return true;
    }
    bool DirectTake(const DirectStep &step, int &pos, bool &tookEnd);
    int DirectRun(const DirectStep &step, int pos);
    int DirectLongRun(const DirectStep &step, int pos);
    bool Tick() { return FSteps < FNextCheck || TickCheck(); }
    bool TickCheck();
    int UnitNext(int unit, int pos, bool &known);
    bool EmitRepetition(int unit, int pos);
    int PlainUnitNext(int unit, int pos, bool emits = false);
    int SimpleNext(int unit, int pos);
    bool LiteralAt(int pos) const;
    bool LiteralAt8(int pos) const;
    bool FindLiteral(int &candidate, bool forward, int last);
    bool FindRegExpr(int length, bool forward, int &position, int &endOffset);
    bool FindIn(int textLength, bool forward, int &length, int &position);
    void PushFrame(int mode, int first, int pos);
    void Emit(int kind, int elem, int pos);
    // A point whose walk fails at its first test, which leaves nothing
    // behind but an end offset that only a "!" pattern keeps: passed over, as
    // its walk and the memo's look-up would both cost more than the test.
    // elem becomes the element the point's walk first tests. Inline: every
    // point emitted asks.
    bool PointFailsAtOnce(int &elem, int pos)
    {
        if (!FFastPaths || FKeepsEndOffset)
            return false;
        elem = FPointStart[static_cast<std::size_t>(elem)];
        if (!FTestedAlone[static_cast<std::size_t>(elem)] || TableTakes(elem, pos))
            return false;
        ++FSteps;
        return true;
    }
    bool LoopChainRun(int unit, int pos, int &first, int &last);
    void PushPending(int row, int pos);
    template <typename Pending, typename Effects>
    void PushPendingTo(Pending &pending, Effects &effects, int row, int pos);
    // A greedy loop ("*", "+") of a unit with no unit inside it and more
    // than one plain element, whose repetitions are walked in place
    // (PlainUnitNext), with the memo on.
    bool PlainLoop(int unit) const
    {
        const std::size_t u = static_cast<std::size_t>(unit);
        return FFastPaths && !FKeepsEndOffset && FMemoOn && !FNestsUnits[u] && FStates[u].SimpleElem < 0
               && FOpOf[u] != TEasyRegKind::Alternative;
    }
    // A greedy loop ("*", "+") whose repetitions each end at one place
    // found without a frame: a plain loop's, or one of a unit walked in
    // place (FInPlaceNests). Followed in one go by FollowPlainLoop.
    bool FollowedInPlace(int unit) const
    {
        const std::size_t u = static_cast<std::size_t>(unit);
        return PlainLoop(unit)
               || (FFastPaths && FMemoOn && FInPlaceNests[u] && FOpOf[u] != TEasyRegKind::Alternative);
    }
    bool FollowPlainLoop(int unit, int &pos);
    template <bool Nests>
    bool FollowChain(int unit, int &pos);
    void EmitLoop(int unit, int pos);
    void SetEnd(int value);
    void TouchEnd(int value);
    Effect EffectSince(std::uint64_t writes, std::uint64_t touches, int endIn, bool &known) const;
    void Apply(const Effect &e);

    std::string FExpression;
    bool FCaseSensitive;
    std::vector<TEasyRegState> FStates;
    int FLast = 0; // the end element
    // Whether a failed walk can leave an end offset behind that a later walk
    // reports (a "!" that can end a walk, or a "#0" inside a unit, which can
    // accept in a repetition that then fails): the walk then keeps the offset as the
    // plain walk does, element by element.
    bool FKeepsEndOffset = false;
    // Per element: the operator kind of the unit it would start, the index
    // of the element a unit at it resumes at.
    std::vector<TEasyRegKind> FOpOf;
    // Per element that starts a group holding one repeated plain element
    // ("{a*}", "{[ab]+}"), in patterns without "!": that inner unit, whose
    // run is one repetition of the group and whose loop the only points it
    // leaves; -1 otherwise.
    std::vector<int> FRunGroupOf;
    // Per element of a unit: whether a unit starts inside the unit from it
    // (a walk resumed inside a unit repeats it from there). A repetition of
    // a unit without one pushes no resume points.
    std::vector<char> FNestsUnits;
    // Per element that starts a unit with units inside it: whether one
    // repetition from it is walked in place all the same (PlainUnitNext),
    // because every unit its walk meets is a loop ("*", "+", "|") of one
    // plain element or of a unit with no unit inside it, as in "{b|a*}",
    // "{.*a}" or "{x{ab}*y}", and nothing in it is negated. Such a
    // repetition ends at one place found without a frame, and the items it
    // pushes are those loops' alone. Never with a kept end offset.
    std::vector<char> FInPlaceNests;
    void PrepareInPlaceNests();
    bool RepetitionPushes(int unit) const
    {
        const std::size_t u = static_cast<std::size_t>(unit);
        return !FFastPaths || (FStates[u].SimpleElem < 0 && FNestsUnits[u]);
    }
    // A pattern of plain characters and escapes only (no operator, anchor,
    // set or negation) matches exactly its characters: compared directly.
    std::vector<TEasyCode> FLiteral;
    bool FIsLiteral = false;
    // An element every match must take in the text at or after its start
    // (-1: none known): a search tries no start after the last place that
    // element takes.
    int FRequired = -1;
    // Patterns whose anchored match never needs a shorter repetition: plain
    // elements, units of one plain element ("*", "+"), and units before "|"
    // of plain elements and at most a last such unit, where nothing a unit
    // takes can also begin what follows it.
    std::vector<DirectStep> FDirect;
    bool FIsDirect = false;
    DirectShape FDirectShape = DirectShape::Steps;
    bool FFastPaths = true;

    // Per match.
    const unsigned char *FText = nullptr;
    const char16_t *FWideText = nullptr;
    int FTextLength = 0;
    int FStartPos = 0;   // offsets are counted from here; "^" matches here
    bool FLineStart = false;
    int FEndOffset = 0;  // 0: none recorded (patterns with "!")
    int FMatchEnd = 0;   // the position at which the match succeeded
    std::uint64_t FEndWrites = 0;  // times the end offset was set outright
    std::uint64_t FEndTouches = 0; // times the end element set it if none
    bool FGaveUp = false;
    bool FStopped = false;

    // Per line (a session: one search, or the lexer's calls with one key).
    std::uint64_t FSessionKey = 0;
    const void *FSessionText = nullptr;
    int FSessionStart = -1;
    long long FSteps = 0;
    long long FNextCheck = 0;
    long long FStepLimit = -1;
    long long FGuard = 0; // the step limit in force
    TEasyMemoMode FMemoMode = TEasyMemoMode::Auto;
    bool FMemoOn = false;
    std::function<bool()> FPoll;
    std::unique_ptr<TEasyRegMemo> FMemo;
    std::vector<Frame> FFrames;
    std::vector<Item> FItems;
    int FResultValue = 0;    // what the last frame to end answered
    // A position a greedy loop being followed passed through, with the end
    // offset's counters there (what the loop from it does to the offset).
    struct ChainPoint
    {
        int Pos;
        int EndIn;
        std::uint64_t Writes, Touches;
    };
    std::vector<ChainPoint> FChain;
    // The capacity of the three work lists above, kept on each thread from
    // a matcher that ends for the next one that walks there: a Find builds a
    // matcher of its own, and growing the lists afresh over a long line
    // (memory the system must hand out page by page) costs more than the
    // walk itself.
    struct SpareWork;
    static SpareWork &Spare();
    void TakeSpareWork();
    void KeepSpareWork();
    struct RunCache { int From = -1, To = -1; std::uint64_t Session = 0; };
    std::vector<RunCache> FRuns; // per simple unit: a run's known end
    // Per simple unit: which characters one repetition takes, read off the
    // element once so that a run is scanned without decoding each one.
    struct RunTable
    {
        bool Any = false;               // every character
        std::uint64_t Narrow[4] = {};   // 8-bit text, by byte
        std::uint64_t Wide[4] = {};     // UTF-16 text, by unit below 256
    };
    // Per simple unit, and per element that a point's walk only tests
    // (FTestedAlone): the characters it takes.
    std::vector<RunTable> FRunTables;
    std::vector<char> FTestedAlone;
    // Per unit: the negated character or set it begins with ("{!bc}"), or
    // -1. A character that element does not take is one whole repetition.
    std::vector<int> FNegatedLead;
    void PrepareRunTables();
    // Whether the element's or simple unit's table takes the character at
    // pos (code 0 past the end, as the walk reads it).
    bool TableTakes(int index, int pos) const
    {
        const RunTable &t = FRunTables[static_cast<std::size_t>(index)];
        const auto in = [](const std::uint64_t (&set)[4], unsigned c) { return (set[c >> 6] >> (c & 63)) & 1u; };
        if (t.Any)
            return true;
        if (pos >= FTextLength)
            return in(t.Narrow, 0);
        if (!FWideText)
            return in(t.Narrow, FText[pos]);
        const unsigned u = FWideText[pos];
        return u < 256 ? in(t.Wide, u) : TakesWide(index, u);
    }
    bool TakesWide(int index, unsigned unit) const;
    // Per element: the element whose point a point there stands for (see
    // PreparePointStarts); the element itself where there is none.
    std::vector<int> FPointStart;
    void PreparePointStarts();
    int ScanTaken(int unit, int pos, int stop) const;
    std::uint64_t FSession = 0;
    // The stamp of the plain loop chain this matcher followed last on this
    // line (kept per thread), which unfolding the loop's item reuses; 0: none.
    std::uint64_t FFollowedStamp = 0;
};

// ---------------------------------------------------------------------------
// Search helper for find/replace and find in files over UTF-16 lines.
//
// One character per UTF-16 unit, read through easyCodeOf; columns are
// 0-based unit indices. Usage per search:
//
//   TEasyRegExpr re(patternUtf16, caseSensitive);  // may throw EEasyRegExprError
//   int col = caret column; if (re.EmptyLine()) step col one unit in the
//   search direction (to the next line's start at a line end);
//   for each line from the caret line in the search direction:
//       switch (findInLine(re, units, length, col, forward, m))
//           Match -> select m; NoMatch -> go on;
//           GaveUp -> tell the user this line was too costly to search, go on
//           (or stop, when re.Stopped(): the poll asked for it)
//       col = forward ? 0 : next line's length;
//
// Forward: the first match that starts at a column >= fromColumn. Backward:
// the first match met trying fromColumn, fromColumn-1, ... 0. A match of
// length 0 is reported as such; a forward search that finds an empty match at
// its very start column should move on by one unit so that repeating it
// advances. The pattern "$" alone matches, forward, at column == length.
struct TEasyRegMatch
{
    int Column = 0; // 0-based start
    int Length = 0; // in units
};

// The answer of a search of one line; GaveUp: the step limit (or the poll)
// stopped it, so the line may or may not hold a match.
enum class TEasySearchResult { NoMatch, Match, GaveUp };

TEasySearchResult findInLine(TEasyRegExpr &expr, const char16_t *units, int length, int fromColumn, bool forward,
                             TEasyRegMatch &match);
TEasySearchResult findInLine(TEasyRegExpr &expr, std::string_view line8bit, int fromColumn, bool forward,
                             TEasyRegMatch &match);

// UTF-16 units to the lexer's 8-bit characters (units above 0xFF become
// 0xFF), into a buffer the caller keeps (it only grows).
void toEasy8Bit(const char16_t *units, int length, std::string &out);
std::string toEasy8Bit(std::u16string_view units);

} // namespace qv::highlight
