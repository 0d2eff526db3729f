#pragma once

#include <QString>
#include <QStringView>

namespace planning {

// Many short texts kept in one block of memory: each text given out is a QString that shares
// the block (one reference count for all), its characters followed by a '\0' of its own as
// every QString's are. A million names read from a table or a file then cost their characters
// and no allocation each. The block lives while any of its texts does, whatever becomes of
// what they were read from; a text changed is copied out first, as a shared QString is.
class TextPack {
public:
    // Room for `texts` texts of `characters` characters in all (a text beyond them is a string
    // of its own).
    TextPack(qsizetype texts, qsizetype characters);
    TextPack(const TextPack&) = delete;
    TextPack& operator=(const TextPack&) = delete;

    // `text` copied into the block, as a QString sharing it; an empty text is an empty QString
    // of its own.
    QString add(QStringView text);

private:
    QString m_block;
    // Where the next text goes, and the end of the room.
    char16_t* m_next = nullptr;
    char16_t* m_end = nullptr;
};

} // namespace planning
