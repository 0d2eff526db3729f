#include "resultlist/resultview.h"

#include "resultlist/busycursor.h"
#include "resultlist/linelayout.h"
#include "resultlist/listmime.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultviewaccessible.h"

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
    qint64 line = 0;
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
    ResultView* q;
    ResultDocument* doc;
    bool readOnly = true;
    bool wrap = true;
    TextPosition caret;
    TextPosition anchor;
    RowPos top;
    bool followEnd = false; // put the last line in sight at the next layout
    bool dirty = true;
    bool syncingBars = false;
    qint64 barScale = 1; // lines per scroll-bar step, beyond the range of an int
    int preferredX = -1;
    int hOffset = 0;
    int widestLine = 0;
    int wheelRemainder = 0;
    bool mouseSelecting = false;
    // A press this soon after a double click, close to it, is a triple click.
    QElapsedTimer sinceDoubleClick;
    QPoint doubleClickPoint;
    QString preedit;
    int preeditCursor = 0;
    std::unordered_map<qint64, std::unique_ptr<LineLayout>> layouts;
    std::vector<std::unique_ptr<LineLayout>> reusable;

    explicit Impl(ResultView* view) : q(view), doc(new ResultDocument(view)) {}

    qint64 lineTotal() const { return doc->caretLineCount(); }
    int rowHeight() const { return std::max(1, q->fontMetrics().lineSpacing()); }
    int visibleRows() const { return std::max(1, q->viewport()->height() / rowHeight()); }
    LineLayout::Format layoutFormat() const {
        LineLayout::Format format;
        format.font = q->font();
        format.device = q->viewport();
        format.wrap = wrap;
        format.width = std::max(10, q->viewport()->width() - 2 * Margin);
        // Eight character widths, as a memo's tab stops; a CJK fallback font reports a wide
        // average width, so measure a Latin letter instead.
        format.tabStop = 8 * std::max(1, q->fontMetrics().horizontalAdvance(QLatin1Char('x')));
        format.rowHeight = rowHeight();
        return format;
    }

    LineLayout* layout(qint64 line) {
        auto it = layouts.find(line);
        if (it != layouts.end())
            return it->second.get();
        if (layouts.size() >= LayoutCacheLimit)
            releaseLayouts();
        QString text = doc->line(line);
        // A long line laid out before an edit lends the pieces the edit did not touch.
        std::unique_ptr<LineLayout> previous;
        qsizetype best = text.size() / 2;
        for (auto& candidate : reusable) {
            const qsizetype shared = candidate ? candidate->reusableFor(text) : 0;
            if (shared > best) {
                best = shared;
                previous = std::move(candidate);
                candidate.reset();
            }
        }
        reusable.erase(std::remove(reusable.begin(), reusable.end(), nullptr), reusable.end());
        const bool composing = line == caret.line && !preedit.isEmpty();
        auto lay = std::make_unique<LineLayout>(
            std::move(text), layoutFormat(), composing ? caret.column : -1,
            composing ? preedit : QString(), std::move(previous));
        if (!wrap)
            widestLine = std::max(widestLine, int(std::ceil(lay->maximumWidth())));
        LineLayout* raw = lay.get();
        layouts.emplace(line, std::move(lay));
        return raw;
    }

    int rowsOf(qint64 line) { return layout(line)->rowCount(); }

    void keepForReuse(std::unique_ptr<LineLayout> lay) {
        if (!lay || lay->pieceCount() < 2)
            return;
        reusable.push_back(std::move(lay));
        if (reusable.size() > ReusableLayouts)
            reusable.erase(reusable.begin());
    }

    void releaseLayouts() {
        for (auto& entry : layouts)
            keepForReuse(std::move(entry.second));
        layouts.clear();
    }
    void dropLayouts() {
        releaseLayouts();
        dirty = true;
    }
    // After a change of size, font or wrapping nothing laid out before fits.
    void forgetLayouts() {
        layouts.clear();
        reusable.clear();
        dirty = true;
    }
    void dropCaretLineLayout() {
        auto it = layouts.find(caret.line);
        if (it == layouts.end())
            return;
        keepForReuse(std::move(it->second));
        layouts.erase(it);
    }

    RowPos advance(RowPos p, qint64 delta) {
        const qint64 last = lineTotal() - 1;
        if (!wrap) {
            p.line = std::clamp<qint64>(p.line + delta, 0, last);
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
            if (p.line == 0) {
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
        qint64 line = lineTotal() - 1;
        int need = visibleRows();
        for (;;) {
            const int rows = wrap ? rowsOf(line) : 1;
            if (rows >= need)
                return {line, rows - need};
            need -= rows;
            if (line == 0)
                return {0, 0};
            --line;
        }
    }

    void clampTop() {
        top.line = std::clamp<qint64>(top.line, 0, lineTotal() - 1);
        top.row = std::clamp(top.row, 0, wrap ? rowsOf(top.line) - 1 : 0);
        const RowPos limit = maxTop();
        if (limit < top)
            top = limit;
    }

    void syncScrollBars() {
        syncingBars = true;
        QScrollBar* v = q->verticalScrollBar();
        const qint64 maxLine = maxTop().line;
        barScale = maxLine / INT_MAX + 1;
        v->setRange(0, int(maxLine / barScale));
        v->setPageStep(std::max(1, visibleRows()));
        v->setSingleStep(1);
        v->setValue(int(top.line / barScale));
        QScrollBar* h = q->horizontalScrollBar();
        if (wrap) {
            hOffset = 0;
            h->setRange(0, 0);
        } else {
            h->setRange(0, std::max(0, widestLine + 2 * Margin - q->viewport()->width()));
            h->setPageStep(q->viewport()->width());
            h->setSingleStep(std::max(1, q->fontMetrics().averageCharWidth()));
            hOffset = std::min(hOffset, h->maximum());
            h->setValue(hOffset);
        }
        syncingBars = false;
    }

    void ensureLayout() {
        if (!dirty)
            return;
        dirty = false;
        caret = doc->clamped(caret);
        anchor = doc->clamped(anchor);
        if (followEnd) {
            followEnd = false;
            top = maxTop();
        } else {
            clampTop();
        }
        syncScrollBars();
    }

    void setTop(RowPos p) {
        top = p;
        clampTop();
        syncScrollBars();
        q->viewport()->update();
    }

    int caretRow() { return layout(caret.line)->rowAt(caret.column + preeditOffset()); }
    int preeditOffset() const { return preedit.isEmpty() ? 0 : preeditCursor; }

    // Rows from the top of the viewport to row `p`, or -1 when it lies above the top or more than
    // a screen below it.
    int rowsFromTop(RowPos p) {
        if (p < top)
            return -1;
        const int screen = visibleRows() + 1;
        if (p.line - top.line > screen)
            return -1;
        int n = 0;
        for (RowPos r = top; r.line < p.line; ++r.line, r.row = 0) {
            n += (wrap ? rowsOf(r.line) : 1) - r.row;
            if (n > screen)
                return -1;
        }
        return n + p.row - (p.line == top.line ? top.row : 0);
    }

    void ensureCaretVisible() {
        ensureLayout();
        const RowPos p{caret.line, caretRow()};
        const int n = rowsFromTop(p);
        if (p < top)
            setTop(p);
        else if (n < 0 || n >= visibleRows())
            setTop(advance(p, -(visibleRows() - 1)));
        if (!wrap) {
            const int x = int(layout(caret.line)->cursorToX(caret.column));
            const int width = q->viewport()->width() - 2 * Margin;
            if (x < hOffset)
                hOffset = x;
            else if (x > hOffset + width)
                hOffset = x - width;
            syncScrollBars();
        }
        q->viewport()->update();
    }

    TextPosition positionAt(QPoint point) {
        ensureLayout();
        const int h = rowHeight();
        qint64 rowIndex = point.y() >= 0 ? point.y() / h : -((-point.y() + h - 1) / h);
        const RowPos target = advance(top, rowIndex);
        if (rowIndex > 0 && rowsFromTop(target) >= 0 && rowsFromTop(target) < rowIndex)
            return doc->endPosition(); // below the last row
        const int column = layout(target.line)->xToCursor(target.row, point.x() - Margin + hOffset);
        return doc->clamped({target.line, column});
    }

    // Moves the caret by whole visual rows, keeping its x where it can.
    TextPosition rowsAway(TextPosition from, qint64 delta) {
        LineLayout* lay = layout(from.line);
        if (preferredX < 0)
            preferredX = int(lay->cursorToX(from.column));
        const RowPos p = advance({from.line, lay->rowAt(from.column)}, delta);
        return {p.line, layout(p.line)->xToCursor(p.row, preferredX)};
    }

    TextPosition charLeft(TextPosition p) {
        if (p.column > 0) {
            const QString l = doc->line(p.line);
            --p.column;
            if (isLowSurrogateAt(l, p.column))
                --p.column;
            return p;
        }
        if (p.line == 0)
            return p;
        return {p.line - 1, int(doc->line(p.line - 1).size())};
    }

    TextPosition charRight(TextPosition p) {
        const QString l = doc->line(p.line);
        if (p.column < l.size()) {
            ++p.column;
            if (isLowSurrogateAt(l, p.column))
                ++p.column;
            return p;
        }
        if (p.line + 1 >= lineTotal())
            return p;
        return {p.line + 1, 0};
    }

    TextPosition wordLeft(TextPosition p) {
        if (p.column == 0)
            return charLeft(p);
        return {p.line, layout(p.line)->previousCursorPosition(p.column, QTextLayout::SkipWords)};
    }

    TextPosition wordRight(TextPosition p) {
        if (p.column >= doc->line(p.line).size())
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
            preferredX = -1;
        const bool caretLineChanged = p.line != caret.line;
        if (caretLineChanged && !preedit.isEmpty())
            dropCaretLineLayout();
        caret = doc->clamped(p);
        if (!keepAnchor)
            anchor = caret;
        if (caretLineChanged && !preedit.isEmpty())
            dropCaretLineLayout();
        ensureCaretVisible();
        if (q->hasFocus())
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition |
                                                   Qt::ImAnchorPosition | Qt::ImSurroundingText);
    }

    TextPosition selectionStart() const { return std::min(caret, anchor); }
    TextPosition selectionEnd() const { return std::max(caret, anchor); }

    void insert(const QString& text, ResultDocument::EditKind kind) {
        if (readOnly)
            return;
        const TextPosition from = selectionStart();
        const TextPosition to = selectionEnd();
        if (from == to && text.isEmpty())
            return;
        placeCaretAfterEdit(doc->replace(from, to, text, kind));
    }

    void insert(const TextFragment& fragment) {
        if (readOnly)
            return;
        const TextPosition from = selectionStart();
        const TextPosition to = selectionEnd();
        if (from == to && fragment.isEmpty())
            return;
        placeCaretAfterEdit(doc->replace(from, to, fragment));
    }

    void placeCaretAfterEdit(TextPosition end) {
        caret = anchor = doc->clamped(end);
        preferredX = -1;
        ensureCaretVisible();
    }

    // Inserts what the clipboard holds in `mode` over the selection: the list's own copy as the
    // list held it, another program's text as text.
    void pasteFrom(QClipboard::Mode mode) {
        if (readOnly)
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
        if (!clipboard->supportsSelection() || caret == anchor)
            return;
        clipboard->setMimeData(new ListMimeData(doc->fragment(selectionStart(), selectionEnd())),
                               QClipboard::Selection);
    }

    void removeSelectionOr(TextPosition other) {
        if (readOnly)
            return;
        if (caret == anchor)
            anchor = other;
        insert(QString(), ResultDocument::EditKind::Other);
    }

    void onLinesReplaced(qint64 first, qint64 removed, qint64 inserted) {
        dropLayouts();
        auto shift = [&](TextPosition& p) {
            if (p.line >= first + removed)
                p.line += inserted - removed;
            p = doc->clamped(p);
        };
        shift(caret);
        shift(anchor);
        if (top.line >= first + removed)
            top.line += inserted - removed;
        else if (top.line > first)
            top = {first, 0};
        if (doc->isEmpty()) {
            top = {};
            hOffset = 0;
            widestLine = 0;
        }
        q->viewport()->update();
    }

    void onAppended() {
        caret = anchor = doc->endPosition();
        followEnd = true;
        dirty = true;
    }

    int lineY(qint64 line) {
        const int n = rowsFromTop({line, 0});
        if (n >= 0)
            return n * rowHeight();
        if (line == top.line)
            return -top.row * rowHeight();
        return INT_MIN;
    }

    QRect caretRect() {
        ensureLayout();
        LineLayout* lay = layout(caret.line);
        const int pos = caret.column + preeditOffset();
        const int y = lineY(caret.line);
        if (y == INT_MIN)
            return {};
        const int x = int(lay->cursorToX(pos)) + Margin - hOffset;
        return QRect(x, y + lay->rowAt(pos) * rowHeight(), 1, rowHeight());
    }
};

ResultView::ResultView(QWidget* parent) : QAbstractScrollArea(parent), d(new Impl(this)) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(d->doc, &ResultDocument::linesReplaced, this,
            [this](qint64 first, qint64 removed, qint64 inserted) {
                d->onLinesReplaced(first, removed, inserted);
            });
    connect(d->doc, &ResultDocument::appended, this, [this] { d->onAppended(); });
    connect(d->doc, &ResultDocument::changed, this, &ResultView::textChanged);
    ResultViewAccessible::install();
}

ResultView::~ResultView() = default;

ResultDocument* ResultView::document() const {
    return d->doc;
}

void ResultView::appendLine(const QString& line) {
    d->doc->appendLine(line);
}

void ResultView::appendLines(std::shared_ptr<const LineSource> source, qint64 first, qint64 count) {
    d->doc->appendLines(std::move(source), first, count);
}

void ResultView::clear() {
    d->doc->clear();
}

QString ResultView::toPlainText() const {
    return d->doc->text();
}

void ResultView::setReadOnly(bool readOnly) {
    if (d->readOnly == readOnly)
        return;
    d->readOnly = readOnly;
    setAttribute(Qt::WA_InputMethodEnabled, !readOnly);
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled);
    if (readOnly && !d->preedit.isEmpty()) {
        d->preedit.clear();
        d->dropCaretLineLayout();
    }
    viewport()->update();
}

bool ResultView::isReadOnly() const {
    return d->readOnly;
}

void ResultView::setWordWrap(bool wrap) {
    if (d->wrap == wrap)
        return;
    d->wrap = wrap;
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    d->hOffset = 0;
    d->widestLine = 0;
    d->top.row = 0;
    d->forgetLayouts();
    viewport()->update();
}

bool ResultView::wordWrap() const {
    return d->wrap;
}

void ResultView::selectAll() {
    d->anchor = {};
    d->caret = d->doc->endPosition();
    viewport()->update();
}

void ResultView::copy() {
    if (!hasSelection())
        return;
    QGuiApplication::clipboard()->setMimeData(
        new ListMimeData(d->doc->fragment(d->selectionStart(), d->selectionEnd())));
}

void ResultView::cut() {
    if (d->readOnly || !hasSelection())
        return;
    copy();
    d->insert(QString(), ResultDocument::EditKind::Other);
}

void ResultView::paste() {
    d->pasteFrom(QClipboard::Clipboard);
}

void ResultView::undo() {
    if (d->readOnly)
        return;
    TextPosition caret;
    if (d->doc->undo(&caret))
        d->moveCaret(caret, false);
}

TextPosition ResultView::caretPosition() const {
    return d->doc->clamped(d->caret);
}

TextPosition ResultView::anchorPosition() const {
    return d->doc->clamped(d->anchor);
}

void ResultView::setCaretPosition(TextPosition position, bool keepAnchor) {
    d->moveCaret(position, keepAnchor);
}

bool ResultView::hasSelection() const {
    return caretPosition() != anchorPosition();
}

QString ResultView::selectedText() const {
    return d->doc->text(d->selectionStart(), d->selectionEnd());
}

void ResultView::scrollToLine(qint64 line) {
    d->ensureLayout();
    d->followEnd = false;
    d->setTop({line, 0});
}

qint64 ResultView::firstVisibleLine() const {
    d->ensureLayout();
    return d->top.line;
}

qint64 ResultView::lastVisibleLine() const {
    d->ensureLayout();
    return d->advance(d->top, d->visibleRows() - 1).line;
}

QRect ResultView::characterRect(TextPosition position) const {
    d->ensureLayout();
    const TextPosition p = d->doc->clamped(position);
    LineLayout* lay = d->layout(p.line);
    const int y = d->lineY(p.line);
    if (y == INT_MIN)
        return {};
    const int row = lay->rowAt(p.column);
    const int x = int(lay->cursorToX(p.column));
    const int next = lay->nextCursorPosition(p.column, QTextLayout::SkipCharacters);
    const int width = next > p.column && lay->rowAt(next) == row ? int(lay->cursorToX(next)) - x
                                                                 : fontMetrics().averageCharWidth();
    return QRect(x + Margin - d->hOffset, y + row * d->rowHeight(), std::max(1, width),
                 d->rowHeight());
}

TextPosition ResultView::positionAt(QPoint viewportPoint) const {
    return d->positionAt(viewportPoint);
}

QVariant ResultView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return !d->readOnly;
    case Qt::ImCursorRectangle:
        return QRectF(d->caretRect().translated(viewport()->geometry().topLeft()));
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return d->caret.column;
    case Qt::ImAnchorPosition:
        return d->anchor.line == d->caret.line ? d->anchor.column : d->caret.column;
    case Qt::ImSurroundingText:
        return d->doc->line(d->caret.line);
    case Qt::ImCurrentSelection:
        return d->anchor.line == d->caret.line ? selectedText() : QString();
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void ResultView::paintEvent(QPaintEvent*) {
    d->ensureLayout();
    QPainter painter(viewport());
    const int h = d->rowHeight();
    const int height = viewport()->height();
    const TextPosition selStart = d->selectionStart();
    const TextPosition selEnd = d->selectionEnd();
    const QPalette& pal = palette();
    QTextCharFormat selectedFormat;
    selectedFormat.setBackground(pal.brush(QPalette::Highlight));
    selectedFormat.setForeground(pal.brush(QPalette::HighlightedText));
    painter.setPen(pal.color(QPalette::Text));
    const bool showCaret = hasFocus();

    int y = -d->top.row * h;
    const QRectF clip = viewport()->rect();
    for (qint64 line = d->top.line; y < height && line < d->lineTotal(); ++line) {
        LineLayout* lay = d->layout(line);
        const QPointF origin(Margin - d->hOffset, y);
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
        if (showCaret && line == d->caret.line)
            lay->drawCursor(&painter, origin, d->caret.column + d->preeditOffset());
        y += (lastRow + 1) * h;
    }
    // Without wrap the widest line seen so far sets the horizontal range.
    if (!d->wrap &&
        horizontalScrollBar()->maximum() < d->widestLine + 2 * Margin - viewport()->width())
        d->syncScrollBars();
}

void ResultView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (d->wrap)
        d->forgetLayouts();
    d->dirty = true;
    d->ensureLayout();
}

void ResultView::keyPressEvent(QKeyEvent* e) {
    d->ensureLayout();
    using K = QKeySequence;
    using Edit = ResultDocument::EditKind;
    const TextPosition caret = d->caret;

    if (e == K::SelectAll) {
        selectAll();
        d->publishSelection();
        return;
    }
    if (e == K::Copy) {
        copy();
        return;
    }
    auto moveTo = [&](K::StandardKey plain, K::StandardKey select, auto target,
                      bool keepX = false) {
        if (e->matches(plain) || e->matches(select)) {
            d->moveCaret(target(), e->matches(select), keepX);
            if (e->matches(select))
                d->publishSelection();
            return true;
        }
        return false;
    };
    const qint64 page = std::max(1, d->visibleRows() - 1);
    if (moveTo(K::MoveToNextChar, K::SelectNextChar, [&] { return d->charRight(caret); }) ||
        moveTo(K::MoveToPreviousChar, K::SelectPreviousChar, [&] { return d->charLeft(caret); }) ||
        moveTo(K::MoveToNextWord, K::SelectNextWord, [&] { return d->wordRight(caret); }) ||
        moveTo(K::MoveToPreviousWord, K::SelectPreviousWord, [&] { return d->wordLeft(caret); }) ||
        moveTo(
            K::MoveToNextLine, K::SelectNextLine, [&] { return d->rowsAway(caret, 1); }, true) ||
        moveTo(
            K::MoveToPreviousLine, K::SelectPreviousLine, [&] { return d->rowsAway(caret, -1); },
            true) ||
        moveTo(K::MoveToStartOfLine, K::SelectStartOfLine, [&] { return d->rowStart(caret); }) ||
        moveTo(K::MoveToEndOfLine, K::SelectEndOfLine, [&] { return d->rowEnd(caret); }) ||
        moveTo(K::MoveToStartOfBlock, K::SelectStartOfBlock,
               [&] {
                   return TextPosition{caret.line, 0};
               }) ||
        moveTo(K::MoveToEndOfBlock, K::SelectEndOfBlock,
               [&] {
                   return d->doc->clamped({caret.line, INT_MAX});
               }) ||
        moveTo(K::MoveToStartOfDocument, K::SelectStartOfDocument,
               [&] { return TextPosition{}; }) ||
        moveTo(K::MoveToEndOfDocument, K::SelectEndOfDocument,
               [&] { return d->doc->endPosition(); })) {
        return;
    }
    if (e->matches(K::MoveToNextPage) || e->matches(K::SelectNextPage) ||
        e->matches(K::MoveToPreviousPage) || e->matches(K::SelectPreviousPage)) {
        const bool down = e->matches(K::MoveToNextPage) || e->matches(K::SelectNextPage);
        const TextPosition target = d->rowsAway(caret, down ? page : -page);
        d->setTop(d->advance(d->top, down ? page : -page));
        const bool select = e->matches(K::SelectNextPage) || e->matches(K::SelectPreviousPage);
        d->moveCaret(target, select, true);
        if (select)
            d->publishSelection();
        return;
    }

    if (!d->readOnly) {
        if (e == K::Cut) {
            cut();
            return;
        }
        if (e == K::Paste) {
            paste();
            return;
        }
        if (e == K::Undo) {
            undo();
            return;
        }
        if (e == K::DeleteStartOfWord) {
            d->removeSelectionOr(d->wordLeft(caret));
            return;
        }
        if (e == K::DeleteEndOfWord) {
            d->removeSelectionOr(d->wordRight(caret));
            return;
        }
        if (e->key() == Qt::Key_Backspace && !(e->modifiers() & ~Qt::ShiftModifier)) {
            d->removeSelectionOr(d->charLeft(caret));
            return;
        }
        if (e == K::Delete) {
            d->removeSelectionOr(d->charRight(caret));
            return;
        }
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            d->insert(QStringLiteral("\n"), Edit::Other);
            return;
        }
        const QString text = e->text();
        const Qt::KeyboardModifiers mods =
            e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        if (!text.isEmpty() && (mods == Qt::NoModifier || mods == Qt::GroupSwitchModifier) &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); })) {
            d->insert(text, Edit::Typing);
            return;
        }
    }
    QAbstractScrollArea::keyPressEvent(e);
}

void ResultView::inputMethodEvent(QInputMethodEvent* e) {
    if (d->readOnly) {
        e->ignore();
        return;
    }
    d->ensureLayout();
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
        const QString l = d->doc->line(d->caret.line);
        const int start = std::clamp(d->caret.column + e->replacementStart(), 0, int(l.size()));
        const int end = std::clamp(start + e->replacementLength(), 0, int(l.size()));
        d->anchor = {d->caret.line, start};
        d->caret = {d->caret.line, end};
    }
    if (!e->commitString().isEmpty() || d->caret != d->anchor)
        d->insert(e->commitString(), ResultDocument::EditKind::Typing);

    d->dropCaretLineLayout();
    d->preedit = e->preeditString();
    d->preeditCursor = int(d->preedit.size());
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            d->preeditCursor = std::clamp(a.start, 0, int(d->preedit.size()));
    }
    d->dropCaretLineLayout();
    d->ensureCaretVisible();
    e->accept();
}

void ResultView::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::MiddleButton && !d->readOnly &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // The desktop's middle-click paste: the primary selection goes in where the click is.
        if (!d->preedit.isEmpty())
            QGuiApplication::inputMethod()->commit();
        d->moveCaret(d->positionAt(at), false);
        d->pasteFrom(QClipboard::Selection);
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    if (!d->preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    if (d->sinceDoubleClick.isValid() &&
        d->sinceDoubleClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
        (at - d->doubleClickPoint).manhattanLength() < QApplication::startDragDistance()) {
        // A triple click selects the whole line with its line end.
        d->sinceDoubleClick.invalidate();
        const qint64 line = d->positionAt(at).line;
        d->moveCaret({line, 0}, false);
        d->moveCaret(line + 1 < d->lineTotal() ? TextPosition{line + 1, 0}
                                               : d->doc->clamped({line, INT_MAX}),
                     true);
        d->publishSelection();
        return;
    }
    d->mouseSelecting = true;
    d->moveCaret(d->positionAt(at), e->modifiers() & Qt::ShiftModifier);
}

void ResultView::mouseMoveEvent(QMouseEvent* e) {
    if (!d->mouseSelecting || !(e->buttons() & Qt::LeftButton))
        return;
    QPoint p = e->position().toPoint();
    // Dragging past an edge scrolls a row at a time.
    if (p.y() < 0)
        d->setTop(d->advance(d->top, -1));
    else if (p.y() >= viewport()->height())
        d->setTop(d->advance(d->top, 1));
    p.setY(std::clamp(p.y(), 0, std::max(0, viewport()->height() - 1)));
    d->moveCaret(d->positionAt(p), true);
}

void ResultView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::MiddleButton && !d->readOnly &&
        QGuiApplication::clipboard()->supportsSelection()) {
        e->accept();
        return;
    }
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    if (d->mouseSelecting)
        d->publishSelection();
    d->mouseSelecting = false;
    e->accept();
}

void ResultView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    d->sinceDoubleClick.start();
    d->doubleClickPoint = e->position().toPoint();
    d->mouseSelecting = false;
    const TextPosition p = d->positionAt(e->position().toPoint());
    const QString l = d->doc->line(p.line);
    auto isWordChar = [&](int i) { return !l.at(i).isSpace(); };
    int from = p.column;
    int to = p.column;
    while (from > 0 && isWordChar(from - 1))
        --from;
    while (to < l.size() && isWordChar(to))
        ++to;
    d->anchor = {p.line, from};
    d->caret = {p.line, to};
    d->publishSelection();
    viewport()->update();
}

void ResultView::wheelEvent(QWheelEvent* e) {
    d->ensureLayout();
    const QPoint angle = e->angleDelta();
    if (!d->wrap && (e->modifiers() & Qt::ShiftModifier || angle.x() != 0)) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    d->wheelRemainder += angle.y();
    const int steps = d->wheelRemainder / 120;
    d->wheelRemainder -= steps * 120;
    if (steps != 0) {
        d->followEnd = false;
        d->setTop(d->advance(d->top, -qint64(steps) * QApplication::wheelScrollLines()));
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
        d->widestLine = 0;
        d->forgetLayouts();
        viewport()->update();
    }
}

void ResultView::scrollContentsBy(int, int) {
    if (d->syncingBars)
        return;
    // The user moved a scroll bar.
    d->followEnd = false;
    d->top = {qint64(verticalScrollBar()->value()) * d->barScale, 0};
    d->hOffset = horizontalScrollBar()->value();
    d->clampTop();
    viewport()->update();
}

bool ResultView::event(QEvent* e) {
    if (e->type() == QEvent::ShortcutOverride) {
        // Claim the editing keys before the window's shortcuts see them.
        auto* ke = static_cast<QKeyEvent*>(e);
        using K = QKeySequence;
        const bool editing = !d->readOnly && (ke == K::Cut || ke == K::Paste || ke == K::Undo ||
                                              ke == K::Delete || ke == K::DeleteStartOfWord);
        const Qt::KeyboardModifiers mods = ke->modifiers() & ~Qt::ShiftModifier;
        const QString text = ke->text();
        const bool typing =
            !d->readOnly && !text.isEmpty() && mods == Qt::NoModifier &&
            std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
        if (ke == K::Copy || ke == K::SelectAll || editing || typing) {
            e->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

} // namespace resultlist
