#pragma once
// The base of the four script dialogs: the read-only memo `Memo` in the group
// "Resulting Code", which always shows the text OK returns, and the buttons
// `Button1` "&OK" and `Button2` "&Cancel". The memo is empty until the first
// change of an input; OK returns the text the memo was built from (the
// memo's own copy would lose the CR of every CRLF).
#include "assistants/assistantdialog.h"

class QGroupBox;
class QPlainTextEdit;

namespace qv::assistants {

class ScriptAssistantDialog : public AssistantDialog
{
    Q_OBJECT
public:
    // The text in the memo: what OK returns.
    QString previewText() const { return m_preview; }

protected:
    // keyButtons: OK is the default button (Enter) and Cancel the cancel
    // button (Esc); without, neither key closes the dialog.
    ScriptAssistantDialog(const AssistantContext &context, const QString &caption, bool keyButtons);

    // The group with the memo, for the dialog to place.
    QGroupBox *resultGroup() const { return m_resultGroup; }
    QPlainTextEdit *memo() const { return m_memo; }
    void showText(const QString &text);
    // Sets the client area's size; the border is fixed.
    void setClientSize(int width, int height);

    void keyPressEvent(QKeyEvent *event) override;

private:
    bool m_keyButtons;
    QString m_preview;
    QGroupBox *m_resultGroup;
    QPlainTextEdit *m_memo;
};

} // namespace qv::assistants
