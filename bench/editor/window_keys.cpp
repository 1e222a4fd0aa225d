// Starts an editor on a page on the X display of $DISPLAY and times it from
// the outside, the same way for any program, with the paint counted: every
// figure ends at the last paint the program drew for it, as the X server saw
// it (damage events), not when the program thinks it is done.
//   shown_ms  from the start of the process to the first paint of its window
//             whose title holds the title part;
//   page_ms   to the last paint of that window before the program settled
//             (no paint in any of its windows, no CPU used, for a while):
//             the first page of the file;
//   then, the window focused and sized alike for every program, each key
//   sent through the XTEST extension as a user's key, timed from the moment
//   it is sent to the last paint that follows before the windows stay still:
//   ctrl_end_ms, ctrl_home_ms, page_down_ms (median of --pages keys down from
//   the top), ctrl_end_again_ms, key_ms (median of --keys letters typed
//   at the end of the page), then Ctrl+Home and key_start_ms (the same at
//   the start of the page: on a page of one long line, every key there
//   moves all of the line after it).
// Paints smaller than a caret's box (a blinking caret) are not counted.
// Prints one line of name=value pairs; -1 where a key painted nothing.
// Usage: window_keys [--pages N] [--keys N] [--settle-ms N] [--timeout-ms N]
//                    <title part> -- <program> [arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include "xwatch.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using qvbench::cpuTicks;
using qvbench::nowMs;
using qvbench::stop;
using qvbench::titleOf;

// A paint this small is a caret blinking, not the text.
constexpr int CaretArea = 1200;
// Every program is measured in a window of this size.
constexpr int WindowWidth = 1000;
constexpr int WindowHeight = 760;
// A key's paints are over once the windows stay still this long.
constexpr double KeyQuietMs = 300;

double median(std::vector<double> values)
{
    values.erase(std::remove(values.begin(), values.end(), -1.0), values.end());
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The program's windows and their paints, as the server reports them.
class Watch
{
public:
    Watch(Display *d, int damageEvent) : m_d(d), m_damageEvent(damageEvent) {}

    Window main = None;
    std::string wanted;
    double shownAt = -1;
    // The last counted paint of the main window, and of any window.
    double lastMainPaint = -1;
    double lastPaint = -1;

    // Handles the events that came, waiting at most waitMs for the first.
    void pump(int waitMs)
    {
        if (!XPending(m_d)) {
            pollfd fd{ConnectionNumber(m_d), POLLIN, 0};
            poll(&fd, 1, waitMs);
        }
        while (XPending(m_d)) {
            XEvent ev;
            XNextEvent(m_d, &ev);
            handle(ev);
        }
    }

private:
    void handle(XEvent &ev)
    {
        const Window root = DefaultRootWindow(m_d);
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
            XDamageCreate(m_d, ev.xcreatewindow.window, XDamageReportRawRectangles);
            m_mapped[ev.xcreatewindow.window] = false;
        } else if (ev.type == MapNotify && m_mapped.count(ev.xmap.window)) {
            m_mapped[ev.xmap.window] = true;
        } else if (ev.type == m_damageEvent + XDamageNotify) {
            const auto *damage = reinterpret_cast<XDamageNotifyEvent *>(&ev);
            const Window w = damage->drawable;
            if (!m_mapped.count(w) || !m_mapped[w])
                return;
            if (main == None && titleOf(m_d, w).find(wanted) != std::string::npos) {
                main = w;
                shownAt = nowMs();
            }
            if (damage->area.width * damage->area.height < CaretArea)
                return;
            lastPaint = nowMs();
            if (w == main)
                lastMainPaint = lastPaint;
        }
    }

    Display *m_d;
    int m_damageEvent;
    std::map<Window, bool> m_mapped;
};

struct Key
{
    KeySym sym;
    bool control;
};

class Driver
{
public:
    Driver(Display *d, Watch &watch, pid_t pid, double timeoutMs) : m_d(d), m_watch(watch), m_pid(pid), m_timeout(timeoutMs)
    {
    }

    // Waits until no window painted and no CPU was used for quietMs; false
    // when the program went away or the time ran out.
    bool settle(double quietMs)
    {
        long long ticks = cpuTicks(m_pid);
        double busy = nowMs();
        const double start = nowMs();
        while (nowMs() - start < m_timeout) {
            m_watch.pump(10);
            const long long now = cpuTicks(m_pid);
            if (now < 0)
                return false;
            if (now != ticks) {
                ticks = now;
                busy = nowMs();
            }
            const double still = nowMs() - std::max(busy, m_watch.lastPaint);
            if (still >= quietMs)
                return true;
        }
        return false;
    }

    // Milliseconds from sending the key to its last paint; -1 when nothing
    // painted.
    double press(const Key &key)
    {
        settle(KeyQuietMs);
        const KeyCode control = XKeysymToKeycode(m_d, XK_Control_L);
        const KeyCode code = XKeysymToKeycode(m_d, key.sym);
        const double sent = nowMs();
        if (key.control)
            XTestFakeKeyEvent(m_d, control, True, CurrentTime);
        XTestFakeKeyEvent(m_d, code, True, CurrentTime);
        XTestFakeKeyEvent(m_d, code, False, CurrentTime);
        if (key.control)
            XTestFakeKeyEvent(m_d, control, False, CurrentTime);
        XFlush(m_d);
        const double before = m_watch.lastPaint;
        // Over once the windows stay still; a slow key may pause between its
        // paints, so the wait is from the last one.
        while (nowMs() - sent < m_timeout) {
            m_watch.pump(5);
            const double last = std::max(sent, m_watch.lastPaint);
            if (nowMs() - last >= KeyQuietMs)
                break;
        }
        return m_watch.lastPaint > before && m_watch.lastPaint >= sent ? m_watch.lastPaint - sent : -1;
    }

    void focusAndSize()
    {
        XMoveResizeWindow(m_d, m_watch.main, 0, 0, WindowWidth, WindowHeight);
        XRaiseWindow(m_d, m_watch.main);
        XWarpPointer(m_d, None, m_watch.main, 0, 0, 0, 0, WindowWidth / 2, WindowHeight / 2);
        XSetInputFocus(m_d, m_watch.main, RevertToParent, CurrentTime);
        XSync(m_d, False);
        settle(500);
    }

private:
    Display *m_d;
    Watch &m_watch;
    pid_t m_pid;
    double m_timeout;
};

int usage()
{
    std::fprintf(stderr, "usage: window_keys [--pages N] [--keys N] [--settle-ms N] [--timeout-ms N] "
                         "<title part> -- <program> [arguments...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int pages = 10;
    int keys = 20;
    double settleMs = 1500;
    double timeoutMs = 180000;
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--") != 0; i += 2) {
        if (std::strcmp(argv[i], "--pages") == 0)
            pages = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--keys") == 0)
            keys = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--settle-ms") == 0)
            settleMs = std::atof(argv[i + 1]);
        else if (std::strcmp(argv[i], "--timeout-ms") == 0)
            timeoutMs = std::atof(argv[i + 1]);
        else
            return usage();
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0)
        return usage();
    char **command = argv + i + 2;

    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_keys: no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0, xtestEvent = 0, xtestError = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)
        || !XTestQueryExtension(d, &xtestEvent, &xtestError, &major, &minor)) {
        std::fprintf(stderr, "window_keys: the X server lacks the damage or the XTEST extension\n");
        return 1;
    }
    qvbench::watchTopLevels(d);

    Watch watch(d, damageEvent);
    watch.wanted = argv[i];
    const double start = nowMs();
    const pid_t pid = qvbench::startProgram(d, command, "window_keys");
    if (pid < 0)
        return 1;
    while (watch.main == None) {
        if (nowMs() - start > timeoutMs || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "window_keys: no window titled \"%s\" was painted\n", watch.wanted.c_str());
            stop(pid);
            return 1;
        }
        watch.pump(20);
    }
    Driver driver(d, watch, pid, timeoutMs);
    if (!driver.settle(settleMs)) {
        std::fprintf(stderr, "window_keys: the program did not settle\n");
        stop(pid);
        return 1;
    }
    const double shownMs = watch.shownAt - start;
    const double pageMs = watch.lastMainPaint - start;

    driver.focusAndSize();
    const double ctrlEnd = driver.press({XK_End, true});
    const double ctrlHome = driver.press({XK_Home, true});
    std::vector<double> down;
    for (int k = 0; k < pages; ++k)
        down.push_back(driver.press({XK_Next, false}));
    const double ctrlEndAgain = driver.press({XK_End, true});
    std::vector<double> typed;
    const char *letters = "typedtext";
    for (int k = 0; k < keys; ++k)
        typed.push_back(driver.press({KeySym(XK_a + (letters[k % 9] - 'a')), false}));
    driver.press({XK_Home, true});
    std::vector<double> typedAtStart;
    for (int k = 0; k < keys; ++k)
        typedAtStart.push_back(driver.press({KeySym(XK_a + (letters[k % 9] - 'a')), false}));
    stop(pid);
    XCloseDisplay(d);
    std::printf("shown_ms=%.1f page_ms=%.1f ctrl_end_ms=%.1f ctrl_home_ms=%.1f page_down_ms=%.1f "
                "ctrl_end_again_ms=%.1f key_ms=%.2f key_start_ms=%.2f\n",
                shownMs, pageMs, ctrlEnd, ctrlHome, median(down), ctrlEndAgain, median(typed), median(typedAtStart));
    return 0;
}
