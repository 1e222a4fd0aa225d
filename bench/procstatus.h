// Memory figures of a process as the kernel keeps them in its status file,
// for the benchmarks' memory columns.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/types.h>

namespace qvbench {

// The figure after key ("VmRSS:", "VmHWM:") in KiB, or -1; pid 0 is this process.
inline long statusKiB(const char *key, pid_t pid = 0)
{
    std::ifstream in(pid ? "/proc/" + std::to_string(pid) + "/status" : std::string("/proc/self/status"));
    const std::string prefix(key);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

inline long rssKiB(pid_t pid = 0) { return statusKiB("VmRSS:", pid); }
inline long peakKiB(pid_t pid = 0) { return statusKiB("VmHWM:", pid); }

// The peak from here on is measured from what the process holds now, where
// the kernel allows the reset.
inline bool resetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

} // namespace qvbench
