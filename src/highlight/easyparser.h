#pragma once
// The rule engine: parser base class, rule-script compiler and lexer step.
//
// TCustomEasyParser   the base class through whose virtual operations an
//                     editor uses any parser (slot order below);
// TEasyParser         compiles a rule script (Rules) into states, tokens,
//                     first-character buckets and end-of-line rules, and
//                     implements the lexer step ParseString;
// TEasySourceParser   walks a whole list of lines token by token.
// TEasyEditorParser (easyeditorparser.h) adds the styles.
//
// An editor normally does not call ParseString itself: lexline.h has the line
// API for adapters.
#include "easycolors.h"
#include "easyregexpr.h"
#include "textcompare.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv::highlight {

// The editor control's colour settings that UpdateColors exchanges with the
// special colour styles.
struct TEasyEditColors
{
    TColor SelColor = clHighlightText;
    TColor SelBackColor = clHighlight;
    TColor InActiveSelColor = clWindowText;
    TColor InActiveSelBackColor = clBtnFace;
    TColor SearchMatchColor = clLime;
    TColor SearchMatchBackColor = clBlack;
    TColor DisabledColor = clBtnFace;
    TColor ReadOnlyColor = clBtnFace;
};

// The base class. Its virtual operations, in slot order:
//   Changed, UpdateColors, Reset, NextToken, PeekToken, EndOfSource,
//   TokenString, GetLineIndex, UpdateCurrentLine, ParseString, GetFont,
//   GetColor, GetDefaultColor, GetStyleCount, ColorChanged, GetStyleByName;
// then, added by the derived classes: RulesChanged (TEasyParser),
// UpdateString (TEasySourceParser), UpdateStyles (TEasyEditorParser).
class TCustomEasyParser
{
public:
    TCustomEasyParser();
    virtual ~TCustomEasyParser();
    TCustomEasyParser(const TCustomEasyParser &) = delete;
    TCustomEasyParser &operator=(const TCustomEasyParser &) = delete;

    // Tells every registered editor (see AddChangeListener) to repaint.
    virtual void Changed();
    // Exchanges colours with the editor's settings: toStyles true copies the
    // editor's colours into the special colour styles, false the reverse.
    virtual void UpdateColors(TEasyEditColors &colors, bool toStyles);
    virtual void Reset();
    virtual int NextToken();
    virtual int PeekToken(std::string &text);
    virtual bool EndOfSource();
    virtual std::string TokenString();
    virtual int GetLineIndex();
    virtual void UpdateCurrentLine();
    // One lexer step. state: the lexer state (in: where the step starts,
    // out: where the next step starts); line: the whole line, 8-bit;
    // position: 1-based, 1 <= position <= line length on entry, advanced by
    // at least one. Returns the token index (= style index), -1 for "no style".
    virtual int ParseString(int &state, std::string_view line, int &position) = 0;
    // Font colour and style of a token (-1 and none outside the styles).
    virtual void GetFont(int token, TColor &color, TFontStyles &fontStyle) = 0;
    // Background of a token; -1 when it has none of its own.
    virtual TColor GetColor(int token) = 0;
    // The editor's background, or -1.
    virtual TColor GetDefaultColor() = 0;
    virtual int GetStyleCount() = 0;
    virtual void ColorChanged(TColor color);
    virtual int GetStyleByName(std::string_view name);

    // The delimiter text of the script's "Delimiters=" line.
    const std::string &Delimiters() const { return FDelimiters; }
    void SetDelimiters(std::string_view value, bool notify = true);

    // The state the most recent ParseString began in.
    int StartState() const { return FStartState; }

    // Brackets ParseString calls over one line that does not change between
    // them (lexLine does; LineSession below). The matcher then keeps what
    // failed at one position for the later positions of the line, so a line
    // costs time linear in its length whatever it holds. Without a session,
    // calls over the same buffer (same address and length) at later and
    // later positions are taken as one line all the same: a caller that
    // changes the text in place between two such calls starts again from
    // position 1 or brackets its calls.
    void BeginLine() { FLineKey = NewLineKey(); }
    void EndLine() { FLineKey = 0; }

    // Change listeners stand for the registered editor controls. The id is
    // for RemoveChangeListener.
    int AddChangeListener(std::function<void()> listener);
    void RemoveChangeListener(int id);

protected:
    int FStartState = 0;
    // Non-zero between BeginLine and EndLine: the key the line's matches share.
    std::uint64_t FLineKey = 0;
    std::uint64_t NewLineKey() { return ++FLineCount; }
    // The key of a ParseString call made outside a session (see BeginLine).
    std::uint64_t ImplicitLineKey(std::string_view line, int position)
    {
        if (line.data() != FImplicitText || line.size() != FImplicitLength || position <= FImplicitPosition)
            FImplicitKey = NewLineKey();
        FImplicitText = line.data();
        FImplicitLength = line.size();
        FImplicitPosition = position;
        return FImplicitKey;
    }

private:
    std::uint64_t FLineCount = 0;
    const char *FImplicitText = nullptr;
    std::size_t FImplicitLength = 0;
    int FImplicitPosition = 0;
    std::uint64_t FImplicitKey = 0;
    std::string FDelimiters;
    std::vector<std::pair<int, std::function<void()>>> FListeners;
    int FNextListenerId = 1;
};

// BeginLine on construction, EndLine on destruction.
class LineSession
{
public:
    explicit LineSession(TCustomEasyParser &parser) : FParser(parser) { FParser.BeginLine(); }
    ~LineSession() { FParser.EndLine(); }
    LineSession(const LineSession &) = delete;
    LineSession &operator=(const LineSession &) = delete;

private:
    TCustomEasyParser &FParser;
};

// Next state and token of a rule.
struct TEasyRule
{
    int NextState = 0;
    int Token = 0;
};

// A compiled rule expression with its rule.
class TEasyParserRegExpr : public TEasyRegExpr
{
public:
    TEasyParserRegExpr(std::string_view pattern, bool caseSensitive) : TEasyRegExpr(pattern, caseSensitive)
    {
        SecondCharacters(Second);
    }
    TEasyRule Rule;
    std::uint64_t Second[4]; // SecondCharacters, worked out once
    int BlockNumber = -1;
};

// Characters that make up words (fallback runs, literal words) and the
// delimiters that follow them.
bool InValueSet(unsigned char c);
bool InDelimSet(unsigned char c);

class TEasyParserState;

// One first-character bucket of a state.
class TEasyParserRule
{
public:
    explicit TEasyParserRule(TEasyParserState *owner) : FOwner(owner) {}

    struct Word
    {
        std::string Text;
        TEasyRule Rule;
    };

    // Adds a literal word; an existing word (by the state's comparison) takes
    // the new next state and token.
    void AddRule(std::string_view word, int nextState, int token);
    // Literal lookup at line[pos] (0-based); length out. Only for a value
    // character at pos.
    const TEasyRule *Find(const unsigned char *line, int lineLength, int pos, int &length) const;
    // Expressions tried from the last filed to the first; the first that
    // matches, with its length (at least 1). lineKey: see
    // TEasyRegExpr::StringMatch. An expression that gives up (its step limit)
    // ends the search: it is returned with length 0.
    TEasyParserRegExpr *FindExpr(const unsigned char *line, int lineLength, int pos, bool lineStart, int &length,
                                 std::uint64_t lineKey) const;

    const std::vector<Word> &Words() const { return FWords; }
    bool HasBlank() const { return FBlank; }
    std::vector<TEasyParserRegExpr *> Expressions; // not owned, in filing order

private:
    int Compare(std::string_view a, std::string_view b) const;
    TEasyParserState *FOwner;
    std::vector<Word> FWords; // sorted by Compare
    bool FBlank = false;
};

class TEasyParser;

// One lexer state.
class TEasyParserState
{
public:
    TEasyParserState(TEasyParser *parser, bool caseSensitive);
    ~TEasyParserState();

    void AddRule(std::string_view expression, int nextState, std::string_view description, int token);
    static bool IsRegExpression(std::string_view text);
    void AddExpression(std::string_view expression, int nextState, int blockNumber, int token);
    int GetBlockNumber(std::string_view description);
    // The bucket of a character (already upper-cased when the state ignores
    // case), created on demand.
    TEasyParserRule *GetRule(unsigned char c);
    TEasyParserRule *GetRuleEx(unsigned char c) { return GetRule(c); }
    TEasyParserRule *Bucket(unsigned char c) const { return FBuckets[c].get(); }

    // Literal words of all buckets (bucket 0 to 255, each sorted), returns
    // the count.
    int GetResWords(std::vector<std::pair<std::string, TEasyRule>> &list) const;
    // Expression texts: the expressions, then the end-of-line rules.
    int GetExpressions(std::vector<std::pair<std::string, const TEasyParserRegExpr *>> &list) const;
    // Replaces every bucket's words by the non-empty lines of the list.
    void AssignResWords(const std::vector<std::string> &list, int nextState, int token);

    bool CaseSensitive() const { return FCaseSensitive; }
    TEasyParser *Parser() const { return FParser; }

    // The buckets as the lexer step reads them: per character a range of
    // one array of expressions, in the order they are tried, each with the
    // characters that may follow its first (TEasyRegExpr::SecondCharacters),
    // so that most expressions that cannot match are passed over without
    // being touched. Built again on first use after GetRule or
    // AssignResWords, the ways in which buckets change.
    // A short literal pattern is compared in the entry itself, as its
    // matcher would compare it, and a run pattern (RunShape) takes a short
    // match there, without a call into the matcher.
    struct TEasyRuleEntry
    {
        static constexpr int kLiteralRoom = 14;
        static constexpr int kShortRun = 32; // a longer run: the matcher, which remembers it
        TEasyParserRegExpr *Expr;
        std::uint64_t Second[4];
        TEasyRegExpr::RunShape Run;
        std::uint8_t LiteralLength = 0; // 0: the matcher decides
        bool FoldCase = false;
        unsigned char Literal[kLiteralRoom] = {};
        bool MayFollow(unsigned char c) const { return (Second[c >> 6] >> (c & 63)) & 1u; }
        static bool Takes(const std::uint64_t *set, unsigned char c) { return (set[c >> 6] >> (c & 63)) & 1u; }
        // With Run: the end of the match at pos (< length), -1 when it fails,
        // 0 when the run goes on past kShortRun.
        int RunEnd(const unsigned char *line, int length, int pos) const
        {
            int p = pos;
            if (Run.First) {
                if (!Takes(Run.First, line[p]))
                    return -1;
                ++p;
            }
            const int shortEnd = p + kShortRun < length ? p + kShortRun : length;
            int q = p;
            while (q < shortEnd && Takes(Run.Run, line[q]))
                ++q;
            if (q == shortEnd && shortEnd < length)
                return 0;
            if (Run.OneOrMore && q == p)
                return -1;
            return q > pos ? q : pos + 1;
        }
        bool LiteralAt(const unsigned char *line, int length, int pos) const
        {
            if (length - pos < LiteralLength)
                return false;
            for (int k = 0; k < LiteralLength; ++k) {
                const unsigned char c = line[pos + k];
                if ((FoldCase ? upCase(c) : c) != Literal[k])
                    return false;
            }
            return true;
        }
    };
    struct TEasyRuleSlot
    {
        std::uint32_t First = 0;
        std::uint32_t Count = 0;
        bool Words = false;
    };
    const TEasyRuleSlot &Slot(unsigned char c)
    {
        if (FSlotsStale)
            BuildSlots();
        return FSlots[c];
    }
    const TEasyRuleEntry *Entries() const { return FEntries.data(); }
    const std::vector<std::unique_ptr<TEasyParserRegExpr>> &Expressions() const { return FExpressions; }
    const std::vector<std::unique_ptr<TEasyParserRegExpr>> &EndOfLineRules() const { return FEndOfLine; }
    const std::vector<std::string> &Descriptions() const { return FDescriptions; }

private:
    TEasyParser *FParser;
    bool FCaseSensitive;
    std::array<std::unique_ptr<TEasyParserRule>, 256> FBuckets;
    std::vector<std::unique_ptr<TEasyParserRegExpr>> FExpressions;
    std::vector<std::unique_ptr<TEasyParserRegExpr>> FEndOfLine;
    std::vector<std::string> FDescriptions;
    void BuildSlots();
    bool FSlotsStale = true;
    std::array<TEasyRuleSlot, 256> FSlots{};
    std::vector<TEasyRuleEntry> FEntries;
};

// The kind of a rule-script line, in this order.
enum class TEasyRuleState {
    rsState,
    rsToken,
    rsRule,
    rsDelimiter,
    rsUnknown,
    rsLanguage,
    rsCopyright,
    rsWWW,
    rsEMail,
    rsCaseSensitive
};

// The rule-script compiler and the lexer step.
class TEasyParser : public TCustomEasyParser
{
public:
    TEasyParser();
    ~TEasyParser() override;

    // Assigns the script; compiles it at once (RulesChanged). An invalid
    // expression raises EEasyRegExprError: the lines before it stay compiled.
    void SetRules(const std::vector<std::string> &rules);
    // The script as one text, split at line breaks (CRLF, LF or CR).
    void SetRulesText(std::string_view text);
    const std::vector<std::string> &Rules() const { return FRules; }

    int ParseString(int &state, std::string_view line, int &position) override;
    // ParseString for a caller that brackets the line in a session (BeginLine)
    // and keeps 1 <= position <= length itself: the line API lexes the lines
    // of this library's parsers through it, without a virtual call per token.
    int LexStep(int &state, const unsigned char *line, int length, int &position)
    {
        FStartState = state;
        return Step(state, line, length, position);
    }
    void GetFont(int token, TColor &color, TFontStyles &fontStyle) override;
    TColor GetColor(int token) override;
    TColor GetDefaultColor() override;
    int GetStyleCount() override;
    int GetStyleByName(std::string_view name) override;

    // Compiles Rules from scratch (TEasyParser: ParseRules).
    virtual void RulesChanged();

    void ParseRules();
    TEasyRuleState ParseRule(std::string_view line, int &state, bool &caseSensitive, std::string &value, int &token,
                             int &nextState) const;
    void AddState(std::string_view name, bool caseSensitive);
    void AddToken(std::string_view name);
    // Returns false when the rule is dropped.
    bool AddRule(int state, int nextState, int token, std::string_view expression, std::string_view description);
    TEasyParserState *GetParserState(int index);

    void SetLanguage(std::string_view v) { FLanguage = v; }
    void SetCopyright(std::string_view v) { FCopyright = v; }
    void SetWWW(std::string_view v) { FWWW = v; }
    void SetEMail(std::string_view v) { FEMail = v; }
    void SetCaseSensitive(bool v) { FCaseSensitive = v; }

    const std::string &Language() const { return FLanguage; }
    const std::string &Copyright() const { return FCopyright; }
    const std::string &WWW() const { return FWWW; }
    const std::string &EMail() const { return FEMail; }
    bool CaseSensitive() const { return FCaseSensitive; }

    const std::vector<std::string> &StateNames() const { return FStateNames; }
    const std::vector<bool> &StateCaseFlags() const { return FStateCase; }
    const std::vector<std::string> &TokenNames() const { return FTokenNames; }
    int StateCount() const { return static_cast<int>(FStates.size()); }
    TEasyParserState *State(int index) const { return FStates[index].get(); }
    // Index of a state or token name (without regard to case), or -1.
    int IndexOfState(std::string_view name) const;
    int IndexOfToken(std::string_view name) const;
    // Whether the lexer step passes over the expressions whose second
    // character cannot match and finds the end of a run without a rule
    // (ApplyNoRule) 16 characters at a time (on by default). The tokens are
    // the same either way: the switch exists so that tests can prove it.
    void SetRuleShortcuts(bool on) { FRuleShortcuts = on; }
    bool RuleShortcuts() const { return FRuleShortcuts; }
    // How many rule lines the last compilation kept and dropped.
    int RulesAdded() const { return FRulesAdded; }
    int RulesDropped() const { return FRulesDropped; }

protected:
    // The step after the checks: the rule that applies, then the state's
    // end-of-line rule when the step reached the line's end.
    int Step(int &state, const unsigned char *line, int length, int &position)
    {
        if (static_cast<unsigned>(state) >= FStates.size()) {
            position = length + 1;
            return -1;
        }
        int token = ApplyRule(FStates[static_cast<std::size_t>(state)].get(), state, line, length, position);
        if (position > length && static_cast<unsigned>(state) < FStates.size()) {
            const auto &eol = FStates[static_cast<std::size_t>(state)]->EndOfLineRules();
            if (!eol.empty()) {
                token = eol.back()->Rule.Token;
                state = eol.back()->Rule.NextState;
            }
        }
        return token;
    }
    int ApplyRule(TEasyParserState *state, int &stateIndex, const unsigned char *line, int length, int &position);
    int ApplyNoRule(const unsigned char *line, int length, int &position);
    std::vector<std::string> FRules;

private:
    std::vector<std::string> FStateNames;
    std::vector<bool> FStateCase;
    std::vector<std::string> FTokenNames;
    std::vector<std::unique_ptr<TEasyParserState>> FStates;
    std::string FLanguage, FCopyright, FWWW, FEMail;
    std::string FPendingDescription;
    bool FCaseSensitive = false;
    bool FRuleShortcuts = true;
    int FRulesAdded = 0;
    int FRulesDropped = 0;
};

// Walks a list of lines token by token.
class TEasySourceParser : public TEasyParser
{
public:
    TEasySourceParser();
    ~TEasySourceParser() override;

    // The lines to walk; not owned; set before Reset.
    void SetSource(const std::vector<std::string> *lines) { FSource = lines; }
    const std::vector<std::string> *Source() const { return FSource; }
    // The state line 0 begins in.
    void SetInitialState(int state) { FInitialState = state; }
    int InitialState() const { return FInitialState; }

    // Raises std::runtime_error("Strings can't be nil") without a source.
    void Reset() override;
    int NextToken() override;
    int PeekToken(std::string &text) override;
    bool EndOfSource() override;
    std::string TokenString() override;
    int GetLineIndex() override;

    // Moves to the next non-empty line; false past the last one.
    virtual bool UpdateString();

    void ResetEx(int line, int position, int state);
    void SaveState();
    void RestoreState();

    int Position() const { return FPosition; }
    int TokenStart() const { return FTokenStart; }
    int CurrentState() const { return FState; }
    int LastToken() const { return FLastToken; }
    const std::string &CurrentLine() const { return FLine; }
    std::size_t SavedStateCount() const { return FSaved.size(); }

private:
    struct TEasyParserSaveState
    {
        int State, LastToken, Position, TokenStart, LineIndex;
    };
    void LoadLine(int index);

    const std::vector<std::string> *FSource = nullptr;
    int FLineIndex = 0;
    std::string FLine;
    std::uint64_t FSourceLineKey = 0; // renewed whenever FLine changes
    int FPosition = 1;
    int FTokenStart = 1;
    int FState = 0;
    int FLastToken = 0;
    int FInitialState = 0;
    std::vector<TEasyParserSaveState> FSaved;
};

} // namespace qv::highlight
