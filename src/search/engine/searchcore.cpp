/*
 * Plans what a search covers and where it starts, walks the lines hit by hit, and builds the
 * results the editor applies. FindText and ReplaceText each make a pattern, stop at once on a
 * refused regular expression, plan with planSearch, then run one LineWalk whose stop poll the
 * matcher shares. The pattern must outlive the walk, whose destructor clears the poll it set.
 * ReplaceText collects edits in text order with positions in the unedited text, and
 * mapThroughEdits, applyTextEdits and mergeTextEdits turn such a list into a caret, a new text or
 * one span replacement.
 */
#include "search/engine/searchcore.h"

#include "search/engine/searchpoll.h"
#include "platform/prefault.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace qv {

namespace {

int lineLength(const TSearchLines &lines, int line)
{
    return static_cast<int>(lines.Line(line).size());
}

// One search over the lines of a range, hit after hit.
class LineWalk
{
public:
    // The matcher poll set here captures this walk, which is why copying is deleted below and the
    // destructor clears it again.
    LineWalk(const TSearchLines &lines, TSearchPattern &pattern, bool forward, const TSearchControl &control)
        : m_lines(lines), m_pattern(pattern), m_forward(forward), m_poll(control.ShouldStop, control.PollInterval)
    {
        // One long line can cost a regular expression much: the matcher asks
        // too, from inside the line.
        if (control.ShouldStop)
            m_pattern.SetMatcherPoll([this] { return m_poll.Stop(); });
    }
    ~LineWalk() { m_pattern.SetMatcherPoll({}); }
    LineWalk(const LineWalk &) = delete;
    LineWalk &operator=(const LineWalk &) = delete;

    // The first hit from `from` within range (Start <= hit, hit end <=
    // End), forward or backward; afterHit as TSearchPattern::Find says.
    bool Next(TTextPoint from, bool afterHit, const TTextRange &range, TSearchHit &hit)
    {
        // Forward the walk ends at the range's last line, backward at its first; from.Line is
        // expected to lie inside the range.
        const int lastLine = m_forward ? range.End.Line : range.Start.Line;
        for (int line = from.Line; m_forward ? line <= lastLine : line >= lastLine; line += m_forward ? 1 : -1) {
            if (pollDue(line))
                return false;
            const QStringView text = m_lines.Line(line);
            const int size = static_cast<int>(text.size());
            const int startColumn = line == range.Start.Line ? range.Start.Column : 0;
            const int endColumn = line == range.End.Line ? range.End.Column : size;
            int column = line == from.Line ? from.Column : m_forward ? 0 : size;
            // afterHit holds only on the starting line; on later lines a hit at the first column
            // searched counts.
            bool moveOn = line == from.Line && afterHit;
            for (;;) {
                TLineMatch m;
                const TLineSearchResult result = m_pattern.Find(text, column, m_forward, moveOn, m);
                // A give-up with the matcher's poll stopped means the caller asked to stop. Any
                // other give-up counts the line and falls to the break below, so the walk goes on
                // with the next line.
                if (result == TLineSearchResult::GaveUp) {
                    if (m_pattern.MatcherStopped())
                        return false;
                    gaveUp(line);
                }
                // Past the far side of the range in this line: no more here.
                const bool beyond = m_forward ? m.Column > endColumn || (m.Column == endColumn && m.Length > 0)
                                              : m.Column < startColumn;
                // Forward, an empty match exactly at endColumn is still inside; a non-empty one
                // starting there is not.
                if (result != TLineSearchResult::Match || beyond)
                    break;
                if (m.Column + m.Length <= endColumn) {
                    hit = {line, m.Column, m.Length};
                    return true;
                }
                // Runs past the end of the range: a later, shorter hit may
                // fit (forward), or one further back.
                column = m_forward ? m.Column + 1 : m.Column;
                moveOn = !m_forward;
            }
        }
        return false;
    }

    int GaveUpLines = 0;
    int FirstGaveUpLine = -1;
    bool Stopped() const { return m_poll.Stopped(); }

private:
    void gaveUp(int line)
    {
        // The first line met in walk order, which in a backward search is the last one in text
        // order.
        if (GaveUpLines++ == 0)
            FirstGaveUpLine = line;
    }

    bool pollDue(int line)
    {
        // A regular expression may cost much on one line; plain text never.
        return (m_pattern.IsRegularExpr() || (line & 63) == 0) && m_poll.Stop();
    }

    const TSearchLines &m_lines;
    TSearchPattern &m_pattern;
    bool m_forward;
    TSearchPoll m_poll;
};

// What a search covers and where it begins.
struct SearchPlan
{
    TTextRange Range;
    TTextPoint From;
    bool AfterHit = false;
    bool Empty = false; // nothing to search
};

SearchPlan planSearch(const TSearchLines &lines, const TSearchSettings &settings, const TSearchContext &context)
{
    SearchPlan plan;
    // An empty text gives lastLine 0 and textEnd (0,0), so clamping stays defined.
    const int lastLine = std::max(0, lines.LineCount() - 1);
    const TTextPoint textEnd{lastLine, lines.LineCount() > 0 ? lineLength(lines, lastLine) : 0};
    auto clamp = [&](TTextPoint p) {
        if (p.Line < 0)
            return TTextPoint{0, 0};
        if (p.Line > lastLine)
            return textEnd;
        return TTextPoint{p.Line, std::clamp(p.Column, 0, lineLength(lines, p.Line))};
    };
    if (settings.Scope == TSearchScope::Selected) {
        const TTextRange scope = context.HasScopeRange ? context.ScopeRange : context.Selection;
        // The scope's ends are put in order and clamped to the text, so a scope reaching past the
        // last line ends at the text's end.
        plan.Range = {clamp(std::min(scope.Start, scope.End)), clamp(std::max(scope.Start, scope.End))};
        if (plan.Range.IsEmpty()) {
            plan.Empty = true;
            return plan;
        }
    } else {
        plan.Range = {{0, 0}, textEnd};
    }
    const bool forward = settings.Direction == TSearchDirection::Forward;
    // A search in the selection that was just made covers all of it: the
    // caret stands at one of its ends.
    const bool freshSelection = settings.Scope == TSearchScope::Selected && !context.HasScopeRange;
    // These start at the range's first (forward) or last (backward) point with AfterHit off, so a
    // hit right at that point is taken.
    if (settings.Origin == TSearchOrigin::EntireScope || freshSelection) {
        plan.From = forward ? plan.Range.Start : plan.Range.End;
        return plan;
    }
    // The caret is the selection's far end in the search direction, so a selected hit is not found
    // again.
    const TTextPoint caret = clamp(forward ? std::max(context.Selection.Start, context.Selection.End)
                                           : std::min(context.Selection.Start, context.Selection.End));
    plan.From = caret;
    plan.AfterHit = true;
    // A caret before the range (forward) starts the walk at the range's start; a caret past it
    // leaves nothing to search.
    if (forward ? caret < plan.Range.Start : caret > plan.Range.End) {
        plan.From = forward ? plan.Range.Start : plan.Range.End;
        plan.AfterHit = false;
    } else if (forward ? caret > plan.Range.End : caret < plan.Range.Start) {
        plan.Empty = true;
    } else if (!forward) {
        // Backward, a hit lies wholly before the caret.
        plan.Range.End = caret;
    }
    return plan;
}

TSearchOutcome missOutcome(const LineWalk &walk)
{
    // A stop outranks a give-up, which outranks a plain miss.
    if (walk.Stopped())
        return TSearchOutcome::Stopped;
    return walk.GaveUpLines > 0 ? TSearchOutcome::GaveUp : TSearchOutcome::NotFound;
}

// Room for one more edit. A Replace All may make millions: the list grows
// into memory readied in one call, where a first write to each page would
// cost a fault of its own.
void reserveEdit(std::vector<TTextEdit> &edits)
{
    if (edits.size() < edits.capacity())
        return;
    std::vector<TTextEdit> bigger;
    // Capacity doubles, 64 at least: from an empty list the first buffer holds 64 edits, then 128,
    // 256 and so on. The old edits are moved over and the new buffer swapped in.
    bigger.reserve(std::max<std::size_t>(64, edits.capacity() * 2));
    prefaultForWrite(bigger.data(), sizeof(TTextEdit) * bigger.capacity());
    std::move(edits.begin(), edits.end(), std::back_inserter(bigger));
    edits.swap(bigger);
}

std::unique_ptr<TSearchPattern> makePattern(const TSearchSettings &settings, const TSearchControl &control)
{
    auto pattern = std::make_unique<TSearchPattern>(settings.TextToFind, settings.CaseSensitive,
                                                    settings.WholeWordsOnly, settings.RegularExpr);
    // The limits go on before any Find, so every line is searched under them.
    pattern->SetMatcherLimits(control.StepLimit, control.MemoMode);
    return pattern;
}

// A regular expression the matcher refuses ends a search with its message.
template <typename Result>
bool refused(const TSearchPattern &pattern, Result &result)
{
    if (pattern.IsValid())
        return false;
    result.Outcome = TSearchOutcome::InvalidPattern;
    result.ErrorMessage = pattern.ErrorMessage();
    return true;
}

bool nothingToSearch(const SearchPlan &plan, const TSearchPattern &pattern, const TSearchLines &lines)
{
    return plan.Empty || pattern.IsEmpty() || lines.LineCount() == 0;
}

template <typename Result>
void noteGaveUp(const LineWalk &walk, Result &result)
{
    result.GaveUpLines = walk.GaveUpLines;
    result.FirstGaveUpLine = walk.FirstGaveUpLine;
}

} // namespace

TFindResult FindText(const TSearchLines &lines, const TSearchSettings &settings, const TSearchContext &context,
                     const TSearchControl &control)
{
    TFindResult result;
    const std::unique_ptr<TSearchPattern> pattern = makePattern(settings, control);
    if (refused(*pattern, result))
        return result;
    const SearchPlan plan = planSearch(lines, settings, context);
    // An empty plan, an empty pattern or no lines return the default NotFound with no gave-up
    // lines.
    if (nothingToSearch(plan, *pattern, lines))
        return result;
    LineWalk walk(lines, *pattern, settings.Direction == TSearchDirection::Forward, control);
    const bool found = walk.Next(plan.From, plan.AfterHit, plan.Range, result.Hit);
    noteGaveUp(walk, result);
    // The hit in result.Hit is meaningful only when the outcome is Found.
    result.Outcome = found ? TSearchOutcome::Found : missOutcome(walk);
    return result;
}

TFindResult FindNext(const TSearchLines &lines, const TSearchSettings &settings, const TSearchContext &context,
                     const TSearchControl &control)
{
    // Only the origin changes; direction, scope and the matcher settings stay.
    TSearchSettings again = settings;
    again.Origin = TSearchOrigin::FromCursor;
    return FindText(lines, again, context, control);
}

TReplaceResult ReplaceText(const TSearchLines &lines, const TSearchSettings &settings, const TSearchContext &context,
                           const TReplacePrompt &prompt, const TSearchControl &control)
{
    TReplaceResult result;
    const std::unique_ptr<TSearchPattern> pattern = makePattern(settings, control);
    if (refused(*pattern, result))
        return result;
    // Set before any early return, so a miss leaves the selection as it was.
    result.SelectionAfter = context.Selection;
    SearchPlan plan = planSearch(lines, settings, context);
    if (nothingToSearch(plan, *pattern, lines))
        return result;

    const bool forward = settings.Direction == TSearchDirection::Forward;
    LineWalk walk(lines, *pattern, forward, control);
    // Without a prompt function every occurrence is answered Yes.
    bool asking = settings.PromptOnReplace && prompt;
    bool all = settings.ReplaceAll;
    bool met = false;
    TSearchHit hit;
    TSearchHit lastHit;
    while (walk.Next(plan.From, plan.AfterHit, plan.Range, hit)) {
        met = true;
        lastHit = hit;
        const TReplaceAnswer answer = asking ? prompt(hit) : TReplaceAnswer::Yes;
        if (answer == TReplaceAnswer::Cancel) {
            result.Cancelled = true;
            break;
        }
        // All stops the asking and turns a single Replace into one that goes on to the end of the
        // scope.
        if (answer == TReplaceAnswer::All) {
            asking = false;
            all = true;
        }
        if (answer != TReplaceAnswer::No) {
            reserveEdit(result.Edits);
            result.Edits.push_back({hit.Line, hit.Column, hit.Length, settings.ReplaceWith});
            ++result.Replaced;
        } else {
            ++result.Skipped;
        }
        // A single Replace ends after the first occurrence, whether it was answered Yes or No.
        if (!all)
            break;
        // Hits never overlap: the next one starts after this one (before it,
        // backward).
        if (forward) {
            plan.From = hit.End();
        } else {
            plan.From = hit.Start();
            // Backward, the range's end moves with the start point, so the next hit lies wholly
            // before the one just taken.
            plan.Range.End = hit.Start();
        }
        plan.AfterHit = true;
    }
    noteGaveUp(walk, result);
    if (!met) {
        result.Outcome = missOutcome(walk);
        return result;
    }
    // A Replace All stopped midway keeps the edits found until then.
    result.Outcome = walk.Stopped() ? TSearchOutcome::Stopped : TSearchOutcome::Found;
    // Backward, the edits were gathered last to first; reversing puts them in the text order the
    // edit helpers need.
    if (!forward)
        std::reverse(result.Edits.begin(), result.Edits.end());

    if (result.Replaced > 0) {
        // The caret goes after the last replacement made (before it,
        // backward), where the next search goes on.
        const TTextEdit &last = forward ? result.Edits.back() : result.Edits.front();
        const TTextPoint start = mapThroughEdits({last.Line, last.Column}, result.Edits);
        TTextPoint caret = start;
        if (forward) {
            // Forward, the caret goes past the inserted text. Example: "ab\ncd" placed at (3,5)
            // puts the caret at (4,2).
            const qsizetype lineBreak = last.Text.lastIndexOf(u'\n');
            caret = lineBreak < 0 ? TTextPoint{start.Line, start.Column + static_cast<int>(last.Text.size())}
                                  : TTextPoint{start.Line + static_cast<int>(last.Text.count(u'\n')),
                                               static_cast<int>(last.Text.size() - lineBreak - 1)};
        }
        result.SelectionAfter = {caret, caret};
    } else {
        // Nothing was replaced, so positions are unchanged: the last occurrence met (skipped or
        // cancelled) is selected, and the next Replace goes on after it.
        result.SelectionAfter = {lastHit.Start(), lastHit.End()};
    }
    return result;
}

// Walks the edits up to the first one ending after point: each earlier edit adds its line breaks,
// and those on point's line move its column. Example: point (2,10) and edit (2,3) of length 2 with
// "xyz" give (2,11); with "a\nbc" they give (3,7), as the two characters after the break plus the
// five from the edit's end to point.
TTextPoint mapThroughEdits(TTextPoint point, const std::vector<TTextEdit> &edits)
{
    int line = point.Line;
    int shift = 0; // new column = point.Column + shift
    for (const TTextEdit &e : edits) {
        if (TTextPoint{e.Line, e.Column + e.Length} > point)
            break;
        const int breaks = static_cast<int>(e.Text.count(u'\n'));
        line += breaks;
        if (e.Line != point.Line)
            continue;
        if (breaks == 0)
            shift += static_cast<int>(e.Text.size()) - e.Length;
        else
            shift = static_cast<int>(e.Text.size() - e.Text.lastIndexOf(u'\n') - 1) - (e.Column + e.Length);
    }
    return {line, point.Column + shift};
}

QString applyTextEdits(const QString &text, const std::vector<TTextEdit> &edits)
{
    qsizetype added = 0;
    for (const TTextEdit &e : edits)
        added += e.Text.size() - e.Length;
    QString out;
    out.reserve(text.size() + std::max<qsizetype>(0, added));
    const QStringView all(text);
    qsizetype copied = 0;    // text before this offset is in out
    qsizetype lineStart = 0; // offset of line `line`
    int line = 0;
    for (const TTextEdit &e : edits) {
        // Each edit's line offset is found by going on from the previous edit's line, so the text
        // is scanned once. An edit past the last line break stays on the last line.
        while (line < e.Line) {
            const qsizetype lineBreak = text.indexOf(u'\n', lineStart);
            if (lineBreak < 0)
                break;
            lineStart = lineBreak + 1;
            ++line;
        }
        const qsizetype at = lineStart + e.Column;
        out.append(all.mid(copied, at - copied));
        out.append(e.Text);
        // The Length characters replaced are skipped in the source.
        copied = at + e.Length;
    }
    out.append(all.mid(copied));
    return out;
}

TSpanEdit mergeTextEdits(const TSearchLines &lines, const std::vector<TTextEdit> &edits)
{
    TSpanEdit span;
    if (edits.empty())
        return span;
    // The span runs from the first edit's start to the last edit's end, and the text between edits
    // is copied from the lines unchanged.
    const TTextEdit &first = edits.front();
    const TTextEdit &last = edits.back();
    span.Start = {first.Line, first.Column};
    span.End = {last.Line, last.Column + last.Length};
    // Each piece of the text in order: what lies before an edit, then its
    // text. Walked twice: to learn the size, so that the text is made once
    // in memory readied in one call, then to fill it.
    auto pieces = [&](auto &&add) {
        TTextPoint at = span.Start;
        for (const TTextEdit &e : edits) {
            if (e.Line == at.Line) {
                add(lines.Line(at.Line).mid(at.Column, e.Column - at.Column));
            } else {
                add(lines.Line(at.Line).mid(at.Column));
                add(QStringView(u"\n"));
                for (int line = at.Line + 1; line < e.Line; ++line) {
                    add(lines.Line(line));
                    add(QStringView(u"\n"));
                }
                add(lines.Line(e.Line).left(e.Column));
            }
            add(QStringView(e.Text));
            at = {e.Line, e.Column + e.Length};
        }
    };
    qsizetype size = 0;
    pieces([&](QStringView piece) { size += piece.size(); });
    span.Text.reserve(size);
    // The prefault covers exactly the characters reserved just above.
    prefaultForWrite(span.Text.data(), sizeof(QChar) * static_cast<std::size_t>(size));
    pieces([&](QStringView piece) { span.Text.append(piece); });
    return span;
}

QString searchNotFoundMessage(const QString &textToFind)
{
    return QStringLiteral("Search string '%1' not found").arg(textToFind);
}

QString searchGaveUpMessage(const QString &textToFind, int gaveUpLines, int firstGaveUpLine)
{
    // The line number goes in as given, with no offset added.
    if (gaveUpLines == 1)
        return QStringLiteral("Search string '%1' not found. Line %2 was too costly to search for it and was passed "
                              "over.")
            .arg(textToFind)
            .arg(firstGaveUpLine);
    return QStringLiteral("Search string '%1' not found. %2 lines, the first line %3, were too costly to search for "
                          "it and were passed over.")
        .arg(textToFind)
        .arg(gaveUpLines)
        .arg(firstGaveUpLine);
}

} // namespace qv
