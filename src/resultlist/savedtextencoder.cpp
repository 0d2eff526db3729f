#include "resultlist/savedtextencoder.h"

#include <QString>

#include <array>
#include <memory>

namespace resultlist {

namespace {

using GbkTable = std::array<quint16, 0x10000>;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Asks the system's GBK codec once for every character above ASCII. Each goes in followed by a
// line feed, a byte no GBK sequence holds, so that the codec's answer for it stands between two
// line feeds: a character it cannot encode comes back as a substitute, or as nothing at all (the
// invisible formatting characters).
std::unique_ptr<const GbkTable> readGbkTable() {
    QStringEncoder gbk("GBK");
    if (!gbk.isValid())
        return nullptr;
    QString probe;
    probe.reserve(2 * 0x10000);
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (!isSurrogate(c)) {
            probe += QChar(char16_t(c));
            probe += QLatin1Char('\n');
        }
    }
    const QByteArray encoded = gbk.encode(probe);
    auto table = std::make_unique<GbkTable>();
    qsizetype at = 0;
    for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
        if (isSurrogate(c))
            continue;
        const qsizetype end = encoded.indexOf('\n', at);
        if (end < 0)
            return nullptr;
        const auto byte = [&](qsizetype i) { return quint8(encoded.at(at + i)); };
        if (end - at == 1 && byte(0) >= 0x80)
            (*table)[c] = byte(0);
        else if (end - at == 2 && byte(0) >= 0x81)
            (*table)[c] = quint16(byte(0) << 8 | byte(1));
        at = end + 1;
    }
    return table;
}

const quint16* gbkTable() {
    static const std::unique_ptr<const GbkTable> table = readGbkTable();
    return table ? table->data() : nullptr;
}

} // namespace

// Stateless: a broken surrogate at the end of one line is not joined to the next.
SavedTextEncoder::SavedTextEncoder()
    : m_gbk(gbkTable()), m_gb18030("GB18030", QStringConverter::Flag::Stateless) {}

bool SavedTextEncoder::isValid() const {
    return m_gbk && m_gb18030.isValid();
}

char* SavedTextEncoder::appendToBuffer(char* out, QStringView text) {
    const char16_t* c = text.utf16();
    const char16_t* const end = c + text.size();
    while (c != end) {
        if (*c < 0x80) {
            *out++ = char(*c++);
            continue;
        }
        if (const quint16 bytes = m_gbk[*c]) {
            if (bytes >= 0x100)
                *out++ = char(bytes >> 8);
            *out++ = char(bytes & 0xFF);
            ++c;
            continue;
        }
        // A run of characters GBK lacks, surrogate pairs whole.
        const char16_t* runEnd = c;
        while (runEnd != end && *runEnd >= 0x80 && m_gbk[*runEnd] == 0)
            ++runEnd;
        out = m_gb18030.appendToBuffer(out, QStringView(c, runEnd));
        c = runEnd;
    }
    return out;
}

} // namespace resultlist
