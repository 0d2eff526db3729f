#pragma once

#include "resultlist/textposition.h"

#include <QObject>

#include <array>
#include <vector>

namespace resultlist {

class ResultDocument;

// Character offsets into a document's text, the caret lines joined by a single line end, as
// screen readers count them. A coarse index holds the offset of every block of BlockLines
// lines; it is built only as far as an offset asks, from the document's textLength(), which
// counts a generated run without producing its lines, and is dropped from the first changed
// line on. The line starts inside the few blocks last asked about are kept as well, found from
// the lengths of their lines. So the largest listing's index holds about four thousand entries,
// and an offset anywhere in it costs what one block's lines cost at most.
class TextOffsets : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 BlockLines = 1024;

    explicit TextOffsets(const ResultDocument* document, QObject* parent = nullptr);

    // The number of characters, line ends included.
    qint64 length() const;
    // The offset of a position (clamped into the document).
    qint64 offsetOf(TextPosition position) const;
    // The position at an offset (clamped to 0 .. length()); the line end after a line is the
    // position after its last character.
    TextPosition positionAt(qint64 offset) const;
    // The offset where caret line `line` starts.
    qint64 lineStart(LineNumber line) const;

private:
    // The line starts of one block, relative to the block's start.
    struct Block {
        qint64 index = -1;
        std::vector<qint64> starts;
    };

    void dropFrom(LineNumber line);
    // The start of block `block`, extending the index up to it.
    qint64 blockStart(qint64 block) const;
    const Block& block(qint64 index) const;

    const ResultDocument* m_document;
    mutable std::vector<qint64> m_blockStarts{0};
    mutable std::array<Block, 4> m_blocks;
    mutable std::size_t m_nextBlock = 0;
};

} // namespace resultlist
