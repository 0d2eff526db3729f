/*
 * Sends the output to a file descriptor and remembers how it ended. A failure keeps its errno for
 * failure(), and EPIPE is told apart as a reader that has gone.
 */
#include "cli/outputstream.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace cli {

OutputStream::OutputStream(int fd) : m_fd(fd) {}

bool OutputStream::deliver(const char* data, qint64 n) {
    while (n > 0) {
        // write() may take only part of the bytes, so the loop goes on from there; after EINTR it
        // repeats the same call.
        const ssize_t done = ::write(m_fd, data, size_t(n));
        if (done >= 0) {
            data += done;
            n -= done;
        } else if (errno != EINTR) {
            m_error = errno;
            m_end = errno == EPIPE ? End::ReaderGone : End::Failed;
            return false;
        }
    }
    return true;
}

ProgramOutput::End OutputStream::close() {
    flush();
    // An error of close() is recorded only if no write failed before, so the first cause is kept.
    if (::close(m_fd) != 0 && errno != EINTR && m_end == End::Written) {
        m_error = errno;
        m_end = errno == EPIPE ? End::ReaderGone : End::Failed;
    }
    return m_end;
}

QString OutputStream::failure() const {
    return QString::fromLocal8Bit(std::strerror(m_error));
}

} // namespace cli
