#include "resultlist/textfragment.h"

#include "resultlist/segment.h"
#include "resultlist/textlines.h"

#include <QStringEncoder>

#include <cstring>

namespace resultlist {

using detail::Segment;
using detail::Segments;

namespace {

// A text with more lines than this is held in one buffer rather than one string a line.
constexpr qsizetype BufferedLines = 1024;
constexpr qint64 ChunkRoom = 256 * 1024;

// Feeds the text of `segments` (lines joined by CR LF) to a sink: ascii(const char*, qint64) for
// runs of ASCII bytes, text(QStringView) for the rest.
template <class Sink> void render(const Segments& segments, qint64 lines, Sink& sink) {
    qint64 remaining = lines;
    auto separator = [&] {
        if (--remaining > 0)
            sink.ascii("\r\n", 2);
    };
    std::unique_ptr<char[]> chunk;
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const Segment& seg = segments[s];
        if (seg.holdsText()) {
            detail::visitSegmentLines(
                segments, s, 0, seg.size(),
                [&](QStringView l) {
                    sink.text(l);
                    separator();
                },
                [&](const char* bytes, int n) {
                    sink.ascii(bytes, n);
                    separator();
                });
            continue;
        }
        // Generated lines come in chunks of many lines, each line with its CR LF.
        if (!chunk)
            chunk.reset(new char[ChunkRoom]);
        const LineSource& src = *seg.source;
        for (LineNumber i = seg.sourceLine(0), end = seg.sourceLine(seg.count); i < end;) {
            qint64 bytes = 0;
            const std::optional<LineCount> n =
                src.writeAsciiLines(i, end - i, chunk.get(), ChunkRoom, &bytes);
            if (!n || *n == LineCount()) { // no ASCII form
                sink.text(src.line(i));
                separator();
                ++i;
                continue;
            }
            remaining -= n->get();
            if (remaining <= 0)
                bytes -= 2; // the last line of the text has no line end
            sink.ascii(chunk.get(), bytes);
            i += *n;
        }
    }
}

struct Utf16Sink {
    QString out;
    void ascii(const char* bytes, qint64 n) { out.append(QLatin1String(bytes, qsizetype(n))); }
    void text(QStringView l) { out.append(l); }
};

struct Utf8Sink {
    QByteArray out;
    qsizetype used = 0;
    QStringEncoder encoder{QStringEncoder::Utf8};

    char* room(qsizetype n) {
        if (out.size() - used < n)
            out.resize(std::max(used + n, out.size() + out.size() / 2));
        return out.data() + used;
    }
    void ascii(const char* bytes, qint64 n) {
        std::memcpy(room(qsizetype(n)), bytes, std::size_t(n));
        used += qsizetype(n);
    }
    void text(QStringView l) {
        char* at = room(encoder.requiredSpace(l.size()));
        used = encoder.appendToBuffer(at, l) - out.data();
    }
};

} // namespace

struct TextFragment::Data {
    Segments segments;
    std::vector<qint64> starts;
    qint64 lines = 0;
};

TextFragment::TextFragment() : TextFragment(Segments{Segment::literal({QString()})}) {}

TextFragment::TextFragment(Segments segments) {
    auto data = std::make_shared<Data>();
    data->segments = std::move(segments);
    for (const Segment& s : data->segments) {
        data->starts.push_back(data->lines);
        data->lines += s.size();
    }
    m_data = std::move(data);
}

TextFragment TextFragment::fromText(QString text) {
    const qsizetype count = TextLines::countLines(text);
    // One line goes in as it is: a split would copy it.
    if (count == 1)
        return TextFragment(Segments{Segment::literal({std::move(text)})});
    if (count <= BufferedLines)
        return TextFragment(Segments{Segment::literal(detail::splitLines(text))});
    auto lines = TextLines::fromText(std::move(text), count);
    return TextFragment(Segments{Segment::generated(std::move(lines), 0, count)});
}

bool TextFragment::isEmpty() const {
    return m_data->lines == 1 && line(LineNumber()).isEmpty();
}

LineCount TextFragment::lineCount() const {
    return LineCount(m_data->lines);
}

QString TextFragment::line(LineNumber fragmentLine) const {
    const qint64 index = fragmentLine.get();
    if (index < 0 || index >= m_data->lines)
        return QString();
    const std::size_t s =
        std::size_t(std::upper_bound(m_data->starts.begin(), m_data->starts.end(), index) -
                    m_data->starts.begin()) -
        1;
    return m_data->segments[s].line(index - m_data->starts[s]);
}

Segments TextFragment::slice(qint64 first, qint64 count) const {
    return detail::sliceSegments(m_data->segments, m_data->starts, first, count);
}

qint64 TextFragment::sizeEstimate() const {
    return detail::estimateTextSize(m_data->segments);
}

QString TextFragment::text() const {
    Utf16Sink sink;
    sink.out.reserve(sizeEstimate());
    render(m_data->segments, m_data->lines, sink);
    return sink.out;
}

QByteArray TextFragment::toUtf8() const {
    Utf8Sink sink;
    sink.out.resize(sizeEstimate() + 64);
    render(m_data->segments, m_data->lines, sink);
    sink.out.truncate(sink.used);
    if (sink.out.capacity() - sink.used > sink.used / 8)
        sink.out.squeeze();
    return sink.out;
}

} // namespace resultlist
