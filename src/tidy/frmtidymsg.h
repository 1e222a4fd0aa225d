#pragma once
// The message window "Tidy Validation Results": Tidy's whole message output,
// read only.
#include <QDialog>

class QPlainTextEdit;

namespace qv::tidy {

class TfrmTidyMsg : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTidyMsg(QWidget *parent = nullptr);
    void setMessages(const QString &text);

private:
    QPlainTextEdit *m_memo;
};

} // namespace qv::tidy
