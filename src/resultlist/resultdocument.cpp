#include "resultlist/resultdocument.h"

#include "resultlist/segment.h"

#include <QIODevice>
#include <QStringEncoder>

#include <algorithm>
#include <cstring>

namespace resultlist {

namespace {

constexpr std::size_t MaxUndoSteps = 1000;
// Small literal runs are merged with their neighbours so that typing does not fragment the list.
constexpr qint64 MergeLimit = 4096;
constexpr qint64 CheapAppend = 64;

// Copies an ASCII line as bytes and returns true; returns false when it holds anything else.
bool copyAscii(QStringView line, char* out) {
    for (QChar c : line) {
        if (c.unicode() >= 0x80)
            return false;
        *out++ = char(c.unicode());
    }
    return true;
}

} // namespace

struct ResultDocument::UndoStep {
    qint64 first = 0;
    qint64 count = 0; // caret lines the edit left in place of `removed`
    Segments removed;
    TextPosition restoredEnd;
    bool typing = false;
};

ResultDocument::ResultDocument(QObject* parent) : QObject(parent) {
    m_segments.push_back(Segment::literal({QString()}));
    m_starts.push_back(0);
}

ResultDocument::~ResultDocument() = default;

int ResultDocument::segmentAt(qint64 line) const {
    auto it = std::upper_bound(m_starts.begin(), m_starts.end(), line);
    return int(it - m_starts.begin()) - 1;
}

void ResultDocument::rebuildStarts(int fromSegment) {
    m_starts.resize(m_segments.size());
    qint64 start =
        fromSegment > 0 ? m_starts[fromSegment - 1] + m_segments[fromSegment - 1].size() : 0;
    for (std::size_t i = fromSegment; i < m_segments.size(); ++i) {
        m_starts[i] = start;
        start += m_segments[i].size();
    }
    m_lineTotal = start;
}

ResultDocument::Segments ResultDocument::slice(qint64 first, qint64 count) const {
    return detail::sliceSegments(m_segments, m_starts, first, count);
}

ResultDocument::Segments ResultDocument::splice(qint64 first, qint64 removeCount, Segments insert) {
    Q_ASSERT(removeCount >= 1 && first + removeCount <= m_lineTotal);
    Segments removed = slice(first, removeCount);
    const int sA = segmentAt(first);
    const int sB = segmentAt(first + removeCount - 1);

    // A change inside one literal run is made in place: typing stays cheap however large the run.
    if (sA == sB && m_segments[sA].isLiteral() && insert.size() == 1 && insert[0].isLiteral()) {
        QStringList& lines = m_segments[sA].lines;
        const QStringList& added = insert[0].lines;
        const qint64 offset = first - m_starts[sA];
        const qint64 common = std::min<qint64>(added.size(), removeCount);
        for (qint64 i = 0; i < common; ++i)
            lines[offset + i] = added[i];
        if (added.size() > removeCount) {
            QStringList rest = added.mid(common);
            lines.insert(offset + common, rest.size(), QString());
            for (qint64 i = 0; i < rest.size(); ++i)
                lines[offset + common + i] = rest[i];
        } else if (added.size() < removeCount) {
            lines.remove(offset + common, removeCount - common);
        }
        if (lines.isEmpty()) {
            m_segments.erase(m_segments.begin() + sA);
            rebuildStarts(sA);
        } else {
            rebuildStarts(sA + 1);
        }
        return removed;
    }

    // Otherwise the touched segments, with one neighbour on each side, are rebuilt and merged.
    const int lo = std::max(sA - 1, 0);
    const int hi = std::min<int>(sB + 1, int(m_segments.size()) - 1);
    Segments parts;
    for (int i = lo; i < sA; ++i)
        parts.push_back(std::move(m_segments[i]));
    const qint64 headCount = first - m_starts[sA];
    if (headCount > 0)
        parts.push_back(m_segments[sA].sliced(0, headCount));
    for (Segment& s : insert)
        parts.push_back(std::move(s));
    const qint64 tailFrom = first + removeCount - m_starts[sB];
    const qint64 tailCount = m_segments[sB].size() - tailFrom;
    if (tailCount > 0)
        parts.push_back(m_segments[sB].sliced(tailFrom, tailCount));
    for (int i = sB + 1; i <= hi; ++i)
        parts.push_back(std::move(m_segments[i]));

    Segments merged;
    for (Segment& s : parts) {
        if (s.size() == 0)
            continue;
        if (!merged.empty()) {
            Segment& last = merged.back();
            if (!last.isLiteral() && !s.isLiteral() && last.source == s.source &&
                last.first + last.count == s.first) {
                last.count += s.count;
                continue;
            }
            if (last.isLiteral() && s.isLiteral() &&
                (last.size() + s.size() <= MergeLimit || s.size() <= CheapAppend)) {
                last.lines.append(s.lines);
                continue;
            }
        }
        merged.push_back(std::move(s));
    }
    if (merged.empty())
        merged.push_back(Segment::literal({QString()}));

    m_segments.erase(m_segments.begin() + lo, m_segments.begin() + hi + 1);
    m_segments.insert(m_segments.begin() + lo, std::make_move_iterator(merged.begin()),
                      std::make_move_iterator(merged.end()));
    rebuildStarts(lo);
    return removed;
}

void ResultDocument::appendLiteral(const QStringList& lines) {
    // The list's last caret line is empty when the text ends with a line end: the new lines take
    // its place. After an unterminated line typed by the user they start a line of their own.
    const qint64 lastIndex = m_lineTotal - 1;
    const bool open = !line(lastIndex).isEmpty();
    QStringList replacement;
    if (open)
        replacement << line(lastIndex);
    replacement << lines << QString();
    const qint64 inserted = replacement.size();
    splice(lastIndex, 1, Segments{Segment::literal(std::move(replacement))});
    emit linesReplaced(lastIndex, 1, inserted);
    emit appended();
}

void ResultDocument::appendLine(const QString& text) {
    if (!m_undo.empty())
        m_undo.back().typing = false;
    appendLiteral(detail::splitLines(text));
    emit changed();
}

void ResultDocument::appendLines(std::shared_ptr<const LineSource> source, qint64 first,
                                 qint64 count) {
    if (!source)
        return;
    first = std::max<qint64>(first, 0);
    count = std::min(count, source->lineCount() - first);
    if (count <= 0)
        return;
    if (!m_undo.empty())
        m_undo.back().typing = false;
    const qint64 lastIndex = m_lineTotal - 1;
    const QString last = line(lastIndex);
    Segments replacement;
    if (!last.isEmpty())
        replacement.push_back(Segment::literal({last}));
    replacement.push_back(Segment::generated(std::move(source), first, count));
    replacement.push_back(Segment::literal({QString()}));
    const qint64 inserted = (last.isEmpty() ? 0 : 1) + count + 1;
    splice(lastIndex, 1, std::move(replacement));
    emit linesReplaced(lastIndex, 1, inserted);
    emit appended();
    emit changed();
}

void ResultDocument::clear() {
    const qint64 removed = m_lineTotal;
    m_segments.clear();
    m_segments.push_back(Segment::literal({QString()}));
    rebuildStarts(0);
    m_undo.clear();
    emit linesReplaced(0, removed, 1);
}

bool ResultDocument::isEmpty() const {
    return m_lineTotal == 1 && line(0).isEmpty();
}

qint64 ResultDocument::lineCount() const {
    return line(m_lineTotal - 1).isEmpty() ? m_lineTotal - 1 : m_lineTotal;
}

qint64 ResultDocument::caretLineCount() const {
    return m_lineTotal;
}

QString ResultDocument::line(qint64 index) const {
    if (index < 0 || index >= m_lineTotal)
        return QString();
    const int s = segmentAt(index);
    return m_segments[s].line(index - m_starts[s]);
}

qsizetype ResultDocument::lineSize(qint64 index) const {
    const int s = segmentAt(index);
    return m_segments[s].lineSize(index - m_starts[s]);
}

qint64 ResultDocument::textLength(qint64 first, qint64 count) const {
    first = std::max<qint64>(first, 0);
    count = std::min(count, m_lineTotal - first);
    qint64 total = 0;
    if (count <= 0)
        return total;
    int s = segmentAt(first);
    qint64 offset = first - m_starts[s];
    while (count > 0) {
        const Segment& seg = m_segments[s];
        const qint64 take = std::min(count, seg.size() - offset);
        if (seg.holdsText()) {
            for (qint64 i = offset; i < offset + take; ++i)
                total += seg.lineSize(i);
        } else {
            total += seg.source->textLength(seg.first + offset, take);
        }
        count -= take;
        offset = 0;
        ++s;
    }
    return total;
}

TextPosition ResultDocument::endPosition() const {
    return {m_lineTotal - 1, int(lineSize(m_lineTotal - 1))};
}

TextPosition ResultDocument::clamped(TextPosition position) const {
    position.line = std::clamp<qint64>(position.line, 0, m_lineTotal - 1);
    position.column = std::clamp<int>(position.column, 0, int(lineSize(position.line)));
    return position;
}

template <class LiteralFn, class AsciiFn>
void ResultDocument::visitLines(qint64 first, qint64 count, LiteralFn literal,
                                AsciiFn ascii) const {
    if (count <= 0)
        return;
    const int s = segmentAt(first);
    detail::visitSegmentLines(m_segments, std::size_t(s), first - m_starts[s], count, literal,
                              ascii);
}

void ResultDocument::visit(qint64 first, qint64 count, LineVisitor& visitor, bool backward) const {
    const qint64 end = first + std::min(count, m_lineTotal - first);
    first = std::max<qint64>(first, 0);
    if (end <= first)
        return;
    const int lo = segmentAt(first);
    const int hi = segmentAt(end - 1);
    for (int k = 0; k <= hi - lo; ++k) {
        const int s = backward ? hi - k : lo + k;
        const Segment& seg = m_segments[s];
        const qint64 from = std::max(first, m_starts[s]);
        const qint64 to = std::min(end, m_starts[s] + seg.size());
        if (!seg.holdsText()) {
            if (!visitor.generated(from, *seg.source, seg.first + from - m_starts[s], to - from))
                return;
            continue;
        }
        // Pasted text kept in a source is text like any typed line.
        for (qint64 i = 0; i < to - from; ++i) {
            const qint64 line = backward ? to - 1 - i : from + i;
            const qint64 index = line - m_starts[s];
            const QStringView text = seg.isLiteral() ? QStringView(seg.lines.at(index))
                                                     : seg.source->storedLine(seg.first + index);
            if (!visitor.literal(line, text))
                return;
        }
    }
}

QString ResultDocument::text() const {
    return fragment({}, endPosition()).text();
}

QString ResultDocument::text(TextPosition from, TextPosition to) const {
    return fragment(from, to).text();
}

TextFragment ResultDocument::fragment(TextPosition from, TextPosition to) const {
    from = clamped(from);
    to = clamped(to);
    if (to < from)
        std::swap(from, to);
    if (from.line == to.line)
        return TextFragment(Segments{
            Segment::literal({line(from.line).mid(from.column, to.column - from.column)})});
    Segments pieces;
    pieces.push_back(Segment::literal({line(from.line).mid(from.column)}));
    Segments middle = slice(from.line + 1, to.line - from.line - 1);
    pieces.insert(pieces.end(), std::make_move_iterator(middle.begin()),
                  std::make_move_iterator(middle.end()));
    pieces.push_back(Segment::literal({line(to.line).left(to.column)}));
    return TextFragment(std::move(pieces));
}

qint64 ResultDocument::textSizeEstimate() const {
    return detail::estimateTextSize(m_segments);
}

bool ResultDocument::writeText(QIODevice& device) const {
    constexpr qsizetype ChunkBytes = 1 << 20;
    QStringEncoder encoder("GBK");
    if (!encoder.isValid())
        return false; // a Qt without the codec: refuse rather than write the Chinese text wrong
    QByteArray chunk(ChunkBytes + 2 * LineSource::MaxAsciiLineBytes, Qt::Uninitialized);
    char* const begin = chunk.data();
    char* out = begin;
    bool ok = true;
    qint64 remaining = m_lineTotal;

    auto flush = [&] {
        if (ok && out > begin) {
            const qint64 n = out - begin;
            ok = device.write(begin, n) == n;
        }
        out = begin;
    };
    auto endLine = [&] {
        if (--remaining > 0) {
            *out++ = '\r';
            *out++ = '\n';
        }
        if (out - begin >= ChunkBytes)
            flush();
    };
    auto writeLiteral = [&](QStringView l) {
        const qsizetype need = encoder.requiredSpace(l.size()) + 2;
        if ((out - begin) + need > chunk.size()) {
            flush();
            if (need > chunk.size()) {
                // One very long line: encode it on its own.
                const QByteArray bytes = encoder.encode(l);
                ok = ok && device.write(bytes) == bytes.size();
                endLine();
                return;
            }
        }
        // GBK keeps ASCII as it is: most lines need no encoder.
        if (!copyAscii(l, out))
            out = encoder.appendToBuffer(out, l);
        else
            out += l.size();
        endLine();
    };
    // Generated lines are written straight into the chunk, which always has room for one more.
    for (const Segment& seg : m_segments) {
        if (seg.isLiteral()) {
            for (const QString& l : seg.lines)
                writeLiteral(l);
        } else if (seg.source->holdsText()) {
            for (qint64 i = seg.first, end = seg.first + seg.count; ok && i < end; ++i)
                writeLiteral(seg.source->storedLine(i));
        } else {
            const LineSource& src = *seg.source;
            for (qint64 i = seg.first, end = seg.first + seg.count; ok && i < end;) {
                qint64 bytes = 0;
                const qint64 n = src.writeAsciiLines(
                    i, end - i, out, ChunkBytes - (out - begin) + 2 * LineSource::MaxAsciiLineBytes,
                    &bytes);
                if (n < 0) {
                    writeLiteral(src.line(i));
                    ++i;
                    continue;
                }
                out += bytes;
                i += n;
                remaining -= n;
                if (remaining == 0)
                    out -= 2; // the document's last line has no line end
                if (n == 0 || out - begin >= ChunkBytes)
                    flush();
            }
        }
        if (!ok)
            break;
    }
    flush();
    return ok;
}

TextPosition ResultDocument::replace(TextPosition from, TextPosition to, const QString& text,
                                     EditKind kind) {
    return replace(from, to, TextFragment::fromText(text), kind);
}

TextPosition ResultDocument::replace(TextPosition from, TextPosition to,
                                     const TextFragment& fragment, EditKind kind) {
    from = clamped(from);
    to = clamped(to);
    if (to < from)
        std::swap(from, to);
    if (from == to && fragment.isEmpty())
        return from;

    const QString firstLine = line(from.line);
    const QString lastLine = from.line == to.line ? firstLine : line(to.line);
    const QString before = firstLine.left(from.column);
    const QString after = lastLine.mid(to.column);
    const qint64 lastPiece = fragment.lineCount() - 1;
    const QString lastPieceLine = fragment.line(lastPiece);
    Segments pieces;
    if (lastPiece == 0) {
        pieces.push_back(Segment::literal({before + lastPieceLine + after}));
    } else {
        pieces.push_back(Segment::literal({before + fragment.line(0)}));
        Segments middle = fragment.slice(1, lastPiece - 1);
        pieces.insert(pieces.end(), std::make_move_iterator(middle.begin()),
                      std::make_move_iterator(middle.end()));
        pieces.push_back(Segment::literal({lastPieceLine + after}));
    }
    // Literal lines alone go in as one run: an edit inside a literal run is then made in place.
    if (pieces.size() > 1 &&
        std::all_of(pieces.begin(), pieces.end(), [](const Segment& p) { return p.isLiteral(); })) {
        QStringList lines;
        for (Segment& p : pieces)
            lines.append(std::move(p.lines));
        pieces = Segments{Segment::literal(std::move(lines))};
    }
    const qint64 removeCount = to.line - from.line + 1;
    const qint64 inserted = lastPiece + 1;
    const TextPosition end{from.line + lastPiece,
                           int((lastPiece == 0 ? before.size() : 0) + lastPieceLine.size())};

    Segments removed = splice(from.line, removeCount, std::move(pieces));

    const bool typing = kind == EditKind::Typing;
    UndoStep* last = m_undo.empty() ? nullptr : &m_undo.back();
    if (typing && last && last->typing && from.line >= last->first &&
        from.line + removeCount <= last->first + last->count) {
        last->count += inserted - removeCount;
    } else {
        if (m_undo.size() >= MaxUndoSteps)
            m_undo.erase(m_undo.begin());
        m_undo.push_back(UndoStep{from.line, inserted, std::move(removed), to, typing});
    }

    emit linesReplaced(from.line, removeCount, inserted);
    emit changed();
    return end;
}

bool ResultDocument::undo(TextPosition* caret) {
    if (m_undo.empty())
        return false;
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    qint64 restored = 0;
    for (const Segment& s : step.removed)
        restored += s.size();
    splice(step.first, step.count, std::move(step.removed));
    emit linesReplaced(step.first, step.count, restored);
    emit changed();
    if (caret)
        *caret = clamped(step.restoredEnd);
    return true;
}

int ResultDocument::segmentCount() const {
    return int(m_segments.size());
}

qint64 ResultDocument::literalLineCount() const {
    qint64 n = 0;
    for (const Segment& s : m_segments)
        n += s.holdsText() ? s.size() : 0;
    return n;
}

} // namespace resultlist
