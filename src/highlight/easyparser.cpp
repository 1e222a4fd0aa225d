/*
 * Turns rule text into per-state lookup tables and then cuts lines of text into tokens with them.
 * SetRules or SetRulesText hand the lines to ParseRules, which sorts each line with ParseRule into
 * a state, token, delimiter, metadata or rule line. Rule lines go through GetParserState to a
 * TEasyParserState. That state files quoted words into sorted per-first-character buckets
 * (TEasyParserRule) and files expressions under every character that can start them. ApplyRule
 * picks the bucket, or with FRuleShortcuts the flattened slot built by BuildSlots, for the current
 * character and tries words before expressions, falling back to ApplyNoRule. TEasySourceParser
 * walks a list of lines with ParseString, keeping state across lines and a save/restore stack for
 * PeekToken.
 */
#include "easyparser.h"
#include "highlight/textcompare.h"

#include <algorithm>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qv::highlight {

namespace {

// Filled at compile time: value marks ASCII digits, letters and underscore; delim marks codes 1 to
// 32, so code 0 and all bytes from 128 up are in neither set.
struct CharTables
{
    bool value[256];
    bool delim[256];
    constexpr CharTables() : value(), delim()
    {
        for (int c = 0; c < 256; ++c) {
            value[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z');
            delim[c] = c >= 1 && c <= 32;
        }
    }
};
// The one table instance read by every lookup here, including InValueSet and InDelimSet and the
// SSE masks below, which must agree with it.
constexpr CharTables kTables;

// Trims blanks and control characters at both ends.
std::string_view trim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    // The e > b bound stops the two loops crossing, so an all-blank string such as " \t " comes
    // back empty.
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

bool startsWithText(std::string_view s, std::string_view prefix)
{
    // The size test comes first, so a shorter s never matches a longer prefix through a clipped
    // substr.
    return s.size() >= prefix.size() && sameText(s.substr(0, prefix.size()), prefix);
}

// "user@host.domain": one "@", not last, followed by a word character and
// before the last "."; or "mailto:...".
bool isEMailText(std::string_view s)
{
    if (startsWithText(s, "MAILTO:"))
        return true;
    const auto at = s.find('@');
    if (at == std::string_view::npos || s.find('@', at + 1) != std::string_view::npos)
        return false;
    if (at + 1 >= s.size())
        return false;
    if (!kTables.value[static_cast<unsigned char>(s[at + 1])])
        return false;
    const auto dot = s.rfind('.');
    return dot != std::string_view::npos && at < dot;
}

int indexOfText(const std::vector<std::string> &list, std::string_view name)
{
    // Linear scan through sameText; with duplicate names the first index wins, and -1 means not
    // found.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (sameText(list[i], name))
            return static_cast<int>(i);
    return -1;
}

// Cuts one field from the front of rest: a quoted field runs to the next
// quote (included) and loses the character after it; any other field ends
// at the first blank (code 32), which goes with it.
std::string cutField(std::string &rest)
{
    std::string field;
    if (!rest.empty() && rest[0] == '\'') {
        const auto close = rest.find('\'', 1);
        if (close == std::string::npos) {
            field = rest;
            rest.clear();
        } else {
            field = rest.substr(0, close + 1);
            // The erase covers the closing quote and the one character after it, clamped to the
            // string's end, so a quote that ends rest leaves rest empty. For example "'if' Main
            // Key" gives "'if'" with its quotes kept, and rest becomes "Main Key".
            rest.erase(0, std::min(rest.size(), close + 2));
        }
    } else {
        const auto blank = rest.find(' ');
        if (blank == std::string::npos) {
            field = rest;
            rest.clear();
        } else {
            field = rest.substr(0, blank);
            rest.erase(0, blank + 1);
        }
    }
    field = std::string(trim(field));
    // Trimming rest drops any further blanks, so "Main   Key" cuts as "Main" and then "Key"
    // instead of yielding empty fields in between.
    rest = std::string(trim(rest));
    return field;
}

} // namespace

bool InValueSet(unsigned char c) { return kTables.value[c]; }
bool InDelimSet(unsigned char c) { return kTables.delim[c]; }

// ---------------------------------------------------------------------------
// TCustomEasyParser

TCustomEasyParser::TCustomEasyParser() = default;
TCustomEasyParser::~TCustomEasyParser() = default;

void TCustomEasyParser::Changed()
{
    // A listener may remove itself while being told.
    const auto listeners = FListeners;
    // Listeners holding an empty function are skipped, and ones added during the calls are not
    // told this time, since the loop runs over the copy.
    for (const auto &l : listeners)
        if (l.second)
            l.second();
}

// Base-class defaults describe a parser with nothing to read: no tokens (-1), end of source at
// once, an empty token string and no line index.
void TCustomEasyParser::UpdateColors(TEasyEditColors &, bool) {}
void TCustomEasyParser::Reset() {}
int TCustomEasyParser::NextToken() { return -1; }
int TCustomEasyParser::PeekToken(std::string &) { return -1; }
bool TCustomEasyParser::EndOfSource() { return true; }
std::string TCustomEasyParser::TokenString() { return {}; }
int TCustomEasyParser::GetLineIndex() { return -1; }
void TCustomEasyParser::UpdateCurrentLine() {}
void TCustomEasyParser::ColorChanged(TColor) {}
int TCustomEasyParser::GetStyleByName(std::string_view) { return -1; }

// ParseRules passes notify false, so loading rule text stores the delimiters without calling the
// listeners once per line.
void TCustomEasyParser::SetDelimiters(std::string_view value, bool notify)
{
    FDelimiters = value;
    if (notify)
        Changed();
}

int TCustomEasyParser::AddChangeListener(std::function<void()> listener)
{
    // Ids come from a counter and are not reused while the counter climbs; the id is the only
    // handle RemoveChangeListener accepts.
    const int id = FNextListenerId++;
    FListeners.emplace_back(id, std::move(listener));
    return id;
}

void TCustomEasyParser::RemoveChangeListener(int id)
{
    // Removes every entry with this id; an unknown id changes nothing.
    FListeners.erase(std::remove_if(FListeners.begin(), FListeners.end(), [id](const auto &l) { return l.first == id; }),
                     FListeners.end());
}

// ---------------------------------------------------------------------------
// TEasyParserRule (one bucket)

int TEasyParserRule::Compare(std::string_view a, std::string_view b) const
{
    // Byte-wise order with both sides folded by upCase when the owning state ignores case; when
    // one string is a prefix of the other, the shorter sorts first, so "IF" comes before "IFDEF"
    // (-1).
    const bool cs = FOwner->CaseSensitive();
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (!cs) {
            x = upCase(x);
            y = upCase(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}

void TEasyParserRule::AddRule(std::string_view word, int nextState, int token)
{
    // FWords stays sorted by Compare, which the binary searches in Find rely on.
    auto it = std::lower_bound(FWords.begin(), FWords.end(), word,
                               [this](const Word &w, std::string_view v) { return Compare(w.Text, v) < 0; });
    // A word already present, under this state's case rule, only gets its rule replaced, so the
    // list holds no duplicates.
    if (it != FWords.end() && Compare(it->Text, word) == 0) {
        it->Rule.NextState = nextState;
        it->Rule.Token = token;
        return;
    }
    FWords.insert(it, Word{std::string(word), TEasyRule{nextState, token}});
    // One blank-containing word switches this bucket's Find to the slower covered-length search
    // for good; only a fresh bucket (see AssignResWords) clears it.
    if (word.find(' ') != std::string_view::npos)
        FBlank = true;
}

const TEasyRule *TEasyParserRule::Find(const unsigned char *line, int lineLength, int pos, int &length) const
{
    if (FWords.empty())
        return nullptr;
    int run = 0;
    // run is the length of the word-character run starting at pos; it is 0 when line[pos] is not a
    // word character, and then no entry can match, since empty words are never stored.
    while (pos + run < lineLength && kTables.value[line[pos + run]])
        ++run;
    const auto text = [&](int len) {
        return std::string_view(reinterpret_cast<const char *>(line) + pos, static_cast<std::size_t>(len));
    };
    if (!FBlank) {
        // Without blanks the whole run must equal an entry, so "IFDEF" in the text does not match
        // the word "IF". length is written only on a hit.
        const std::string_view w = text(run);
        int lo = 0, hi = static_cast<int>(FWords.size()) - 1;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            const int c = Compare(FWords[mid].Text, w);
            if (c < 0)
                lo = mid + 1;
            else if (c > 0)
                hi = mid - 1;
            else {
                length = run;
                return &FWords[mid].Rule;
            }
        }
        return nullptr;
    }
    // Words with blanks: each comparison covers the longer of the run and the
    // entry, plus the next character when it is a word character that is not
    // the line's last, so no entry can end inside a word.
    const int restLength = lineLength - pos;
    const auto covered = [&](const Word &w) {
        // Example: line "END IF x" at pos 0 has run 3. The entry "END IF" covers max(3, 6) = 6,
        // position 6 is a blank, so the text "END IF" is compared and matches. The entry "END"
        // covers 3 and also matches.
        int cover = std::min(std::max(run, static_cast<int>(w.Text.size())), restLength);
        const int after = pos + cover;
        // For the text "IFX" at the line's end and the entry "IF", cover is max(3, 2) = 3 and
        // reaches the line end, so nothing is added; "IF" against "IFX" gives -1, no match.
        if (after < lineLength && kTables.value[line[after]] && after != lineLength - 1)
            ++cover;
        return cover;
    };
    int lo = 0, hi = static_cast<int>(FWords.size()) - 1;
    int found = -1, foundCover = 0;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int cover = covered(FWords[mid]);
        const int c = Compare(FWords[mid].Text, text(cover));
        if (c < 0)
            lo = mid + 1;
        else if (c > 0)
            hi = mid - 1;
        else {
            found = mid;
            foundCover = cover;
            break;
        }
    }
    if (found < 0)
        return nullptr;
    // After the first hit, later consecutive entries that also match replace it, so "END IF",
    // which sorts right after "END", wins over "END".
    for (int k = found + 1; k < static_cast<int>(FWords.size()); ++k) {
        const int cover = covered(FWords[k]);
        if (Compare(FWords[k].Text, text(cover)) != 0)
            break;
        found = k;
        foundCover = cover;
    }
    length = foundCover;
    return &FWords[found].Rule;
}

inline TEasyParserRegExpr *TEasyParserRule::FindExpr(const unsigned char *line, int lineLength, int pos, bool lineStart,
                                              int &length, std::uint64_t lineKey) const
{
    // Walks the list from last to first: entries pushed to the back are tried first, and the
    // negated ones AddExpression inserts at the front are tried last.
    for (auto it = Expressions.rbegin(); it != Expressions.rend(); ++it) {
        int len = 0;
        if ((*it)->StringMatch(line, lineLength, pos, lineStart, len, lineKey)) {
            // A match of length 0 still advances one character, so the caller cannot stall.
            length = len > 0 ? len : 1;
            return *it;
        }
        if ((*it)->GaveUp()) {
            // A matcher that gave up is returned with length 0; ApplyRule reads that as
            // "undecided" and ends the line as one unstyled token.
            length = 0;
            return *it;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// TEasyParserState

TEasyParserState::TEasyParserState(TEasyParser *parser, bool caseSensitive)
    : FParser(parser), FCaseSensitive(caseSensitive)
{
}

TEasyParserState::~TEasyParserState() = default;

bool TEasyParserState::IsRegExpression(std::string_view text)
{
    // Only text with a quote at both ends counts as a word. A lone "'" has the same first and last
    // character, so it counts as a word too, and AddRule then drops it as empty.
    return !(!text.empty() && text.front() == '\'' && text.back() == '\'');
}

TEasyParserRule *TEasyParserState::GetRule(unsigned char c)
{
    // The caller may change the bucket through the pointer.
    FSlotsStale = true;
    // Buckets are created on demand, one per byte value, and owned by this state.
    auto &b = FBuckets[c];
    if (!b)
        b = std::make_unique<TEasyParserRule>(this);
    return b.get();
}

void TEasyParserState::AddRule(std::string_view expression, int nextState, std::string_view description, int token)
{
    if (!IsRegExpression(expression)) {
        // Strips the two quotes: "'begin'" gives begin, which goes to the bucket of its first
        // character, upper-cased in a case-insensitive state so that ApplyRule's upper-cased
        // lookup finds it.
        std::string_view word = expression.size() >= 2 ? expression.substr(1, expression.size() - 2) : std::string_view();
        if (word.empty())
            return;
        unsigned char first = static_cast<unsigned char>(word[0]);
        if (!FCaseSensitive)
            first = upCase(first);
        GetRule(first)->AddRule(word, nextState, token);
        return;
    }
    AddExpression(expression, nextState, GetBlockNumber(description), token);
}

int TEasyParserState::GetBlockNumber(std::string_view description)
{
    // Equal descriptions share one block number, in the order first seen: "comment" gets 0, then
    // "string" gets 1, and "comment" again gets 0.
    const int i = indexOfText(FDescriptions, description);
    if (i >= 0)
        return i;
    // "reswords" maps to -1 and is never stored, so it never takes up a number.
    if (sameText(description, "reswords"))
        return -1;
    FDescriptions.emplace_back(description);
    return static_cast<int>(FDescriptions.size()) - 1;
}

void TEasyParserState::AddExpression(std::string_view expression, int nextState, int blockNumber, int token)
{
    auto re = std::make_unique<TEasyParserRegExpr>(expression, FCaseSensitive);
    re->Rule.NextState = nextState;
    re->Rule.Token = token;
    re->BlockNumber = blockNumber;
    TEasyParserRegExpr *p = re.get();
    // The "$" expression is owned apart and placed in no bucket, so ApplyRule never tries it;
    // GetExpressions still lists it.
    if (expression == "$") {
        FEndOfLine.push_back(std::move(re));
        return;
    }
    const TEasyRegState &first = p->States()[p->GetFirstState()];
    switch (first.Kind) {
    case TEasyRegKind::Char:
    case TEasyRegKind::EscapeMark:
        // A negated first character can start at almost any byte, so the expression goes into all
        // 256 buckets, its own included, at the front, where FindExpr and BuildSlots try it after
        // the others.
        if (first.Negated) {
            for (int c = 0; c < 256; ++c) {
                auto &list = GetRule(static_cast<unsigned char>(c))->Expressions;
                list.insert(list.begin(), p);
            }
        } else {
            GetRule(first.Ch)->Expressions.push_back(p);
        }
        break;
    case TEasyRegKind::Any:
        for (int c = 0; c < 256; ++c)
            GetRule(static_cast<unsigned char>(c))->Expressions.push_back(p);
        break;
    case TEasyRegKind::Set:
        for (int c = 0; c < 256; ++c)
            if (first.InSet(static_cast<unsigned char>(c)) != first.SetNegated)
                GetRule(static_cast<unsigned char>(c))->Expressions.push_back(p);
        break;
    // Expressions whose first state is of any other kind join no bucket: they are owned and listed
    // but never tried by ApplyRule. Buckets keep only raw pointers, valid while FExpressions owns
    // the objects.
    default:
        break;
    }
    FExpressions.push_back(std::move(re));
}

int TEasyParserState::GetResWords(std::vector<std::pair<std::string, TEasyRule>> &list) const
{
    list.clear();
    // Bucket order by byte value, then sorted order within each bucket; the return value is the
    // count.
    for (const auto &b : FBuckets)
        if (b)
            for (const auto &w : b->Words())
                list.emplace_back(w.Text, w.Rule);
    return static_cast<int>(list.size());
}

int TEasyParserState::GetExpressions(std::vector<std::pair<std::string, const TEasyParserRegExpr *>> &list) const
{
    list.clear();
    for (const auto &e : FExpressions)
        list.emplace_back(e->Expression(), e.get());
    for (const auto &e : FEndOfLine)
        list.emplace_back(e->Expression(), e.get());
    return static_cast<int>(list.size());
}

void TEasyParserState::BuildSlots()
{
    // Rebuilds the flat table: each slot names a contiguous range [First, First + Count) of
    // FEntries, in the same reversed order FindExpr uses, so both paths try expressions alike.
    FEntries.clear();
    // Bucket 0 holds only expressions that can never start a match.
    FSlots[0] = TEasyRuleSlot{};
    for (int c = 1; c < 256; ++c) {
        const TEasyParserRule *b = FBuckets[static_cast<std::size_t>(c)].get();
        TEasyRuleSlot &slot = FSlots[static_cast<std::size_t>(c)];
        slot = TEasyRuleSlot{};
        if (!b)
            continue;
        // Buckets with no expressions get Count 0 but can still set Words.
        slot.First = static_cast<std::uint32_t>(FEntries.size());
        slot.Words = !b->Words().empty();
        for (auto it = b->Expressions.rbegin(); it != b->Expressions.rend(); ++it) {
            TEasyRuleEntry entry{};
            entry.Expr = *it;
            std::copy(std::begin((*it)->Second), std::end((*it)->Second), entry.Second);
            entry.Run = (*it)->AnchoredRunShape();
            const std::vector<TEasyCode> &literal = (*it)->Literal();
            // The literal is copied only when the expression is a literal that fits kLiteralRoom
            // and every code is a byte below 256. Any other entry keeps LiteralLength 0 and falls
            // through to the run and matcher paths in ApplyRule.
            if ((*it)->IsLiteral() && literal.size() <= TEasyRuleEntry::kLiteralRoom
                && std::all_of(literal.begin(), literal.end(), [](TEasyCode c) { return c < 256; })) {
                entry.LiteralLength = static_cast<std::uint8_t>(literal.size());
                entry.FoldCase = !(*it)->CaseSensitive();
                std::copy(literal.begin(), literal.end(), entry.Literal);
            }
            FEntries.push_back(entry);
        }
        // Count is narrowed to 16 bits.
        slot.Count = static_cast<std::uint16_t>(FEntries.size() - slot.First);
    }
    FSlotsStale = false;
}

void TEasyParserState::AssignResWords(const std::vector<std::string> &list, int nextState, int token)
{
    // Marked stale because every bucket is rebuilt below.
    FSlotsStale = true;
    for (auto &b : FBuckets) {
        if (!b)
            continue;
        // Each existing bucket is replaced by a fresh one that keeps its expressions but loses all
        // words and the blank flag; the new words then go in by first character, as in AddRule.
        auto expressions = std::move(b->Expressions);
        b = std::make_unique<TEasyParserRule>(this);
        b->Expressions = std::move(expressions);
    }
    for (const auto &w : list) {
        if (w.empty())
            continue;
        unsigned char first = static_cast<unsigned char>(w[0]);
        if (!FCaseSensitive)
            first = upCase(first);
        GetRule(first)->AddRule(w, nextState, token);
    }
    // Unlike ParseRules, this notifies the parser's listeners.
    FParser->Changed();
}

// ---------------------------------------------------------------------------
// TEasyParser

TEasyParser::TEasyParser() = default;
TEasyParser::~TEasyParser() = default;

void TEasyParser::SetRules(const std::vector<std::string> &rules)
{
    // The stored copy is reparsed at once, dropping every state built from earlier rules.
    FRules = rules;
    RulesChanged();
}

void TEasyParser::SetRulesText(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            // CR, LF and CRLF each end one line. "a\r\nb\n" gives {"a", "b"}, "a\n\nb" keeps the
            // empty middle line, and a final break adds no empty line.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    SetRules(lines);
}

void TEasyParser::RulesChanged() { ParseRules(); }

int TEasyParser::IndexOfState(std::string_view name) const { return indexOfText(FStateNames, name); }
int TEasyParser::IndexOfToken(std::string_view name) const { return indexOfText(FTokenNames, name); }

TEasyRuleState TEasyParser::ParseRule(std::string_view line, int &state, bool &caseSensitive, std::string &value,
                                      int &token, int &nextState) const
{
    state = -1;
    token = -1;
    nextState = -1;
    caseSensitive = false;
    value.clear();
    const std::string_view trimmed = trim(line);
    // Comment lines are checked first. The keyword tests search the raw line with a case-sensitive
    // find, while the URL prefixes go through startsWithText.
    if (trimmed.size() >= 2 && trimmed[0] == '/' && trimmed[1] == '/') {
        const std::string_view fromThird = trim(trimmed.substr(2));
        if (const auto p = line.find("Language"); p != std::string_view::npos) {
            // Skips "Language" and one separator: "// Language: Pascal" has p 3, from 12, and the
            // trimmed value is "Pascal".
            const std::size_t from = p + 8 + 1;
            value = from < line.size() ? std::string(trim(line.substr(from))) : std::string();
            return TEasyRuleState::rsLanguage;
        }
        if (const auto p = line.find("Copyright"); p != std::string_view::npos) {
            value = std::string(trim(line.substr(p + 9)));
            return TEasyRuleState::rsCopyright;
        }
        for (std::string_view prefix : {"WWW.", "HTTP://", "GOPHER://", "FTP://", "FILE://"}) {
            if (startsWithText(fromThird, prefix)) {
                value = std::string(fromThird);
                return TEasyRuleState::rsWWW;
            }
        }
        if (isEMailText(fromThird)) {
            value = std::string(fromThird);
            return TEasyRuleState::rsEMail;
        }
        // Any other comment is returned as rsUnknown, and ParseRules keeps it as the description
        // for the rule lines after it.
        value = std::string(fromThird);
        return TEasyRuleState::rsUnknown;
    }

    // "CaseSensitive" anywhere sets the flag. Only a line holding nothing else becomes
    // rsCaseSensitive; other lines go on being read with the flag still set.
    if (const auto p = line.find("CaseSensitive"); p != std::string_view::npos) {
        caseSensitive = true;
        std::string without(line);
        without.erase(p, 13);
        if (trim(without).empty())
            return TEasyRuleState::rsCaseSensitive;
    }
    if (const auto eq = line.find('='); eq != std::string_view::npos) {
        const std::string_view key = trim(line.substr(0, eq));
        const std::string_view rest = trim(line.substr(eq + 1));
        if (sameText(key, "State")) {
            if (const auto comma = rest.find(','); comma != std::string_view::npos) {
                // "State=Main, CaseSensitive" gives the value "Main" with the flag true; any other
                // text after the comma gives false.
                caseSensitive = sameText(trim(rest.substr(comma + 1)), "CaseSensitive");
                value = std::string(trim(rest.substr(0, comma)));
            } else {
                value = std::string(rest);
            }
            return TEasyRuleState::rsState;
        }
        if (sameText(key, "Token")) {
            value = std::string(rest);
            return TEasyRuleState::rsToken;
        }
        if (sameText(key, "Delimiters")) {
            value = std::string(rest);
            return TEasyRuleState::rsDelimiter;
        }
    }
    // Everything else is read as four fields: state, quoted word or expression, next state, token.
    // "Main 'begin' Main Keyword" looks up Main twice and Keyword once. Names are resolved now, so
    // they must be declared on earlier lines; unknown names give -1.
    std::string rest(line);
    const std::string stateName = cutField(rest);
    value = cutField(rest);
    const std::string nextName = cutField(rest);
    const std::string tokenName = cutField(rest);
    state = IndexOfState(stateName);
    nextState = IndexOfState(nextName);
    token = IndexOfToken(tokenName);
    return TEasyRuleState::rsRule;
}

void TEasyParser::ParseRules()
{
    // Every earlier result is cleared first, the state objects with their buckets and expressions
    // included.
    FTokenNames.clear();
    FStateNames.clear();
    FStateCase.clear();
    FStates.clear();
    FLanguage.clear();
    FCopyright.clear();
    FWWW.clear();
    FEMail.clear();
    FPendingDescription.clear();
    FCaseSensitive = false;
    FRulesAdded = 0;
    FRulesDropped = 0;

    int state = -1, token = -1, nextState = -1;
    bool caseFlag = false;
    std::string value;
    for (const std::string &line : FRules) {
        switch (ParseRule(line, state, caseFlag, value, token, nextState)) {
        case TEasyRuleState::rsState:
            AddState(value, caseFlag);
            break;
        case TEasyRuleState::rsToken:
            AddToken(value);
            break;
        case TEasyRuleState::rsRule:
            // A rule with an unknown name or an empty expression is dropped; blank lines are not
            // counted as dropped.
            if (AddRule(state, nextState, token, value, FPendingDescription))
                ++FRulesAdded;
            else if (!trim(line).empty())
                ++FRulesDropped;
            break;
        case TEasyRuleState::rsDelimiter:
            SetDelimiters(value, false);
            break;
        case TEasyRuleState::rsLanguage:
            FLanguage = value;
            break;
        case TEasyRuleState::rsCopyright:
            FCopyright = value;
            break;
        case TEasyRuleState::rsWWW:
            FWWW = value;
            break;
        case TEasyRuleState::rsEMail:
            FEMail = value;
            break;
        case TEasyRuleState::rsCaseSensitive:
            FCaseSensitive = true;
            break;
        case TEasyRuleState::rsUnknown:
            FPendingDescription = value;
            break;
        }
    }
    // A description never carries over into a later ParseRules run.
    FPendingDescription.clear();
}

void TEasyParser::AddState(std::string_view name, bool caseSensitive)
{
    // A state's index is its position here; duplicate names are stored, but IndexOfState finds
    // only the first.
    FStateNames.emplace_back(name);
    FStateCase.push_back(caseSensitive);
    // One case-sensitive state makes the parser as a whole report case sensitivity.
    if (caseSensitive)
        FCaseSensitive = true;
}

void TEasyParser::AddToken(std::string_view name) { FTokenNames.emplace_back(name); }

bool TEasyParser::AddRule(int state, int nextState, int token, std::string_view expression,
                          std::string_view description)
{
    // The -1 that ParseRule gives for an unknown name ends up here and drops the rule.
    if (state < 0 || nextState < 0 || token < 0 || expression.empty())
        return false;
    GetParserState(state)->AddRule(expression, nextState, description, token);
    return true;
}

TEasyParserState *TEasyParser::GetParserState(int index)
{
    // States are created up to index, each taking its case flag from the declaration at the same
    // position, or false past the end of FStateCase, so a rule for a state declared without that
    // flag still gets an object.
    while (static_cast<int>(FStates.size()) < index + 1) {
        const std::size_t at = FStates.size();
        const bool cs = at < FStateCase.size() ? FStateCase[at] : false;
        FStates.push_back(std::make_unique<TEasyParserState>(this, cs));
    }
    return FStates[static_cast<std::size_t>(index)].get();
}

namespace {

// The end of the run of word characters (kTables.value) from p and of the
// blanks (kTables.delim) after it, a character at a time; from the blanks
// on when inBlanks.
int plainWordAndBlanksEnd(const unsigned char *line, int length, int p, bool inBlanks = false)
{
    if (!inBlanks)
        while (p < length && kTables.value[line[p]])
            ++p;
    while (p < length && kTables.delim[line[p]])
        ++p;
    return p;
}

#if defined(__SSE2__)
// Bit k set where the k-th of the 16 characters is a word character, as
// kTables.value has it: each range is shifted to start at -128, so that one
// signed comparison bounds it.
unsigned wordMask16(__m128i x)
{
    // Example for digits: '0' (48) plus 80 is 128, -128 signed, and '9' gives -119. Both are below
    // -128 + 10 = -118, while ':' gives exactly -118 and fails. Bytes below '0' wrap to positive
    // values and fail too.
    const auto inRange = [](__m128i v, int first, int count) {
        return _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(static_cast<char>(0x80 - first))),
                              _mm_set1_epi8(static_cast<char>(0x80 + count)));
    };
    // OR 0x20 folds 'A' to 'Z' onto 'a' to 'z'. Other bytes it moves, such as '@' to '`' or 0xC1
    // to 0xE1, still fall outside the range, so bytes from 128 up stay non-word, as in the table.
    const __m128i letter = inRange(_mm_or_si128(x, _mm_set1_epi8(0x20)), 'a', 26);
    const __m128i digit = inRange(x, '0', 10);
    const __m128i underscore = _mm_cmpeq_epi8(x, _mm_set1_epi8('_'));
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), underscore)));
}

// The same for the blanks of kTables.delim, codes 1 to 32.
unsigned blankMask16(__m128i x)
{
    // A byte c becomes c + 127: code 1 gives -128, code 32 gives -97, both below -96. Code 33
    // gives -96 and code 0 gives 127, both outside.
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(
        _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - 1))), _mm_set1_epi8(static_cast<char>(0x80 + 32)))));
}
#endif

// plainWordAndBlanksEnd, where most such runs (a word of text and its
// blank) end within 16 characters: found from one load, without a branch
// per character.
int wordAndBlanksEnd(const unsigned char *line, int length, int p)
{
#if defined(__SSE2__)
    // The load needs 16 readable bytes from p; shorter tails use the plain scan.
    if (p + 16 <= length) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(line + p));
        const unsigned notWord = ~wordMask16(x) & 0xFFFFu;
        // All 16 are word characters, so the scan goes on plainly from p + 16.
        if (notWord == 0)
            return plainWordAndBlanksEnd(line, length, p + 16);
        const int word = __builtin_ctz(notWord);
        // The shift puts the first non-word character at bit 0. For "ab  c..." at p 0, word is 2,
        // blanks sit at 2 and 3, and the first non-blank is bit 2 after the shift, so the result
        // is 0 + 2 + 2 = 4.
        const unsigned notBlank = (~blankMask16(x) & 0xFFFFu) >> word;
        if (notBlank == 0)
            return plainWordAndBlanksEnd(line, length, p + 16, true);
        return p + word + __builtin_ctz(notBlank);
    }
#endif
    return plainWordAndBlanksEnd(line, length, p);
}

} // namespace

int TEasyParser::ApplyRule(TEasyParserState *st, int &stateIndex, const unsigned char *line, int length, int &position)
{
    // position is 1-based and points at the next character; pos is the same place 0-based.
    const int pos = position - 1;
    unsigned char c = line[pos];
    // Bucket keys are upper-cased in case-insensitive states (see AddRule), so the lookup byte is
    // folded the same way; the unfolded byte is still used for the word test.
    if (!st->CaseSensitive())
        c = upCase(c);
    if (FRuleShortcuts) {
        // This path reads the flat slots, so they must have been rebuilt by BuildSlots since the
        // last GetRule or AssignResWords.
        const TEasyParserState::TEasyRuleSlot &slot = st->Slot(c);
        // Half the tokens of a page start where no rule of the state does.
        if (slot.Count == 0 && !slot.Words)
            return ApplyNoRule(line, length, position);
        int len = 0;
        // Words are tried only where a word character starts and before any expression; a word hit
        // advances by its matched length.
        if (slot.Words && kTables.value[line[pos]]) {
            if (const TEasyRule *r = st->Bucket(c)->Find(line, length, pos, len)) {
                position += len;
                stateIndex = r->NextState;
                return r->Token;
            }
        }
        // The last character of the line is followed by none to check.
        const bool checkNext = pos + 1 < length;
        const unsigned char next = checkNext ? line[pos + 1] : 0;
        const TEasyParserState::TEasyRuleEntry *entry = st->Entries() + slot.First;
        for (const auto *end = entry + slot.Count; entry != end; ++entry) {
            // Entries that MayFollow rejects for the next byte are skipped without running the
            // matcher.
            if (checkNext && !entry->MayFollow(next))
                continue;
            TEasyParserRegExpr *e = entry->Expr;
            if (entry->LiteralLength != 0) {
                if (!entry->LiteralAt(line, length, pos))
                    continue;
                position += entry->LiteralLength;
                stateIndex = e->Rule.NextState;
                return e->Rule.Token;
            }
            if (entry->Run.Run) {
                // A negative RunEnd rules the entry out, a positive one is the 0-based end that
                // becomes the new position, and 0 leaves the decision to StringMatch.
                const int end = entry->RunEnd(line, length, pos);
                if (end < 0)
                    continue;
                if (end > 0) {
                    position = end + 1;
                    stateIndex = e->Rule.NextState;
                    return e->Rule.Token;
                }
            }
            // position == 1 tells the matcher it stands at the start of the line.
            if (e->StringMatch(line, length, pos, position == 1, len, FLineKey)) {
                position += len > 0 ? len : 1;
                stateIndex = e->Rule.NextState;
                return e->Rule.Token;
            }
            if (e->GaveUp()) {
                // As below: the rest of the line, without style.
                position = length + 1;
                return -1;
            }
        }
        return ApplyNoRule(line, length, position);
    }
    // Bucket 0 holds only expressions that can never start a match.
    if (const TEasyParserRule *bucket = c != 0 ? st->Bucket(c) : nullptr) {
        int len = 0;
        if (kTables.value[line[pos]]) {
            if (const TEasyRule *r = bucket->Find(line, length, pos, len)) {
                position += len;
                stateIndex = r->NextState;
                return r->Token;
            }
        }
        if (!bucket->Expressions.empty()) {
            if (TEasyParserRegExpr *e = bucket->FindExpr(line, length, pos, position == 1, len, FLineKey)) {
                if (len == 0) {
                    // Whether this rule or a later one applies is not known:
                    // the rest of the line is one token without style, and
                    // the state stays.
                    position = length + 1;
                    return -1;
                }
                position += len;
                stateIndex = e->Rule.NextState;
                return e->Rule.Token;
            }
        }
    }
    return ApplyNoRule(line, length, position);
}

// No rule: a run of word characters and the blanks after it, at least one.
int TEasyParser::ApplyNoRule(const unsigned char *line, int length, int &position)
{
    const int pos = position - 1;
    // The plain scan without the shortcuts, so that tests can compare both.
    const int end = FRuleShortcuts ? wordAndBlanksEnd(line, length, pos) : plainWordAndBlanksEnd(line, length, pos);
    // At least one character is consumed, so a byte that is neither word nor blank becomes a
    // one-character token 0. "foo  bar" at position 1 moves to 6.
    position += std::max(1, end - pos);
    return 0;
}

int TEasyParser::ParseString(int &state, std::string_view line, int &position)
{
    // The start state is recorded even when the call is rejected below.
    FStartState = state;
    const int length = static_cast<int>(line.size());
    // A bad state or position ends the line: position moves past it and -1 comes back. An empty
    // line always takes this path.
    if (state < 0 || state >= static_cast<int>(FStates.size()) || position < 1 || position > length) {
        position = length + 1;
        return -1;
    }
    const auto *text = reinterpret_cast<const unsigned char *>(line.data());
    // Outside a line session the calls over one buffer still share what the
    // matcher learnt, so a run of stars is not scanned again from each star.
    const bool implicit = FLineKey == 0;
    if (implicit)
        FLineKey = ImplicitLineKey(line, position);
    const int token = Step(state, text, length, position);
    // Only a key made here is cleared; a key set by the caller, as NextToken does, is left for it
    // to clear.
    if (implicit)
        FLineKey = 0;
    return token;
}

void TEasyParser::GetFont(int, TColor &color, TFontStyles &fontStyle)
{
    // Base styling: no colour and no font style for any token.
    color = clNoColor;
    fontStyle = 0;
}

TColor TEasyParser::GetColor(int) { return clNoColor; }
TColor TEasyParser::GetDefaultColor() { return clNoColor; }
// One style per declared token name, in declaration order.
int TEasyParser::GetStyleCount() { return static_cast<int>(FTokenNames.size()); }
int TEasyParser::GetStyleByName(std::string_view name) { return IndexOfToken(name); }

// ---------------------------------------------------------------------------
// TEasySourceParser

TEasySourceParser::TEasySourceParser() = default;
TEasySourceParser::~TEasySourceParser() = default;

void TEasySourceParser::LoadLine(int index)
{
    // A new key on each load keeps what the matcher learnt on the old line from being used on the
    // new one.
    FSourceLineKey = NewLineKey();
    // An index outside the source, or no source at all, leaves an empty line.
    if (FSource && index >= 0 && index < static_cast<int>(FSource->size()))
        FLine = (*FSource)[static_cast<std::size_t>(index)];
    else
        FLine.clear();
}

void TEasySourceParser::Reset()
{
    // Reset is the only entry point here that throws for a missing source; ResetEx and NextToken
    // do not check.
    if (!FSource)
        throw std::runtime_error("Strings can't be nil");
    FLineIndex = 0;
    FPosition = 1;
    FTokenStart = 1;
    FLastToken = 0;
    FState = FInitialState;
    LoadLine(0);
}

void TEasySourceParser::ResetEx(int line, int position, int state)
{
    // Unlike Reset, FTokenStart is left as it was.
    FLineIndex = line;
    FPosition = position;
    FState = state;
    FLastToken = 0;
    LoadLine(line);
}

bool TEasySourceParser::UpdateString()
{
    FPosition = 1;
    FTokenStart = 1;
    const int count = FSource ? static_cast<int>(FSource->size()) : 0;
    // Empty lines are skipped: from index 0 over {"a", "", "b"} the next line loaded is 2.
    do {
        ++FLineIndex;
    } while (FLineIndex < count && (*FSource)[static_cast<std::size_t>(FLineIndex)].empty());
    if (FLineIndex >= count) {
        // At the end the index rests at count and FLastToken at -1, which is what EndOfSource
        // reports.
        FLineIndex = count;
        FLine.clear();
        FSourceLineKey = NewLineKey();
        FLastToken = -1;
        return false;
    }
    LoadLine(FLineIndex);
    return true;
}

int TEasySourceParser::NextToken()
{
    FTokenStart = FPosition;
    if (FLine.empty()) {
        if (!UpdateString()) {
            FLastToken = -1;
            return -1;
        }
    }
    // A finished line moves on; FState is kept, so a construct left open at a line end goes on
    // into the next line.
    if (FPosition > static_cast<int>(FLine.size())) {
        if (!UpdateString())
            return -1;
    }
    FTokenStart = FPosition;
    {
        // FLine stays as it is until the next line is loaded; a new key per
        // step would be as safe but keep nothing from the step before.
        FLineKey = FSourceLineKey;
        struct Clear
        {
            std::uint64_t &key;
            // The destructor resets FLineKey even if ParseString throws, so a later ParseString
            // call outside this loop makes its own key.
            ~Clear() { key = 0; }
        } clear{FLineKey};
        FLastToken = ParseString(FState, FLine, FPosition);
    }
    return FLastToken;
}

std::string TEasySourceParser::TokenString()
{
    // The token runs from FTokenStart up to FPosition, both 1-based; nothing consumed, or a start
    // past the line, gives an empty string.
    const int start = std::max(1, FTokenStart);
    const int len = FPosition - start;
    if (len <= 0 || start - 1 >= static_cast<int>(FLine.size()))
        return {};
    return FLine.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(len));
}

int TEasySourceParser::PeekToken(std::string &text)
{
    // Everything NextToken changes is saved first and restored on both the normal and the throwing
    // path, so a peek leaves the position unchanged.
    SaveState();
    int token = -1;
    try {
        token = NextToken();
        text = TokenString();
    } catch (...) {
        RestoreState();
        throw;
    }
    RestoreState();
    return token;
}

bool TEasySourceParser::EndOfSource()
{
    // True after the last line is used up, when there is no source, or once a token read returned
    // -1.
    return FLastToken == -1 || !FSource || FLineIndex >= static_cast<int>(FSource->size());
}

int TEasySourceParser::GetLineIndex() { return FLineIndex; }

void TEasySourceParser::SaveState()
{
    // Saves push onto a stack, so peeks can nest if each save has its matching restore.
    FSaved.push_back({FState, FLastToken, FPosition, FTokenStart, FLineIndex});
}

void TEasySourceParser::RestoreState()
{
    // A restore with nothing saved does nothing.
    if (FSaved.empty())
        return;
    const TEasyParserSaveState s = FSaved.back();
    FSaved.pop_back();
    FState = s.State;
    FLastToken = s.LastToken;
    FPosition = s.Position;
    FTokenStart = s.TokenStart;
    // The line is reloaded, with a new key, only when the saved line differs; on the same line
    // FLine and its key stay.
    if (s.LineIndex != FLineIndex) {
        FLineIndex = s.LineIndex;
        LoadLine(FLineIndex);
    }
}

} // namespace qv::highlight
