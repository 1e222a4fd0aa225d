#pragma once
// Work that runs on the GUI thread and is over in a moment, unless the text
// it works on is long (a costly search, printing a large page). Once it has
// run for a while this shows a small progress window (it blocks the others,
// as a modal window does) with "Cancel", keeps the program's windows painted
// meanwhile, and tells the work to stop when the user cancels. The work asks
// ShouldStop now and then; nothing shows when it is done within the moment.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QWidget;

namespace qv {

class TfrmProgress;

class TLongWorkWait
{
public:
    // The window appears after this long.
    static constexpr int ShowAfterMilliseconds = 400;

    // caption: the window's title; label: the work ("Printing index.html");
    // owner: above whom it shows; windowName: the window's object name.
    TLongWorkWait(const QString &caption, const QString &label, QWidget *owner, const QString &windowName);
    ~TLongWorkWait();
    TLongWorkWait(const TLongWorkWait &) = delete;
    TLongWorkWait &operator=(const TLongWorkWait &) = delete;

    // The work's stop question: true once the user has cancelled.
    bool ShouldStop();
    bool Cancelled() const { return m_cancelled; }
    // The user was asked something meanwhile: the wait starts again. Also
    // before the work reports its end, so that the report does not show
    // over a window that still offers Cancel.
    void Restart();
    // How far the work is, shown by the window's bar (a busy bar without).
    void SetProgress(int done, int total);

private:
    QString m_caption;
    QString m_label;
    QString m_windowName;
    int m_done = 0;
    int m_total = 0;
    QPointer<QWidget> m_owner;
    QElapsedTimer m_clock;
    QPointer<TfrmProgress> m_window;
    bool m_cancelled = false;
};

} // namespace qv
