#include "resultlist/textlines.h"

#include <QtAlgorithms>

#include <limits>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace resultlist {

namespace {

// Calls found(start) for the start of every line after the first: after each LF, each CR LF and
// each CR not followed by LF.
template <class Fn> void forEachLineStart(const char16_t* p, qsizetype n, Fn found) {
    qsizetype i = 0;
    qsizetype pairedLf = -1; // the LF of a CR LF pair, already counted with its CR
    auto atBreak = [&](qsizetype j) {
        if (p[j] == u'\r') {
            if (j + 1 < n && p[j + 1] == u'\n') {
                pairedLf = j + 1;
                found(j + 2);
            } else {
                found(j + 1);
            }
        } else if (j != pairedLf) {
            found(j + 1);
        }
    };
#if defined(__SSE2__) || defined(_M_X64)
    // Eight characters at a time: most blocks hold no break at all.
    const __m128i lf = _mm_set1_epi16(u'\n');
    const __m128i cr = _mm_set1_epi16(u'\r');
    for (; i + 8 <= n; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        uint mask = uint(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi16(chars, lf), _mm_cmpeq_epi16(chars, cr))));
        while (mask) {
            const uint bit = qCountTrailingZeroBits(mask);
            atBreak(i + bit / 2);
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; i < n; ++i) {
        if (p[i] == u'\r' || p[i] == u'\n')
            atBreak(i);
    }
}

template <class Offset>
std::vector<Offset> lineStarts(const char16_t* p, qsizetype n, LineCount lines) {
    std::vector<Offset> starts;
    starts.reserve(std::size_t(lines.get()) + 1);
    starts.push_back(0);
    forEachLineStart(p, n, [&](qsizetype at) { starts.push_back(Offset(at)); });
    starts.push_back(Offset(n));
    return starts;
}

} // namespace

TextLines::TextLines(QString text, LineCount lines) : m_text(std::move(text)) {
    // A text decoded from the clipboard may keep room for far more characters than it holds.
    if (m_text.capacity() - m_text.size() > m_text.size() / 8)
        m_text.squeeze();
    const qsizetype n = m_text.size();
    const auto* p = reinterpret_cast<const char16_t*>(m_text.utf16());
    if (n < qsizetype(std::numeric_limits<quint32>::max()))
        m_starts = lineStarts<quint32>(p, n, lines);
    else
        m_wideStarts = lineStarts<qint64>(p, n, lines);
}

LineCount TextLines::countLines(QStringView text) {
    qint64 lines = 1;
    forEachLineStart(reinterpret_cast<const char16_t*>(text.utf16()), text.size(),
                     [&](qsizetype) { ++lines; });
    return LineCount(lines);
}

std::shared_ptr<const TextLines> TextLines::fromText(QString text, std::optional<LineCount> lines) {
    const LineCount count = lines ? *lines : countLines(text);
    return std::shared_ptr<const TextLines>(new TextLines(std::move(text), count));
}

LineCount TextLines::lineCount() const {
    return LineCount(qint64(m_starts.empty() ? m_wideStarts.size() : m_starts.size()) - 1);
}

QStringView TextLines::storedLine(LineNumber index) const {
    const char16_t* p = reinterpret_cast<const char16_t*>(m_text.utf16());
    const qint64 begin = start(index.get());
    qint64 end = start(index.get() + 1);
    // A line holds no CR or LF, so the characters before the next line's start tell its break.
    if (end > begin && p[end - 1] == u'\n')
        --end;
    if (end > begin && p[end - 1] == u'\r')
        --end;
    return QStringView(p + begin, end - begin);
}

} // namespace resultlist
