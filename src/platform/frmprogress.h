#pragma once
// The small window that shows while long work runs: what is done, a bar of
// how far it has come, a line of detail, and "Cancel". It does not block by
// itself; Cancel, Escape or closing it asks the work to stop.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace qv {

class TfrmProgress : public QDialog
{
    Q_OBJECT
public:
    // label: what is done ("Directory Search Progress"). The caption is
    // "Progress" until the owner of the work names it.
    explicit TfrmProgress(const QString &label, QWidget *owner);

    QProgressBar *ProgressBar() const { return m_progressBar; }
    // filesDone of fileCount; a count of 0 while the files are still being
    // gathered.
    void SetProgress(int filesDone, int fileCount, const QString &currentFile);
    // The line under the bar; empty hides it.
    void SetDetail(const QString &text);

signals:
    void cancelRequested();

protected:
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    QLabel *m_labelFile;
    QProgressBar *m_progressBar;
};

} // namespace qv
