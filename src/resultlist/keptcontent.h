#pragma once

#include <QByteArray>
#include <QTemporaryFile>

#include <memory>

namespace resultlist {

// What a file held before it is written over in place, to be put back when the write fails:
// in memory up to a bound, a larger content in a temporary file of the system's temporary
// folder (which is seldom the disk that filled up).
class KeptContent {
public:
    static constexpr qint64 DefaultMemoryBound = 64 << 20;

    explicit KeptContent(qint64 memoryBound = DefaultMemoryBound) : m_memoryBound(memoryBound) {}

    // Copies the first `size` bytes of the open file `fd`; false when they could not be read or
    // kept.
    bool keep(int fd, qint64 size);
    // Makes `fd` hold the kept bytes again, and nothing else; false when that failed.
    bool putBack(int fd) const;

private:
    qint64 m_memoryBound;
    bool m_kept = false;
    QByteArray m_bytes;
    std::unique_ptr<QTemporaryFile> m_copy;
    qint64 m_size = 0;
};

} // namespace resultlist
