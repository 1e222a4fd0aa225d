// A large page, the two ways it comes in: named at start-up, and opened
// through Files > Open from a window that is already up. One run per process,
// the real start-up (runApplication) on whatever platform QT_QPA_PLATFORM
// names; the figures end when the paint that shows them is done:
//   open_bench startup <page>  shown_ms: main() to the main window's first
//                              paint; page_ms: main() to the first paint of
//                              the page's text.
//   open_bench open <page>     shown_ms as above (no page); then Files > Open
//                              of the page: free_ms, from the command to the
//                              window taking events again; page_ms, from the
//                              command to the first paint of the page's text.
// Prints one line of name=value pairs.
#include "app/frmmain.h"
#include "app/startup.h"
#include "editor/easyedit.h"
#include "platform/dialogservice.h"
#include "text/easyeditsource.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

QElapsedTimer g_clock;
QString g_page;
bool g_openMode = false;
double g_shownMs = -1;
double g_openAtMs = -1;
double g_freeMs = -1;
double g_pageMs = -1;

double nowMs() { return g_clock.nsecsElapsed() / 1e6; }

void openThePage(QWidget *window)
{
    auto *main = qobject_cast<qv::TfrmMain *>(window);
    QAction *open = main ? main->action(QStringLiteral("ActionOpenAny")) : nullptr;
    if (!open) {
        window->close();
        return;
    }
    qv::DialogService::beginScript({qv::DialogAnswer::accept(g_page)});
    g_openAtMs = nowMs();
    // Runs as soon as the window takes events again.
    QTimer::singleShot(0, window, [] { g_freeMs = nowMs() - g_openAtMs; });
    open->trigger();
}

class Watch : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || !o->isWidgetType())
            return false;
        QWidget *window = static_cast<QWidget *>(o)->window();
        if (window->objectName() != QLatin1String("frmMain"))
            return false;
        if (g_shownMs < 0) {
            g_shownMs = 0;
            QTimer::singleShot(0, window, [window] {
                g_shownMs = nowMs();
                if (g_openMode)
                    openThePage(window);
            });
            return false;
        }
        auto *editor = qobject_cast<qv::TEasyEdit *>(o->parent());
        if (g_pageMs < 0 && editor && editor->source() && editor->source()->textLength() > 0) {
            g_pageMs = 0;
            QTimer::singleShot(0, window, [window] {
                g_pageMs = nowMs() - (g_openMode ? g_openAtMs : 0);
                window->close();
            });
        }
        return false;
    }
};

void watchTheWindow() { qApp->installEventFilter(new Watch); }

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchTheWindow)

int main(int argc, char **argv)
{
    g_clock.start();
    if (argc != 3 || (std::strcmp(argv[1], "startup") != 0 && std::strcmp(argv[1], "open") != 0)) {
        std::fprintf(stderr, "usage: open_bench startup|open <page>\n");
        return 2;
    }
    g_openMode = std::strcmp(argv[1], "open") == 0;
    g_page = QString::fromLocal8Bit(argv[2]);
    char *startupArgs[] = {argv[0], argv[2], nullptr};
    char *openArgs[] = {argv[0], nullptr};
    const int rc = g_openMode ? qv::runApplication(1, openArgs) : qv::runApplication(2, startupArgs);
    if (g_pageMs <= 0)
        return 1;
    if (g_openMode)
        std::printf("shown_ms=%.1f free_ms=%.1f page_ms=%.1f\n", g_shownMs, g_freeMs, g_pageMs);
    else
        std::printf("shown_ms=%.1f page_ms=%.1f\n", g_shownMs, g_pageMs);
    return rc;
}
