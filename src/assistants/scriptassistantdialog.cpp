/*
 * Gives the script dialogs their shared frame. It renames and retitles the base dialog's OK and
 * Cancel buttons and adds the read-only memo in its group. The base's generator returns the last
 * text passed to showText, with its CRLFs kept.
 */
#include "assistants/scriptassistantdialog.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv::assistants {

ScriptAssistantDialog::ScriptAssistantDialog(const AssistantContext &context, const QString &caption,
                                             bool keyButtons)
    : AssistantDialog(context, caption, QString()), m_keyButtons(keyButtons)
{
    auto *ok = findChild<QPushButton *>(QStringLiteral("ButtonOK"));
    auto *cancel = findChild<QPushButton *>(QStringLiteral("ButtonCancel"));
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setText(QStringLiteral("&OK"));
    cancel->setObjectName(QStringLiteral("Button2"));
    cancel->setText(QStringLiteral("&Cancel"));
    // Without key buttons, neither button is default or auto-default, so Enter presses nothing;
    // Esc is held back in keyPressEvent.
    if (!keyButtons) {
        ok->setDefault(false);
        ok->setAutoDefault(false);
        cancel->setAutoDefault(false);
    }

    m_resultGroup = new QGroupBox(QStringLiteral("Resulting Code"), this);
    m_memo = new QPlainTextEdit(m_resultGroup);
    m_memo->setObjectName(QStringLiteral("Memo"));
    m_memo->setReadOnly(true);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    (new QVBoxLayout(m_resultGroup))->addWidget(m_memo);

    setGenerator([this] { return m_preview; });
}

void ScriptAssistantDialog::showText(const QString &text)
{
    m_preview = text;
    QString shown = text;
    // The memo shows each CRLF as LF, while m_preview keeps the CRLF for OK.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_memo->setPlainText(shown);
}

void ScriptAssistantDialog::setClientSize(int width, int height)
{
    // expandedTo never goes below the layout's minimum: a request of 300×200 with a hint of
    // 320×150 gives a fixed 320×200.
    setFixedSize(QSize(width, height).expandedTo(minimumSizeHint()));
}

void ScriptAssistantDialog::keyPressEvent(QKeyEvent *event)
{
    if (!m_keyButtons && event->key() == Qt::Key_Escape) {
        // The base handler, which would close the dialog on Esc, is not called.
        event->ignore();
        return;
    }
    AssistantDialog::keyPressEvent(event);
}

} // namespace qv::assistants
