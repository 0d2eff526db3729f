/*
 * Maps between lines of the document and the rows they take on screen, wrapped or not, and paints
 * the rows from m_top down. The work rests on layout(), which lays a line out on demand and caches
 * the result, and which needs a Call object alive around it. Changes to format, composition or
 * text drop the layouts they make stale and must come between calls, never during one. After an
 * edit, dropped layouts of long lines wait in m_reusable, where the next layout of a similar text
 * can take over their pieces.
 */
#include "resultlist/visualrows.h"

#include "resultlist/resultdocument.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

namespace resultlist {

namespace {

// Layouts of long lines kept across an edit.
constexpr std::size_t ReusableLayouts = 4;

} // namespace

// Held by every public call that lays out lines: the layouts it reaches stay until the outermost
// call returns, and only then is the cache cut back.
class VisualRows::Call {
public:
    explicit Call(VisualRows& rows) : m_rows(rows) { ++m_rows.m_calls; }
    ~Call() {
        if (--m_rows.m_calls == 0)
            m_rows.trim();
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    VisualRows& m_rows;
};

VisualRows::VisualRows(const ResultDocument* document) : m_doc(document) {}

VisualRows::~VisualRows() = default;

LineNumber VisualRows::lastLine() const {
    return m_doc->lastCaretLine();
}

bool VisualRows::setFormat(const LineLayout::Format& format, int screenRows) {
    // A running call may hold references to layouts that are destroyed below.
    Q_ASSERT(m_calls == 0);
    m_screenRows = std::max(1, screenRows);
    if (format == m_format)
        return false;
    if (format.font != m_format.font || format.wrap != m_format.wrap)
        m_widestLine = 0;
    m_format = format;
    // Nothing made with the old format may be reused, so unlike dropLayouts() this moves nothing
    // to m_reusable.
    m_layouts.clear();
    m_reusable.clear();
    return true;
}

void VisualRows::setComposition(TextPosition at, const QString& text) {
    Q_ASSERT(m_calls == 0);
    // Without text the position means nothing, so going from empty to empty is no change wherever
    // `at` points.
    if (text == m_composition.text && (text.isEmpty() || at == m_composition.at))
        return;
    // The composition is part of its line's layout, so both the line it leaves and the line it
    // enters must be laid out again.
    if (!m_composition.text.isEmpty())
        dropLayout(m_composition.at.line);
    m_composition = {at, text};
    if (!text.isEmpty())
        dropLayout(at.line);
}

void VisualRows::linesReplaced(LineNumber first, LineCount removed, LineCount inserted) {
    Q_ASSERT(m_calls == 0);
    // Layouts are keyed by line number, which an edit can shift, so all of them go.
    dropLayouts();
    if (m_top.line >= first + removed)
        m_top.line += inserted - removed;
    else if (m_top.line > first)
        m_top = {first, {}};
    if (m_doc->isEmpty()) {
        m_top = {};
        m_widestLine = 0;
    }
}

LineLayout& VisualRows::layout(LineNumber line) {
    // Handed out only within a call, which keeps it until the call returns.
    Q_ASSERT(m_calls > 0);
    const auto it = m_layouts.find(line.get());
    if (it != m_layouts.end())
        return *it->second;
    QString text = m_doc->line(line);
    // A long line laid out before an edit lends the pieces the edit did not touch.
    std::unique_ptr<LineLayout> previous;
    // What is shared must exceed half the new text: for a length of 1000, a candidate offering 500
    // is not taken, one offering 600 is.
    qsizetype best = text.size() / 2;
    for (auto& candidate : m_reusable) {
        const qsizetype shared = candidate ? candidate->reusableFor(text) : 0;
        if (shared > best) {
            best = shared;
            previous = std::move(candidate);
            candidate.reset();
        }
    }
    m_reusable.erase(std::remove(m_reusable.begin(), m_reusable.end(), nullptr), m_reusable.end());
    const bool composing = line == m_composition.at.line && !m_composition.text.isEmpty();
    auto lay = std::make_unique<LineLayout>(
        std::move(text), m_format, composing ? m_composition.at.column : -1,
        composing ? m_composition.text : QString(), std::move(previous));
    if (!m_format.wrap)
        m_widestLine = std::max(m_widestLine, int(std::ceil(lay->maximumWidth())));
    // The map holds the layout through a pointer, so the returned reference survives later
    // insertions.
    return *m_layouts.emplace(line.get(), std::move(lay)).first->second;
}

void VisualRows::keepForReuse(std::unique_ptr<LineLayout> lay) {
    // Only lines of two or more pieces are kept, and past ReusableLayouts the oldest goes.
    if (!lay || lay->pieceCount() < 2)
        return;
    m_reusable.push_back(std::move(lay));
    if (m_reusable.size() > ReusableLayouts)
        m_reusable.erase(m_reusable.begin());
}

void VisualRows::dropLayout(LineNumber line) {
    const auto it = m_layouts.find(line.get());
    if (it == m_layouts.end())
        return;
    keepForReuse(std::move(it->second));
    m_layouts.erase(it);
}

void VisualRows::dropLayouts() {
    for (auto& entry : m_layouts)
        keepForReuse(std::move(entry.second));
    m_layouts.clear();
}

// Past the limit, the lines out of sight give up their layouts.
void VisualRows::trim() {
    if (m_layouts.size() <= KeptLayoutLimit)
        return;
    const qint64 first = m_top.line.get();
    const qint64 last = first + m_screenRows;
    for (auto it = m_layouts.begin(); it != m_layouts.end();) {
        if (it->first >= first && it->first <= last) {
            ++it;
            continue;
        }
        keepForReuse(std::move(it->second));
        it = m_layouts.erase(it);
    }
}

void VisualRows::setTop(ListRow row) {
    const Call call(*this);
    row.line = std::clamp(row.line, LineNumber(), lastLine());
    row.row = m_format.wrap ? layout(row.line).clamped(row.row) : LineRow{};
    m_top = std::min(row, lastTop());
}

ListRow VisualRows::lastTop() {
    const Call call(*this);
    const LineNumber last = lastLine();
    return advance({last, m_format.wrap ? layout(last).lastRow() : LineRow{}}, -(m_screenRows - 1));
}

ListRow VisualRows::advance(ListRow from, qint64 delta) {
    const Call call(*this);
    const LineNumber last = lastLine();
    if (!m_format.wrap)
        return {LineNumber(std::clamp<qint64>(from.line.get() + delta, 0, last.get())), {}};
    ListRow p{std::clamp(from.line, LineNumber(), last), from.row};
    for (;;) {
        // The loop goes on with what this line leaves of delta, and crossing into a neighbouring
        // line costs one row. From row 1 of a line with rows 0 to 2, a move by 3 reaches row 2
        // with 2 left, crosses with 1 left and ends on row 1 of the next line, if that has one.
        // Past either end of the list it stops at the last place reached.
        p.row = layout(p.line).moved(p.row, delta);
        if (delta > 0 && p.line < last) {
            --delta;
            ++p.line;
            p.row = {};
        } else if (delta < 0 && p.line > LineNumber()) {
            ++delta;
            --p.line;
            p.row = layout(p.line).lastRow();
        } else {
            return p;
        }
    }
}

std::optional<int> VisualRows::rowsFromTop(ListRow row) {
    const Call call(*this);
    if (row < m_top)
        return std::nullopt;
    // The largest distance still answered, one more than the screen's row count: with 40 rows, 41
    // is returned and 42 is not.
    const int screen = m_screenRows + 1;
    if (row.line - m_top.line > LineCount(screen))
        return std::nullopt;
    if (!m_format.wrap)
        return int((row.line - m_top.line).get());
    int rows = 0;
    ListRow r = m_top;
    for (; r.line < row.line; ++r.line, r.row = {}) {
        const LineLayout& lay = layout(r.line);
        // The top line may start partway down; each later one counts from its first row. Only what
        // is left of the limit is passed on.
        rows += lay.rowsBetween(r.row, lay.end(), screen - rows);
        if (rows > screen)
            return std::nullopt;
    }
    rows += layout(row.line).rowsBetween(r.row, row.row, screen - rows);
    if (rows > screen)
        return std::nullopt;
    return rows;
}

ListRow VisualRows::rowAt(TextPosition position) {
    const Call call(*this);
    return {position.line, layout(position.line).rowAt(position.column)};
}

qreal VisualRows::xAt(TextPosition position) {
    const Call call(*this);
    return layout(position.line).cursorToX(position.column);
}

TextPosition VisualRows::positionIn(ListRow row, qreal x) {
    const Call call(*this);
    return {row.line, layout(row.line).xToCursor(row.row, x)};
}

TextPosition VisualRows::rowStart(ListRow row) {
    const Call call(*this);
    return {row.line, layout(row.line).rowStart(row.row)};
}

TextPosition VisualRows::rowEnd(ListRow row) {
    const Call call(*this);
    return {row.line, layout(row.line).rowEnd(row.row)};
}

TextPosition VisualRows::nextCursorPosition(TextPosition from, QTextLayout::CursorMode mode) {
    const Call call(*this);
    return {from.line, layout(from.line).nextCursorPosition(from.column, mode)};
}

TextPosition VisualRows::previousCursorPosition(TextPosition from, QTextLayout::CursorMode mode) {
    const Call call(*this);
    return {from.line, layout(from.line).previousCursorPosition(from.column, mode)};
}

std::optional<QRect> VisualRows::characterRect(TextPosition position) {
    return rectAt(position, true);
}

std::optional<QRect> VisualRows::caretRect(TextPosition position) {
    return rectAt(position, false);
}

std::optional<QRect> VisualRows::rectAt(TextPosition position, bool wholeCharacter) {
    const Call call(*this);
    const LineLayout& lay = layout(position.line);
    const LineRow row = lay.rowAt(position.column);
    // Lays out the lines above it in sight, while `lay` is still in use.
    const std::optional<int> rows = rowsFromTop({position.line, row});
    if (!rows)
        return std::nullopt;
    const int x = int(lay.cursorToX(position.column));
    int width = 1;
    if (wholeCharacter) {
        const int next = lay.nextCursorPosition(position.column, QTextLayout::SkipCharacters);
        // At the end of a row or line the next cursor place lies on another row or does not exist,
        // so the width of an average character stands in.
        width = next > position.column && lay.rowAt(next) == row
                    ? int(lay.cursorToX(next)) - x
                    : QFontMetrics(m_format.font, m_format.device).averageCharWidth();
    }
    const int h = m_format.rowHeight;
    return QRect(x, *rows * h, std::max(1, width), h);
}

void VisualRows::paint(QPainter* painter, const QRectF& clip, const Decoration& decoration) {
    const Call call(*this);
    const int h = m_format.rowHeight;
    const TextPosition selStart = decoration.selectionStart;
    const TextPosition selEnd = decoration.selectionEnd;
    const int limit = m_screenRows + 1;
    qreal y = 0;
    for (LineNumber line = m_top.line; y < clip.bottom() && line <= lastLine(); ++line) {
        const LineLayout& lay = layout(line);
        const LineRow first = line == m_top.line ? m_top.row : LineRow{};
        const bool inSelection = selStart != selEnd && selStart.line <= line && line <= selEnd.line;
        const int from = inSelection && line == selStart.line ? selStart.column : 0;
        const int to = !inSelection ? 0 : line == selEnd.line ? selEnd.column : INT_MAX;
        const int rows = lay.draw(painter, QPointF(decoration.left, y), first, clip, from, to,
                                  decoration.selected);
        if (inSelection && line < selEnd.line) {
            // The selected line end is filled in after the line's last row, `left` - 1 rows below
            // y, and skipped when that row lies beyond the limit.
            const int left = lay.rowsBetween(first, lay.end(), limit);
            if (left <= limit) {
                const qreal x = decoration.left + lay.naturalRowWidth(lay.lastRow());
                painter->fillRect(QRectF(x, y + (left - 1) * h, decoration.lineEndWidth, h),
                                  decoration.lineEndBrush);
            }
        }
        if (decoration.cursor && decoration.cursor->line == line) {
            const LineRow at = lay.rowAt(decoration.cursor->column);
            // A cursor on a row scrolled off above the first one gets a count past the limit, so
            // it is not drawn.
            const int below = at < first ? limit + 1 : lay.rowsBetween(first, at, limit);
            if (below <= limit)
                lay.drawCursor(painter, QPointF(decoration.left, y + below * h),
                               decoration.cursor->column);
        }
        y += rows * h;
    }
}

} // namespace resultlist
