/*
 * Reads bytes straight from a POSIX file descriptor, starting again when a signal interrupts, and
 * keeps the error number of a failed read so that its text can be asked for afterwards.
 */
#include "cli/inputstream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {

InputStream::InputStream(int fd) : m_fd(fd) {}

qint64 InputStream::read(char* data, qint64 size) {
    while (true) {
        const ssize_t n = ::read(m_fd, data, size_t(size));
        // 0 means the end of the input; fewer bytes than asked for is normal from a pipe or
        // terminal and is no error.
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            // Saved at once, since later library calls may overwrite errno.
            m_error = errno;
            return -1;
        }
    }
}

// Has meaning only after read() has returned -1: m_error is 0 until then, and a later successful
// read does not clear it.
QString InputStream::failure() const {
    return QString::fromLocal8Bit(std::strerror(m_error));
}

} // namespace cli
