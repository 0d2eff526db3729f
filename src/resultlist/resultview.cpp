#include "resultlist/resultview.h"

#include "resultlist/resultdocument.h"
#include "resultlist/resultviewaccessible.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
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
constexpr qreal UnwrappedWidth = 1e6;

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
    QString preedit;
    int preeditCursor = 0;
    std::unordered_map<qint64, std::unique_ptr<QTextLayout>> layouts;

    explicit Impl(ResultView* view) : q(view), doc(new ResultDocument(view)) {}

    qint64 lineTotal() const { return doc->caretLineCount(); }
    int rowHeight() const { return std::max(1, q->fontMetrics().lineSpacing()); }
    int visibleRows() const { return std::max(1, q->viewport()->height() / rowHeight()); }
    qreal layoutWidth() const {
        return wrap ? std::max(10, q->viewport()->width() - 2 * Margin) : UnwrappedWidth;
    }

    QTextLayout* layout(qint64 line) {
        auto it = layouts.find(line);
        if (it != layouts.end())
            return it->second.get();
        if (layouts.size() >= LayoutCacheLimit)
            layouts.clear();
        auto lay = std::make_unique<QTextLayout>(doc->line(line), q->font(), q->viewport());
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        // Eight character widths, as a memo's tab stops; a CJK fallback font reports a wide
        // average width, so measure a Latin letter instead.
        option.setTabStopDistance(
            8 * std::max(1, q->fontMetrics().horizontalAdvance(QLatin1Char('x'))));
        lay->setTextOption(option);
        lay->setCacheEnabled(true);
        if (line == caret.line && !preedit.isEmpty())
            lay->setPreeditArea(caret.column, preedit);
        const int h = rowHeight();
        const qreal width = layoutWidth();
        lay->beginLayout();
        for (int row = 0;; ++row) {
            QTextLine tl = lay->createLine();
            if (!tl.isValid())
                break;
            tl.setLineWidth(width);
            tl.setPosition(QPointF(0, row * h));
        }
        lay->endLayout();
        if (!wrap)
            widestLine = std::max(widestLine, int(std::ceil(lay->maximumWidth())));
        QTextLayout* raw = lay.get();
        layouts.emplace(line, std::move(lay));
        return raw;
    }

    int rowsOf(qint64 line) { return std::max(1, layout(line)->lineCount()); }

    void dropLayouts() {
        layouts.clear();
        dirty = true;
    }
    void dropCaretLineLayout() { layouts.erase(caret.line); }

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

    int caretRow() {
        QTextLine tl = layout(caret.line)->lineForTextPosition(caret.column + preeditOffset());
        return tl.isValid() ? tl.lineNumber() : 0;
    }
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
            QTextLine tl = layout(caret.line)->lineForTextPosition(caret.column);
            const int x = tl.isValid() ? int(tl.cursorToX(caret.column)) : 0;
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
        QTextLine tl = layout(target.line)->lineAt(target.row);
        const int column = tl.isValid() ? tl.xToCursor(point.x() - Margin + hOffset) : 0;
        return doc->clamped({target.line, column});
    }

    // Moves the caret by whole visual rows, keeping its x where it can.
    TextPosition rowsAway(TextPosition from, qint64 delta) {
        QTextLayout* lay = layout(from.line);
        QTextLine tl = lay->lineForTextPosition(from.column);
        if (preferredX < 0)
            preferredX = tl.isValid() ? int(tl.cursorToX(from.column)) : 0;
        const RowPos p = advance({from.line, tl.isValid() ? tl.lineNumber() : 0}, delta);
        QTextLine target = layout(p.line)->lineAt(p.row);
        return {p.line, target.isValid() ? target.xToCursor(preferredX) : 0};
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
        QTextLine tl = layout(p.line)->lineForTextPosition(p.column);
        return {p.line, tl.isValid() ? tl.textStart() : 0};
    }

    TextPosition rowEnd(TextPosition p) {
        QTextLayout* lay = layout(p.line);
        QTextLine tl = lay->lineForTextPosition(p.column);
        if (!tl.isValid() || tl.lineNumber() == lay->lineCount() - 1)
            return {p.line, int(doc->line(p.line).size())};
        // A wrapped row ends before its break, not at the start of the next row.
        int end = tl.textStart() + tl.textLength();
        const QString text = lay->text();
        if (end > tl.textStart() && end <= text.size() && text.at(end - 1).isSpace())
            --end;
        return {p.line, end};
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
        const TextPosition end = doc->replace(from, to, text, kind);
        caret = anchor = doc->clamped(end);
        preferredX = -1;
        ensureCaretVisible();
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
        QTextLayout* lay = layout(caret.line);
        const int pos = caret.column + preeditOffset();
        QTextLine tl = lay->lineForTextPosition(pos);
        const int y = lineY(caret.line);
        if (!tl.isValid() || y == INT_MIN)
            return {};
        const int x = int(tl.cursorToX(pos)) + Margin - hOffset;
        return QRect(x, y + tl.lineNumber() * rowHeight(), 1, rowHeight());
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
    d->dropLayouts();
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
    QGuiApplication::clipboard()->setText(selectedText());
}

void ResultView::cut() {
    if (d->readOnly || !hasSelection())
        return;
    copy();
    d->insert(QString(), ResultDocument::EditKind::Other);
}

void ResultView::paste() {
    if (d->readOnly)
        return;
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty())
        d->insert(text, ResultDocument::EditKind::Other);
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
    QTextLayout* lay = d->layout(p.line);
    QTextLine tl = lay->lineForTextPosition(p.column);
    const int y = d->lineY(p.line);
    if (!tl.isValid() || y == INT_MIN)
        return {};
    const int x = int(tl.cursorToX(p.column));
    const int next = lay->nextCursorPosition(p.column);
    const int width = next > p.column && next <= tl.textStart() + tl.textLength()
                          ? int(tl.cursorToX(next)) - x
                          : fontMetrics().averageCharWidth();
    return QRect(x + Margin - d->hOffset, y + tl.lineNumber() * d->rowHeight(), std::max(1, width),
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
    for (qint64 line = d->top.line; y < height && line < d->lineTotal(); ++line) {
        QTextLayout* lay = d->layout(line);
        const QPointF origin(Margin - d->hOffset, y);
        QVector<QTextLayout::FormatRange> selections;
        const bool inSelection = selStart != selEnd && selStart.line <= line && line <= selEnd.line;
        if (inSelection) {
            const int from = line == selStart.line ? selStart.column : 0;
            const int to = line == selEnd.line ? selEnd.column : int(lay->text().size());
            if (to > from)
                selections.append({from, to - from, selectedFormat});
        }
        lay->draw(&painter, origin, selections);
        if (inSelection && line < selEnd.line) {
            // The selected line end shows as a narrow block after the text.
            QTextLine last = lay->lineAt(lay->lineCount() - 1);
            const qreal x = origin.x() + last.naturalTextWidth();
            painter.fillRect(QRectF(x, y + last.lineNumber() * h,
                                    fontMetrics().horizontalAdvance(QLatin1Char(' ')), h),
                             pal.brush(QPalette::Highlight));
        }
        if (showCaret && line == d->caret.line)
            lay->drawCursor(&painter, origin, d->caret.column + d->preeditOffset(), 1);
        y += std::max(1, lay->lineCount()) * h;
    }
    // Without wrap the widest line seen so far sets the horizontal range.
    if (!d->wrap &&
        horizontalScrollBar()->maximum() < d->widestLine + 2 * Margin - viewport()->width())
        d->syncScrollBars();
}

void ResultView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (d->wrap)
        d->layouts.clear();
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
        d->moveCaret(target, e->matches(K::SelectNextPage) || e->matches(K::SelectPreviousPage),
                     true);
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
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    if (!d->preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    d->mouseSelecting = true;
    d->moveCaret(d->positionAt(e->position().toPoint()), e->modifiers() & Qt::ShiftModifier);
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
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseReleaseEvent(e);
        return;
    }
    d->mouseSelecting = false;
    e->accept();
}

void ResultView::mouseDoubleClickEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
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
        d->dropLayouts();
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
