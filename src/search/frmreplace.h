#pragma once
// The "Replace" window: OK replaces the next occurrence (asking first with
// "Prompt on replace"), Replace All every one; the window stays open while
// occurrences remain and closes once nothing more is found.
#include "search/searchdialog.h"

namespace qv::search {

class TfrmReplace : public TSearchDialog
{
    Q_OBJECT
public:
    // The stored names of the two histories.
    static inline const QString ReplaceHistory = QStringLiteral("QVX Replace History");
    static inline const QString ReplaceWithHistory = QStringLiteral("QVX ReplaceWith History");

    TfrmReplace(SearchHost &host, TEditorSearch &search, QWidget *parent = nullptr);

    THistoryComboBox *EditReplaceText() const { return m_editReplaceText; }

    void Button1Click();
    void Button3Click();

private:
    void replace(bool all);

    THistoryComboBox *m_editReplaceText;
    QCheckBox *m_checkPrompt;
};

} // namespace qv::search
