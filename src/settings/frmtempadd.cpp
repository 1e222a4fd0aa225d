/*
 * Asks for a template's name and description in a fixed-size dialog. showEvent copies the public
 * TemplateName and TemplateDesc into the boxes each time the dialog is shown, and OkClick copies
 * the boxes back and clears Cancelled before closing, so the fields are only updated on OK.
 */
#include "settings/frmtempadd.h"

#include "settings/screencentre.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

TfrmTempAdd::TfrmTempAdd(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmTempAdd"));
    setWindowTitle(QStringLiteral("Code Templates"));
    // The controls are created without a parent and become the dialog's children once the layout
    // is set on it.
    EditTmpName = new QLineEdit;
    EditTmpName->setObjectName(QStringLiteral("EditTmpName"));
    EditTmpDesc = new QLineEdit;
    EditTmpDesc->setObjectName(QStringLiteral("EditTmpDesc"));
    ButOk = new QPushButton(QStringLiteral("OK"));
    ButOk->setObjectName(QStringLiteral("ButOk"));
    ButOk->setDefault(true);
    ButCancel = new QPushButton(QStringLiteral("Cancel"));
    ButCancel->setObjectName(QStringLiteral("ButCancel"));
    // Keeps Enter bound to OK even while Cancel has the focus.
    ButCancel->setAutoDefault(false);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Name:")), 0, 0);
    grid->addWidget(EditTmpName, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Description:")), 1, 0);
    grid->addWidget(EditTmpDesc, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButOk);
    buttons->addWidget(ButCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(341, 121)));

    connect(ButOk, &QPushButton::clicked, this, &TfrmTempAdd::OkClick);
    // Escape, the close box and Cancel all leave Cancelled set.
    connect(ButCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmTempAdd::showEvent(QShowEvent *event)
{
    // Loading here rather than in the constructor lets the caller set the fields after
    // construction and before exec.
    EditTmpName->setText(TemplateName);
    EditTmpDesc->setText(TemplateDesc);
    EditTmpName->setFocus();
    centreOnScreen(this);
    QDialog::showEvent(event);
}

void TfrmTempAdd::OkClick()
{
    TemplateName = EditTmpName->text();
    TemplateDesc = EditTmpDesc->text();
    // The only place Cancelled becomes false, and it happens just before the dialog closes.
    Cancelled = false;
    accept();
}

} // namespace qv
