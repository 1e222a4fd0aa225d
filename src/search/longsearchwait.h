#pragma once
// A search in the editor runs on the GUI thread and is over in a moment,
// unless a costly regular expression meets a long text. Once it has run for
// a while this shows a small window (it blocks the others, as a modal window
// does) with "Cancel", keeps the program's windows painted meanwhile, and
// tells the search to stop when the user cancels.
#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QWidget;

namespace qv::search {

class TfrmProgress;

class TLongSearchWait
{
public:
    // The window appears after this long.
    static constexpr int ShowAfterMilliseconds = 400;

    // textToFind names the search in the window; owner: above whom it shows.
    TLongSearchWait(const QString &textToFind, QWidget *owner);
    ~TLongSearchWait();
    TLongSearchWait(const TLongSearchWait &) = delete;
    TLongSearchWait &operator=(const TLongSearchWait &) = delete;

    // The search's stop question: true once the user has cancelled.
    bool ShouldStop();
    bool Cancelled() const { return m_cancelled; }
    // The user was asked something meanwhile: the wait starts again.
    void Restart();

private:
    QString m_textToFind;
    QPointer<QWidget> m_owner;
    QElapsedTimer m_clock;
    QPointer<TfrmProgress> m_window;
    bool m_cancelled = false;
};

} // namespace qv::search
