#include "resultlist/resultview.h"

#include "resultlist/busycursor.h"
#include "resultlist/linelayout.h"
#include "resultlist/listmime.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultviewaccessible.h"
#include "resultlist/viewkeys.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QWheelEvent>

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace resultlist {

namespace {

constexpr int Margin = 4;
// Laid-out lines kept between paints; a screenful needs far fewer.
constexpr std::size_t LayoutCacheLimit = 1024;
// Layouts of long lines kept across an edit, so that the pieces it left alone are not laid out
// again.
constexpr std::size_t ReusableLayouts = 4;

// A visual row: row `row` of the wrapped caret line `line`.
struct RowPos {
    LineNumber line;
    int row = 0;
    friend bool operator<(RowPos a, RowPos b) {
        return a.line < b.line || (a.line == b.line && a.row < b.row);
    }
};

bool isLowSurrogateAt(const QString& s, int i) {
    return i > 0 && i < s.size() && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate();
}

} // namespace

struct ResultView::Impl {
    ResultView* m_view;
    ResultDocument* m_doc;
    bool m_readOnly = true;
    bool m_wrap = true;
    TextPosition m_caret;
    TextPosition m_anchor;
    RowPos m_top;
    bool m_followEnd = false; // put the last line in sight at the next layout
    bool m_dirty = true;
    bool m_syncingBars = false;
    qint64 m_barScale = 1; // lines per scroll-bar step, beyond the range of an int
    int m_preferredX = -1;
    int m_hOffset = 0;
    int m_widestLine = 0;
    int m_wheelRemainder = 0;
    bool m_mouseSelecting = false;
    // A press this soon after a double click, close to it, is a triple click.
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
    QString m_preedit;
    int m_preeditCursor = 0;
    std::unordered_map<qint64, std::unique_ptr<LineLayout>> m_layouts;
    std::vector<std::unique_ptr<LineLayout>> m_reusable;

    explicit Impl(ResultView* view) : m_view(view), m_doc(new ResultDocument(view)) {}

    LineNumber lastLine() const { return m_doc->lastCaretLine(); }
    int rowHeight() const { return std::max(1, m_view->fontMetrics().lineSpacing()); }
    int visibleRows() const { return std::max(1, m_view->viewport()->height() / rowHeight()); }
    LineLayout::Format layoutFormat() const {
        LineLayout::Format format;
        format.font = m_view->font();
        format.device = m_view->viewport();
        format.wrap = m_wrap;
        format.width = std::max(10, m_view->viewport()->width() - 2 * Margin);
        // Eight character widths, as a memo's tab stops; a CJK fallback font reports a wide
        // average width, so measure a Latin letter instead.
        format.tabStop = 8 * std::max(1, m_view->fontMetrics().horizontalAdvance(QLatin1Char('x')));
        format.rowHeight = rowHeight();
        return format;
    }

    LineLayout* layout(LineNumber line) {
        auto it = m_layouts.find(line.get());
        if (it != m_layouts.end())
            return it->second.get();
        if (m_layouts.size() >= LayoutCacheLimit)
            releaseLayouts();
        QString text = m_doc->line(line);
        // A long line laid out before an edit lends the pieces the edit did not touch.
        std::unique_ptr<LineLayout> previous;
        qsizetype best = text.size() / 2;
        for (auto& candidate : m_reusable) {
            const qsizetype shared = candidate ? candidate->reusableFor(text) : 0;
            if (shared > best) {
                best = shared;
                previous = std::move(candidate);
                candidate.reset();
            }
        }
        m_reusable.erase(std::remove(m_reusable.begin(), m_reusable.end(), nullptr),
                         m_reusable.end());
        const bool composing = line == m_caret.line && !m_preedit.isEmpty();
        auto lay = std::make_unique<LineLayout>(
            std::move(text), layoutFormat(), composing ? m_caret.column : -1,
            composing ? m_preedit : QString(), std::move(previous));
        if (!m_wrap)
            m_widestLine = std::max(m_widestLine, int(std::ceil(lay->maximumWidth())));
        LineLayout* raw = lay.get();
        m_layouts.emplace(line.get(), std::move(lay));
        return raw;
    }

    int rowsOf(LineNumber line) { return layout(line)->rowCount(); }

    void keepForReuse(std::unique_ptr<LineLayout> lay) {
        if (!lay || lay->pieceCount() < 2)
            return;
        m_reusable.push_back(std::move(lay));
        if (m_reusable.size() > ReusableLayouts)
            m_reusable.erase(m_reusable.begin());
    }

    void releaseLayouts() {
        for (auto& entry : m_layouts)
            keepForReuse(std::move(entry.second));
        m_layouts.clear();
    }
    void dropLayouts() {
        releaseLayouts();
        m_dirty = true;
    }
    // After a change of size, font or wrapping nothing laid out before fits.
    void forgetLayouts() {
        m_layouts.clear();
        m_reusable.clear();
        m_dirty = true;
    }
    void dropCaretLineLayout() {
        auto it = m_layouts.find(m_caret.line.get());
        if (it == m_layouts.end())
            return;
        keepForReuse(std::move(it->second));
        m_layouts.erase(it);
    }

    // The row `delta` rows further down (up, when negative), as far as the list goes.
    RowPos advance(RowPos p, qint64 delta) {
        const LineNumber last = lastLine();
        if (!m_wrap) {
            p.line = LineNumber(std::clamp<qint64>(p.line.get() + delta, 0, last.get()));
            p.row = 0;
            return p;
        }
        while (delta > 0) {
            const int rows = rowsOf(p.line);
            if (p.row + delta < rows) {
                p.row += int(delta);
                return p;
            }
            if (p.line == last) {
                p.row = rows - 1;
                return p;
            }
            delta -= rows - p.row;
            ++p.line;
            p.row = 0;
        }
        while (delta < 0) {
            if (p.row + delta >= 0) {
                p.row += int(delta);
                return p;
            }
            if (p.line == LineNumber()) {
                p.row = 0;
                return p;
            }
            delta += p.row + 1;
            --p.line;
            p.row = rowsOf(p.line) - 1;
        }
        return p;
    }

    // The top row that puts the last row at the bottom of the viewport.
    RowPos maxTop() {
        LineNumber line = lastLine();
        int need = visibleRows();
        for (;;) {
            const int rows = m_wrap ? rowsOf(line) : 1;
            if (rows >= need)
                return {line, rows - need};
            need -= rows;
            if (line == LineNumber())
                return {};
            --line;
        }
    }

    void clampTop() {
        m_top.line = std::clamp(m_top.line, LineNumber(), lastLine());
        m_top.row = std::clamp(m_top.row, 0, m_wrap ? rowsOf(m_top.line) - 1 : 0);
        const RowPos limit = maxTop();
        if (limit < m_top)
            m_top = limit;
    }

    void syncScrollBars() {
        m_syncingBars = true;
        QScrollBar* v = m_view->verticalScrollBar();
        const qint64 maxLine = maxTop().line.get();
        m_barScale = maxLine / INT_MAX + 1;
        v->setRange(0, int(maxLine / m_barScale));
        v->setPageStep(std::max(1, visibleRows()));
        v->setSingleStep(1);
        v->setValue(int(m_top.line.get() / m_barScale));
        QScrollBar* h = m_view->horizontalScrollBar();
        if (m_wrap) {
            m_hOffset = 0;
            h->setRange(0, 0);
        } else {
            h->setRange(0, std::max(0, m_widestLine + 2 * Margin - m_view->viewport()->width()));
            h->setPageStep(m_view->viewport()->width());
            h->setSingleStep(std::max(1, m_view->fontMetrics().averageCharWidth()));
            m_hOffset = std::min(m_hOffset, h->maximum());
            h->setValue(m_hOffset);
        }
        m_syncingBars = false;
    }

    void ensureLayout() {
        if (!m_dirty)
            return;
        m_dirty = false;
        m_caret = m_doc->clamped(m_caret);
        m_anchor = m_doc->clamped(m_anchor);
        if (m_followEnd) {
            m_followEnd = false;
            m_top = maxTop();
        } else {
            clampTop();
        }
        syncScrollBars();
    }

    void setTop(RowPos p) {
        m_top = p;
        clampTop();
        syncScrollBars();
        m_view->viewport()->update();
    }

    int caretRow() { return layout(m_caret.line)->rowAt(m_caret.column + preeditOffset()); }
    int preeditOffset() const { return m_preedit.isEmpty() ? 0 : m_preeditCursor; }

    // Rows from the top of the viewport to row `p`, or -1 when it lies above the top or more than
    // a screen below it.
    int rowsFromTop(RowPos p) {
        if (p < m_top)
            return -1;
        const int screen = visibleRows() + 1;
        if (p.line - m_top.line > LineCount(screen))
            return -1;
        int n = 0;
        for (RowPos r = m_top; r.line < p.line; ++r.line, r.row = 0) {
            n += (m_wrap ? rowsOf(r.line) : 1) - r.row;
            if (n > screen)
                return -1;
        }
        return n + p.row - (p.line == m_top.line ? m_top.row : 0);
    }

    void ensureCaretVisible() {
        ensureLayout();
        const RowPos p{m_caret.line, caretRow()};
        const int n = rowsFromTop(p);
        if (p < m_top)
            setTop(p);
        else if (n < 0 || n >= visibleRows())
            setTop(advance(p, -(visibleRows() - 1)));
        if (!m_wrap) {
            const int x = int(layout(m_caret.line)->cursorToX(m_caret.column));
            const int width = m_view->viewport()->width() - 2 * Margin;
            if (x < m_hOffset)
                m_hOffset = x;
            else if (x > m_hOffset + width)
                m_hOffset = x - width;
            syncScrollBars();
        }
        m_view->viewport()->update();
    }

    TextPosition positionAt(QPoint point) {
        ensureLayout();
        const int h = rowHeight();
        qint64 rowIndex = point.y() >= 0 ? point.y() / h : -((-point.y() + h - 1) / h);
        const RowPos target = advance(m_top, rowIndex);
        if (rowIndex > 0 && rowsFromTop(target) >= 0 && rowsFromTop(target) < rowIndex)
            return m_doc->endPosition(); // below the last row
        const int column =
            layout(target.line)->xToCursor(target.row, point.x() - Margin + m_hOffset);
        return m_doc->clamped({target.line, column});
    }

    // Moves the caret by whole visual rows, keeping its x where it can.
    TextPosition rowsAway(TextPosition from, qint64 delta) {
        LineLayout* lay = layout(from.line);
        if (m_preferredX < 0)
            m_preferredX = int(lay->cursorToX(from.column));
        const RowPos p = advance({from.line, lay->rowAt(from.column)}, delta);
        return {p.line, layout(p.line)->xToCursor(p.row, m_preferredX)};
    }

    TextPosition charLeft(TextPosition p) {
        if (p.column > 0) {
            const QString l = m_doc->line(p.line);
            --p.column;
            if (isLowSurrogateAt(l, p.column))
                --p.column;
            return p;
        }
        if (p.line == LineNumber())
            return p;
        const LineNumber previous = p.line - LineCount(1);
        return {previous, int(m_doc->line(previous).size())};
    }

    TextPosition charRight(TextPosition p) {
        const QString l = m_doc->line(p.line);
        if (p.column < l.size()) {
            ++p.column;
            if (isLowSurrogateAt(l, p.column))
                ++p.column;
            return p;
        }
        if (p.line >= lastLine())
            return p;
        return {p.line + LineCount(1), 0};
    }

    TextPosition wordLeft(TextPosition p) {
        if (p.column == 0)
            return charLeft(p);
        return {p.line, layout(p.line)->previousCursorPosition(p.column, QTextLayout::SkipWords)};
    }

    TextPosition wordRight(TextPosition p) {
        if (p.column >= m_doc->line(p.line).size())
            return charRight(p);
        return {p.line, layout(p.line)->nextCursorPosition(p.column, QTextLayout::SkipWords)};
    }

    TextPosition rowStart(TextPosition p) {
        LineLayout* lay = layout(p.line);
        return {p.line, lay->rowStart(lay->rowAt(p.column))};
    }

    TextPosition rowEnd(TextPosition p) {
        LineLayout* lay = layout(p.line);
        return {p.line, lay->rowEnd(lay->rowAt(p.column))};
    }

    void moveCaret(TextPosition p, bool keepAnchor, bool keepPreferredX = false) {
        if (!keepPreferredX)
            m_preferredX = -1;
        const bool caretLineChanged = p.line != m_caret.line;
        if (caretLineChanged && !m_preedit.isEmpty())
            dropCaretLineLayout();
        m_caret = m_doc->clamped(p);
        if (!keepAnchor)
            m_anchor = m_caret;
        if (caretLineChanged && !m_preedit.isEmpty())
            dropCaretLineLayout();
        ensureCaretVisible();
        if (m_view->hasFocus())
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition |
                                                   Qt::ImAnchorPosition | Qt::ImSurroundingText);
    }

    TextPosition selectionStart() const { return std::min(m_caret, m_anchor); }
    TextPosition selectionEnd() const { return std::max(m_caret, m_anchor); }

    void insert(const QString& text, ResultDocument::EditKind kind) {
        if (m_readOnly)
            return;
        const TextPosition from = selectionStart();
        const TextPosition to = selectionEnd();
        if (from == to && text.isEmpty())
            return;
        placeCaretAfterEdit(m_doc->replace(from, to, text, kind));
    }

    void insert(const TextFragment& fragment) {
        if (m_readOnly)
            return;
        const TextPosition from = selectionStart();
        const TextPosition to = selectionEnd();
        if (from == to && fragment.isEmpty())
            return;
        placeCaretAfterEdit(m_doc->replace(from, to, fragment));
    }

    void placeCaretAfterEdit(TextPosition end) {
        m_caret = m_anchor = m_doc->clamped(end);
        m_preferredX = -1;
        ensureCaretVisible();
    }

    // Inserts what the clipboard holds in `mode` over the selection: the list's own copy as the
    // list held it, another program's text as text.
    void pasteFrom(QClipboard::Mode mode) {
        if (m_readOnly)
            return;
        if (const ListMimeData* own = ListMimeData::onClipboard(mode)) {
            insert(own->fragment());
            return;
        }
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode);
        if (!mime || !mime->hasText())
            return;
        // The data's own text, not QClipboard::text(), which would take it through UTF-8 again.
        QString text = mime->text();
        if (text.isEmpty())
            return;
        BusyCursor busy(BusyCursor::pasting(text.size()));
        insert(TextFragment::fromText(std::move(text)));
    }

    // On a desktop with a primary selection, a selection made in the list becomes it; like a copy
    // it costs nothing per line.
    void publishSelection() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection() || m_caret == m_anchor)
            return;
        clipboard->setMimeData(new ListMimeData(m_doc->fragment(selectionStart(), selectionEnd())),
                               QClipboard::Selection);
    }

    void removeSelectionOr(TextPosition other) {
        if (m_readOnly)
            return;
        if (m_caret == m_anchor)
            m_anchor = other;
        insert(QString(), ResultDocument::EditKind::Other);
    }

    void onLinesReplaced(LineNumber first, LineCount removed, LineCount inserted) {
        dropLayouts();
        auto shift = [&](TextPosition& p) {
            if (p.line >= first + removed)
                p.line += inserted - removed;
            p = m_doc->clamped(p);
        };
        shift(m_caret);
        shift(m_anchor);
        if (m_top.line >= first + removed)
            m_top.line += inserted - removed;
        else if (m_top.line > first)
            m_top = {first, 0};
        if (m_doc->isEmpty()) {
            m_top = {};
            m_hOffset = 0;
            m_widestLine = 0;
        }
        m_view->viewport()->update();
    }

    void onAppended() {
        m_caret = m_anchor = m_doc->endPosition();
        m_followEnd = true;
        m_dirty = true;
    }

    int lineY(LineNumber line) {
        const int n = rowsFromTop({line, 0});
        if (n >= 0)
            return n * rowHeight();
        if (line == m_top.line)
            return -m_top.row * rowHeight();
        return INT_MIN;
    }

    QRect caretRect() {
        ensureLayout();
        LineLayout* lay = layout(m_caret.line);
        const int pos = m_caret.column + preeditOffset();
        const int y = lineY(m_caret.line);
        if (y == INT_MIN)
            return {};
        const int x = int(lay->cursorToX(pos)) + Margin - m_hOffset;
        return QRect(x, y + lay->rowAt(pos) * rowHeight(), 1, rowHeight());
    }
};

ResultView::ResultView(QWidget* parent) : QAbstractScrollArea(parent), m_impl(new Impl(this)) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(m_impl->m_doc, &ResultDocument::linesReplaced, this,
            [this](LineNumber first, LineCount removed, LineCount inserted) {
                m_impl->onLinesReplaced(first, removed, inserted);
            });
    connect(m_impl->m_doc, &ResultDocument::appended, this, [this] { m_impl->onAppended(); });
    connect(m_impl->m_doc, &ResultDocument::changed, this, &ResultView::textChanged);
    ResultViewAccessible::install();
}

ResultView::~ResultView() = default;

ResultDocument* ResultView::document() const {
    return m_impl->m_doc;
}

void ResultView::appendLine(const QString& line) {
    m_impl->m_doc->appendLine(line);
}

void ResultView::appendLines(std::shared_ptr<const LineSource> source, LineNumber first,
                             LineCount count) {
    m_impl->m_doc->appendLines(std::move(source), first, count);
}

void ResultView::clear() {
    m_impl->m_doc->clear();
}

QString ResultView::toPlainText() const {
    return m_impl->m_doc->text();
}

void ResultView::setReadOnly(bool readOnly) {
    if (m_impl->m_readOnly == readOnly)
        return;
    m_impl->m_readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    if (readOnly && !m_impl->m_preedit.isEmpty()) {
        m_impl->m_preedit.clear();
        m_impl->dropCaretLineLayout();
    }
    viewport()->update();
}

bool ResultView::isReadOnly() const {
    return m_impl->m_readOnly;
}

void ResultView::setWordWrap(bool wrap) {
    if (m_impl->m_wrap == wrap)
        return;
    m_impl->m_wrap = wrap;
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_impl->m_hOffset = 0;
    m_impl->m_widestLine = 0;
    m_impl->m_top.row = 0;
    m_impl->forgetLayouts();
    viewport()->update();
}

bool ResultView::wordWrap() const {
    return m_impl->m_wrap;
}

void ResultView::selectAll() {
    m_impl->m_anchor = {};
    m_impl->m_caret = m_impl->m_doc->endPosition();
    viewport()->update();
}

void ResultView::copy() {
    if (!hasSelection())
        return;
    QGuiApplication::clipboard()->setMimeData(new ListMimeData(
        m_impl->m_doc->fragment(m_impl->selectionStart(), m_impl->selectionEnd())));
}

void ResultView::cut() {
    if (m_impl->m_readOnly || !hasSelection())
        return;
    copy();
    m_impl->insert(QString(), ResultDocument::EditKind::Other);
}

void ResultView::paste() {
    m_impl->pasteFrom(QClipboard::Clipboard);
}

void ResultView::undo() {
    if (m_impl->m_readOnly)
        return;
    TextPosition caret;
    if (m_impl->m_doc->undo(&caret))
        m_impl->moveCaret(caret, false);
}

TextPosition ResultView::caretPosition() const {
    return m_impl->m_doc->clamped(m_impl->m_caret);
}

TextPosition ResultView::anchorPosition() const {
    return m_impl->m_doc->clamped(m_impl->m_anchor);
}

void ResultView::setCaretPosition(TextPosition position, bool keepAnchor) {
    m_impl->moveCaret(position, keepAnchor);
}

bool ResultView::hasSelection() const {
    return caretPosition() != anchorPosition();
}

QString ResultView::selectedText() const {
    return m_impl->m_doc->text(m_impl->selectionStart(), m_impl->selectionEnd());
}

void ResultView::scrollToLine(LineNumber line) {
    m_impl->ensureLayout();
    m_impl->m_followEnd = false;
    m_impl->setTop({line, 0});
}

LineNumber ResultView::firstVisibleLine() const {
    m_impl->ensureLayout();
    return m_impl->m_top.line;
}

LineNumber ResultView::lastVisibleLine() const {
    m_impl->ensureLayout();
    return m_impl->advance(m_impl->m_top, m_impl->visibleRows() - 1).line;
}

QRect ResultView::characterRect(TextPosition position) const {
    m_impl->ensureLayout();
    const TextPosition p = m_impl->m_doc->clamped(position);
    LineLayout* lay = m_impl->layout(p.line);
    const int y = m_impl->lineY(p.line);
    if (y == INT_MIN)
        return {};
    const int row = lay->rowAt(p.column);
    const int x = int(lay->cursorToX(p.column));
    const int next = lay->nextCursorPosition(p.column, QTextLayout::SkipCharacters);
    const int width = next > p.column && lay->rowAt(next) == row ? int(lay->cursorToX(next)) - x
                                                                 : fontMetrics().averageCharWidth();
    return QRect(x + Margin - m_impl->m_hOffset, y + row * m_impl->rowHeight(), std::max(1, width),
                 m_impl->rowHeight());
}

TextPosition ResultView::positionAt(QPoint viewportPoint) const {
    return m_impl->positionAt(viewportPoint);
}

QVariant ResultView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return !m_impl->m_readOnly;
    case Qt::ImCursorRectangle:
        return QRectF(m_impl->caretRect().translated(viewport()->geometry().topLeft()));
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return m_impl->m_caret.column;
    case Qt::ImAnchorPosition:
        return m_impl->m_anchor.line == m_impl->m_caret.line ? m_impl->m_anchor.column
                                                             : m_impl->m_caret.column;
    case Qt::ImSurroundingText:
        return m_impl->m_doc->line(m_impl->m_caret.line);
    case Qt::ImCurrentSelection:
        return m_impl->m_anchor.line == m_impl->m_caret.line ? selectedText() : QString();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void ResultView::paintEvent(QPaintEvent*) {
    m_impl->ensureLayout();
    QPainter painter(viewport());
    const int h = m_impl->rowHeight();
    const int height = viewport()->height();
    const TextPosition selStart = m_impl->selectionStart();
    const TextPosition selEnd = m_impl->selectionEnd();
    const QPalette& pal = palette();
    QTextCharFormat selectedFormat;
    selectedFormat.setBackground(pal.brush(QPalette::Highlight));
    selectedFormat.setForeground(pal.brush(QPalette::HighlightedText));
    painter.setPen(pal.color(QPalette::Text));
    const bool showCaret = hasFocus();

    int y = -m_impl->m_top.row * h;
    const QRectF clip = viewport()->rect();
    for (LineNumber line = m_impl->m_top.line; y < height && line <= m_impl->lastLine(); ++line) {
        LineLayout* lay = m_impl->layout(line);
        const QPointF origin(Margin - m_impl->m_hOffset, y);
        const bool inSelection = selStart != selEnd && selStart.line <= line && line <= selEnd.line;
        const int from = inSelection && line == selStart.line ? selStart.column : 0;
        const int to = !inSelection ? 0 : line == selEnd.line ? selEnd.column : INT_MAX;
        lay->draw(&painter, origin, clip, from, to, selectedFormat);
        const int lastRow = lay->rowCount() - 1;
        if (inSelection && line < selEnd.line) {
            // The selected line end shows as a narrow block after the text.
            const qreal x = origin.x() + lay->naturalRowWidth(lastRow);
            painter.fillRect(
                QRectF(x, y + lastRow * h, fontMetrics().horizontalAdvance(QLatin1Char(' ')), h),
                pal.brush(QPalette::Highlight));
        }
        if (showCaret && line == m_impl->m_caret.line)
            lay->drawCursor(&painter, origin, m_impl->m_caret.column + m_impl->preeditOffset());
        y += (lastRow + 1) * h;
    }
    // Without wrap the widest line seen so far sets the horizontal range.
    if (!m_impl->m_wrap &&
        horizontalScrollBar()->maximum() < m_impl->m_widestLine + 2 * Margin - viewport()->width())
        m_impl->syncScrollBars();
}

void ResultView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (m_impl->m_wrap)
        m_impl->forgetLayouts();
    m_impl->m_dirty = true;
    m_impl->ensureLayout();
}

void ResultView::keyPressEvent(QKeyEvent* e) {
    const std::optional<ViewKey> key = viewKeyFor(*e, !m_impl->m_readOnly);
    if (!key) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    m_impl->ensureLayout();
    using A = ViewKeyAction;
    using Edit = ResultDocument::EditKind;
    Impl& d = *m_impl;
    const TextPosition caret = d.m_caret;
    auto moveTo = [&](TextPosition target, bool keepX = false) {
        d.moveCaret(target, key->select, keepX);
        if (key->select)
            d.publishSelection();
    };
    switch (key->action) {
    case A::SelectAll:
        selectAll();
        d.publishSelection();
        return;
    case A::Copy:
        copy();
        return;
    case A::NextChar:
        return moveTo(d.charRight(caret));
    case A::PreviousChar:
        return moveTo(d.charLeft(caret));
    case A::NextWord:
        return moveTo(d.wordRight(caret));
    case A::PreviousWord:
        return moveTo(d.wordLeft(caret));
    case A::NextRow:
        return moveTo(d.rowsAway(caret, 1), true);
    case A::PreviousRow:
        return moveTo(d.rowsAway(caret, -1), true);
    case A::RowStart:
        return moveTo(d.rowStart(caret));
    case A::RowEnd:
        return moveTo(d.rowEnd(caret));
    case A::LineStart:
        return moveTo({caret.line, 0});
    case A::LineEnd:
        return moveTo(d.m_doc->clamped({caret.line, INT_MAX}));
    case A::ListStart:
        return moveTo({});
    case A::ListEnd:
        return moveTo(d.m_doc->endPosition());
    case A::NextPage:
    case A::PreviousPage: {
        const qint64 page = std::max(1, d.visibleRows() - 1);
        const qint64 rows = key->action == A::NextPage ? page : -page;
        const TextPosition target = d.rowsAway(caret, rows);
        d.setTop(d.advance(d.m_top, rows));
        return moveTo(target, true);
    }
    case A::Cut:
        return cut();
    case A::Paste:
        return paste();
    case A::Undo:
        return undo();
    case A::DeleteWordBefore:
        return d.removeSelectionOr(d.wordLeft(caret));
    case A::DeleteWordAfter:
        return d.removeSelectionOr(d.wordRight(caret));
    case A::DeleteCharBefore:
        return d.removeSelectionOr(d.charLeft(caret));
    case A::DeleteCharAfter:
        return d.removeSelectionOr(d.charRight(caret));
    case A::NewLine:
        return d.insert(QStringLiteral("\n"), Edit::Other);
    case A::Type:
        return d.insert(e->text(), Edit::Typing);
    }
}

void ResultView::inputMethodEvent(QInputMethodEvent* e) {
    if (m_impl->m_readOnly) {
        e->ignore();
        return;
    }
    m_impl->ensureLayout();
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
        const QString l = m_impl->m_doc->line(m_impl->m_caret.line);
        const int start =
            std::clamp(m_impl->m_caret.column + e->replacementStart(), 0, int(l.size()));
        const int end = std::clamp(start + e->replacementLength(), 0, int(l.size()));
        m_impl->m_anchor = {m_impl->m_caret.line, start};
        m_impl->m_caret = {m_impl->m_caret.line, end};
    }
    if (!e->commitString().isEmpty() || m_impl->m_caret != m_impl->m_anchor)
        m_impl->insert(e->commitString(), ResultDocument::EditKind::Typing);

    m_impl->dropCaretLineLayout();
    m_impl->m_preedit = e->preeditString();
    m_impl->m_preeditCursor = int(m_impl->m_preedit.size());
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            m_impl->m_preeditCursor = std::clamp(a.start, 0, int(m_impl->m_preedit.size()));
    }
    m_impl->dropCaretLineLayout();
    m_impl->ensureCaretVisible();
    e->accept();
}

void ResultView::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::MiddleButton && !m_impl->m_readOnly &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // The desktop's middle-click paste: the primary selection goes in where the click is.
        if (!m_impl->m_preedit.isEmpty())
            QGuiApplication::inputMethod()->commit();
        m_impl->moveCaret(m_impl->positionAt(at), false);
        m_impl->pasteFrom(QClipboard::Selection);
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    if (!m_impl->m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    if (m_impl->m_sinceDoubleClick.isValid() &&
        m_impl->m_sinceDoubleClick.elapsed() <
            QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (at - m_impl->m_doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        // A triple click selects the whole line with its line end.
        m_impl->m_sinceDoubleClick.invalidate();
        const LineNumber line = m_impl->positionAt(at).line;
        m_impl->moveCaret({line, 0}, false);
        m_impl->moveCaret(line < m_impl->lastLine() ? TextPosition{line + LineCount(1), 0}
                                                    : m_impl->m_doc->clamped({line, INT_MAX}),
                          true);
        m_impl->publishSelection();
        return;
    }
    m_impl->m_mouseSelecting = true;
    m_impl->moveCaret(m_impl->positionAt(at), e->modifiers() & Qt::ShiftModifier);
}

void ResultView::mouseMoveEvent(QMouseEvent* e) {
    if (!m_impl->m_mouseSelecting || !(e->buttons() & Qt::LeftButton))
        return;
    QPoint p = e->position().toPoint();
    // Dragging past an edge scrolls a row at a time.
    if (p.y() < 0)
        m_impl->setTop(m_impl->advance(m_impl->m_top, -1));
    else if (p.y() >= viewport()->height())
        m_impl->setTop(m_impl->advance(m_impl->m_top, 1));
    p.setY(std::clamp(p.y(), 0, std::max(0, viewport()->height() - 1)));
    m_impl->moveCaret(m_impl->positionAt(p), true);
}

void ResultView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && !m_impl->m_readOnly &&
        QGuiApplication::clipboard()->supportsSelection()) {
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    if (m_impl->m_mouseSelecting)
        m_impl->publishSelection();
    m_impl->m_mouseSelecting = false;
    e->accept();
}

void ResultView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    m_impl->m_sinceDoubleClick.start();
    m_impl->m_doubleClickPoint = e->position().toPoint();
    m_impl->m_mouseSelecting = false;
    const TextPosition p = m_impl->positionAt(e->position().toPoint());
    const QString l = m_impl->m_doc->line(p.line);
    auto isWordChar = [&](int i) { return !l.at(i).isSpace(); };
    int from = p.column;
    int to = p.column;
    while (from > 0 && isWordChar(from - 1))
        --from;
    while (to < l.size() && isWordChar(to))
        ++to;
    m_impl->m_anchor = {p.line, from};
    m_impl->m_caret = {p.line, to};
    m_impl->publishSelection();
    viewport()->update();
}

void ResultView::wheelEvent(QWheelEvent* e) {
    m_impl->ensureLayout();
    const QPoint angle = e->angleDelta();
    if (!m_impl->m_wrap && (e->modifiers() & Qt::ShiftModifier || angle.x() != 0)) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    m_impl->m_wheelRemainder += angle.y();
    const int steps = m_impl->m_wheelRemainder / 120;
    m_impl->m_wheelRemainder -= steps * 120;
    if (steps != 0) {
        m_impl->m_followEnd = false;
        m_impl->setTop(
            m_impl->advance(m_impl->m_top, -qint64(steps) * QApplication::wheelScrollLines()));
    }
    e->accept();
}

void ResultView::focusInEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusInEvent(e);
    viewport()->update();
}

void ResultView::focusOutEvent(QFocusEvent* e) {
    QAbstractScrollArea::focusOutEvent(e);
    viewport()->update();
}

void ResultView::changeEvent(QEvent* e) {
    QAbstractScrollArea::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        m_impl->m_widestLine = 0;
        m_impl->forgetLayouts();
        viewport()->update();
    }
}

void ResultView::scrollContentsBy(int, int) {
    if (m_impl->m_syncingBars)
        return;
    // The user moved a scroll bar.
    m_impl->m_followEnd = false;
    m_impl->m_top = {LineNumber(qint64(verticalScrollBar()->value()) * m_impl->m_barScale), 0};
    m_impl->m_hOffset = horizontalScrollBar()->value();
    m_impl->clampTop();
    viewport()->update();
}

bool ResultView::event(QEvent* e) {
    // The view's own keys go to the view, before the window's shortcuts see them.
    if (e->type() == QEvent::ShortcutOverride &&
        viewKeyFor(*static_cast<QKeyEvent*>(e), !m_impl->m_readOnly)) {
        e->accept();
        return true;
    }
    return QAbstractScrollArea::event(e);
}

} // namespace resultlist
