/*
 * Shows Tidy's full message text in a fixed-size, read-only window. The caller fills it with
 * setMessages before showing it, and Close only rejects the dialog.
 */
#include "tidy/frmtidymsg.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::tidy {

TfrmTidyMsg::TfrmTidyMsg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTidyMsg"));
    setWindowTitle(QStringLiteral("Tidy Validation Results"));
    setFixedSize(492, 326);

    auto *label = new QLabel(QStringLiteral("Entire Tidy message output is listed below."), this);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    // Lines are not wrapped and both scroll bars always show, so long messages keep their layout
    // and are read by scrolling.
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("ButClose"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_memo, 1);
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

void TfrmTidyMsg::setMessages(const QString &text)
{
    m_memo->setPlainText(text);
}

} // namespace qv::tidy
