#pragma once
// The small window that shows while HTML Tidy runs: what it is doing, a busy
// bar, and "Stop". It does not block the main window, whose commands stay
// available during a run. Closing it stops the run as "Stop" does.
#include <QDialog>

class QLabel;

namespace qv::tidy {

class TfrmTidyRunning : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTidyRunning(QWidget *parent = nullptr);
    void setActivity(const QString &text);

signals:
    void stopRequested();

protected:
    void reject() override;

private:
    QLabel *m_activity;
};

} // namespace qv::tidy
