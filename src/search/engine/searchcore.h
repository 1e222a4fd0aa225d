#pragma once
// Find and replace in one document, as plain code over its lines and the
// caret: no widget. The Find and Replace windows fill a TSearchSettings, take
// the lines and the selection from the current editor, call FindText,
// FindNext or ReplaceText and apply what comes back: the hit to select, or
// the edits of a replace, which go in as one undo step (applyTextEdits).
//
// Lines and columns count from 0; columns count UTF-16 units. No hit spans a
// line break.
#include "search/engine/searchlines.h"
#include "search/engine/searchpattern.h"
#include "search/engine/searchsettings.h"

#include <QString>
#include <chrono>
#include <compare>
#include <functional>
#include <vector>

namespace qv {

struct TTextPoint
{
    int Line = 0;
    int Column = 0;
    auto operator<=>(const TTextPoint &) const = default;
};

struct TTextRange
{
    TTextPoint Start;
    TTextPoint End;
    bool IsEmpty() const { return Start == End; }
    bool operator==(const TTextRange &) const = default;
};

struct TSearchHit
{
    int Line = 0;
    int Column = 0;
    int Length = 0;
    TTextPoint Start() const { return {Line, Column}; }
    TTextPoint End() const { return {Line, Column + Length}; }
    bool operator==(const TSearchHit &) const = default;
};

// Where the editor stands when the search starts.
struct TSearchContext
{
    // The selection, Start before End; both at the caret when nothing is
    // selected. A forward search starts at its end, a backward one at its
    // start, so a found (selected) hit is not found again.
    TTextRange Selection;
    // The text that Scope "Selected text" searches; the selection when not
    // set. A window that repeats a search in the selection keeps the range
    // the user had selected, as each hit replaces the selection.
    bool HasScopeRange = false;
    TTextRange ScopeRange;

    static TSearchContext AtCaret(TTextPoint caret) { return {{caret, caret}, false, {}}; }
    static TSearchContext WithSelection(TTextPoint start, TTextPoint end) { return {{start, end}, false, {}}; }
};

enum class TSearchOutcome {
    Found,          // a hit (replace: at least one occurrence was met)
    NotFound,       // nothing, and every line was searched
    GaveUp,         // nothing found, but the matcher gave up on some line
    InvalidPattern, // the regular expression is refused (ErrorMessage)
    Stopped         // the caller asked to stop (a Replace All keeps the
                    // edits found until then: apply them or drop them)
};

// How a long search is stopped (a pathological pattern over a large text):
// ShouldStop is asked every PollInterval at most.
struct TSearchControl
{
    std::function<bool()> ShouldStop;
    std::chrono::milliseconds PollInterval{8};
    // Tests: the matcher's limits for regular expressions (see TEasyRegExpr).
    long long StepLimit = -1;
    highlight::TEasyMemoMode MemoMode = highlight::TEasyMemoMode::Auto;
};

struct TFindResult
{
    TSearchOutcome Outcome = TSearchOutcome::NotFound;
    TSearchHit Hit;           // when Found: select it
    int GaveUpLines = 0;      // lines the matcher gave up on (passed over)
    int FirstGaveUpLine = -1;
    QString ErrorMessage;     // when InvalidPattern
};

// Finds the next hit as the settings say: Direction, Scope (the whole text
// or the scope range), Origin (the caret, or the start of the scope, or its
// end backward), case, whole words, regular expressions. From the caret a
// hit lies wholly after it (forward) or before it (backward), and an empty
// hit right at the caret is passed over, so that repeating the search moves
// on. A search of the entire scope, or of a selection just made, takes every
// hit from the scope's first (last) character on.
TFindResult FindText(const TSearchLines &lines, const TSearchSettings &settings, const TSearchContext &context,
                     const TSearchControl &control = {});
// Search Again: the same from the caret, whatever the Origin.
TFindResult FindNext(const TSearchLines &lines, const TSearchSettings &settings, const TSearchContext &context,
                     const TSearchControl &control = {});

// One change of the text: Length characters at (Line, Column) become Text.
struct TTextEdit
{
    int Line = 0;
    int Column = 0;
    int Length = 0;
    QString Text;
    bool operator==(const TTextEdit &) const = default;
};

// The answers to "replace this occurrence?".
enum class TReplaceAnswer { Yes, No, Cancel, All };
// Asked with the occurrence (in the text before any edit) when
// PromptOnReplace is set; the window selects it and asks the user.
using TReplacePrompt = std::function<TReplaceAnswer(const TSearchHit &hit)>;

struct TReplaceResult
{
    // Found: at least one occurrence was met (replaced or not). Otherwise
    // nothing more was found, and nothing is replaced.
    TSearchOutcome Outcome = TSearchOutcome::NotFound;
    int Replaced = 0;
    int Skipped = 0;          // answered No
    bool Cancelled = false;   // answered Cancel
    // In text order, never overlapping; positions in the text before any
    // of them. Apply them all as one step (mergeTextEdits).
    std::vector<TTextEdit> Edits;
    // What to select once the edits are applied: after the last
    // replacement (forward; before it backward), or the occurrence that was
    // skipped or cancelled last when nothing was replaced.
    TTextRange SelectionAfter;
    int GaveUpLines = 0;
    int FirstGaveUpLine = -1;
    QString ErrorMessage;
};

// Replace (ReplaceAll off): the next occurrence, found as FindText finds it,
// is replaced by ReplaceWith; with PromptOnReplace the prompt decides: Yes
// replaces it, No leaves it (and selects it, so the next Replace goes on
// after it), Cancel stops, All replaces it and every later occurrence
// without asking. Replace All (ReplaceAll on): every occurrence from the
// origin to the end of the scope in the search direction, the prompt
// answering for each until All or Cancel. The replacement is taken as it is.
TReplaceResult ReplaceText(const TSearchLines &lines, const TSearchSettings &settings, const TSearchContext &context,
                           const TReplacePrompt &prompt = {}, const TSearchControl &control = {});

// Where point (before the edits) lies after them; the edits in text order,
// point not inside one.
TTextPoint mapThroughEdits(TTextPoint point, const std::vector<TTextEdit> &edits);
// The text ("\n" line breaks) with the edits (in text order) applied.
QString applyTextEdits(const QString &text, const std::vector<TTextEdit> &edits);
// The edits (in text order, at least one) as one replacement of the lines'
// text from the first edit's start to the last edit's end, built in one
// pass: a text source takes it as one undo step however many edits there
// are.
struct TSpanEdit
{
    TTextPoint Start;
    TTextPoint End;
    QString Text;
};
TSpanEdit mergeTextEdits(const TSearchLines &lines, const std::vector<TTextEdit> &edits);

// The editor's reports of a search that found nothing.
QString searchNotFoundMessage(const QString &textToFind);
QString searchGaveUpMessage(const QString &textToFind, int gaveUpLines, int firstGaveUpLine);

} // namespace qv
