#pragma once

#include <sys/resource.h>

// While it lives, files this process writes cannot grow beyond a number of bytes, as on a full
// disk: a write past the limit fails (the signal it raises is ignored).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};
