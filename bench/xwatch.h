// Watching another program's windows from the outside on an X display, for
// the benchmarks that time ours and a reference program alike.
#pragma once

#include <X11/Xlib.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace qvbench {

inline double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline std::string titleOf(Display *d, Window w)
{
    static const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    static const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    std::string title;
    if (XGetWindowProperty(d, w, netName, 0, 1024, False, utf8, &type, &format, &items, &after, &data) == Success
        && data) {
        title.assign(reinterpret_cast<char *>(data), items);
        XFree(data);
    }
    if (title.empty()) {
        char *name = nullptr;
        if (XFetchName(d, w, &name) && name) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// User plus system CPU time of a process, in clock ticks; -1 once it is gone.
inline long long cpuTicks(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return -1;
    // The fields after the command's name, from the state (field 3) on;
    // user time is field 14 and system time field 15.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int n = 3; n <= 15 && fields >> field; ++n) {
        if (n == 14)
            utime = std::atoll(field.c_str());
        if (n == 15)
            stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

inline void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        usleep(10000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Windows come and go while they are watched, and input-only ones take no
// damage: such errors are expected and skipped.
inline int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

// Watches the creation of every top-level window of d from now on; errors
// about windows gone meanwhile are skipped.
inline void watchTopLevels(Display *d)
{
    XSetErrorHandler(ignoreError);
    XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
    XSync(d, False);
}

// Starts command as a child process that does not share d's connection;
// its id, or -1. who names the caller in the child's complaint.
inline pid_t startProgram(Display *d, char **command, const char *who)
{
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(d));
        execvp(command[0], command);
        std::fprintf(stderr, "%s: cannot start %s: %s\n", who, command[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

} // namespace qvbench
