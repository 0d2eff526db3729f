#include "resultlist/resultdocument.h"

#include "resultlist/savedtextencoder.h"
#include "resultlist/segment.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace resultlist {

namespace {

constexpr std::size_t MaxUndoSteps = 1000;
// Small literal runs are merged with their neighbours so that typing does not fragment the list.
constexpr qint64 MergeLimit = 4096;
constexpr qint64 CheapAppend = 64;

} // namespace

struct ResultDocument::UndoStep {
    LineNumber first;
    LineCount count; // caret lines the edit left in place of `removed`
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

ResultDocument::Segments ResultDocument::splice(LineNumber firstLine, LineCount lines,
                                                Segments insert) {
    const qint64 first = firstLine.get();
    const qint64 removeCount = lines.get();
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
    const LineNumber last = lastCaretLine();
    const bool open = !line(last).isEmpty();
    QStringList replacement;
    if (open)
        replacement << line(last);
    replacement << lines << QString();
    const LineCount inserted(replacement.size());
    splice(last, LineCount(1), Segments{Segment::literal(std::move(replacement))});
    emit linesReplaced(last, LineCount(1), inserted);
    emit appended();
}

void ResultDocument::appendLine(const QString& text) {
    if (!m_undo.empty())
        m_undo.back().typing = false;
    appendLiteral(detail::splitLines(text));
    emit changed();
}

void ResultDocument::appendLines(std::shared_ptr<const LineSource> source, LineNumber first,
                                 LineCount count) {
    if (!source)
        return;
    // No further than the source's last line.
    const LineNumber end = LineNumber() + source->lineCount();
    first = std::max(first, LineNumber());
    count = std::min(count, end - first);
    if (count <= LineCount())
        return;
    if (!m_undo.empty())
        m_undo.back().typing = false;
    const LineNumber lastLine = lastCaretLine();
    const QString last = line(lastLine);
    Segments replacement;
    if (!last.isEmpty())
        replacement.push_back(Segment::literal({last}));
    replacement.push_back(Segment::generated(std::move(source), first.get(), count.get()));
    replacement.push_back(Segment::literal({QString()}));
    const LineCount inserted = LineCount(last.isEmpty() ? 0 : 1) + count + LineCount(1);
    splice(lastLine, LineCount(1), std::move(replacement));
    emit linesReplaced(lastLine, LineCount(1), inserted);
    emit appended();
    emit changed();
}

void ResultDocument::clear() {
    const LineCount removed = caretLineCount();
    m_segments.clear();
    m_segments.push_back(Segment::literal({QString()}));
    rebuildStarts(0);
    m_undo.clear();
    emit linesReplaced(LineNumber(), removed, LineCount(1));
}

bool ResultDocument::isEmpty() const {
    return m_lineTotal == 1 && line(LineNumber()).isEmpty();
}

LineCount ResultDocument::lineCount() const {
    return LineCount(line(lastCaretLine()).isEmpty() ? m_lineTotal - 1 : m_lineTotal);
}

LineCount ResultDocument::caretLineCount() const {
    return LineCount(m_lineTotal);
}

LineNumber ResultDocument::lastCaretLine() const {
    return LineNumber(m_lineTotal - 1);
}

QString ResultDocument::line(LineNumber caretLine) const {
    const qint64 index = caretLine.get();
    if (index < 0 || index >= m_lineTotal)
        return QString();
    const int s = segmentAt(index);
    return m_segments[s].line(index - m_starts[s]);
}

qsizetype ResultDocument::lineSize(LineNumber caretLine) const {
    const qint64 index = caretLine.get();
    const int s = segmentAt(index);
    return m_segments[s].lineSize(index - m_starts[s]);
}

qint64 ResultDocument::textLength(LineNumber firstLine, LineCount lines) const {
    const qint64 first = std::max<qint64>(firstLine.get(), 0);
    qint64 count = std::min(lines.get(), m_lineTotal - first);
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
            total += seg.source->textLength(seg.sourceLine(offset), LineCount(take));
        }
        count -= take;
        offset = 0;
        ++s;
    }
    return total;
}

TextPosition ResultDocument::endPosition() const {
    return {lastCaretLine(), int(lineSize(lastCaretLine()))};
}

TextPosition ResultDocument::clamped(TextPosition position) const {
    position.line = LineNumber(std::clamp<qint64>(position.line.get(), 0, m_lineTotal - 1));
    position.column = std::clamp<int>(position.column, 0, int(lineSize(position.line)));
    return position;
}

void ResultDocument::visit(LineNumber firstLine, LineCount lines, LineVisitor& visitor,
                           bool backward) const {
    qint64 first = firstLine.get();
    const qint64 end = first + std::min(lines.get(), m_lineTotal - first);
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
            if (!visitor.generated(LineNumber(from), *seg.source,
                                   seg.sourceLine(from - m_starts[s]), LineCount(to - from)))
                return;
            continue;
        }
        // Pasted text kept in a source is text like any typed line.
        for (qint64 i = 0; i < to - from; ++i) {
            const qint64 line = backward ? to - 1 - i : from + i;
            const qint64 index = line - m_starts[s];
            const QStringView text = seg.isLiteral()
                                         ? QStringView(seg.lines.at(index))
                                         : seg.source->storedLine(seg.sourceLine(index));
            if (!visitor.literal(LineNumber(line), text))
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
    Segments middle = slice(from.line.get() + 1, to.line.get() - from.line.get() - 1);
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
    SavedTextEncoder encoder;
    if (!encoder.isValid())
        return false; // a Qt without the codecs: refuse rather than write the Chinese text wrong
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
    // A line longer than the chunk goes in slices, never splitting a surrogate pair.
    auto writeLiteral = [&](QStringView l) {
        constexpr qsizetype SliceUnits = ChunkBytes / SavedTextEncoder::requiredSpace(1);
        while (l.size() > SliceUnits) {
            const qsizetype take =
                l.at(SliceUnits - 1).isHighSurrogate() ? SliceUnits - 1 : SliceUnits;
            flush();
            out = encoder.appendToBuffer(out, l.first(take));
            l = l.sliced(take);
        }
        if ((out - begin) + encoder.requiredSpace(l.size()) + 2 > chunk.size())
            flush();
        out = encoder.appendToBuffer(out, l);
        endLine();
    };
    // Generated lines are written straight into the chunk, which always has room for one more.
    for (const Segment& seg : m_segments) {
        if (seg.isLiteral()) {
            for (const QString& l : seg.lines)
                writeLiteral(l);
        } else if (seg.source->holdsText()) {
            for (qint64 i = 0; ok && i < seg.count; ++i)
                writeLiteral(seg.source->storedLine(seg.sourceLine(i)));
        } else {
            const LineSource& src = *seg.source;
            for (LineNumber i = seg.sourceLine(0), end = seg.sourceLine(seg.count);
                 ok && i < end;) {
                qint64 bytes = 0;
                const std::optional<LineCount> n = src.writeAsciiLines(
                    i, end - i, out, ChunkBytes - (out - begin) + 2 * LineSource::MaxAsciiLineBytes,
                    &bytes);
                if (!n) {
                    writeLiteral(src.line(i));
                    ++i;
                    continue;
                }
                out += bytes;
                i += *n;
                remaining -= n->get();
                if (remaining == 0)
                    out -= 2; // the document's last line has no line end
                if (*n == LineCount() || out - begin >= ChunkBytes)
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
    // The fragment's lines go in from its line 0 to its line `lastPiece`.
    const qint64 lastPiece = fragment.lineCount().get() - 1;
    const QString lastPieceLine = fragment.line(LineNumber(lastPiece));
    Segments pieces;
    if (lastPiece == 0) {
        pieces.push_back(Segment::literal({before + lastPieceLine + after}));
    } else {
        pieces.push_back(Segment::literal({before + fragment.line(LineNumber())}));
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
    const LineCount removeCount = to.line - from.line + LineCount(1);
    const LineCount inserted = fragment.lineCount();
    const TextPosition end{from.line + LineCount(lastPiece),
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
    LineCount restored;
    for (const Segment& s : step.removed)
        restored += LineCount(s.size());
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

LineCount ResultDocument::literalLineCount() const {
    qint64 n = 0;
    for (const Segment& s : m_segments)
        n += s.holdsText() ? s.size() : 0;
    return LineCount(n);
}

} // namespace resultlist
