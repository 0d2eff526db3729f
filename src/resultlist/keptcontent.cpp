#include "resultlist/keptcontent.h"

#include <QDir>

#include <cerrno>
#include <unistd.h>

namespace resultlist {

namespace {

constexpr qint64 CopyBlock = 1 << 20;

bool writeAll(int fd, const char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = ::pwrite(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

bool readAll(int fd, char* data, qint64 size, qint64 offset) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false; // an error, or the file is shorter than it said
        data += n;
        size -= n;
        offset += n;
    }
    return true;
}

// Copies `size` bytes from the start of one file to the start of another: within the system
// where it can, else a block at a time.
bool copy(int from, int to, qint64 size) {
    off_t in = 0;
    off_t out = 0;
    while (in < size) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, size_t(size - in), 0);
        if (n <= 0)
            break;
    }
    if (in == size)
        return true;
    if (in > 0)
        return false; // it failed halfway, not for want of support
    QByteArray block(qMin(size, CopyBlock), Qt::Uninitialized);
    for (qint64 at = 0; at < size; at += block.size()) {
        const qint64 n = qMin(size - at, qint64(block.size()));
        if (!readAll(from, block.data(), n, at) || !writeAll(to, block.constData(), n, at))
            return false;
    }
    return true;
}

} // namespace

bool KeptContent::keep(int fd, qint64 size) {
    m_kept = false;
    m_size = size;
    if (size <= m_memoryBound) {
        m_bytes = QByteArray(size, Qt::Uninitialized);
        m_kept = readAll(fd, m_bytes.data(), size, 0);
        return m_kept;
    }
    m_copy =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/tavrel-kept-XXXXXX"));
    m_kept = m_copy->open() && copy(fd, m_copy->handle(), size);
    return m_kept;
}

bool KeptContent::putBack(int fd) const {
    if (!m_kept || ::ftruncate(fd, 0) != 0)
        return false;
    if (m_copy)
        return copy(m_copy->handle(), fd, m_size);
    return writeAll(fd, m_bytes.constData(), m_size, 0);
}

} // namespace resultlist
