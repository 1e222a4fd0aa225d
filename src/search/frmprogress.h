#pragma once
// The small window that shows while Find in Files searches: how many files
// are done, the file in hand, and "Cancel". It does not block; Cancel or
// Escape asks the search to stop.
#include <QDialog>

class QLabel;
class QProgressBar;

namespace qv::search {

class TfrmProgress : public QDialog
{
    Q_OBJECT
public:
    // label: what is searched ("Directory Search Progress").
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

} // namespace qv::search
