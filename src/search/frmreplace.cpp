/*
 * Builds the Replace window on the shared search dialog, adding a replace-with history box, the
 * prompt option and a Replace All button. OK and Replace All both go through replace, which fills
 * the search settings from the controls, hands them to the editor search, and closes the window
 * once nothing more is found.
 */
#include "search/frmreplace.h"

#include "search/editorsearch.h"
#include "search/historycombo.h"

#include <QCheckBox>
#include <QPushButton>

namespace qv::search {

TfrmReplace::TfrmReplace(SearchHost &host, TEditorSearch &search, QWidget *parent)
    : TSearchDialog(host, search, QStringLiteral("Replace"), ReplaceHistory, parent)
{
    setObjectName(QStringLiteral("frmReplace"));
    m_editReplaceText = addTextRow(QStringLiteral("Replace with:"), QStringLiteral("EditReplaceText"),
                                   ReplaceWithHistory);
    // Not filled from the settings: it keeps what the user left.
    setTabOrder(EditFindText(), m_editReplaceText);
    m_checkPrompt = addOption(QStringLiteral("CheckPrompt"), QStringLiteral("Prompt on replace"));
    connect(m_button1, &QPushButton::clicked, this, &TfrmReplace::Button1Click);
    connect(addButton(QStringLiteral("Button3"), QStringLiteral("Replace All")), &QPushButton::clicked, this,
            &TfrmReplace::Button3Click);
}

void TfrmReplace::Button1Click()
{
    replace(false);
}

void TfrmReplace::Button3Click()
{
    replace(true);
}

void TfrmReplace::replace(bool all)
{
    // Without a document it returns before the settings are changed.
    if (!HasDocument())
        return;
    TSearchSettings &settings = SearchSettings();
    // The common fields come from TakeControls; the replace fields are set anew on each call, so
    // ReplaceAll from an earlier click does not carry over.
    TakeControls(settings);
    settings.ReplaceWith = m_editReplaceText->currentText();
    settings.PromptOnReplace = m_checkPrompt->isChecked();
    settings.InReplace = true;
    settings.ReplaceAll = all;
    if (m_search.Replace(settings, this) == TEditorSearch::ReplaceStep::NothingMore) {
        FormClose();
        return;
    }
    // The editor took the focus to show the occurrence; the next OK is ours.
    raise();
    activateWindow();
}

} // namespace qv::search
