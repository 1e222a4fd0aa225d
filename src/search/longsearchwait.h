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

    // label names the work in the window ("Searching for '<text>'");
    // owner: above whom it shows.
    TLongSearchWait(const QString &label, QWidget *owner);
    static QString SearchingLabel(const QString &textToFind);
    static QString ReplacingLabel(const QString &textToFind);
    ~TLongSearchWait();
    TLongSearchWait(const TLongSearchWait &) = delete;
    TLongSearchWait &operator=(const TLongSearchWait &) = delete;

    // The search's stop question: true once the user has cancelled.
    bool ShouldStop();
    bool Cancelled() const { return m_cancelled; }
    // The user was asked something meanwhile: the wait starts again. Also
    // before the search reports its end, so that the report does not show
    // over a window that still offers Cancel.
    void Restart();
    // How far the work is, shown by the window's bar (a busy bar without).
    void SetProgress(int done, int total);

private:
    QString m_label;
    int m_done = 0;
    int m_total = 0;
    QPointer<QWidget> m_owner;
    QElapsedTimer m_clock;
    QPointer<TfrmProgress> m_window;
    bool m_cancelled = false;
};

} // namespace qv::search
