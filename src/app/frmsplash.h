#pragma once
// The splash form shown while the program loads. It frees itself when closed.
#include <QWidget>

class QLabel;

namespace qv {

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *parent = nullptr);

    // Sets the progress text and paints it at once (no event loop runs yet).
    void setProgress(const QString &text);
    QLabel *SpInfo() const { return m_spInfo; }

private:
    QLabel *m_spInfo;
};

// The splash form while it exists; null before and after.
TfrmSplash *frmSplash();

} // namespace qv
