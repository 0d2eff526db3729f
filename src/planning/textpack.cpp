#include "planning/textpack.h"

#include "planning/largepages.h"

#include <cstring>

namespace planning {

TextPack::TextPack(qsizetype texts, qsizetype characters) {
    const qsizetype room = characters + texts;
    if (room <= 0)
        return;
    m_block = QString(room, Qt::Uninitialized);
    // Taken once, while the block is not shared: the texts given out share it from here on,
    // and are written through this pointer before they are given out, never after.
    m_next = reinterpret_cast<char16_t*>(m_block.data());
    m_end = m_next + room;
    preferLargePages(m_next, std::size_t(room) * sizeof(char16_t));
}

QString TextPack::add(QStringView text) {
    if (text.isEmpty())
        return text.toString();
    const qsizetype size = text.size();
    // More than the room asked for: a string of its own, never a write past the block.
    if (m_end - m_next <= size)
        return text.toString();
    std::memcpy(m_next, text.utf16(), size_t(size) * sizeof(char16_t));
    m_next[size] = u'\0';
    // A copy of the block's pointer holds one more reference to it; it is then narrowed to
    // the text, as Qt narrows a string whose front was removed.
    QString::DataPointer shared = m_block.data_ptr();
    shared.ptr = m_next;
    shared.size = size;
    m_next += size + 1;
    return QString(std::move(shared));
}

} // namespace planning
