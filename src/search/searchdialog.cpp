/*
 * Builds the part of the Find and Replace dialogs that both share, and moves values between its
 * controls and the shared search settings. The constructor lays out a grid of labelled history
 * boxes, an Options group of check boxes, three groups of two radio buttons and a row of buttons.
 * addTextRow, addOption and addButton append to layouts that the constructor keeps in members, so
 * they work only after it has built them. ShowWindow fills the registered histories and the
 * settings into the controls only when the window is hidden. Cancel, the window frame and Escape
 * all go through FormClose, which saves the histories and hides, and TakeControls reads the
 * controls back into a settings object.
 */
#include "search/searchdialog.h"

#include "search/historycombo.h"
#include "search/searchhost.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qv::search {

namespace {

// Sets the object name so the button can be found by name. The parent is the group box, so buttons
// with the same parent exclude each other and not buttons in other groups.
QRadioButton *radio(const QString &objectName, const QString &text, QWidget *parent, bool checked = false)
{
    auto *button = new QRadioButton(text, parent);
    button->setObjectName(objectName);
    button->setChecked(checked);
    return button;
}

// A group of two option buttons, the first on.
QGroupBox *radioGroup(const QString &title, QRadioButton *&first, const QString &firstName, const QString &firstText,
                      QRadioButton *&second, const QString &secondName, const QString &secondText, QWidget *parent)
{
    // first and second are reference parameters, so the caller's members point at the new buttons
    // once the group is built.
    auto *group = new QGroupBox(title, parent);
    first = radio(firstName, firstText, group, true);
    second = radio(secondName, secondText, group);
    auto *layout = new QVBoxLayout(group);
    layout->addWidget(first);
    layout->addWidget(second);
    // The stretch keeps the two buttons at the top when the grid cell is taller than the group.
    layout->addStretch(1);
    return group;
}

} // namespace

// The dialog keeps references to host and search, so both must outlive it.
TSearchDialog::TSearchDialog(SearchHost &host, TEditorSearch &search, const QString &caption,
                             const QString &historyName, QWidget *parent)
    : QDialog(parent), m_host(host), m_search(search)
{
    setWindowTitle(caption);
    setModal(false);
    setSizeGripEnabled(false);

    auto *layout = new QVBoxLayout(this);
    m_textRows = new QGridLayout;
    // Column 1 holds the history boxes; stretching it gives them the spare width while the labels
    // in column 0 keep theirs.
    m_textRows->setColumnStretch(1, 1);
    layout->addLayout(m_textRows);
    // The text to find is the first row; later addTextRow calls place their rows below it.
    m_editFindText = addTextRow(QStringLiteral("Text to find:"), QStringLiteral("EditFindText"), historyName);

    auto *options = new QGroupBox(QStringLiteral("Options"), this);
    m_optionsGroup = options;
    // The layout is not kept in a member. addOption reaches it through m_optionsGroup->layout(),
    // so it must be installed before the first addOption.
    new QVBoxLayout(options);
    m_checkCaseSensitive = addOption(QStringLiteral("CheckCaseSensitive"), QStringLiteral("Case sensitive"));
    m_checkWholeWords = addOption(QStringLiteral("CheckWholeWords"), QStringLiteral("Whole words only"));
    m_checkRegularExp = addOption(QStringLiteral("CheckRegularExp"), QStringLiteral("Regular expressions"));

    auto *groups = new QGridLayout;
    groups->addWidget(options, 0, 0);
    // A two-by-two grid: options and direction on the first row, scope and origin on the second.
    groups->addWidget(radioGroup(QStringLiteral("Direction"), m_radioForward, QStringLiteral("RadioForward"),
                                 QStringLiteral("Forward"), m_radioBackward, QStringLiteral("RadioBackward"),
                                 QStringLiteral("Backward"), this),
                      0, 1);
    groups->addWidget(radioGroup(QStringLiteral("Scope"), m_radioGlobal, QStringLiteral("RadioGlobal"),
                                 QStringLiteral("Global"), m_radioSelText, QStringLiteral("RadioSelText"),
                                 QStringLiteral("Selected text"), this),
                      1, 0);
    groups->addWidget(radioGroup(QStringLiteral("Origin"), m_radioFromCursor, QStringLiteral("RadioFromCursor"),
                                 QStringLiteral("From cursor"), m_radioEntireScope, QStringLiteral("RadioEntireScope"),
                                 QStringLiteral("Entire scope"), this),
                      1, 1);
    layout->addLayout(groups);

    m_buttons = new QHBoxLayout;
    // The leading stretch pushes every button added later to the right end.
    m_buttons->addStretch(1);
    layout->addLayout(m_buttons);
    m_button1 = addButton(QStringLiteral("Button1"), QStringLiteral("OK"));
    // OK takes Enter even while another button has the focus, since addButton clears autoDefault
    // on each button.
    m_button1->setDefault(true);
    // Cancel only saves the histories and hides; nothing here gives OK an action.
    connect(addButton(QStringLiteral("Button2"), QStringLiteral("Cancel")), &QPushButton::clicked, this,
            &TSearchDialog::FormClose);
    // The window size follows the layout's size hint and cannot be changed by the user, even after
    // rows or buttons are added later.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

THistoryComboBox *TSearchDialog::addTextRow(const QString &label, const QString &objectName,
                                            const QString &historyName)
{
    auto *box = new THistoryComboBox(this);
    box->setObjectName(objectName);
    auto *caption = new QLabel(label, this);
    caption->setBuddy(box);
    // Each call places the label and box in a new row below the rows already there.
    const int row = m_textRows->rowCount();
    m_textRows->addWidget(caption, row, 0);
    m_textRows->addWidget(box, row, 1);
    // Registering the box lets FormShow, SaveHistories and TakeControls handle every text row,
    // including rows added outside this class, without knowing them.
    m_histories.append({box, historyName});
    return box;
}

QCheckBox *TSearchDialog::addOption(const QString &objectName, const QString &text)
{
    // m_optionsGroup must already have its layout, as the constructor gives it before its first
    // addOption.
    auto *box = new QCheckBox(text, m_optionsGroup);
    box->setObjectName(objectName);
    m_optionsGroup->layout()->addWidget(box);
    return box;
}

QPushButton *TSearchDialog::addButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setObjectName(objectName);
    // Only OK takes Enter.
    button->setAutoDefault(false);
    m_buttons->addWidget(button);
    return button;
}

void TSearchDialog::ShowWindow()
{
    // Only a hidden dialog is refilled, so an open dialog keeps what the user typed or ticked.
    if (!isVisible())
        FormShow();
    showWithFocusIn(this, m_editFindText);
}

void TSearchDialog::FormShow()
{
    // Each registered box gets the list stored under its own name.
    for (const History &history : std::as_const(m_histories))
        history.box->SetHistory(m_host.LoadHistory(history.name));
    // Each radio pair is set by checking one button, and the exclusive group clears the other. Any
    // value other than the one tested selects the first button; for example, any direction that is
    // not Backward turns Forward on.
    const TSearchSettings &settings = SearchSettings();
    m_checkCaseSensitive->setChecked(settings.CaseSensitive);
    m_checkWholeWords->setChecked(settings.WholeWordsOnly);
    m_checkRegularExp->setChecked(settings.RegularExpr);
    (settings.Direction == TSearchDirection::Backward ? m_radioBackward : m_radioForward)->setChecked(true);
    (settings.Scope == TSearchScope::Selected ? m_radioSelText : m_radioGlobal)->setChecked(true);
    (settings.Origin == TSearchOrigin::EntireScope ? m_radioEntireScope : m_radioFromCursor)->setChecked(true);
}

void TSearchDialog::SaveHistories()
{
    // Writes each box's current list under the name it was registered with.
    for (const History &history : std::as_const(m_histories))
        m_host.SaveHistory(history.name, history.box->History());
}

void TSearchDialog::FormClose()
{
    // Saving before hiding stores the entries that searches added to the boxes since the dialog
    // was shown.
    SaveHistories();
    // Hidden, not destroyed: the controls keep their values for the next ShowWindow.
    hide();
}

void TSearchDialog::closeEvent(QCloseEvent *event)
{
    // Closing from the window frame takes the same path as Cancel, so the histories are saved.
    FormClose();
    event->accept();
}

void TSearchDialog::reject()
{
    // Escape calls reject. Replacing it makes Escape save the histories and hide, just as Cancel
    // does.
    FormClose();
}

void TSearchDialog::TakeControls(TSearchSettings &settings)
{
    // Each box first adds its current text to its own history, so the searched text becomes an
    // entry.
    for (const History &history : std::as_const(m_histories))
        history.box->AddToHistory();
    settings.TextToFind = m_editFindText->currentText();
    settings.CaseSensitive = m_checkCaseSensitive->isChecked();
    settings.WholeWordsOnly = m_checkWholeWords->isChecked();
    settings.RegularExpr = m_checkRegularExp->isChecked();
    // Each pair is read through its first button only; when that button is unchecked, the second
    // is taken to be on.
    settings.Direction = m_radioForward->isChecked() ? TSearchDirection::Forward : TSearchDirection::Backward;
    settings.Scope = m_radioGlobal->isChecked() ? TSearchScope::Global : TSearchScope::Selected;
    settings.Origin = m_radioFromCursor->isChecked() ? TSearchOrigin::FromCursor : TSearchOrigin::EntireScope;
    // ShowNotFound is set on every call, whatever value it had before.
    settings.ShowNotFound = true;
}

bool TSearchDialog::HasDocument()
{
    // True only while the host has a current text source.
    return m_host.CurrentSource() != nullptr;
}

} // namespace qv::search
