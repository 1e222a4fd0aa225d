#pragma once
// The find, replace and find-in-files windows, built once at start-up after
// the main window and kept until the program ends, with what their commands
// do: show a window, or search again.
#include "search/editorsearch.h"

#include <QObject>
#include <QPointer>

namespace qv::search {

class SearchHost;
class TfrmFind;
class TfrmFindInFiles;
class TFindInFilesRun;
class TfrmReplace;

class TSearchWindows : public QObject
{
    Q_OBJECT
public:
    // The windows belong to host.dialogParent(), above which they stay.
    explicit TSearchWindows(SearchHost &host);
    // Stores the histories and frees the windows.
    ~TSearchWindows() override;

    TfrmFind *frmFind() const;
    TfrmReplace *frmReplace() const;
    TfrmFindInFiles *frmFindInFiles() const;
    TEditorSearch &editorSearch() { return m_search; }
    // The find-in-files search, as work the busy gate waits for.
    TFindInFilesRun &findInFilesRun();

    void ActionFindExecute();
    void ActionReplaceExecute();
    void ActionFindInFilesExecute();
    // Search Again: after a replace it finds without replacing.
    void ActionFindNextExecute();

private:
    SearchHost &m_host;
    TEditorSearch m_search;
    QPointer<TfrmFind> m_find;
    QPointer<TfrmReplace> m_replace;
    QPointer<TfrmFindInFiles> m_findInFiles;
};

} // namespace qv::search
