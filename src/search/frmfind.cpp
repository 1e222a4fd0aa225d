/*
 * Wires the Find window's OK button to one find in the current document; the shared dialog base
 * builds the window with the Find history.
 */
#include "search/frmfind.h"

#include "search/editorsearch.h"

#include <QPushButton>

namespace qv::search {

TfrmFind::TfrmFind(SearchHost &host, TEditorSearch &search, QWidget *parent)
    : TSearchDialog(host, search, QStringLiteral("Find"), FindHistory, parent)
{
    setObjectName(QStringLiteral("frmFind"));
    connect(m_button1, &QPushButton::clicked, this, &TfrmFind::Button1Click);
}

void TfrmFind::Button1Click()
{
    // Without a document OK does nothing and the window stays open.
    if (!HasDocument())
        return;
    TSearchSettings &settings = SearchSettings();
    TakeControls(settings);
    settings.InReplace = false;
    hide();
    m_search.Find(settings, parentWidget());
    FormClose();
}

} // namespace qv::search
