#pragma once

// How the result list holds its text: runs of caret lines, each either literal lines or a slice of
// an immutable LineSource. Internal to the result list library; the document, the pieces of text
// it hands out for the clipboard and their rendering share it. segmentwalk.h reads them.

#include "resultlist/linesource.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <memory>
#include <vector>

namespace resultlist::detail {

// The lines of `text`, which may break at CR LF, LF or a lone CR.
inline QStringList splitLines(const QString& text) {
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalized.split(QLatin1Char('\n'));
}

// Lines of a run are counted from its first: line `offset` of a run is `offset` lines into it.
struct Segment {
    std::shared_ptr<const LineSource> source; // null for literal lines
    LineNumber first;                         // of the source's lines
    LineCount count;
    QStringList lines;

    static Segment literal(QStringList l) {
        Segment s;
        s.lines = std::move(l);
        return s;
    }
    static Segment generated(std::shared_ptr<const LineSource> src, LineNumber f, LineCount n) {
        Segment s;
        s.source = std::move(src);
        s.first = f;
        s.count = n;
        return s;
    }
    bool isLiteral() const { return !source; }
    // Lines that are text of their own (typed, pasted), whether kept one string a line or in a
    // source that holds text.
    bool holdsText() const { return !source || source->holdsText(); }
    LineCount size() const { return source ? count : LineCount(lines.size()); }
    // The source's line that is line `offset` of a generated run.
    LineNumber sourceLine(LineCount offset) const { return first + offset; }
    QString line(LineCount offset) const {
        return source ? source->line(sourceLine(offset)) : lines.at(offset.get());
    }
    // Line `offset` as held, without a copy; only for a run that holdsText().
    QStringView storedLine(LineCount offset) const {
        return source ? source->storedLine(sourceLine(offset))
                      : QStringView(lines.at(offset.get()));
    }
    qsizetype lineSize(LineCount offset) const {
        return holdsText() ? storedLine(offset).size() : line(offset).size();
    }
    Segment sliced(LineCount from, LineCount n) const {
        if (source)
            return generated(source, first + from, n);
        return literal(lines.mid(from.get(), n.get()));
    }
};

using Segments = std::vector<Segment>;
// The caret line each segment begins with.
using SegmentStarts = std::vector<LineNumber>;

// The caret line after the last of `segments`, given where each begins.
inline LineNumber endOfSegments(const Segments& segments, const SegmentStarts& starts) {
    return starts.back() + segments.back().size();
}

// The segment that holds caret line `line` (within the list), given where each begins.
inline std::size_t segmentAt(const SegmentStarts& starts, LineNumber line) {
    return std::size_t(std::upper_bound(starts.begin(), starts.end(), line) - starts.begin()) - 1;
}

// Where each of `segments` begins, from segment `from` on (the entries before it stay), and the
// caret line after the last.
inline LineNumber countStarts(const Segments& segments, SegmentStarts& starts, std::size_t from) {
    starts.resize(segments.size());
    LineNumber start = from > 0 ? starts[from - 1] + segments[from - 1].size() : LineNumber();
    for (std::size_t i = from; i < segments.size(); ++i) {
        starts[i] = start;
        start += segments[i].size();
    }
    return start;
}

// The length of the text of `segments` in UTF-16 units, line ends included, counting each
// generated run as its longer end line times its lines: exact for literal lines, and at least the
// length for listings, whose lines grow no shorter towards their end.
inline qint64 estimateTextSize(const Segments& segments) {
    qint64 size = 0;
    for (const Segment& seg : segments) {
        if (seg.isLiteral()) {
            for (const QString& l : seg.lines)
                size += l.size() + 2;
        } else if (seg.count > LineCount()) {
            const qint64 longer =
                std::max(seg.line(LineCount()).size(), seg.line(seg.count - LineCount(1)).size());
            size += seg.count.get() * (longer + 2);
        }
    }
    return size;
}

} // namespace resultlist::detail
