/*
 * Translates between positions in a document and character offsets, counting one character for
 * each line end. An offset is the start of its block of BlockLines lines, plus the line's start
 * within that block, plus the column; positionAt() undoes this with two binary searches. Both
 * tables are caches filled on demand from const methods, and they stay right only because
 * linesReplaced leads to dropFrom().
 */
#include "resultlist/textoffsets.h"

#include "resultlist/resultdocument.h"

#include <algorithm>
#include <climits>

namespace resultlist {

TextOffsets::TextOffsets(const ResultDocument* document, QObject* parent)
    : QObject(parent), m_document(document) {
    connect(document, &ResultDocument::linesReplaced, this,
            [this](LineNumber first, LineCount, LineCount) { dropFrom(first); });
}

void TextOffsets::dropFrom(LineNumber first) {
    const qint64 line = first.get();
    // Block b starts after lines 0 .. b * BlockLines - 1, which a change from `line` on leaves.
    const std::size_t keep = std::size_t(line / BlockLines) + 1;
    if (m_blockStarts.size() > keep)
        m_blockStarts.resize(keep);
    for (Block& b : m_blocks) {
        if ((b.index + 1) * BlockLines > line)
            b.index = -1;
    }
}

qint64 TextOffsets::blockStart(qint64 block) const {
    while (qint64(m_blockStarts.size()) <= block) {
        const qint64 first = qint64(m_blockStarts.size() - 1) * BlockLines;
        // Adds the line ends of a full block, so this may only measure a block that has another
        // one after it.
        m_blockStarts.push_back(m_blockStarts.back() +
                                m_document->textLength(LineNumber(first), LineCount(BlockLines)) +
                                BlockLines);
    }
    return m_blockStarts[std::size_t(block)];
}

const TextOffsets::Block& TextOffsets::block(qint64 index) const {
    for (const Block& b : m_blocks) {
        if (b.index == index)
            return b;
    }
    // Slots are refilled in turn, so a returned reference holds only until its slot comes round
    // again.
    Block& b = m_blocks[m_nextBlock];
    m_nextBlock = (m_nextBlock + 1) % m_blocks.size();
    b.index = index;
    b.starts.clear();
    const qint64 first = index * BlockLines;
    const qint64 end = std::min(first + BlockLines, m_document->caretLineCount().get());
    qint64 start = 0;
    for (qint64 line = first; line < end; ++line) {
        b.starts.push_back(start);
        // Lines of 3, 0 and 5 characters start at 0, 4 and 5.
        start += m_document->line(LineNumber(line)).size() + 1;
    }
    return b;
}

qint64 TextOffsets::lineStart(LineNumber caretLine) const {
    const qint64 line = std::clamp(caretLine, LineNumber(), m_document->lastCaretLine()).get();
    const qint64 index = line / BlockLines;
    return blockStart(index) + block(index).starts[std::size_t(line - index * BlockLines)];
}

qint64 TextOffsets::length() const {
    const LineNumber last = m_document->lastCaretLine();
    return lineStart(last) + m_document->line(last).size();
}

qint64 TextOffsets::offsetOf(TextPosition position) const {
    const TextPosition p = m_document->clamped(position);
    return lineStart(p.line) + p.column;
}

TextPosition TextOffsets::positionAt(qint64 offset) const {
    const qint64 lines = m_document->caretLineCount().get();
    offset = std::clamp<qint64>(offset, 0, length());
    // The last block that starts at or before the offset, the index built no further than to
    // the block after it...
    const qint64 blocks = (lines + BlockLines - 1) / BlockLines;
    while (qint64(m_blockStarts.size()) < blocks && m_blockStarts.back() <= offset)
        blockStart(qint64(m_blockStarts.size()));
    const auto after = std::upper_bound(
        m_blockStarts.begin(),
        m_blockStarts.begin() + std::min<qint64>(blocks, qint64(m_blockStarts.size())), offset);
    const qint64 index = qint64(after - m_blockStarts.begin()) - 1;
    // ...and in it the last line that does.
    const std::vector<qint64>& starts = block(index).starts;
    const qint64 inBlock = offset - m_blockStarts[std::size_t(index)];
    const auto line = std::upper_bound(starts.begin(), starts.end(), inBlock) - 1;
    const qint64 column = inBlock - *line;
    return m_document->clamped({LineNumber(index * BlockLines + (line - starts.begin())),
                                int(std::min<qint64>(column, INT_MAX))});
}

} // namespace resultlist
