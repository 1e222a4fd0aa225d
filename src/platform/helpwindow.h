#pragma once
// The program's help: one window that shows the pages under Help/root/ of the
// application folders. A topic is "root/<page>.html"; a page that is missing
// says so in the window instead.
#include <QString>

class QWidget;

namespace qv {

class HelpWindow
{
public:
    // Shows the topic for the calling window (which may be null) and brings
    // the help window to the front. The window is reused from call to call.
    // It belongs to the caller only when the caller is application-modal
    // (nothing else would take input then); otherwise it is a window of its
    // own, so the caller can come to the front again.
    static void showTopic(const QString &topic, QWidget *caller);
    // The file a topic names ("" for a topic that would leave the help folder).
    static QString pageFile(const QString &topic);
    // The window shown last, or null (tests).
    static QWidget *current();
};

} // namespace qv
