/*
 * Copies bytes into a block with slack behind it and delivers them when it fills or on flush().
 */
#include "planning/bytesink.h"

#include <algorithm>
#include <cstring>

namespace planning {

ByteSink::ByteSink(qint64 blockBytes)
    : m_buffer(blockBytes + Slack, Qt::Uninitialized), m_begin(m_buffer.data()), m_at(m_begin),
      m_blockEnd(m_begin + blockBytes) {}

ByteSink::~ByteSink() = default;

void ByteSink::write(const char* data, qint64 n) {
    while (n > 0) {
        const qint64 part = std::min(n, std::max<qint64>(room(), 0) + Slack);
        std::memcpy(m_at, data, size_t(part));
        data += part;
        n -= part;
        advance(part);
    }
}

void ByteSink::flush() {
    if (!m_stopped && m_at > m_begin)
        m_stopped = !deliver(m_begin, m_at - m_begin);
    // Rewound even when nothing was delivered, so writers that go on after a stop cannot overrun
    // the buffer.
    m_at = m_begin;
}

} // namespace planning
