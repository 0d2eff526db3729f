#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace planning {

// Bytes gathered into large blocks and handed to a receiver (a file descriptor, a file, nothing
// at all) that a subclass names. Writers fill the buffer in place (position(), then advance())
// or append bytes; once the receiver wants no more, nothing more is taken, so a writer of a long
// listing asks stopped() and ends early.
class ByteSink {
public:
    // Room a writer may always fill past room() without checking: one row of any table.
    static constexpr qint64 Slack = 1024;

    explicit ByteSink(qint64 blockBytes = qint64(1) << 20);
    virtual ~ByteSink();
    ByteSink(const ByteSink&) = delete;
    ByteSink& operator=(const ByteSink&) = delete;

    // Where the next bytes go, and how many fit before the block is full; Slack more bytes may
    // be written past that.
    char* position() { return m_at; }
    qint64 room() const { return m_blockEnd - m_at; }
    // Takes n bytes written at position(); hands the block on once it is full.
    void advance(qint64 n) {
        m_at += n;
        if (m_at >= m_blockEnd)
            flush();
    }

    void write(const char* data, qint64 n);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }

    // Hands on what the buffer holds.
    void flush();

    // The receiver wants no more bytes: whatever is written from now on is dropped.
    bool stopped() const { return m_stopped; }

protected:
    // Takes the next n bytes (a full block, or what a flush finds); false when no more are
    // wanted, for any reason the subclass keeps.
    virtual bool deliver(const char* data, qint64 n) = 0;

private:
    QByteArray m_buffer;
    char* m_begin;
    char* m_at;
    char* m_blockEnd;
    bool m_stopped = false;
};

} // namespace planning
