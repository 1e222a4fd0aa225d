/*
 * Owns the three search dialogs and the editor search they share, and routes the main window's
 * search commands to them. Each command either shows a dialog or searches again with the shared
 * settings. The destructor saves every dialog's history before deleting the dialogs.
 */
#include "search/searchwindows.h"

#include "search/engine/searchsettings.h"
#include "search/frmfind.h"
#include "search/frmfindinfiles.h"
#include "search/frmreplace.h"
#include "search/searchhost.h"

namespace qv::search {

// m_search is built from host before the dialogs that take it by reference; this depends on
// m_search being declared before the dialog pointers.
TSearchWindows::TSearchWindows(SearchHost &host)
    : m_host(host), m_search(host), m_find(new TfrmFind(host, m_search, host.dialogParent())),
      m_replace(new TfrmReplace(host, m_search, host.dialogParent())),
      m_findInFiles(new TfrmFindInFiles(host, host.dialogParent()))
{
    // Every run starts forward, global, from the cursor, with no option set.
    SearchSettings().Reset();
}

TSearchWindows::~TSearchWindows()
{
    // A QPointer becomes null if a dialog was destroyed first, for example with its parent, so
    // each one is checked before use. Deleting a null pointer does nothing.
    if (m_find)
        m_find->SaveHistories();
    if (m_replace)
        m_replace->SaveHistories();
    if (m_findInFiles)
        m_findInFiles->SaveHistory();
    delete m_findInFiles;
    delete m_replace;
    delete m_find;
}

TfrmFind *TSearchWindows::frmFind() const
{
    return m_find;
}

TfrmReplace *TSearchWindows::frmReplace() const
{
    return m_replace;
}

TfrmFindInFiles *TSearchWindows::frmFindInFiles() const
{
    return m_findInFiles;
}

TFindInFilesRun &TSearchWindows::findInFilesRun()
{
    return m_findInFiles->Run();
}

void TSearchWindows::ActionFindExecute()
{
    m_find->ShowWindow();
}

void TSearchWindows::ActionReplaceExecute()
{
    m_replace->ShowWindow();
}

void TSearchWindows::ActionFindInFilesExecute()
{
    m_findInFiles->ShowWindow();
}

void TSearchWindows::ActionFindNextExecute()
{
    TSearchSettings &settings = SearchSettings();
    // InReplace is cleared in the shared settings themselves, so it stays cleared after this
    // search.
    settings.InReplace = false;
    m_search.FindNext(settings, m_host.dialogParent());
}

} // namespace qv::search
