#pragma once

// How the result list holds its text: runs of caret lines, each either literal lines or a slice of
// an immutable LineSource. Internal to the result list library; the document, the pieces of text
// it hands out for the clipboard and their rendering share it.

#include "resultlist/linesource.h"

#include <QString>
#include <QStringList>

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

struct Segment {
    std::shared_ptr<const LineSource> source; // null for literal lines
    qint64 first = 0;                         // of the source's lines
    qint64 count = 0;
    QStringList lines;

    static Segment literal(QStringList l) {
        Segment s;
        s.lines = std::move(l);
        return s;
    }
    static Segment generated(std::shared_ptr<const LineSource> src, qint64 f, qint64 n) {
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
    qint64 size() const { return source ? count : lines.size(); }
    // The source's line that is line `i` of a generated run.
    LineNumber sourceLine(qint64 i) const { return LineNumber(first + i); }
    QString line(qint64 i) const { return source ? source->line(sourceLine(i)) : lines.at(i); }
    qsizetype lineSize(qint64 i) const {
        if (!source)
            return lines.at(i).size();
        return source->holdsText() ? source->storedLine(sourceLine(i)).size()
                                   : source->line(sourceLine(i)).size();
    }
    Segment sliced(qint64 from, qint64 n) const {
        if (source)
            return generated(source, first + from, n);
        return literal(lines.mid(from, n));
    }
};

using Segments = std::vector<Segment>;

// Visits `count` caret lines of `segments` from line `offset` of segment `s`: literal(QStringView)
// for lines held as text and for generated lines without an ASCII form, ascii(const char*, int)
// for generated lines with one.
template <class LiteralFn, class AsciiFn>
void visitSegmentLines(const Segments& segments, std::size_t s, qint64 offset, qint64 count,
                       LiteralFn literal, AsciiFn ascii) {
    char buffer[LineSource::MaxAsciiLineBytes];
    while (count > 0 && s < segments.size()) {
        const Segment& seg = segments[s];
        const qint64 take = std::min(count, seg.size() - offset);
        if (seg.isLiteral()) {
            for (qint64 i = 0; i < take; ++i)
                literal(QStringView(seg.lines.at(offset + i)));
        } else if (seg.source->holdsText()) {
            const LineSource& src = *seg.source;
            for (qint64 i = 0; i < take; ++i)
                literal(src.storedLine(seg.sourceLine(offset + i)));
        } else {
            const LineSource& src = *seg.source;
            for (qint64 i = 0; i < take; ++i) {
                const LineNumber index = seg.sourceLine(offset + i);
                const int n = src.writeAscii(index, buffer);
                if (n >= 0)
                    ascii(buffer, n);
                else
                    literal(QStringView(src.line(index)));
            }
        }
        count -= take;
        offset = 0;
        ++s;
    }
}

// The caret lines first .. first+count-1 of `segments`, whose starts are `starts`, as segments of
// their own: sources are shared, literal lines copied by reference.
inline Segments sliceSegments(const Segments& segments, const std::vector<qint64>& starts,
                              qint64 first, qint64 count) {
    Segments out;
    if (count <= 0)
        return out;
    std::size_t s =
        std::size_t(std::upper_bound(starts.begin(), starts.end(), first) - starts.begin()) - 1;
    qint64 offset = first - starts[s];
    while (count > 0) {
        const Segment& seg = segments[s];
        const qint64 take = std::min(count, seg.size() - offset);
        out.push_back(seg.sliced(offset, take));
        count -= take;
        offset = 0;
        ++s;
    }
    return out;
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
        } else if (seg.count > 0) {
            const qint64 longer = std::max(seg.line(0).size(), seg.line(seg.count - 1).size());
            size += seg.count * (longer + 2);
        }
    }
    return size;
}

} // namespace resultlist::detail
