#pragma once

#include <QByteArrayView>
#include <QFile>

// A file's lines read through one mapping of it, each a view that keeps its '\n' when it has
// one. The largest listings run to millions of lines, and a buffer for each line was most of
// the tests' time under the sanitizers. The file must stay open while the views are used.
class MappedLines {
public:
    explicit MappedLines(QFile& file);

    // Whether the file could be mapped (an empty file needs no mapping).
    bool isValid() const { return m_size == 0 || m_data != nullptr; }
    bool atEnd() const { return m_at == m_size; }
    // The next line, with its '\n'; the last line of a file not ended by one comes without, and
    // past the end an empty view.
    QByteArrayView next();
    // Everything not read yet.
    QByteArrayView rest();
    void rewind() { m_at = 0; }

private:
    qint64 m_size;
    const char* m_data;
    qint64 m_at = 0;
};
