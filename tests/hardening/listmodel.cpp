/*
 * Keeps the expected text as a row of parts, either literal lines or a run of lines within a
 * shared listing. Reading walks the parts and counts lines down to the one wanted. Edits rebuild
 * the row from a slice before the change, new literal lines and a slice after it, and hand it to
 * setParts(), so listings are cut by moving their bounds. At least one caret line remains
 * throughout, which the appends and edits rely on.
 */
#include "listmodel.h"

#include "listpositions.h"

#include <algorithm>

namespace {

QString normalizedBreaks(QString text) {
    // CR LF goes first: with lone CRs replaced first, "a\r\nb" would become "a\n\nb" and gain a
    // line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

ListModel::ListModel() {
    clear();
}

void ListModel::clear() {
    Part empty;
    empty.lines << QString();
    m_parts = {empty};
}

qint64 ListModel::caretLineCount() const {
    qint64 total = 0;
    for (const Part& p : m_parts)
        total += p.size();
    return total;
}

QString ListModel::line(qint64 index) const {
    for (const Part& p : m_parts) {
        if (index < p.size())
            return p.line(index);
        index -= p.size();
    }
    return QStringLiteral("<no line>");
}

std::vector<qint64> ListModel::partStarts() const {
    std::vector<qint64> starts;
    qint64 at = 0;
    for (const Part& p : m_parts) {
        starts.push_back(at);
        at += p.size();
    }
    return starts;
}

QString ListModel::text() const {
    QStringList all;
    for (const Part& p : m_parts)
        for (qint64 i = 0; i < p.size(); ++i)
            all << p.line(i);
    return all.join(QStringLiteral("\r\n"));
}

QString ListModel::text(Position from, Position to) const {
    if (to < from)
        std::swap(from, to);
    const qint64 fromLine = from.line.get();
    const qint64 toLine = to.line.get();
    if (fromLine == toLine)
        return line(fromLine).mid(from.column, to.column - from.column);
    QStringList lines{line(fromLine).mid(from.column)};
    for (qint64 i = fromLine + 1; i < toLine; ++i)
        lines << line(i);
    lines << line(toLine).left(to.column);
    return lines.join(QStringLiteral("\r\n"));
}

// Cuts out a range of lines, clipped to what exists. With two literal lines before a listing of 5,
// slice(3, 2) meets the listing at start 2 and yields a piece with first raised by 1 and count 2.
ListModel::Parts ListModel::slice(qint64 first, qint64 count) const {
    Parts out;
    qint64 start = 0;
    for (const Part& p : m_parts) {
        const qint64 from = std::max(first, start);
        const qint64 to = std::min(first + count, start + p.size());
        if (from < to) {
            Part piece;
            if (p.listing) {
                piece.listing = p.listing;
                piece.first = p.first + (from - start);
                piece.count = to - from;
            } else {
                piece.lines = p.lines.mid(from - start, to - from);
            }
            out.push_back(std::move(piece));
        }
        start += p.size();
    }
    return out;
}

void ListModel::setParts(Parts parts) {
    // Neighbouring literal parts become one, so that the model stays small.
    Parts merged;
    for (Part& p : parts) {
        if (p.size() == 0)
            continue;
        if (!p.listing && !merged.empty() && !merged.back().listing)
            merged.back().lines << p.lines;
        else
            merged.push_back(std::move(p));
    }
    m_parts = std::move(merged);
}

// The last caret line is taken off first: if empty it gives way to the new lines, otherwise it
// stays as a line of its own. Appending "a" to "x" gives "x", "a" and an empty line.
void ListModel::appendLines(const QStringList& lines) {
    const qint64 last = caretLineCount() - 1;
    const QString open = line(last);
    Parts parts = slice(0, last);
    Part added;
    if (!open.isEmpty())
        added.lines << open;
    added.lines << lines << QString();
    parts.push_back(std::move(added));
    setParts(std::move(parts));
}

void ListModel::appendListing(std::shared_ptr<const ReferenceListing> listing) {
    const qint64 last = caretLineCount() - 1;
    const QString open = line(last);
    Parts parts = slice(0, last);
    if (!open.isEmpty()) {
        Part kept;
        kept.lines << open;
        parts.push_back(std::move(kept));
    }
    Part run;
    // Read before the next line moves the pointer away.
    run.count = listing->lineCount();
    run.listing = std::move(listing);
    parts.push_back(std::move(run));
    Part end;
    end.lines << QString();
    parts.push_back(std::move(end));
    setParts(std::move(parts));
}

// Joins what stays of the first and last line around the new text and splits the result. In "abc",
// "def", replacing 0:1 to 1:2 with "x\ny" gives "ax", "yf" and returns 1:1, just after the y.
ListModel::Position ListModel::replace(Position a, Position b, const QString& inserted) {
    if (b < a)
        std::swap(a, b);
    const qint64 aLine = a.line.get();
    const qint64 bLine = b.line.get();
    const QString ins = normalizedBreaks(inserted);
    const QString joined = line(aLine).left(a.column) + ins + line(bLine).mid(b.column);
    Part middle;
    middle.lines = joined.split(QLatin1Char('\n'));
    Parts parts = slice(0, aLine);
    parts.push_back(std::move(middle));
    const qint64 total = caretLineCount();
    Parts tail = slice(bLine + 1, total - bLine - 1);
    parts.insert(parts.end(), std::make_move_iterator(tail.begin()),
                 std::make_move_iterator(tail.end()));
    setParts(std::move(parts));

    const qsizetype breaks = ins.count(QLatin1Char('\n'));
    if (breaks == 0)
        return at(aLine, a.column + int(ins.size()));
    return at(aLine + breaks, int(ins.size() - ins.lastIndexOf(QLatin1Char('\n')) - 1));
}

ListModel::Excerpt ListModel::excerpt(Position a, Position b) const {
    if (b < a)
        std::swap(a, b);
    const qint64 aLine = a.line.get();
    const qint64 bLine = b.line.get();
    Part first;
    if (aLine == bLine) {
        // Within one line the excerpt is a single part, which replace() recognises by the number
        // of parts.
        first.lines << line(aLine).mid(a.column, b.column - a.column);
        return {{first}};
    }
    first.lines << line(aLine).mid(a.column);
    Excerpt piece{{first}};
    Parts middle = slice(aLine + 1, bLine - aLine - 1);
    piece.parts.insert(piece.parts.end(), middle.begin(), middle.end());
    Part last;
    last.lines << line(bLine).left(b.column);
    piece.parts.push_back(last);
    return piece;
}

ListModel::Position ListModel::replace(Position a, Position b, const Excerpt& piece) {
    if (b < a)
        std::swap(a, b);
    const qint64 aLine = a.line.get();
    const qint64 bLine = b.line.get();
    const QString before = line(aLine).left(a.column);
    const QString after = line(bLine).mid(b.column);
    // A copy, because its outer lines are changed below and the same excerpt may be pasted again.
    Parts inserted = piece.parts;
    Part& first = inserted.front();
    Part& last = inserted.back();
    // Excerpts begin and end with a part of one literal line.
    const bool single = inserted.size() == 1;
    // Kept before the joins are made: in a single part first and last are the same line, and the
    // prepended text would count a.column twice in the returned position.
    const QString lastLine = last.lines.first();
    first.lines.first().prepend(before);
    last.lines.first().append(after);
    Parts parts = slice(0, aLine);
    parts.insert(parts.end(), inserted.begin(), inserted.end());
    Parts tail = slice(bLine + 1, caretLineCount() - bLine - 1);
    parts.insert(parts.end(), tail.begin(), tail.end());
    qint64 pieceLines = 0;
    for (const Part& p : piece.parts)
        pieceLines += p.size();
    setParts(std::move(parts));
    if (single)
        return at(aLine, a.column + int(lastLine.size()));
    return at(aLine + pieceLines - 1, int(lastLine.size()));
}

ListModel::Position ListModel::charLeft(Position p) const {
    const qint64 l = p.line.get();
    if (p.column > 0)
        return at(l, p.column - 1);
    if (l == 0)
        return p;
    return at(l - 1, int(line(l - 1).size()));
}

ListModel::Position ListModel::charRight(Position p) const {
    const qint64 l = p.line.get();
    if (p.column < line(l).size())
        return at(l, p.column + 1);
    if (l + 1 >= caretLineCount())
        return p;
    return at(l + 1, 0);
}
