#pragma once

// The benchmarks' view of their own memory, from /proc/self (Linux).

#include <QtGlobal>

#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in kilobytes (VmRSS, VmHWM), or -1 where there is none.
inline qint64 statusKb(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stoll(line.substr(key.size()));
    }
    return -1;
}

// Lets the next VmHWM reading show the peak from now on.
inline void resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}

} // namespace bench
