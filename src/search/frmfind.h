#pragma once
// The "Find" window: OK takes the controls into the shared search settings,
// hides the window, lets the current document's editor find the text (it
// selects the hit or reports the miss) and closes the window.
#include "search/searchdialog.h"

namespace qv::search {

class TfrmFind : public TSearchDialog
{
    Q_OBJECT
public:
    // The stored name of the text-to-find history.
    static inline const QString FindHistory = QStringLiteral("QVX Find History");

    TfrmFind(SearchHost &host, TEditorSearch &search, QWidget *parent = nullptr);

    void Button1Click();
};

} // namespace qv::search
