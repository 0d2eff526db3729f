#pragma once

// The one walk over the runs the list's text is stored in (segment.h): the document's reads and
// its save, a piece's text for the clipboard and the finder all go through it, so how each kind
// of run is read, and that the text's last line has no line end, is written here alone.

#include "resultlist/segment.h"

#include <QStringView>

#include <algorithm>

namespace resultlist::detail {

// Steps over the segments that hold caret lines [first, first + count), clipped to the list, a
// segment at a time, from the last when `backward`: piece(line, segment, offset, n) for lines
// offset .. offset + n - 1 of `segment`, which are caret lines line .. line + n - 1. piece
// returns false to end the walk; forEachPiece then returns false.
template <class Piece>
bool forEachPiece(const Segments& segments, const SegmentStarts& starts, LineNumber first,
                  LineCount count, bool backward, Piece piece) {
    const LineNumber listEnd = endOfSegments(segments, starts);
    const LineNumber begin = std::max(first, LineNumber());
    const LineNumber end = first + std::min(count, listEnd - first);
    if (end <= begin)
        return true;
    const std::size_t lo = segmentAt(starts, begin);
    const std::size_t hi = segmentAt(starts, end - LineCount(1));
    for (std::size_t k = 0; k <= hi - lo; ++k) {
        const std::size_t s = backward ? hi - k : lo + k;
        const Segment& seg = segments[s];
        const LineNumber from = std::max(begin, starts[s]);
        const LineNumber to = std::min(end, starts[s] + seg.size());
        if (!piece(from, seg, from - starts[s], to - from))
            return false;
    }
    return true;
}

// The same walk a line at a time where lines are held as text: text(line, QStringView) for each
// such line (the view lives for the call), generated(line, source, sourceFirst, n) for each piece
// of a generated run; backward, the text lines of a piece come from its last too. Either returns
// false to end the walk; walkLines then returns false.
template <class TextFn, class GeneratedFn>
bool walkLines(const Segments& segments, const SegmentStarts& starts, LineNumber first,
               LineCount count, bool backward, TextFn text, GeneratedFn generated) {
    auto piece = [&](LineNumber line, const Segment& seg, LineCount offset, LineCount n) {
        if (!seg.holdsText())
            return generated(line, *seg.source, seg.sourceLine(offset), n);
        for (qint64 i = 0; i < n.get(); ++i) {
            const LineCount k(backward ? n.get() - 1 - i : i);
            if (!text(line + k, seg.storedLine(offset + k)))
                return false;
        }
        return true;
    };
    return forEachPiece(segments, starts, first, count, backward, piece);
}

// Produces lines first .. first + count - 1 of `source`, at most maxLines at a time, from the
// last chunk when `backward`. Lines with an ASCII form are written, each followed by CR LF, into
// the room room(qint64* capacity) offers (a capacity of at least 2 * MaxAsciiLineBytes) and
// handed out as ascii(offset, lines, bytes): lines offset .. offset + lines - 1 (counted from
// `first`) took `bytes` bytes there. A line without one comes as text(offset, QStringView);
// backward, a chunk that holds such a line, or does not fit its room whole, comes as text lines
// alone, from its last. Each returns false to stop; renderLines then returns false.
template <class RoomFn, class AsciiFn, class TextFn>
bool renderLines(const LineSource& source, LineNumber first, LineCount count, LineCount maxLines,
                 bool backward, RoomFn room, AsciiFn ascii, TextFn text) {
    // Writes up to `want` lines from line `from` into the room; the lines it wrote and their
    // bytes, and whether the next line has no ASCII form.
    struct Chunk {
        LineCount lines;
        qint64 bytes = 0;
        bool plainNext = false;
    };
    auto fill = [&](LineNumber from, LineCount want, char* out, qint64 capacity) {
        Chunk chunk;
        while (chunk.lines < want) {
            qint64 bytes = 0;
            const std::optional<LineCount> n =
                source.writeAsciiLines(from + chunk.lines, want - chunk.lines, out + chunk.bytes,
                                       capacity - chunk.bytes, &bytes);
            // A line that fits no room is read as text too.
            if (!n || (*n == LineCount() && chunk.lines == LineCount())) {
                chunk.plainNext = true;
                break;
            }
            if (*n == LineCount())
                break;
            chunk.lines += *n;
            chunk.bytes += bytes;
        }
        return chunk;
    };

    if (!backward) {
        for (LineCount done; done < count;) {
            qint64 capacity = 0;
            char* const out = room(&capacity);
            const Chunk chunk = fill(first + done, std::min(count - done, maxLines), out, capacity);
            if (chunk.lines > LineCount() && !ascii(done, chunk.lines, chunk.bytes))
                return false;
            done += chunk.lines;
            if (chunk.plainNext) {
                if (!text(done, source.line(first + done)))
                    return false;
                done += LineCount(1);
            }
        }
        return true;
    }
    for (LineCount left = count; left > LineCount();) {
        const LineCount want = std::min(left, maxLines);
        left -= want;
        qint64 capacity = 0;
        char* const out = room(&capacity);
        const Chunk chunk = fill(first + left, want, out, capacity);
        if (chunk.lines == want) {
            if (!ascii(left, want, chunk.bytes))
                return false;
            continue;
        }
        for (LineCount k = want; k > LineCount();) {
            k -= LineCount(1);
            if (!text(left + k, source.line(first + left + k)))
                return false;
        }
    }
    return true;
}

// Hands the whole text of `segments` to `sink`: its lines joined by CR LF, with no line end after
// the last. sink.text(QStringView) takes the characters of a line held as text or without an
// ASCII form, sink.lineEnd() the CR LF after one; generated lines go straight into
// sink.room(qint64* capacity), which offers at least 2 * MaxAsciiLineBytes, and
// sink.ascii(bytes) says how many bytes went there. Each returns false to stop; writeLines then
// returns false.
template <class Sink>
bool writeLines(const Segments& segments, const SegmentStarts& starts, Sink& sink) {
    const LineCount total = endOfSegments(segments, starts) - LineNumber();
    LineCount left = total; // lines not yet ended
    auto endLine = [&] {
        left -= LineCount(1);
        return left == LineCount() || sink.lineEnd();
    };
    auto text = [&](LineNumber, QStringView line) { return sink.text(line) && endLine(); };
    auto generated = [&](LineNumber, const LineSource& source, LineNumber first, LineCount n) {
        return renderLines(
            source, first, n, n, false, [&](qint64* capacity) { return sink.room(capacity); },
            [&](LineCount, LineCount lines, qint64 bytes) {
                left -= lines;
                return sink.ascii(left == LineCount() ? bytes - 2 : bytes);
            },
            [&](LineCount, QStringView line) { return text(LineNumber(), line); });
    };
    return walkLines(segments, starts, LineNumber(), total, false, text, generated);
}

// The caret lines first .. first + count - 1 of `segments` as segments of their own: sources are
// shared, literal lines copied by reference.
inline Segments sliceSegments(const Segments& segments, const SegmentStarts& starts,
                              LineNumber first, LineCount count) {
    Segments out;
    forEachPiece(segments, starts, first, count, false,
                 [&](LineNumber, const Segment& seg, LineCount offset, LineCount n) {
                     out.push_back(seg.sliced(offset, n));
                     return true;
                 });
    return out;
}

} // namespace resultlist::detail
