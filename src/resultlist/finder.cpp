#include "resultlist/finder.h"

#include "resultlist/dottedaddress.h"
#include "resultlist/linesource.h"
#include "resultlist/linevisitor.h"
#include "resultlist/resultdocument.h"
#include "resultlist/segmentwalk.h"

#include <QByteArrayView>

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace resultlist {

namespace {

// Generated lines are rendered this many at a time; a line needs at most twice the longest line
// of room (see LineSource::writeAsciiLines), so a chunk always fits its buffer.
constexpr LineCount ChunkLines(4096);
constexpr qint64 ChunkBytes = ChunkLines.get() * 2 * LineSource::MaxAsciiLineBytes;
// Literal lines searched between two questions whether to go on.
constexpr qint64 LiteralLinesPerPoll = 4096;

// Lower-cases the letters A to Z, eight bytes at a time: a byte gets 0x20 added when it is at
// least 'A', at most 'Z' and below 0x80.
void foldAscii(char* bytes, qint64 size) {
    constexpr quint64 Ones = 0x0101010101010101ull;
    constexpr quint64 High = 0x80 * Ones;
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        const quint64 low = word & ~High;
        const quint64 atLeastA = low + (0x80 - 'A') * Ones;
        const quint64 aboveZ = low + (0x80 - 'Z' - 1) * Ones;
        word |= (atLeastA & ~aboveZ & ~word & High) >> 2;
        std::memcpy(bytes + i, &word, 8);
    }
    for (; i < size; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        bytes[i] = char(unsigned(c - 'A') < 26u ? c | 0x20 : c);
    }
}

const char* findBytes(const char* from, const char* end, const QByteArray& needle) {
    if (end - from < needle.size())
        return nullptr;
#if defined(__GLIBC__)
    // About twice as fast as Qt's search on these lines.
    return static_cast<const char*>(
        memmem(from, size_t(end - from), needle.constData(), size_t(needle.size())));
#else
    const qsizetype at = QByteArrayView(from, end - from).indexOf(needle);
    return at < 0 ? nullptr : from + at;
#endif
}

} // namespace

// One walk over a stretch of the list, in one direction, that stops at the first match.
class FinderWalk : public LineVisitor {
public:
    FinderWalk(const Finder& finder, TextPosition from, TextPosition to, bool backward,
               const Finder::KeepGoing& keepGoing)
        : m_finder(finder), m_from(from), m_to(to), m_backward(backward), m_keepGoing(keepGoing) {}

    bool literal(LineNumber line, QStringView text) override {
        if (++m_literalsSincePoll >= LiteralLinesPerPoll && !poll())
            return false;
        return !searchText(line, text);
    }

    bool generated(LineNumber line, const LineSource& source, LineNumber first,
                   LineCount count) override {
        if (m_finder.m_address && source.locatesAddresses())
            return !locate(line, source, first, count, source.lineHolding(*m_finder.m_address)) &&
                   poll();
        // A chunk of lines at a time, rendered as ASCII where they have that form.
        return detail::renderLines(
            source, first, count, ChunkLines, m_backward,
            [&](qint64* capacity) {
                m_buffer.resize(size_t(ChunkBytes));
                *capacity = ChunkBytes;
                return m_buffer.data();
            },
            [&](LineCount offset, LineCount lines, qint64 bytes) {
                return poll() && !searchRendered(line + offset, lines, bytes);
            },
            [&](LineCount offset, QStringView text) { return literal(line + offset, text); });
    }

    Finder::Status status() const { return m_status; }
    const Finder::Match& match() const { return m_match; }

private:
    bool poll() {
        m_literalsSincePoll = 0;
        if (!m_keepGoing || m_keepGoing())
            return true;
        m_status = Finder::Status::Cancelled;
        return false;
    }

    void found(LineNumber line, qsizetype column, qsizetype length) {
        m_status = Finder::Status::Found;
        m_match.start = {line, int(column)};
        m_match.end = {line, int(column + length)};
    }

    // The columns of `line` a match may take: from where the stretch starts to where it ends.
    qsizetype startColumn(LineNumber line) const { return line == m_from.line ? m_from.column : 0; }
    qsizetype endColumn(LineNumber line, qsizetype length) const {
        return line == m_to.line ? std::min<qsizetype>(m_to.column, length) : length;
    }

    // True when it found the query in `text`, caret line `line`.
    bool searchText(LineNumber line, QStringView text) {
        const QStringView query = m_finder.m_query;
        const qsizetype from = startColumn(line);
        const qsizetype end = endColumn(line, text.size());
        if (end - from < query.size())
            return false;
        const qsizetype at = m_backward
                                 ? text.lastIndexOf(query, end - query.size(), m_finder.m_case)
                                 : text.indexOf(query, from, m_finder.m_case);
        if (at < from || at + query.size() > end)
            return false;
        found(line, at, query.size());
        return true;
    }

    // True when the block line `index` of the run lies in this stretch, whole.
    bool locate(LineNumber line, const LineSource& source, LineNumber first, LineCount count,
                std::optional<LineNumber> index) {
        if (!index || *index < first || *index >= first + count)
            return false;
        const LineNumber caretLine = line + (*index - first);
        char bytes[LineSource::MaxAsciiLineBytes];
        const std::optional<int> ascii = source.writeAscii(*index, bytes);
        const qsizetype length = ascii ? *ascii : source.line(*index).size();
        if (startColumn(caretLine) > 0 || endColumn(caretLine, length) < length)
            return false;
        found(caretLine, 0, length);
        m_match.source = &source;
        m_match.sourceLine = *index;
        return true;
    }

    // Searches rendered caret lines line .. line + count - 1 (`size` bytes) for the first match
    // (backward: the last); true when it found one.
    bool searchRendered(LineNumber line, LineCount count, qint64 size) {
        if (!m_finder.m_asciiNeedle)
            return false;
        const QByteArray& needle = *m_finder.m_asciiNeedle;
        char* const begin = m_buffer.data();
        if (m_finder.m_foldAscii)
            foldAscii(begin, size);
        // Only the stretch's first and last line are cut short.
        const char* from = begin + startColumn(line);
        const char* end = begin + size;
        if (line + count - LineCount(1) == m_to.line) {
            const char* lastLine = end - 2;
            while (lastLine > begin && lastLine[-1] != '\n')
                --lastLine;
            end = std::min(end - 2, lastLine + m_to.column);
        }
        const char* hit = findBytes(from, end, needle);
        if (m_backward) {
            for (const char* next = hit; next; next = findBytes(next + 1, end, needle))
                hit = next;
        }
        if (!hit)
            return false;
        LineNumber hitLine = line;
        const char* lineStart = begin;
        for (const char* p = begin;
             (p = static_cast<const char*>(std::memchr(p, '\n', size_t(hit - p)))) != nullptr;) {
            ++hitLine;
            lineStart = ++p;
        }
        found(hitLine, hit - lineStart, needle.size());
        return true;
    }

    Finder::Status m_status = Finder::Status::NotFound;
    Finder::Match m_match;
    const Finder& m_finder;
    const TextPosition m_from;
    const TextPosition m_to;
    const bool m_backward;
    const Finder::KeepGoing& m_keepGoing;
    qint64 m_literalsSincePoll = 0;
    std::vector<char> m_buffer;
};

Finder::Finder(const QString& query, Qt::CaseSensitivity caseSensitivity)
    : m_case(caseSensitivity), m_address(parseDottedAddress(query)) {
    m_query = m_address ? query.trimmed() : query;
    // Generated lines are ASCII: a query can match one only as ASCII bytes, and without case
    // only as the bytes folded the way a case-blind comparison folds the query's characters.
    QByteArray needle;
    bool ascii = true;
    for (QChar c : m_query) {
        if (m_case == Qt::CaseInsensitive)
            c = c.toCaseFolded();
        ascii = ascii && c.unicode() < 0x80 && c != QLatin1Char('\r') && c != QLatin1Char('\n');
        needle.append(char(c.unicode()));
        m_foldAscii = m_foldAscii || (m_case == Qt::CaseInsensitive && c.isLetter());
    }
    if (ascii)
        m_asciiNeedle = needle;
}

Finder::Result Finder::find(const ResultDocument& document, TextPosition from, TextPosition to,
                            bool backward, const KeepGoing& keepGoing) const {
    Result result;
    from = document.clamped(from);
    to = document.clamped(to);
    if (isEmpty() || to < from)
        return result;
    FinderWalk walk(*this, from, to, backward, keepGoing);
    document.visit(from.line, to.line - from.line + LineCount(1), walk, backward);
    result.status = walk.status();
    result.match = walk.match();
    return result;
}

Finder::Result Finder::findNext(const ResultDocument& document, TextPosition selectionStart,
                                TextPosition selectionEnd, bool backward,
                                const KeepGoing& keepGoing) const {
    const TextPosition listStart;
    const TextPosition listEnd = document.endPosition();
    // From the very end down (the caret stands there after a listing) or from the very start
    // up there is nothing to pass over: the search simply begins at the other end.
    if (!backward && document.clamped(selectionEnd) == listEnd)
        return find(document, listStart, listEnd, false, keepGoing);
    if (backward && document.clamped(selectionStart) == listStart)
        return find(document, listStart, listEnd, true, keepGoing);

    Result result = backward ? find(document, listStart, selectionStart, true, keepGoing)
                             : find(document, selectionEnd, listEnd, false, keepGoing);
    if (result.status != Status::NotFound)
        return result;
    // Round the end, up to the line the search started on, whole: a match that the first part
    // cut short (the selection itself, say) is found there.
    result = backward ? find(document, {selectionStart.line, 0}, listEnd, true, keepGoing)
                      : find(document, listStart, {selectionEnd.line, INT_MAX}, false, keepGoing);
    result.wrapped = result.status == Status::Found;
    return result;
}

} // namespace resultlist
