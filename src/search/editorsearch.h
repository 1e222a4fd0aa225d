#pragma once
// Find, replace and Search Again in the current document, as the Find and
// Replace windows and the Search Again command ask for them: the search core
// over the document's lines, the hit selected in the editor, a replace
// applied as one undo step, and the editor's reports (nothing found, lines
// the matcher gave up on, a pattern it refuses, the question before each
// replacement).
//
// A search that runs long (a costly regular expression over a long text, a
// Replace All of very many occurrences) shows a window with Cancel after a
// moment (TLongSearchWait; Replace All shows how far it has come); a
// cancelled search or Replace All changes nothing. A Replace All finds every
// occurrence first and then replaces the text from the first to the last in
// one go, through the text source's own replaceRange.
//
// A search that goes on from where the last one left the selection (same
// document, no edit since, the selection as it was left) keeps the range a
// "Selected text" search started with, as every hit replaces the selection;
// the next OK of the Replace window goes on from the caret after its last
// replacement, whatever the origin.
#include "search/engine/searchcore.h"

#include <QMetaObject>
#include <QPointer>

class QWidget;

namespace qv {
class TEasyEditSource;
}

namespace qv::search {

class SearchHost;
class TLongSearchWait;
class TTrackedLines;

class TEditorSearch
{
public:
    explicit TEditorSearch(SearchHost &host);
    ~TEditorSearch();
    TEditorSearch(const TEditorSearch &) = delete;
    TEditorSearch &operator=(const TEditorSearch &) = delete;

    // Finds as the settings say and selects the hit; otherwise reports (with
    // ShowNotFound) on reportParent. False without a hit or a document.
    bool Find(const TSearchSettings &settings, QWidget *reportParent);
    // Search Again: the same from the caret, whatever the origin.
    bool FindNext(const TSearchSettings &settings, QWidget *reportParent);

    enum class ReplaceStep {
        NoDocument,    // nothing done
        MoreToReplace, // an occurrence was met and another one may follow (or the user cancelled)
        NothingMore    // nothing (more) to replace
    };
    // Replace or Replace All (settings.ReplaceAll), asking before each
    // occurrence with PromptOnReplace.
    ReplaceStep Replace(const TSearchSettings &settings, QWidget *reportParent);

    // The matcher's limits (tests, the benchmark); a stop question given here
    // stands in for the window with Cancel.
    void SetControl(const TSearchControl &control) { m_control = control; }

    // The question before an occurrence is replaced.
    static QString ReplacePromptText(const QString &textToFind);

private:
    struct Where
    {
        TSearchContext Context;
        bool Continuing = false;
    };
    Where where(TEasyEditSource &source, const TSearchSettings &settings);
    // Remembers the selection a search leaves and the scope it searched.
    void remember(TEasyEditSource &source, const TSearchSettings &settings, const Where &where);
    bool findWith(const TSearchSettings &settings, bool again, QWidget *reportParent);
    void reportMiss(TSearchOutcome outcome, const TSearchSettings &settings, int gaveUpLines, int firstGaveUpLine,
                    const QString &error, QWidget *reportParent);
    void select(TEasyEditSource &source, TTextPoint start, TTextPoint end);
    // The stop question of the wait, which shows how far the lines were read.
    TSearchControl controlWith(TLongSearchWait &wait, const TTrackedLines *progress = nullptr) const;

    SearchHost &m_host;
    TSearchControl m_control;
    // Where the last search left the selection.
    QPointer<TEasyEditSource> m_source;
    bool m_lastReplaced = false; // the last search was a replace
    bool m_editedSince = false;  // the source changed since
    QMetaObject::Connection m_watch;
    int m_selectionStart = 0;
    int m_selectionLength = 0;
    bool m_hasScope = false;
    int m_scopeStart = 0;
    int m_scopeEnd = 0;
};

} // namespace qv::search
