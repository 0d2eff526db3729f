/*
 * Hands out a file's lines as views into one mapping; next() and rest() share and advance the read
 * position m_at.
 */
#include "mappedlines.h"

#include <cstring>

MappedLines::MappedLines(QFile& file)
    : m_size(file.size()),
      m_data(m_size > 0 ? reinterpret_cast<const char*>(file.map(0, m_size)) : nullptr) {}

QByteArrayView MappedLines::next() {
    if (atEnd())
        return {};
    const char* begin = m_data + m_at;
    const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', size_t(m_size - m_at)));
    // For "ab\ncd" the first length is 3, its '\n' counted, and the second is 2.
    const qint64 length = newline ? newline - begin + 1 : m_size - m_at;
    m_at += length;
    return QByteArrayView(begin, length);
}

QByteArrayView MappedLines::rest() {
    if (atEnd())
        return {};
    const QByteArrayView all(m_data + m_at, m_size - m_at);
    m_at = m_size;
    return all;
}
