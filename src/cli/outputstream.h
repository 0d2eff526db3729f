#pragma once

#include <QByteArray>
#include <QtGlobal>

// Buffered output to a file descriptor, written in large blocks. Writers fill the buffer in
// place (room(), then advance()) or append bytes; once a write fails nothing more is written,
// so a writer can keep going or stop early by asking failed().
class OutputStream {
public:
    enum class State {
        Ok,
        ClosedPipe, // the reader went away: the output is simply no longer wanted
        Failed,     // any other write error; error() holds errno
    };

    // Room a writer may always fill past room() without checking: two range lines, a record.
    static constexpr qint64 Slack = 512;

    explicit OutputStream(int fd, qint64 blockBytes = qint64(1) << 20);
    OutputStream(const OutputStream&) = delete;
    OutputStream& operator=(const OutputStream&) = delete;

    // Where the next bytes go, and how many fit before the block is full; at least Slack more
    // bytes may be written past that.
    char* position() { return m_at; }
    qint64 room() const { return m_blockEnd - m_at; }
    // Takes n bytes written at position(); writes the block out once it is full.
    void advance(qint64 n);

    void write(const char* data, qint64 n);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }

    // Writes what the buffer holds.
    void flush();
    // Flushes and closes the descriptor; a delayed write error reported by close() counts.
    void close();

    State state() const { return m_state; }
    bool failed() const { return m_state != State::Ok; }
    int error() const { return m_error; }

private:
    void writeOut(const char* data, qint64 n);

    int m_fd;
    QByteArray m_buffer;
    char* m_begin;
    char* m_at;
    char* m_blockEnd;
    State m_state = State::Ok;
    int m_error = 0;
};
