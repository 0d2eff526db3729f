#pragma once

#include <QStringEncoder>
#include <QStringView>

namespace resultlist {

// Encodes the list's text as a save writes it: every character GBK has in GBK's own bytes, so
// that a text of GBK characters is plain GBK, and every other character (an emoji, a CJK
// Extension B ideograph) in GB18030's form instead of a question mark.
class SavedTextEncoder {
public:
    SavedTextEncoder();

    // False when this Qt cannot encode GBK or GB18030.
    bool isValid() const;
    // The most bytes `units` UTF-16 code units can take.
    static constexpr qsizetype requiredSpace(qsizetype units) { return 4 * units; }
    // Writes the bytes of `text` at `out`; returns the end of what it wrote.
    char* appendToBuffer(char* out, QStringView text);

private:
    // GBK's bytes by character of the Basic Multilingual Plane: below 0x100 one byte, above it
    // two, 0 where GBK has none (ASCII is written as it is).
    const quint16* m_gbk;
    QStringEncoder m_gb18030;
};

} // namespace resultlist
