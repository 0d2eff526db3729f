/*
 * Holds a piece of text as shared, immutable segments and gives it out by line, by slice, to a
 * visitor or as one joined string. Each piece is built through the constructor that takes
 * segments, which fills the table of segment starts and the line count once; later reads look
 * lines up in that table. text() and toUtf8() run the same writer over the segments, each with its
 * own sink to collect the characters.
 */
#include "resultlist/textfragment.h"

#include "resultlist/segmentwalk.h"
#include "resultlist/textlines.h"

#include <QStringEncoder>

#include <cstring>

namespace resultlist {

using detail::Segment;
using detail::Segments;

namespace {

// A text with more lines than this is held in one buffer rather than one string a line.
constexpr LineCount BufferedLines(1024);
constexpr qint64 ChunkRoom = 256 * 1024;

// Where a sink's generated lines are written before they are converted: made on first use, so a
// piece of literal lines alone never allocates it.
class Scratch {
public:
    char* room(qint64* capacity) {
        if (!m_chunk)
            m_chunk.reset(new char[ChunkRoom]);
        *capacity = ChunkRoom;
        return m_chunk.get();
    }

protected:
    // Null until room() has been called, so ascii() relies on a generated run having been written
    // there first.
    const char* bytes() const { return m_chunk.get(); }

private:
    std::unique_ptr<char[]> m_chunk;
};

// The sinks of detail::writeLines() that build the text, as UTF-16 and as UTF-8.
struct Utf16Sink : Scratch {
    QString out;
    bool ascii(qint64 n) {
        out.append(QLatin1String(bytes(), qsizetype(n)));
        return true;
    }
    bool lineEnd() {
        out.append(QLatin1String("\r\n", 2));
        return true;
    }
    bool text(QStringView l) {
        out.append(l);
        return true;
    }
};

struct Utf8Sink : Scratch {
    QByteArray out;
    qsizetype used = 0;
    QStringEncoder encoder{QStringEncoder::Utf8};

    char* reserve(qsizetype n) {
        // Grows by at least half of the present size, so many short appends cause few
        // reallocations: with 100 bytes of which 90 are used, asking for 20 gives 150, not 110.
        // The returned pointer holds only until the next growth.
        if (out.size() - used < n)
            out.resize(std::max(used + n, out.size() + out.size() / 2));
        return out.data() + used;
    }
    bool append(const char* from, qsizetype n) {
        std::memcpy(reserve(n), from, std::size_t(n));
        used += n;
        return true;
    }
    bool ascii(qint64 n) { return append(bytes(), qsizetype(n)); }
    bool lineEnd() { return append("\r\n", 2); }
    bool text(QStringView l) {
        // requiredSpace() is an upper bound; the end pointer that appendToBuffer() returns tells
        // how many bytes were really written.
        char* at = reserve(encoder.requiredSpace(l.size()));
        used = encoder.appendToBuffer(at, l) - out.data();
        return true;
    }
};

} // namespace

struct TextFragment::Data {
    Segments segments; // never empty
    detail::SegmentStarts starts;
    LineCount lines;
};

TextFragment::TextFragment() : TextFragment(Segments{Segment::literal({QString()})}) {}

TextFragment::TextFragment(Segments segments) {
    auto data = std::make_shared<Data>();
    data->segments = std::move(segments);
    data->lines = detail::countStarts(data->segments, data->starts, 0) - LineNumber();
    m_data = std::move(data);
}

TextFragment TextFragment::fromText(QString text) {
    const LineCount count = TextLines::countLines(text);
    // One line goes in as it is: a split would copy it.
    if (count == LineCount(1))
        return TextFragment(Segments{Segment::literal({std::move(text)})});
    if (count <= BufferedLines)
        return TextFragment(Segments{Segment::literal(detail::splitLines(text))});
    // The count goes along so that TextLines need not scan the text once more just to size its
    // table.
    auto lines = TextLines::fromText(std::move(text), count);
    return TextFragment(Segments{Segment::generated(std::move(lines), LineNumber(), count)});
}

bool TextFragment::isEmpty() const {
    // A lone line end makes two empty lines, so the line count is checked as well as the
    // characters.
    return m_data->lines == LineCount(1) && line(LineNumber()).isEmpty();
}

LineCount TextFragment::lineCount() const {
    return m_data->lines;
}

QString TextFragment::line(LineNumber index) const {
    if (index < LineNumber() || index >= LineNumber() + m_data->lines)
        return QString();
    const std::size_t s = detail::segmentAt(m_data->starts, index);
    return m_data->segments[s].line(index - m_data->starts[s]);
}

Segments TextFragment::slice(LineNumber first, LineCount count) const {
    return detail::sliceSegments(m_data->segments, m_data->starts, first, count);
}

qint64 TextFragment::sizeEstimate() const {
    return detail::estimateTextSize(m_data->segments);
}

void TextFragment::visit(LineVisitor& visitor) const {
    detail::walkLines(
        m_data->segments, m_data->starts, LineNumber(), m_data->lines, false,
        [&](LineNumber line, QStringView text) { return visitor.literal(line, text); },
        [&](LineNumber line, const LineSource& source, LineNumber from, LineCount n) {
            return visitor.generated(line, source, from, n);
        });
}

QString TextFragment::text() const {
    Utf16Sink sink;
    sink.out.reserve(sizeEstimate());
    detail::writeLines(m_data->segments, m_data->starts, sink);
    return sink.out;
}

QByteArray TextFragment::toUtf8() const {
    Utf8Sink sink;
    // The sink writes through data() and tracks `used` itself, so the array needs real size, not
    // just capacity. The estimate counts UTF-16 units; text that takes more bytes in UTF-8 makes
    // reserve() enlarge it.
    sink.out.resize(sizeEstimate() + 64);
    detail::writeLines(m_data->segments, m_data->starts, sink);
    sink.out.truncate(sink.used);
    // After 800 bytes of text, more than 100 spare ones are given back.
    if (sink.out.capacity() - sink.used > sink.used / 8)
        sink.out.squeeze();
    return sink.out;
}

} // namespace resultlist
