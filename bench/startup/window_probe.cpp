// Starts a program on the X display of $DISPLAY and measures it from the
// outside, the same way for any program: the time from the start of the
// process to the first paint of its top-level window whose title contains a
// given text, the time until it has gone idle (no CPU used for a while), and
// its resident memory then. Prints one line:
//   shown_ms=<n> idle_ms=<n> rss_kib=<n>
// Usage: window_probe [--settle-ms N] [--timeout-ms N] <title part> -- <program> [arguments...]
//
// The first paint is the first damage the program draws into the window
// after it is mapped: the server only maps the window, it does not paint it,
// since both toolkits measured here leave the window's background to the
// program.
#include "procstatus.h"
#include "xwatch.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using qvbench::cpuTicks;
using qvbench::nowMs;
using qvbench::stop;
using qvbench::titleOf;

int usage()
{
    std::fprintf(stderr,
                 "usage: window_probe [--settle-ms N] [--timeout-ms N] <title part> -- <program> [arguments...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int settleMs = 1000;
    int timeoutMs = 60000;
    int i = 1;
    for (; i + 1 < argc && std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--") != 0; i += 2) {
        if (std::strcmp(argv[i], "--settle-ms") == 0)
            settleMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--timeout-ms") == 0)
            timeoutMs = std::atoi(argv[i + 1]);
        else
            return usage();
    }
    if (i + 2 >= argc || std::strcmp(argv[i + 1], "--") != 0)
        return usage();
    const std::string wanted = argv[i];
    char **command = argv + i + 2;

    Display *d = XOpenDisplay(nullptr);
    if (!d) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(d, &damageEvent, &damageError)) {
        std::fprintf(stderr, "window_probe: the X server has no damage extension\n");
        return 1;
    }
    qvbench::watchTopLevels(d);
    const double start = nowMs();
    const pid_t pid = qvbench::startProgram(d, command, "window_probe");
    if (pid < 0)
        return 1;

    // Every top-level window is watched from its creation, so no paint is missed.
    std::map<Window, bool> mapped;
    Window shownWindow = None;
    double shownMs = -1;
    while (shownMs < 0) {
        if (nowMs() - start > timeoutMs || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "window_probe: no window titled \"%s\" was painted\n", wanted.c_str());
            stop(pid);
            return 1;
        }
        if (!XPending(d)) {
            pollfd fd{ConnectionNumber(d), POLLIN, 0};
            poll(&fd, 1, 20);
            continue;
        }
        XEvent ev;
        XNextEvent(d, &ev);
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == DefaultRootWindow(d)) {
            XDamageCreate(d, ev.xcreatewindow.window, XDamageReportNonEmpty);
            mapped[ev.xcreatewindow.window] = false;
        } else if (ev.type == MapNotify && mapped.count(ev.xmap.window)) {
            mapped[ev.xmap.window] = true;
        } else if (ev.type == damageEvent + XDamageNotify) {
            const auto *damage = reinterpret_cast<XDamageNotifyEvent *>(&ev);
            XDamageSubtract(d, damage->damage, None, None);
            const Window w = damage->drawable;
            if (mapped.count(w) && mapped[w] && titleOf(d, w).find(wanted) != std::string::npos) {
                shownWindow = w;
                shownMs = nowMs() - start;
            }
        }
    }
    (void)shownWindow;

    // Idle: no CPU time used for settleMs.
    long long ticks = cpuTicks(pid);
    double lastBusy = nowMs();
    double idleMs = -1;
    while (nowMs() - start < timeoutMs) {
        usleep(20000);
        const long long now = cpuTicks(pid);
        if (now < 0)
            break;
        if (now != ticks) {
            ticks = now;
            lastBusy = nowMs();
        } else if (nowMs() - lastBusy >= settleMs) {
            idleMs = lastBusy - start;
            break;
        }
    }
    const long rss = qvbench::rssKiB(pid);
    stop(pid);
    XCloseDisplay(d);
    if (idleMs < 0) {
        std::fprintf(stderr, "window_probe: the program did not go idle\n");
        return 1;
    }
    std::printf("shown_ms=%.1f idle_ms=%.1f rss_kib=%ld\n", shownMs, idleMs, rss);
    return 0;
}
