/*
 * Lays out one line of text as consecutive pieces, each with its own QTextLayout, so that an edit
 * in a very long wrapped line shapes again only what lies around the change. The constructor takes
 * over untouched pieces from the previous layout, cuts the rest anew and then records where each
 * piece starts. The queries find the piece for a position or row and shape it on demand through
 * layoutOf, which keeps only the recently used ones shaped. Piece starts count the text alone,
 * while positions handed in and out count the composition too.
 */
#include "resultlist/linelayout.h"

#include "resultlist/busycursor.h"

#include <QPainter>
#include <QTextOption>

#include <algorithm>
#include <climits>

namespace resultlist {

namespace {

// A line this long or shorter is one piece; longer ones are cut near every PieceTarget
// characters.
constexpr qsizetype PieceMax = 8192;
// Half of PieceMax, so a cut never leaves a tiny rest: 8193 characters become a piece of at most
// 4096 and a rest of at least 4097.
constexpr qsizetype PieceTarget = 4096;
// A piece left this short by an edit is laid out again together with its neighbour.
constexpr qsizetype PieceMin = 1024;
// Pieces that keep their shaped text, enough for a screen and the caret's surroundings.
constexpr std::size_t WarmPieces = 8;
// An edit that leaves this many new pieces or fewer lays them out at once: they are about to be
// painted. More come from a long text put into the line and wait until something reaches them.
constexpr std::size_t PiecesLaidOutAtOnce = 2;

// How many characters two texts share at their start, and then at their end.
std::pair<qsizetype, qsizetype> sharedEnds(const QString& a, const QString& b) {
    const qsizetype limit = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    // The same shared text, as when a line is laid out again without an edit.
    if (pa == pb && a.size() == b.size())
        return {a.size(), 0};
    const qsizetype prefix = std::mismatch(pa, pa + limit, pb).first - pa;
    // The search from the end covers only what the prefix left of the shorter text, so the two
    // shares never overlap: "aaa" and "aa" give 2 and 0, not 2 and 2.
    const auto rest = std::mismatch(std::make_reverse_iterator(pa + a.size()),
                                    std::make_reverse_iterator(pa + a.size() - (limit - prefix)),
                                    std::make_reverse_iterator(pb + b.size()));
    return {prefix, rest.first - std::make_reverse_iterator(pa + a.size())};
}

} // namespace

// Pieces follow each other without gaps and together cover the whole text. The row count outlives
// the shaped text, so rows can still be counted after `layout` was dropped.
struct LineLayout::Piece {
    qsizetype start = 0; // in the text, without the composition
    qsizetype length = 0;
    int rows = 0;                        // 0 until laid out
    std::unique_ptr<QTextLayout> layout; // null when not shaped
};

LineLayout::LineLayout(QString text, const Format& format, int preeditAt, const QString& preedit,
                       std::unique_ptr<LineLayout> previous)
    : m_text(std::move(text)), m_format(format), m_preeditAt(preedit.isEmpty() ? -1 : preeditAt),
      m_preedit(preedit) {
    const qsizetype n = m_text.size();
    // Without wrapping even a very long line stays one piece, since a cut would start a new row.
    if (!format.wrap || n <= PieceMax) {
        const BusyCursor busy(BusyCursor::layingOut(n));
        Piece only;
        only.length = n;
        m_pieces.push_back(std::move(only));
        layOut(m_pieces.back(), true);
        m_warm.push_back(0);
        findPositions();
        return;
    }

    // Pieces an edit left alone keep their layout: those before the first changed character and
    // those after the last, unless the composition lies in them.
    std::vector<Piece> front, back;
    qsizetype delta = 0;
    std::vector<int> warmBefore; // shaped pieces of the previous layout, most recent last
    std::size_t backFrom = 0;    // the previous layout's index of the first piece in `back`
    // Rows depend on the format, so pieces laid out under another one are useless here. A previous
    // layout of a single piece is not reused either.
    if (previous && previous->m_format == format && previous->m_pieces.size() > 1) {
        const QString& old = previous->m_text;
        const auto [prefix, suffix] = sharedEnds(m_text, old);
        delta = n - old.size();
        // A composition at `at` in or next to a piece (shifted by `shift`) lays it out again.
        auto touches = [](qsizetype at, const Piece& p, qsizetype shift) {
            return at >= 0 && at >= p.start + shift && at <= p.start + shift + p.length;
        };
        std::vector<Piece>& pieces = previous->m_pieces;
        std::size_t k = 0;
        // Both compositions count: the old one is still shaped into its piece, and the new one has
        // to be shaped into its own.
        for (; k < pieces.size() && pieces[k].start + pieces[k].length <= prefix &&
               !touches(previous->m_preeditAt, pieces[k], 0) && !touches(m_preeditAt, pieces[k], 0);
             ++k)
            front.push_back(std::move(pieces[k]));
        std::size_t j = pieces.size();
        // Stopping at `k` keeps a piece that already went to the front from being taken twice. Old
        // starts are compared with the old text, but the new composition with the shifted start.
        while (j > k && pieces[j - 1].start >= old.size() - suffix &&
               !touches(previous->m_preeditAt, pieces[j - 1], 0) &&
               !touches(m_preeditAt, pieces[j - 1], delta))
            --j;
        // Only the start moves with the edit; a piece's layout counts from its own beginning and
        // stays valid.
        for (std::size_t i = j; i < pieces.size(); ++i) {
            pieces[i].start += delta;
            back.push_back(std::move(pieces[i]));
        }
        warmBefore = std::move(previous->m_warm);
        backFrom = j;
    }
    qsizetype from = front.empty() ? 0 : front.back().start + front.back().length;
    // From here [from, to) is the stretch of the new text that no kept piece covers.
    qsizetype to = back.empty() ? n : back.front().start;
    // Too short a piece between them joins a neighbour.
    if (to - from < PieceMin && !back.empty()) {
        to += back.front().length;
        back.erase(back.begin());
        ++backFrom;
    }
    // Tested again because the piece joined from behind may itself be short. An empty stretch
    // counts as short too: when the text is unchanged and no composition is involved, every piece
    // is in `front`, and the last one is laid out again.
    if (to - from < PieceMin && !front.empty()) {
        from = front.back().start;
        front.pop_back();
    }

    m_pieces = std::move(front);
    const std::size_t firstNew = m_pieces.size();
    splitInto(m_pieces, from, to);
    const std::size_t endNew = m_pieces.size();
    const bool layOutNew = endNew - firstNew <= PiecesLaidOutAtOnce;
    if (layOutNew) {
        const BusyCursor busy(BusyCursor::layingOut(to - from));
        for (std::size_t i = firstNew; i < endNew; ++i)
            layOut(m_pieces[i], true);
    }
    for (Piece& p : back)
        m_pieces.push_back(std::move(p));
    // Shaped pieces taken over stay in the order they were last used, before the new ones.
    for (const int old : warmBefore) {
        // Translates an index of the previous layout into this one. With firstNew 3, endNew 5 and
        // backFrom 4, old piece 2 stays 2 and old piece 6 becomes 5 + (6 - 4) = 7, while old piece
        // 3 was replaced and gets an index out of range, which the next test drops.
        const std::size_t i = std::size_t(old) < firstNew ? std::size_t(old)
                              : std::size_t(old) >= backFrom
                                  ? endNew + (std::size_t(old) - backFrom)
                                  : m_pieces.size();
        if (i < m_pieces.size() && m_pieces[i].layout)
            m_warm.push_back(int(i));
    }
    for (std::size_t i = firstNew; layOutNew && i < endNew; ++i)
        m_warm.push_back(int(i));
    // The front of m_warm is the piece unused for longest. Dropping its layout leaves its row
    // count in place.
    while (m_warm.size() > WarmPieces) {
        m_pieces[std::size_t(m_warm.front())].layout.reset();
        m_warm.erase(m_warm.begin());
    }
    findPositions();
}

LineLayout::~LineLayout() = default;

int LineLayout::pieceCount() const {
    return int(m_pieces.size());
}

int LineLayout::laidOutPieceCount() const {
    return int(
        std::count_if(m_pieces.begin(), m_pieces.end(), [](const Piece& p) { return p.rows > 0; }));
}

// The sum is at most the length of the shorter text, because the two shared ends do not overlap.
qsizetype LineLayout::reusableFor(const QString& text) const {
    const auto [prefix, suffix] = sharedEnds(text, m_text);
    return prefix + suffix;
}

// Cuts [from, to) into pieces near PieceTarget characters, each after a blank where one lies in
// the last half of it, never inside a surrogate pair or before a combining mark.
void LineLayout::splitInto(std::vector<Piece>& out, qsizetype from, qsizetype to) const {
    while (to - from > PieceMax) {
        const qsizetype target = from + PieceTarget;
        qsizetype cut = target;
        while (cut > from + PieceTarget / 2 && !m_text.at(cut - 1).isSpace())
            --cut;
        // The loop above also stops when it has run out of room, so this tells a blank found from
        // none found. Without one the cut goes back to the target and moves only as far as a
        // character needs; the bound from + 1 makes sure each round advances.
        if (!m_text.at(cut - 1).isSpace()) {
            cut = target;
            while (cut > from + 1 && (m_text.at(cut).isLowSurrogate() || m_text.at(cut).isMark()))
                --cut;
        }
        Piece p;
        p.start = from;
        p.length = cut - from;
        out.push_back(std::move(p));
        from = cut;
    }
    // An empty text still gets one piece of length 0, as clamped and pieceAt rely on there being
    // at least one.
    if (to > from || out.empty()) {
        Piece p;
        p.start = from;
        p.length = to - from;
        out.push_back(std::move(p));
    }
}

// Lays out one piece and counts its rows; `keep` keeps the shaped text for painting.
void LineLayout::layOut(Piece& piece, bool keep) const {
    auto lay = std::make_unique<QTextLayout>(m_text.mid(piece.start, piece.length), m_format.font,
                                             m_format.device);
    QTextOption option;
    option.setWrapMode(m_format.wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
    option.setTabStopDistance(m_format.tabStop);
    lay->setTextOption(option);
    lay->setCacheEnabled(keep);
    // The composition is not part of m_text, so it is handed to the layout separately, at an
    // offset counted from the piece's start.
    if (holdsComposition(piece))
        lay->setPreeditArea(int(m_preeditAt - piece.start), m_preedit);
    const qreal width = m_format.wrap ? m_format.width : 1e6;
    lay->beginLayout();
    int rows = 0;
    for (;; ++rows) {
        QTextLine line = lay->createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        // Rows sit at multiples of the fixed row height, whatever the fonts in them measure; draw
        // and drawCursor compute their offsets from the same height.
        line.setPosition(QPointF(0, rows * m_format.rowHeight));
    }
    lay->endLayout();
    // Zero means not laid out yet, so a finished piece has to count at least one row.
    piece.rows = std::max(1, rows);
    if (keep)
        piece.layout = std::move(lay);
    else
        piece.layout.reset();
}

// The composition goes into the piece where it starts; at the end of a piece, into the next one.
bool LineLayout::holdsComposition(const Piece& p) const {
    const qsizetype end = p.start + p.length;
    // At most one piece qualifies: with pieces [0, 4096) and [4096, 10000), a composition at 4096
    // goes to the second, and one at 10000 also to the second, as no piece follows. Without a
    // composition m_preeditAt is -1 and no piece matches.
    return m_preeditAt >= p.start &&
           (m_preeditAt < end || (m_preeditAt == end && end == m_text.size()));
}

// Records each piece's first position with the composition counted in: pieces of 4096 and 5904
// characters with a composition of 3 at 100 start at 0 and 4099. It has to run after the last
// change to m_pieces, since every lookup by position uses this table.
void LineLayout::findPositions() {
    m_positionStarts.clear();
    m_positionStarts.reserve(m_pieces.size());
    int position = 0;
    for (const Piece& p : m_pieces) {
        m_positionStarts.push_back(position);
        position += int(p.length);
        if (holdsComposition(p))
            position += int(m_preedit.size());
    }
}

// A position on the border of two pieces belongs to the later one; one past the end goes to the
// last piece.
int LineLayout::pieceAt(int position) const {
    const auto it = std::upper_bound(m_positionStarts.begin(), m_positionStarts.end(), position);
    return std::max(0, int(it - m_positionStarts.begin()) - 1);
}

int LineLayout::rowsOf(int piece) const {
    if (m_pieces[std::size_t(piece)].rows == 0)
        layoutOf(piece);
    return m_pieces[std::size_t(piece)].rows;
}

// Shapes the piece if needed and makes it the most recently used, dropping the oldest when the
// limit is reached. The reference, and a QTextLine taken from it, lasts only while the piece stays
// shaped, so don't hold it while reaching for many other pieces.
QTextLayout& LineLayout::layoutOf(int index) const {
    Piece& piece = m_pieces[std::size_t(index)];
    const auto found = std::find(m_warm.begin(), m_warm.end(), index);
    if (found != m_warm.end())
        m_warm.erase(found);
    if (!piece.layout) {
        layOut(piece, true);
        if (m_warm.size() >= WarmPieces) {
            m_pieces[std::size_t(m_warm.front())].layout.reset();
            m_warm.erase(m_warm.begin());
        }
    }
    m_warm.push_back(index);
    return *piece.layout;
}

// The piece is put in range first, because rowsOf indexes with it. A row too large becomes the
// last row of the same piece and is not carried into the next; this may lay the piece out.
LineRow LineLayout::clamped(LineRow row) const {
    row.piece = std::clamp(row.piece, 0, pieceCount() - 1);
    row.row = std::clamp(row.row, 0, rowsOf(row.piece) - 1);
    return row;
}

QTextLine LineLayout::lineOf(LineRow row) const {
    row = clamped(row);
    return layoutOf(row.piece).lineAt(row.row);
}

// Shapes every piece that is not shaped at the moment, so on a long wrapped line this costs a
// layout of nearly the whole text.
qreal LineLayout::maximumWidth() const {
    qreal widest = 0;
    for (int k = 0; k < pieceCount(); ++k)
        widest = std::max(widest, layoutOf(k).maximumWidth());
    return widest;
}

LineRow LineLayout::lastRow() const {
    const int last = pieceCount() - 1;
    return {last, rowsOf(last) - 1};
}

// Walks piece by piece, laying out only those it passes, and leaves in `delta` the rows the line
// could not supply. With pieces of 3 and 5 rows, {0, 1} moved by 4 uses 2 rows to reach {1, 0} and
// ends at {1, 2} with delta 0; moved by 10 from there it ends at {1, 4} with delta 8.
LineRow LineLayout::moved(LineRow row, qint64& delta) const {
    row = clamped(row);
    while (delta > 0) {
        const int rows = rowsOf(row.piece);
        if (row.row + delta < rows) {
            row.row += int(delta);
            delta = 0;
        } else if (row.piece == pieceCount() - 1) {
            delta -= rows - 1 - row.row;
            row.row = rows - 1;
            break;
        } else {
            delta -= rows - row.row;
            ++row.piece;
            row.row = 0;
        }
    }
    while (delta < 0) {
        if (row.row + delta >= 0) {
            row.row += int(delta);
            delta = 0;
        } else if (row.piece == 0) {
            delta += row.row;
            row.row = 0;
            break;
        } else {
            // One row more than row.row, for the step onto the last row of the piece before.
            delta += row.row + 1;
            --row.piece;
            row.row = rowsOf(row.piece) - 1;
        }
    }
    return row;
}

// Counts no further than needed to know that the limit is passed, so a distant `to` does not get
// the whole line laid out: with a limit of 40, the result 41 means more than 40 rows.
int LineLayout::rowsBetween(LineRow from, LineRow to, int limit) const {
    to = std::min(to, end());
    if (!(from < to))
        return 0;
    from = clamped(from);
    if (from.piece == to.piece)
        return std::min(to.row - from.row, limit + 1);
    int rows = rowsOf(from.piece) - from.row;
    for (int k = from.piece + 1; k < to.piece && rows <= limit; ++k)
        rows += rowsOf(k);
    // A `to` just behind the last piece has no rows of its own to add.
    if (to.piece < pieceCount())
        rows += to.row;
    return std::min(rows, limit + 1);
}

LineRow LineLayout::rowAt(int position) const {
    const int k = pieceAt(position);
    const QTextLine line = layoutOf(k).lineForTextPosition(position - m_positionStarts[k]);
    return {k, line.isValid() ? line.lineNumber() : 0};
}

int LineLayout::rowStart(LineRow row) const {
    row = clamped(row);
    const QTextLine line = lineOf(row);
    return m_positionStarts[row.piece] + (line.isValid() ? line.textStart() : 0);
}

int LineLayout::rowEnd(LineRow row) const {
    row = clamped(row);
    const QTextLayout& lay = layoutOf(row.piece);
    const QTextLine line = lay.lineAt(row.row);
    if (!line.isValid())
        return m_positionStarts[row.piece];
    int end = line.textStart() + line.textLength();
    // No row follows the last one, so its trailing blank stays in. After any other row the
    // position behind the blank is already the next row's start.
    const bool lastOfLine =
        row.piece == pieceCount() - 1 && line.lineNumber() == lay.lineCount() - 1;
    if (!lastOfLine) {
        const QString& text = lay.text();
        if (end > line.textStart() && end <= text.size() && text.at(end - 1).isSpace())
            --end;
    }
    return m_positionStarts[row.piece] + end;
}

qreal LineLayout::naturalRowWidth(LineRow row) const {
    const QTextLine line = lineOf(row);
    return line.isValid() ? line.naturalTextWidth() : 0;
}

QString LineLayout::rowText(LineRow row) const {
    row = clamped(row);
    const QTextLayout& lay = layoutOf(row.piece);
    const QTextLine line = lay.lineAt(row.row);
    if (!line.isValid())
        return QString();
    QString shown = lay.text();
    // QTextLayout::text() leaves the composition out, while textStart and textLength count it, so
    // it has to be inserted before the row is cut out.
    if (const int at = lay.preeditAreaPosition(); at >= 0 && !lay.preeditAreaText().isEmpty())
        shown.insert(at, lay.preeditAreaText());
    return shown.mid(line.textStart(), line.textLength());
}

qreal LineLayout::cursorToX(int position) const {
    const int k = pieceAt(position);
    const int local = position - m_positionStarts[k];
    const QTextLine line = layoutOf(k).lineForTextPosition(local);
    return line.isValid() ? line.cursorToX(local) : 0;
}

int LineLayout::xToCursor(LineRow row, qreal x) const {
    row = clamped(row);
    const int k = row.piece;
    const QTextLayout& lay = layoutOf(k);
    const QTextLine line = lay.lineAt(row.row);
    if (!line.isValid())
        return m_positionStarts[k];
    int local = line.xToCursor(x);
    // The end of a piece is where the next piece's first row begins: stay on this row.
    const int pieceEnd = line.textStart() + line.textLength();
    // pieceAt would give the position at the piece's end to the next piece and the caret would
    // jump a row down. Stepping back by a cursor position, not by one unit, keeps it from landing
    // inside a character.
    if (k < pieceCount() - 1 && line.lineNumber() == lay.lineCount() - 1 && local >= pieceEnd)
        local = lay.previousCursorPosition(pieceEnd);
    return m_positionStarts[k] + local;
}

int LineLayout::previousCursorPosition(int position, QTextLayout::CursorMode mode) const {
    int k = pieceAt(position);
    int local = position - m_positionStarts[k];
    // At a piece's start its own layout has nothing before it, so the step begins at the end of
    // the piece before: with starts 0 and 4099, position 4099 becomes local 4099 in piece 0.
    if (local == 0 && k > 0) {
        --k;
        local = m_positionStarts[k + 1] - m_positionStarts[k];
    }
    return m_positionStarts[k] + layoutOf(k).previousCursorPosition(local, mode);
}

// Needs no change of piece: pieceAt gives a border to the later piece, so only the line's very end
// has nothing after it.
int LineLayout::nextCursorPosition(int position, QTextLayout::CursorMode mode) const {
    const int k = pieceAt(position);
    return m_positionStarts[k] +
           layoutOf(k).nextCursorPosition(position - m_positionStarts[k], mode);
}

// Paints from row `first`, placed at `origin`, down to the clip's bottom. Whole pieces are drawn,
// so the returned number of rows can reach below the clip.
int LineLayout::draw(QPainter* painter, QPointF origin, LineRow first, const QRectF& clip,
                     int selectionFrom, int selectionTo, const QTextCharFormat& selected) const {
    const int h = m_format.rowHeight;
    first = clamped(first);
    int rows = 0;
    for (int k = first.piece; k < pieceCount() && origin.y() + rows * h < clip.bottom(); ++k) {
        QTextLayout& lay = layoutOf(k);
        const int skipped = k == first.piece ? first.row : 0;
        const int start = m_positionStarts[k];
        // The last piece gets no real end, so a selection running past the text is passed on
        // uncut.
        const int length = (k + 1 < pieceCount() ? m_positionStarts[k + 1] : INT_MAX) - start;
        QVector<QTextLayout::FormatRange> selections;
        // The selection is cut to each piece: 4000 to 5000 over pieces starting at 0, 4096 and
        // 8192 becomes 4000 to 4096 in the first and 0 to 904 in the second.
        const int from = std::max(selectionFrom - start, 0);
        const int to = int(std::min<qint64>(qint64(selectionTo) - start, length));
        if (to > from)
            selections.append({from, to - from, selected});
        // The piece is raised by its skipped rows, so that row `first` lands on the origin: 3
        // skipped rows of height 20 put the piece's top 60 above it.
        lay.draw(painter, QPointF(origin.x(), origin.y() + (rows - skipped) * h), selections, clip);
        rows += rowsOf(k) - skipped;
    }
    return rows;
}

void LineLayout::drawCursor(QPainter* painter, QPointF rowOrigin, int position) const {
    const int k = pieceAt(position);
    const int local = position - m_positionStarts[k];
    QTextLayout& lay = layoutOf(k);
    const QTextLine line = lay.lineForTextPosition(local);
    const int row = line.isValid() ? line.lineNumber() : 0;
    // QTextLayout wants the top of the whole piece, but the caller gives that of the caret's row,
    // so the rows above it are subtracted.
    lay.drawCursor(painter, QPointF(rowOrigin.x(), rowOrigin.y() - row * m_format.rowHeight), local,
                   1);
}

} // namespace resultlist
