#include "cli/outputstream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

OutputStream::OutputStream(int fd, qint64 blockBytes)
    : m_fd(fd), m_buffer(blockBytes + Slack, Qt::Uninitialized), m_begin(m_buffer.data()),
      m_at(m_begin), m_blockEnd(m_begin + blockBytes) {}

void OutputStream::advance(qint64 n) {
    m_at += n;
    if (m_at >= m_blockEnd)
        flush();
}

void OutputStream::write(const char* data, qint64 n) {
    while (n > 0) {
        const qint64 part = std::min(n, std::max<qint64>(room(), 0) + Slack);
        std::memcpy(m_at, data, size_t(part));
        data += part;
        n -= part;
        advance(part);
    }
}

void OutputStream::flush() {
    writeOut(m_begin, m_at - m_begin);
    m_at = m_begin;
}

void OutputStream::close() {
    flush();
    if (::close(m_fd) != 0 && errno != EINTR && m_state == State::Ok) {
        m_state = errno == EPIPE ? State::ClosedPipe : State::Failed;
        m_error = errno;
    }
}

void OutputStream::writeOut(const char* data, qint64 n) {
    while (n > 0 && m_state == State::Ok) {
        const ssize_t done = ::write(m_fd, data, size_t(n));
        if (done >= 0) {
            data += done;
            n -= done;
        } else if (errno != EINTR) {
            m_error = errno;
            m_state = errno == EPIPE ? State::ClosedPipe : State::Failed;
        }
    }
}
