/*
 * Holds an editable text as a list of segments, with a parallel list of the caret line at which
 * each segment starts. Appends, edits and undo all end in splice(), which swaps a range of whole
 * caret lines and recounts the starts; the signals go out only after that. An undo step stores
 * line numbers instead of copies of the text around it, so steps are valid only when undone from
 * the newest back, and an append must first adjust them through keepUndoStepsApart(). Reading and
 * saving walk the same segments, and saving gathers the encoded bytes in a chunk before they reach
 * the device.
 */
#include "resultlist/resultdocument.h"

#include "resultlist/savedtextencoder.h"
#include "resultlist/segmentwalk.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace resultlist {

namespace {

constexpr std::size_t MaxUndoSteps = 1000;
// Small literal runs are merged with their neighbours so that typing does not fragment the list.
constexpr LineCount MergeLimit(4096);
// A longer literal run still takes up to this many lines at its end, even past MergeLimit: 10000
// lines followed by 1 become one run. The other way round, 1 line followed by 10000, the two stay
// apart.
constexpr LineCount CheapAppend(64);

// Writes a text as a save encodes it to a device in chunks of about a megabyte, as
// detail::writeLines() hands it out: generated lines go straight into the chunk, which always
// keeps room for one more.
class SavedTextWriter {
public:
    SavedTextWriter(QIODevice& device, SavedTextEncoder& encoder)
        : m_device(device), m_encoder(encoder),
          m_chunk(ChunkBytes + 2 * LineSource::MaxAsciiLineBytes, Qt::Uninitialized),
          m_begin(m_chunk.data()), m_out(m_begin) {}

    // Writes what the chunk holds; false once the device refused a write.
    bool flush() {
        if (m_ok && m_out > m_begin) {
            const qint64 n = m_out - m_begin;
            m_ok = m_device.write(m_begin, n) == n;
        }
        // Rewound even when the write failed, so that callers can go on filling the chunk without
        // running past its end. m_ok stays false from then on and later bytes are dropped.
        m_out = m_begin;
        return m_ok;
    }
    // After the check less than ChunkBytes is in use, so the extra space allocated by the
    // constructor leaves more than two of the longest generated lines free.
    char* room(qint64* capacity) {
        if (m_out - m_begin >= ChunkBytes)
            flush();
        *capacity = m_chunk.size() - (m_out - m_begin);
        return m_out;
    }
    // Only moves the end forward: the bytes are already in place, written at the address room()
    // gave out.
    bool ascii(qint64 bytes) {
        m_out += bytes;
        return m_ok;
    }
    // text() left room for it.
    bool lineEnd() {
        *m_out++ = '\r';
        *m_out++ = '\n';
        return m_ok;
    }
    bool text(QStringView line) {
        // A line longer than the chunk goes in slices, never splitting a surrogate pair.
        constexpr qsizetype SliceUnits = ChunkBytes / SavedTextEncoder::requiredSpace(1);
        while (line.size() > SliceUnits) {
            const qsizetype take =
                line.at(SliceUnits - 1).isHighSurrogate() ? SliceUnits - 1 : SliceUnits;
            // Each slice is sized for a whole chunk, so whatever the chunk holds has to go out
            // first.
            flush();
            m_out = m_encoder.appendToBuffer(m_out, line.first(take));
            line = line.sliced(take);
        }
        // The 2 reserves the CR LF that lineEnd() writes without a check of its own.
        if ((m_out - m_begin) + SavedTextEncoder::requiredSpace(line.size()) + 2 > m_chunk.size())
            flush();
        m_out = m_encoder.appendToBuffer(m_out, line);
        return m_ok;
    }

private:
    static constexpr qsizetype ChunkBytes = 1 << 20;

    QIODevice& m_device;
    SavedTextEncoder& m_encoder;
    // Must stay declared before m_begin and m_out, which are initialised from its data. It is
    // never resized, so m_begin stays valid for the writer's whole life.
    QByteArray m_chunk;
    char* const m_begin;
    char* m_out;
    bool m_ok = true;
};

} // namespace

struct ResultDocument::UndoStep {
    LineNumber first;
    LineCount count; // caret lines the edit left in place of `removed`
    Segments removed;
    TextPosition restoredEnd;
    bool typing = false;
    // The lines the edit left run to the end of the text; an append then writes into them.
    bool reachesEnd = false;
};

// An empty text is one empty caret line, so there is a last caret line from the start. Starts are
// filled in by hand to match m_lineTotal's initial 1.
ResultDocument::ResultDocument(QObject* parent) : QObject(parent) {
    m_segments.push_back(Segment::literal({QString()}));
    m_starts.push_back(LineNumber());
}

// Defined here because destroying m_undo needs the complete UndoStep, which the header only
// declares.
ResultDocument::~ResultDocument() = default;

int ResultDocument::segmentAt(LineNumber line) const {
    return int(detail::segmentAt(m_starts, line));
}

// Callers pass the first segment whose start may have changed; the starts before it must already
// be right.
void ResultDocument::rebuildStarts(int fromSegment) {
    m_lineTotal =
        detail::countStarts(m_segments, m_starts, std::size_t(fromSegment)) - LineNumber();
}

ResultDocument::Segments ResultDocument::slice(LineNumber first, LineCount count) const {
    return detail::sliceSegments(m_segments, m_starts, first, count);
}

ResultDocument::Segments ResultDocument::splice(LineNumber first, LineCount lines,
                                                Segments insert) {
    Q_ASSERT(lines >= LineCount(1) && first + lines <= LineNumber() + m_lineTotal);
    // Copied out before anything changes, since both ways below overwrite or move from the
    // segments it is cut from.
    Segments removed = slice(first, lines);
    const int sA = segmentAt(first);
    const int sB = segmentAt(first + lines - LineCount(1));
    const qint64 removeCount = lines.get();

    // A change inside one literal run is made in place: typing stays cheap however large the run.
    if (sA == sB && m_segments[sA].isLiteral() && insert.size() == 1 && insert[0].isLiteral()) {
        QStringList& held = m_segments[sA].lines;
        const QStringList& added = insert[0].lines;
        const qint64 offset = (first - m_starts[sA]).get();
        const qint64 common = std::min<qint64>(added.size(), removeCount);
        for (qint64 i = 0; i < common; ++i)
            held[offset + i] = added[i];
        if (added.size() > removeCount) {
            QStringList rest = added.mid(common);
            held.insert(offset + common, rest.size(), QString());
            for (qint64 i = 0; i < rest.size(); ++i)
                held[offset + common + i] = rest[i];
        } else if (added.size() < removeCount) {
            held.remove(offset + common, removeCount - common);
        }
        if (held.isEmpty()) {
            m_segments.erase(m_segments.begin() + sA);
            rebuildStarts(sA);
        } else {
            // The run itself starts where it did; only the segments after it have moved.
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
    const LineCount headCount = first - m_starts[sA];
    if (headCount > LineCount())
        parts.push_back(m_segments[sA].sliced(LineCount(), headCount));
    for (Segment& s : insert)
        parts.push_back(std::move(s));
    const LineCount tailFrom = first + lines - m_starts[sB];
    const LineCount tailCount = m_segments[sB].size() - tailFrom;
    if (tailCount > LineCount())
        parts.push_back(m_segments[sB].sliced(tailFrom, tailCount));
    for (int i = sB + 1; i <= hi; ++i)
        parts.push_back(std::move(m_segments[i]));

    Segments merged;
    for (Segment& s : parts) {
        if (s.size() == LineCount())
            continue;
        if (!merged.empty()) {
            Segment& last = merged.back();
            // Adjoining runs of one source become one again. Undoing an edit in the middle of a
            // listing thus puts head, restored line and tail back into a single segment.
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

    // From here until rebuildStarts() the starts do not match the segments, so no line may be
    // looked up in between.
    m_segments.erase(m_segments.begin() + lo, m_segments.begin() + hi + 1);
    m_segments.insert(m_segments.begin() + lo, std::make_move_iterator(merged.begin()),
                      std::make_move_iterator(merged.end()));
    rebuildStarts(lo);
    return removed;
}

void ResultDocument::appendRun(Segments run) {
    // The list's last caret line is empty when the text ends with a line end: the new lines take
    // its place. After an unterminated line typed by the user they start a line of their own.
    const LineNumber last = lastCaretLine();
    const QString lastText = line(last);
    if (lastText.isEmpty()) {
        // Read before the loop below moves the run's segments away.
        const QString firstLine = run.front().line(LineCount());
        keepUndoStepsApart(&firstLine);
    } else {
        keepUndoStepsApart(nullptr);
    }
    Segments replacement;
    if (!lastText.isEmpty())
        replacement.push_back(Segment::literal({lastText}));
    for (Segment& s : run)
        replacement.push_back(std::move(s));
    replacement.push_back(Segment::literal({QString()}));
    joinLiteral(replacement);
    // Counted now because splice() takes the segments over, while the signal after it still needs
    // the number.
    LineCount inserted;
    for (const Segment& s : replacement)
        inserted += s.size();
    splice(last, LineCount(1), std::move(replacement));
    emit linesReplaced(last, LineCount(1), inserted);
    emit appended();
    emit changed();
}

// Suppose the user deletes the unfinished text "abc" and the program then appends "new" on the
// empty line. The step would restore "abc" over "new", so its removed text becomes "abcnew" and
// undo keeps both. Typing after an append also starts a new step.
void ResultDocument::keepUndoStepsApart(const QString* lineOnEmptyEnd) {
    if (!m_undo.empty())
        m_undo.back().typing = false;
    // An edit whose lines reach the empty last line gets the appended line there as what follows
    // the text it restores on that line; every edit's lines then end before the appended ones.
    for (UndoStep& step : m_undo) {
        if (step.reachesEnd && lineOnEmptyEnd) {
            Segment& tail = step.removed.back();
            const LineCount lastOffset = tail.size() - LineCount(1);
            Segment joined = Segment::literal({tail.line(lastOffset) + *lineOnEmptyEnd});
            if (tail.isLiteral()) {
                tail.lines.last() = joined.lines.first();
            } else if (lastOffset == LineCount()) {
                tail = std::move(joined);
            } else {
                // A generated line cannot be changed, so a run of 10 becomes a run of 9 and one
                // literal line. The push_back comes last because it may move the elements and
                // leave `tail` dangling.
                tail = tail.sliced(LineCount(), lastOffset);
                step.removed.push_back(std::move(joined));
            }
        }
        step.reachesEnd = false;
    }
}

void ResultDocument::joinLiteral(Segments& pieces) {
    if (pieces.size() > 1 &&
        std::all_of(pieces.begin(), pieces.end(), [](const Segment& p) { return p.isLiteral(); })) {
        QStringList lines;
        for (Segment& p : pieces)
            lines.append(std::move(p.lines));
        pieces = Segments{Segment::literal(std::move(lines))};
    }
}

void ResultDocument::appendLine(const QString& text) {
    appendRun(Segments{Segment::literal(detail::splitLines(text))});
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
    appendRun(Segments{Segment::generated(std::move(source), first, count)});
}

// The old line count is taken first, for the signal. The undo steps go too, since their line
// numbers refer to the discarded text.
void ResultDocument::clear() {
    const LineCount removed = caretLineCount();
    m_segments.clear();
    m_segments.push_back(Segment::literal({QString()}));
    rebuildStarts(0);
    m_undo.clear();
    emit linesReplaced(LineNumber(), removed, LineCount(1));
}

bool ResultDocument::isEmpty() const {
    return m_lineTotal == LineCount(1) && line(LineNumber()).isEmpty();
}

// An empty last caret line is not a line of the text: "a" CR LF has two caret lines and counts 1,
// an unfinished "a" counts 1, and an empty text counts 0.
LineCount ResultDocument::lineCount() const {
    return line(lastCaretLine()).isEmpty() ? m_lineTotal - LineCount(1) : m_lineTotal;
}

LineCount ResultDocument::caretLineCount() const {
    return m_lineTotal;
}

LineNumber ResultDocument::lastCaretLine() const {
    return LineNumber() + m_lineTotal - LineCount(1);
}

QString ResultDocument::line(LineNumber index) const {
    if (index < LineNumber() || index > lastCaretLine())
        return QString();
    const int s = segmentAt(index);
    return m_segments[s].line(index - m_starts[s]);
}

qsizetype ResultDocument::lineSize(LineNumber index) const {
    const int s = segmentAt(index);
    return m_segments[s].lineSize(index - m_starts[s]);
}

qint64 ResultDocument::textLength(LineNumber first, LineCount count) const {
    qint64 total = 0;
    detail::walkLines(
        m_segments, m_starts, first, count, false,
        [&](LineNumber, QStringView text) {
            total += text.size();
            return true;
        },
        [&](LineNumber, const LineSource& source, LineNumber from, LineCount n) {
            total += source.textLength(from, n);
            return true;
        });
    return total;
}

TextPosition ResultDocument::endPosition() const {
    return {lastCaretLine(), int(lineSize(lastCaretLine()))};
}

TextPosition ResultDocument::clamped(TextPosition position) const {
    // The line comes first: the column's limit is read from that line, and lineSize() does no
    // range check.
    position.line = std::clamp(position.line, LineNumber(), lastCaretLine());
    position.column = std::clamp<int>(position.column, 0, int(lineSize(position.line)));
    return position;
}

void ResultDocument::visit(LineNumber first, LineCount count, LineVisitor& visitor,
                           bool backward) const {
    // Pasted text kept in a source is text like any typed line.
    detail::walkLines(
        m_segments, m_starts, first, count, backward,
        [&](LineNumber line, QStringView text) { return visitor.literal(line, text); },
        [&](LineNumber line, const LineSource& source, LineNumber from, LineCount n) {
            return visitor.generated(line, source, from, n);
        });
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
    Segments middle = slice(from.line + LineCount(1), to.line - from.line - LineCount(1));
    pieces.insert(pieces.end(), std::make_move_iterator(middle.begin()),
                  std::make_move_iterator(middle.end()));
    pieces.push_back(Segment::literal({line(to.line).left(to.column)}));
    return TextFragment(std::move(pieces));
}

qint64 ResultDocument::textSizeEstimate() const {
    return detail::estimateTextSize(m_segments);
}

bool ResultDocument::writeText(QIODevice& device) const {
    SavedTextEncoder encoder;
    if (!encoder.isValid())
        return false; // a Qt without the codecs: refuse rather than write the Chinese text wrong

    SavedTextWriter writer(device, encoder);
    detail::writeLines(m_segments, m_starts, writer);
    // Also reports a write refused earlier in the walk, because the writer's failure flag is never
    // reset.
    return writer.flush();
}

TextPosition ResultDocument::replace(TextPosition from, TextPosition to, const QString& text,
                                     EditKind kind) {
    return replace(from, to, TextFragment::fromText(text), kind);
}

// Works on whole caret lines, with the kept text at both ends joined to the fragment. Replacing
// columns 2 to 4 of "abcdef" by "X", line break, "Y" gives "abX" and "Yef" and returns column 1 of
// the second line; replacing them by "XY" gives "abXYef" and column 4.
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
    const LineCount lastPiece = fragment.lineCount() - LineCount(1);
    const QString lastPieceLine = fragment.line(LineNumber() + lastPiece);
    Segments pieces;
    if (lastPiece == LineCount()) {
        pieces.push_back(Segment::literal({before + lastPieceLine + after}));
    } else {
        pieces.push_back(Segment::literal({before + fragment.line(LineNumber())}));
        Segments middle = fragment.slice(LineNumber(1), lastPiece - LineCount(1));
        pieces.insert(pieces.end(), std::make_move_iterator(middle.begin()),
                      std::make_move_iterator(middle.end()));
        pieces.push_back(Segment::literal({lastPieceLine + after}));
    }
    joinLiteral(pieces);
    const LineCount removeCount = to.line - from.line + LineCount(1);
    const LineCount inserted = fragment.lineCount();
    const TextPosition end{
        from.line + lastPiece,
        int((lastPiece == LineCount() ? before.size() : 0) + lastPieceLine.size())};

    Segments removed = splice(from.line, removeCount, std::move(pieces));

    const bool typing = kind == EditKind::Typing;
    UndoStep* last = m_undo.empty() ? nullptr : &m_undo.back();
    // Typing joins the last step only if the lines it replaces all lie within that step's lines.
    // The step already holds the text from before the first keystroke, so this edit's `removed` is
    // dropped and only the count grows: a line break typed in a step of 1 line makes it 2.
    if (typing && last && last->typing && from.line >= last->first &&
        from.line + removeCount <= last->first + last->count) {
        last->count += inserted - removeCount;
    } else {
        // The oldest step can be dropped without harm to the others, as none of them depends on an
        // earlier one to be undone.
        if (m_undo.size() >= MaxUndoSteps)
            m_undo.erase(m_undo.begin());
        m_undo.push_back(UndoStep{from.line, inserted, std::move(removed), to, typing});
        last = &m_undo.back();
    }
    // Compared after splice(), so m_lineTotal is the new total. Older steps keep their flags,
    // which describe the text as it is once the later edits are undone.
    last->reachesEnd = last->first + last->count == LineNumber() + m_lineTotal;

    emit linesReplaced(from.line, removeCount, inserted);
    emit changed();
    return end;
}

bool ResultDocument::undo(TextPosition* caret) {
    if (m_undo.empty())
        return false;
    UndoStep step = std::move(m_undo.back());
    m_undo.pop_back();
    // Counted before the segments are moved into splice(). What splice() takes out is discarded,
    // so an undone edit cannot be brought back.
    LineCount restored;
    for (const Segment& s : step.removed)
        restored += s.size();
    splice(step.first, step.count, std::move(step.removed));
    emit linesReplaced(step.first, step.count, restored);
    emit changed();
    // Clamped only now that the restored lines are in place; against the edited text the position
    // could be cut short.
    if (caret)
        *caret = clamped(step.restoredEnd);
    return true;
}

int ResultDocument::segmentCount() const {
    return int(m_segments.size());
}

LineCount ResultDocument::literalLineCount() const {
    LineCount n;
    for (const Segment& s : m_segments)
        n += s.holdsText() ? s.size() : LineCount();
    return n;
}

} // namespace resultlist
