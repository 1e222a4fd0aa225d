#pragma once
// One compiled search: the text to find with its options (case, whole words,
// regular expression), matched against one line at a time. The same object
// serves the editor's find and replace and Find in Files, so both follow the
// same rules. Regular expressions run on the highlighting engine's matcher,
// whose search of a line is bounded: a line that costs too much gives up
// (TEasySearchResult::GaveUp), which is never taken for "no match".
//
// Columns count UTF-16 units from 0, as the editor counts them.
#include "highlight/easyregexpr.h"

#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

using TLineSearchResult = highlight::TEasySearchResult;

struct TLineMatch
{
    int Column = 0;
    int Length = 0;
};

class TSearchPattern
{
public:
    TSearchPattern(const QString &textToFind, bool caseSensitive, bool wholeWordsOnly, bool regularExpr);
    ~TSearchPattern();
    TSearchPattern(const TSearchPattern &) = delete;
    TSearchPattern &operator=(const TSearchPattern &) = delete;

    // False for a regular expression the matcher refuses; ErrorMessage then
    // holds its "<pattern> is invalid mask at (<n>)", or says that it is too
    // large or nests groups too deeply.
    bool IsValid() const { return m_error.isEmpty(); }
    const QString &ErrorMessage() const { return m_error; }
    // An empty text finds nothing.
    bool IsEmpty() const { return m_text.isEmpty(); }
    bool IsRegularExpr() const { return m_regex != nullptr; }
    bool CaseSensitive() const { return m_caseSensitive; }
    bool WholeWordsOnly() const { return m_wholeWords; }

    // The first hit in line. Forward: the first that starts at a column >=
    // from. Backward: the first met trying from, from - 1, ... 0 (from may
    // be the line's length, where only an empty hit can start). With
    // afterHit, from is where the caret stands after a hit, and a hit there
    // must move on: forward an empty hit at from is passed over, backward a
    // hit must start before from. Whole words only: a hit counts when no
    // word character (text/charclasses.h, as the editor's words) touches it
    // on either side.
    TLineSearchResult Find(QStringView line, int from, bool forward, bool afterHit, TLineMatch &match);

    // The same over a line of ASCII text, character for character as its
    // UTF-16 form would be searched. Only for patterns with MatchesAscii().
    TLineSearchResult Find(std::string_view asciiLine, int from, bool forward, bool afterHit, TLineMatch &match);
    // Whether Find over ASCII lines gives what Find over the same lines in
    // UTF-16 gives: regular expressions always (the matcher is 8-bit), plain
    // text when it is ASCII itself.
    bool MatchesAscii() const { return m_matchesAscii; }

    // For callers that scan a buffer of ASCII lines for places worth a Find.
    // Every hit begins with LeadingText (ASCII letters compared without case
    // unless CaseSensitive; the text is upper-cased then). When LeadingText
    // is empty and HasFirstChars, every hit begins with a character c for
    // which FirstChars()[c] holds (and is never empty). Otherwise any place
    // of any line, empty lines too, may hold a hit.
    const std::string &LeadingText() const { return m_leading; }
    bool HasFirstChars() const { return m_hasFirstChars; }
    const std::array<bool, 256> &FirstChars() const { return m_firstChars; }

    // The matcher's guard and memory of failed places (see TEasyRegExpr);
    // tests use it to make a pattern give up.
    void SetMatcherLimits(long long stepLimit, highlight::TEasyMemoMode memo);
    // Asked now and then while a regular expression searches one line; true
    // stops that search, which then reports GaveUp with MatcherStopped set.
    void SetMatcherPoll(std::function<bool()> shouldStop);
    bool MatcherStopped() const;

private:
    template <class Line>
    TLineSearchResult findOnce(const Line &line, int from, bool forward, TLineMatch &match);
    template <class Line>
    TLineSearchResult findWithRules(const Line &line, int from, bool forward, bool afterHit, TLineMatch &match);
    void analyseRegex();

    QString m_text;
    bool m_caseSensitive;
    bool m_wholeWords;
    QString m_error;
    std::unique_ptr<highlight::TEasyRegExpr> m_regex;
    bool m_dollarOnly = false; // the pattern "$": an empty hit at every line end
    bool m_matchesAscii = false;
    std::string m_ascii; // the plain text in ASCII (upper-cased without case)
    std::string m_leading;
    bool m_hasFirstChars = false;
    std::array<bool, 256> m_firstChars{};
};

} // namespace qv
