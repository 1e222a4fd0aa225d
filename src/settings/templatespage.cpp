/*
 * Edits one kind's code templates at a time: LoadTemplates first stores the pending changes of the
 * kind shown, then reads the new kind's file into m_list, and fillRows rebuilds the tree from it.
 * Selecting a row puts that template's code into EditTemp through showCode. SaveTemplates puts the
 * editor's code back into the selected template and writes the whole file; it is reached from
 * focus-out, from Delete and from storeBeforeClosing. m_readable, cleared when a file cannot be
 * read, blocks every change and write, and m_saving keeps one store from starting inside another.
 */
#include "settings/templatespage.h"

#include "editor/easyedit.h"
#include "editor/easyeditsettings.h"
#include "text/easyeditsource.h"
#include "platform/dialogservice.h"
#include "platform/textcodec.h"
#include "settings/frmtempadd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// Any value other than Script or Css becomes Html, so -1 or 7 both show the HTML templates.
DocumentKind kindOf(int kind)
{
    return kind == int(DocumentKind::Script) || kind == int(DocumentKind::Css) ? DocumentKind(kind) : DocumentKind::Html;
}

// The name and description a template is asked for; nullopt on Cancel.
std::optional<std::pair<QString, QString>> askNameAndDescription(QWidget *owner, const QString &caption,
                                                                  const QString &name, const QString &desc)
{
    // The dialog lives on the stack and is destroyed on return; only its two strings are passed
    // back.
    TfrmTempAdd dialog(owner);
    dialog.setWindowTitle(caption);
    dialog.TemplateName = name;
    dialog.TemplateDesc = desc;
    dialog.exec();
    // Cancelled stays true unless OK was clicked, so Escape and the close box also give nullopt.
    if (dialog.Cancelled)
        return std::nullopt;
    return std::make_pair(dialog.TemplateName, dialog.TemplateDesc);
}

} // namespace

TTemplatesPage::TTemplatesPage(TEasyEditSettings &shared, const QString &dataFolder, QWidget *parent)
    : QWidget(parent), m_shared(shared), m_dataFolder(dataFolder)
{
    setObjectName(QStringLiteral("TabTemplates"));
    ComboCodeType = new QComboBox;
    ComboCodeType->setObjectName(QStringLiteral("ComboCodeType"));
    ComboCodeType->addItems({QStringLiteral("HTML"), QStringLiteral("JavaScript"), QStringLiteral("Style Sheets")});
    TempBox = new QGroupBox;
    TempBox->setObjectName(QStringLiteral("TempBox"));
    ListTemp = new QTreeWidget;
    ListTemp->setObjectName(QStringLiteral("ListTemp"));
    ListTemp->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description")});
    ListTemp->setRootIsDecorated(false);
    ListTemp->setItemsExpandable(false);
    ListTemp->setAllColumnsShowFocus(true);
    ListTemp->setSelectionMode(QAbstractItemView::SingleSelection);
    ListTemp->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListTemp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListTemp->header()->setStretchLastSection(true);
    ListTemp->setColumnWidth(0, 120);
    ButAdd = new QPushButton(QStringLiteral("Add"));
    ButAdd->setObjectName(QStringLiteral("ButAdd"));
    ButEdit = new QPushButton(QStringLiteral("Edit"));
    ButEdit->setObjectName(QStringLiteral("ButEdit"));
    ButDelete = new QPushButton(QStringLiteral("Delete"));
    ButDelete->setObjectName(QStringLiteral("ButDelete"));
    for (QPushButton *button : {ButAdd, ButEdit, ButDelete})
        button->setAutoDefault(false);
    EditTemp = new TEasyEdit;
    EditTemp->setObjectName(QStringLiteral("EditTemp"));
    EditTemp->setLineNumbersVisible(false);
    EditTemp->setWantTabs(true);
    ChkACorrect = new QCheckBox(QStringLiteral("Use auto correct"));
    ChkACorrect->setObjectName(QStringLiteral("ChkACorrect"));
    ChkACorrect->setVisible(false);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(ButAdd);
    buttons->addWidget(ButEdit);
    buttons->addWidget(ButDelete);
    buttons->addStretch(1);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(ListTemp, 1);
    listRow->addLayout(buttons);
    auto *box = new QVBoxLayout(TempBox);
    box->addLayout(listRow, 2);
    box->addWidget(EditTemp, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ComboCodeType, 0, Qt::AlignLeft);
    layout->addWidget(TempBox, 1);
    layout->addWidget(ChkACorrect);

    m_shared.applyTo(EditTemp);
    // Settings are applied now and again on every change; with EditTemp as context the connection
    // ends when the editor is destroyed.
    connect(&m_shared, &TEasyEditSettings::changed, EditTemp, [this] { m_shared.applyTo(EditTemp); });
    // The filter lets eventFilter see the editor's focus-out and store the code.
    EditTemp->installEventFilter(this);
    // The page does not switch kinds itself: the index is passed on as kindChosen, and its
    // listener is expected to call LoadTemplates.
    connect(ComboCodeType, &QComboBox::currentIndexChanged, this, &TTemplatesPage::kindChosen);
    connect(ListTemp, &QTreeWidget::itemSelectionChanged, this, &TTemplatesPage::rowSelected);
    connect(ListTemp, &QTreeWidget::itemDoubleClicked, this, &TTemplatesPage::EditClick);
    connect(ButAdd, &QPushButton::clicked, this, &TTemplatesPage::AddClick);
    connect(ButEdit, &QPushButton::clicked, this, &TTemplatesPage::EditClick);
    connect(ButDelete, &QPushButton::clicked, this, &TTemplatesPage::DeleteClick);
}

void TTemplatesPage::LoadTemplates(int kind)
{
    // What was typed for the kind shown so far goes to its own file first.
    if (!m_templatePath.isEmpty())
        storeBeforeClosing();
    const DocumentKind shown = kindOf(kind);
    {
        // The kind's value is used as the combo's index; blocking signals keeps this change from
        // emitting kindChosen and reloading again.
        const QSignalBlocker quiet(ComboCodeType);
        ComboCodeType->setCurrentIndex(int(shown));
    }
    TempBox->setTitle(codeTemplateCaption(shown));
    // dataFolder is joined without a separator, so it must end with "/".
    m_templatePath = m_dataFolder + codeTemplateFileName(shown);
    CodeTemplates read;
    QString error;
    m_readable = loadCodeTemplateFile(m_templatePath, read, &error);
    // After a failed read the list is emptied and the buttons and SaveTemplates are disabled
    // through m_readable, so the file on disk is never written over.
    if (!m_readable) {
        read.clear();
        report(error + QStringLiteral("\n\nThe file is left as it is."));
    }
    m_list = CodeTemplateList(read);
    // A freshly read list has nothing waiting to be written.
    m_listChanged = false;
    for (QPushButton *button : {ButAdd, ButEdit, ButDelete})
        button->setEnabled(m_readable);
    fillRows();
}

void TTemplatesPage::fillRows()
{
    {
        // Blocking signals stops rowSelected from running while the tree is cleared and only
        // partly refilled.
        const QSignalBlocker quiet(ListTemp);
        ListTemp->clear();
        for (const CodeTemplate &t : m_list.templates())
            new QTreeWidgetItem(ListTemp, {t.Name, t.Desc});
    }
    // Selecting the first row fires itemSelectionChanged, which reaches rowSelected and shows that
    // row's code; with no rows the list is told to select -1, and the editor becomes read-only if
    // the list then has no selection.
    if (ListTemp->topLevelItemCount() > 0)
        ListTemp->setCurrentItem(ListTemp->topLevelItem(0));
    else
        showCode(m_list.select(-1));
}

void TTemplatesPage::rowSelected()
{
    // A row losing the selection changes nothing: the editor's code still
    // belongs to the template it was taken from.
    const int row = selectedRow();
    if (row >= 0)
        showCode(m_list.select(row));
}

int TTemplatesPage::selectedRow() const
{
    const QList<QTreeWidgetItem *> selected = ListTemp->selectedItems();
    // Single selection gives at most one item; no selection gives -1.
    return selected.isEmpty() ? -1 : ListTemp->indexOfTopLevelItem(selected.first());
}

void TTemplatesPage::showCode(const QStringList &code)
{
    // The editor's text is replaced whole by the template's lines joined into one text.
    EditTemp->source()->loadDecoded(DocumentText{codeTemplateText(code)});
    // Code typed while no template is selected would belong to none.
    EditTemp->setReadOnly(!m_readable || m_list.selected() < 0);
}

void TTemplatesPage::SaveTemplates()
{
    // Returning while m_saving is set keeps a nested call from storing again while one store is
    // still running.
    if (!m_readable || m_saving)
        return;
    m_saving = true;
    // The code goes into whichever template the list has selected.
    m_list.storeCode(codeTemplateLines(EditTemp->text()));
    QString why;
    // Both change marks are cleared only when the write succeeds; after a failure they stay set,
    // so storeBeforeClosing tries again.
    if (saveCodeTemplateFile(m_templatePath, m_list.templates(), &why)) {
        m_listChanged = false;
        EditTemp->source()->setModified(false);
    } else {
        report(QStringLiteral("Cannot create file %1\n\n%2").arg(m_templatePath, why));
    }
    m_saving = false;
}

void TTemplatesPage::storeBeforeClosing()
{
    // Saves when the editor still has the focus (so its focus-out never stored), when a row was
    // added or renamed, or when the editor's text is marked modified.
    if (EditTemp->hasFocus() || m_listChanged || EditTemp->source()->modified())
        SaveTemplates();
}

bool TTemplatesPage::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the template editor for another control stores its code; a
    // window coming up over the dialog (a message, a menu) does not.
    if (watched == EditTemp && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Tabbing or clicking into the list stores the code; the name dialog or a message box
        // coming up over the page does not.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            SaveTemplates();
    }
    // The event is always passed on, never consumed.
    return QWidget::eventFilter(watched, event);
}

void TTemplatesPage::AddClick()
{
    if (!m_readable)
        return;
    const auto typed = askNameAndDescription(this, QStringLiteral("Add Code Template"), QString(), QString());
    if (!typed)
        return;
    // The index add returns is used for both the new row's text and the row selected.
    const int row = m_list.add(typed->first, typed->second);
    m_listChanged = true;
    new QTreeWidgetItem(ListTemp, {m_list.templates().at(row).Name, m_list.templates().at(row).Desc});
    // Selecting the new row shows its empty code.
    ListTemp->setCurrentItem(ListTemp->topLevelItem(row));
    // Moving the focus into the editor means the new code is stored once the focus leaves it
    // again.
    EditTemp->setFocus();
}

void TTemplatesPage::EditClick()
{
    const int row = selectedRow();
    if (!m_readable || row < 0)
        return;
    QTreeWidgetItem *item = ListTemp->topLevelItem(row);
    // The dialog opens with the row's current name and description.
    const auto typed = askNameAndDescription(this, QStringLiteral("Edit Code Template"), item->text(0), item->text(1));
    if (!typed)
        return;
    m_list.edit(row, typed->first, typed->second);
    m_listChanged = true;
    item->setText(0, m_list.templates().at(row).Name);
    item->setText(1, m_list.templates().at(row).Desc);
    EditTemp->setFocus();
}

void TTemplatesPage::DeleteClick()
{
    const int row = selectedRow();
    if (!m_readable || row < 0)
        return;
    // The list leaves no template selected: the code still in the editor
    // cannot be stored over the row that moves up.
    m_list.remove(row);
    // The deletion is written at once, and fillRows then rebuilds the tree and selects the first
    // remaining row.
    SaveTemplates();
    fillRows();
}

void TTemplatesPage::report(const QString &message)
{
    DialogService::messageBox(window(), message, QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
}

} // namespace qv
