#pragma once
// What the Find and Replace windows share: the text to find with its
// history, the options, the direction, scope and origin groups, OK and
// Cancel. Both are built once, shown without blocking the main window and
// only hidden when closed, so they keep their state; each showing fills them
// from the shared search settings and loads their histories, each closing
// stores the histories. They do not search themselves: they fill the shared
// settings and ask TEditorSearch.
#include "search/engine/searchsettings.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QRadioButton;

namespace qv::search {

class SearchHost;
class TEditorSearch;
class THistoryComboBox;

class TSearchDialog : public QDialog
{
    Q_OBJECT
public:
    // Fills the controls and loads the histories (unless already showing),
    // then shows the window, raises it and puts the focus in the text to find.
    void ShowWindow();
    // Stores the histories and hides the window.
    void FormClose();
    void SaveHistories();

    THistoryComboBox *EditFindText() const { return m_editFindText; }

protected:
    // historyName: the stored name of the text-to-find history.
    TSearchDialog(SearchHost &host, TEditorSearch &search, const QString &caption, const QString &historyName,
                  QWidget *parent);

    // A text box with its label and its stored history, in the next row.
    THistoryComboBox *addTextRow(const QString &label, const QString &objectName, const QString &historyName);
    // A check box at the end of the "Options" group.
    QCheckBox *addOption(const QString &objectName, const QString &text);
    QPushButton *addButton(const QString &objectName, const QString &text);

    // The controls into the shared settings: the text, the three options,
    // direction, scope and origin; ShowNotFound on.
    void TakeControls(TSearchSettings &settings);
    // With no document there is nothing to search: the buttons do nothing.
    bool HasDocument();

    void closeEvent(QCloseEvent *event) override;
    void reject() override;

    SearchHost &m_host;
    TEditorSearch &m_search;
    QPushButton *m_button1; // OK

private:
    void FormShow();

    struct History
    {
        THistoryComboBox *box;
        QString name;
    };
    QList<History> m_histories;
    QGridLayout *m_textRows;
    QWidget *m_optionsGroup;
    QHBoxLayout *m_buttons;
    THistoryComboBox *m_editFindText;
    QCheckBox *m_checkCaseSensitive;
    QCheckBox *m_checkWholeWords;
    QCheckBox *m_checkRegularExp;
    QRadioButton *m_radioForward;
    QRadioButton *m_radioBackward;
    QRadioButton *m_radioGlobal;
    QRadioButton *m_radioSelText;
    QRadioButton *m_radioFromCursor;
    QRadioButton *m_radioEntireScope;
};

} // namespace qv::search
