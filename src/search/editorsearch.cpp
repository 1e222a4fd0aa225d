/*
 * Runs find and replace on the host's current source and carries the search state from one command
 * to the next. where builds the search context from the current selection. It marks the call as
 * Continuing only when the source, the selection and the absence of edits are all as remember last
 * recorded them; a textChanged connection clears that state on any edit. Each command searches
 * through line views of the source under a TLongSearchWait that can stop it, selects the result,
 * calls remember, and reports misses through reportMiss. Replace also merges all of its edits into
 * a single replaceRange call, then checks whether another occurrence follows.
 */
#include "search/editorsearch.h"

#include "text/easyeditsource.h"
#include "platform/dialogservice.h"
#include "search/longsearchwait.h"
#include "search/searchhost.h"
#include "search/sourcelines.h"

#include <memory>

namespace qv::search {

namespace {

// Caption of every report box below.
const QString kTitle = QStringLiteral("Quorvane");

TTextPoint pointOf(const TEasyEditSource &source, int position)
{
    const TEasyEditSource::LineColumn at = source.lineColumnOf(position);
    return {at.line, at.column};
}

int positionOf(const TEasyEditSource &source, TTextPoint point)
{
    // A point the source cannot place maps to the end of the text.
    return source.positionOf(point.Line, point.Column).value_or(source.textLength());
}

} // namespace

TEditorSearch::TEditorSearch(SearchHost &host) : m_host(host) {}

TEditorSearch::~TEditorSearch()
{
    // Disconnects so the lambda, which captures this, cannot run after destruction.
    QObject::disconnect(m_watch);
}

QString TEditorSearch::ReplacePromptText(const QString &textToFind)
{
    return QStringLiteral("Replace this occurrence of '%1'?").arg(textToFind);
}

TEditorSearch::Where TEditorSearch::where(TEasyEditSource &source, const TSearchSettings &settings)
{
    const int start = m_host.SelectionStart();
    const int length = m_host.SelectionLength();
    Where w;
    // Continuing means the selection is still the one this class left behind, with no edit in
    // between.
    w.Continuing = m_source == &source && !m_editedSince && start == m_selectionStart
                   && length == m_selectionLength;
    w.Context = TSearchContext::WithSelection(pointOf(source, start), pointOf(source, start + length));
    // A stored scope is reused only while continuing; otherwise the current selection stands as
    // the scope.
    if (settings.Scope == TSearchScope::Selected && w.Continuing && m_hasScope) {
        w.Context.HasScopeRange = true;
        w.Context.ScopeRange = {pointOf(source, m_scopeStart), pointOf(source, m_scopeEnd)};
    }
    return w;
}

void TEditorSearch::remember(TEasyEditSource &source, const TSearchSettings &settings, const Where &where)
{
    // On the first search in Selected scope the selection becomes the scope; later searches keep
    // the stored range.
    const TTextRange scope = where.Context.HasScopeRange ? where.Context.ScopeRange : where.Context.Selection;
    m_hasScope = settings.Scope == TSearchScope::Selected;
    m_scopeStart = positionOf(source, scope.Start);
    m_scopeEnd = positionOf(source, scope.End);
    if (m_source != &source) {
        QObject::disconnect(m_watch);
        // The connection is made only when the source changes, so a source holds at most one watch
        // from this class.
        m_watch = QObject::connect(&source, &TEasyEditSource::textChanged, [this] { m_editedSince = true; });
    }
    m_source = &source;
    m_editedSince = false;
    m_lastReplaced = settings.InReplace;
    // Read after select has run, so the next where sees the selection just made and finds the call
    // Continuing.
    m_selectionStart = m_host.SelectionStart();
    m_selectionLength = m_host.SelectionLength();
}

void TEditorSearch::select(TEasyEditSource &source, TTextPoint start, TTextPoint end)
{
    const int from = positionOf(source, start);
    m_host.Select(from, positionOf(source, end) - from);
}

TSearchControl TEditorSearch::controlWith(TLongSearchWait &wait, const TTrackedLines *progress) const
{
    TSearchControl control = m_control;
    // A ShouldStop handed in through m_control takes precedence; otherwise the wait dialog decides
    // and is given the line progress, with line numbers counted from 1.
    if (!control.ShouldStop) {
        control.ShouldStop = [&wait, progress] {
            if (progress)
                wait.SetProgress(progress->LastLine() + 1, progress->LineCount());
            return wait.ShouldStop();
        };
    }
    return control;
}

bool TEditorSearch::Find(const TSearchSettings &settings, QWidget *reportParent)
{
    return findWith(settings, false, reportParent);
}

bool TEditorSearch::FindNext(const TSearchSettings &settings, QWidget *reportParent)
{
    return findWith(settings, true, reportParent);
}

bool TEditorSearch::findWith(const TSearchSettings &settings, bool again, QWidget *reportParent)
{
    TEasyEditSource *source = m_host.CurrentSource();
    if (!source)
        return false;
    const Where w = where(*source, settings);
    const TSourceLines lines(*source);
    TLongSearchWait wait(TLongSearchWait::SearchingLabel(settings.TextToFind), reportParent);
    const TSearchControl control = controlWith(wait);
    const TFindResult result = again ? qv::FindNext(lines, settings, w.Context, control)
                                     : FindText(lines, settings, w.Context, control);
    // Stopped leaves the selection and the remembered state as they were.
    if (result.Outcome == TSearchOutcome::Stopped)
        return false;
    if (result.Outcome == TSearchOutcome::Found)
        select(*source, result.Hit.Start(), result.Hit.End());
    // Remembered even after a miss, so that FindNext goes on from this search.
    remember(*source, settings, w);
    if (result.Outcome == TSearchOutcome::Found)
        return true;
    wait.Restart();
    reportMiss(result.Outcome, settings, result.GaveUpLines, result.FirstGaveUpLine, result.ErrorMessage,
               reportParent);
    return false;
}

TEditorSearch::ReplaceStep TEditorSearch::Replace(const TSearchSettings &settings, QWidget *reportParent)
{
    TEasyEditSource *source = m_host.CurrentSource();
    if (!source)
        return ReplaceStep::NoDocument;
    Where w = where(*source, settings);
    TSearchSettings replace = settings;
    // Replacing one more goes on after the last replacement, not from the top.
    if (w.Continuing && m_lastReplaced && !replace.ReplaceAll)
        replace.Origin = TSearchOrigin::FromCursor;

    // Replace All reads the whole text once; a single replace only the
    // lines up to the next occurrence.
    const bool wholeText = replace.ReplaceAll && !replace.PromptOnReplace;
    // text is declared before sourceLines, so it outlives the TStringLines that reads it.
    const QString text = wholeText ? source->text() : QString();
    const std::unique_ptr<TSearchLines> sourceLines =
        wholeText ? std::unique_ptr<TSearchLines>(new TStringLines(text)) : std::make_unique<TSourceLines>(*source);
    const TTrackedLines lines(*sourceLines);
    TLongSearchWait wait(replace.ReplaceAll ? TLongSearchWait::ReplacingLabel(replace.TextToFind)
                                            : TLongSearchWait::SearchingLabel(replace.TextToFind),
                         reportParent);
    // Each hit is selected before the question, so the user sees which occurrence is meant.
    const TReplacePrompt prompt = [&](const TSearchHit &hit) {
        select(*source, hit.Start(), hit.End());
        const int answer = DialogService::messageBox(reportParent, ReplacePromptText(replace.TextToFind),
                                                     QStringLiteral("Replace"), MsgIcon::Question,
                                                     BtnYes | BtnNo | BtnCancel | BtnYesToAll);
        wait.Restart();
        switch (answer) {
        case BtnYes: return TReplaceAnswer::Yes;
        case BtnNo: return TReplaceAnswer::No;
        case BtnYesToAll: return TReplaceAnswer::All;
        // Cancel, and closing the box, both end the replacing.
        default: return TReplaceAnswer::Cancel;
        }
    };
    const TReplaceResult result = ReplaceText(lines, replace, w.Context, prompt, controlWith(wait, &lines));
    // Cancelled while searching: nothing is replaced.
    if (result.Outcome == TSearchOutcome::Stopped)
        return ReplaceStep::MoreToReplace;
    if (result.Outcome != TSearchOutcome::Found) {
        // Remembered so a later Replace continues from here.
        remember(*source, replace, w);
        wait.Restart();
        reportMiss(result.Outcome, replace, result.GaveUpLines, result.FirstGaveUpLine, result.ErrorMessage,
                   reportParent);
        return ReplaceStep::NothingMore;
    }

    // The scope ends where its end stands after the edits.
    if (w.Context.HasScopeRange)
        w.Context.ScopeRange.End = mapThroughEdits(w.Context.ScopeRange.End, result.Edits);
    else
        w.Context.Selection.End = mapThroughEdits(w.Context.Selection.End, result.Edits);
    if (!result.Edits.empty()) {
        // One replacement of the text from the first occurrence to the
        // last: one undo step, and the source's cost does not grow with the
        // number of occurrences.
        const TSpanEdit span = mergeTextEdits(lines, result.Edits);
        const int from = positionOf(*source, span.Start);
        // Undo selects again what was selected before: the last occurrence
        // asked about, or the user's selection.
        const int selected = m_host.SelectionStart();
        const TextSelection before{selected, selected + m_host.SelectionLength()};
        // Refused (the text would grow too long): the source said why and
        // nothing changed.
        if (source->replaceRange(from, positionOf(*source, span.End) - from, span.Text,
                                 {UndoGrouping::OwnStep, before})
            < 0)
            return ReplaceStep::NothingMore;
    }
    // Where the selection goes is decided by ReplaceText, not by the position of the last edit.
    select(*source, result.SelectionAfter.Start, result.SelectionAfter.End);
    remember(*source, replace, w);
    // Cancelled after some answers: what was accepted is replaced, and the window stays.
    if (result.Cancelled)
        return ReplaceStep::MoreToReplace;
    // Replace All went to the end of its scope.
    if (replace.ReplaceAll)
        return ReplaceStep::NothingMore;

    // Whether another occurrence follows, so that the window knows to stay.
    TSearchSettings probe = replace;
    // From the cursor: where() now sees the selection just remembered, so the probe continues past
    // the replacement.
    probe.Origin = TSearchOrigin::FromCursor;
    const Where next = where(*source, probe);
    const TSourceLines after(*source);
    wait.Restart();
    // Only NotFound ends the replacing; a probe that gives up or is stopped still counts as more
    // to replace.
    return FindText(after, probe, next.Context, controlWith(wait)).Outcome == TSearchOutcome::NotFound
               ? ReplaceStep::NothingMore
               : ReplaceStep::MoreToReplace;
}

void TEditorSearch::reportMiss(TSearchOutcome outcome, const TSearchSettings &settings, int gaveUpLines,
                               int firstGaveUpLine, const QString &error, QWidget *reportParent)
{
    switch (outcome) {
    case TSearchOutcome::InvalidPattern:
        DialogService::messageBox(reportParent, error, kTitle, MsgIcon::Error, BtnOk);
        break;
    case TSearchOutcome::GaveUp:
        // Said even where a plain miss is not: the text may be there.
        DialogService::messageBox(reportParent,
                                  searchGaveUpMessage(settings.TextToFind, gaveUpLines, firstGaveUpLine), kTitle,
                                  MsgIcon::Warning, BtnOk);
        break;
    case TSearchOutcome::NotFound:
        // A plain miss is reported only when the settings ask for it.
        if (settings.ShowNotFound)
            DialogService::messageBox(reportParent, searchNotFoundMessage(settings.TextToFind), kTitle,
                                      MsgIcon::Information, BtnOk);
        break;
    case TSearchOutcome::Found:
    case TSearchOutcome::Stopped:
        break;
    }
}

} // namespace qv::search
