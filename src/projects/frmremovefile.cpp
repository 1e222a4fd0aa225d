/*
 * Fills a single-selection list with every category's entries, in categoriesInOrder() order.
 * Remove is enabled only while an item is selected, and that item's text is kept in SelectedFile.
 * Remove hands the entry to TFileMgr::RemoveProjectFile and then closes with reject, so exec
 * reports rejection whether or not a file was removed.
 */
#include "projects/frmremovefile.h"

#include "projects/projectcategories.h"
#include "projects/tfilemgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmRemoveFile::TfrmRemoveFile(TFileMgr *fileMgr, QWidget *parent)
    : QDialog(parent)
    , m_fileMgr(fileMgr)
{
    setObjectName(QStringLiteral("TfrmRemoveFile"));
    setWindowTitle(QStringLiteral("Remove File From Project"));
    resize(267, 313);

    ListBox = new QListWidget;
    ListBox->setObjectName(QStringLiteral("ListBox"));
    ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list is filled once here and is not refreshed while the dialog is open.
    for (const projects::CategoryInfo &category : projects::categoriesInOrder())
        ListBox->addItems(m_fileMgr->CategoryFiles(category.section));

    ButRemove = new QPushButton(QStringLiteral("Remove"));
    ButRemove->setObjectName(QStringLiteral("ButRemove"));
    ButRemove->setEnabled(false);
    ButCancel = new QPushButton(QStringLiteral("Cancel"));
    ButCancel->setObjectName(QStringLiteral("ButCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButRemove);
    buttons->addWidget(ButCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select the file to remove.")));
    layout->addWidget(ListBox, 1);
    layout->addLayout(buttons);

    connect(ListBox, &QListWidget::itemSelectionChanged, this, &TfrmRemoveFile::ListBoxClick);
    connect(ButRemove, &QPushButton::clicked, this, &TfrmRemoveFile::RemoveClick);
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// When the selection becomes empty, Remove is disabled but SelectedFile keeps the last chosen
// entry.
void TfrmRemoveFile::ListBoxClick()
{
    const QList<QListWidgetItem *> selected = ListBox->selectedItems();
    if (selected.isEmpty()) {
        ButRemove->setEnabled(false);
        return;
    }
    SelectedFile = selected.constFirst()->text();
    ButRemove->setEnabled(true);
}

void TfrmRemoveFile::RemoveClick()
{
    // Removing, closing the document and refilling the tree all happen inside TFileMgr before the
    // dialog closes.
    m_fileMgr->RemoveProjectFile(SelectedFile);
    reject();
}

} // namespace qv
