/*
 * Shows a document's lines in a scrolling view and lets the user select, copy and, unless it is
 * read-only, edit them. Key, mouse and input method events are turned into document positions with
 * the help of the visual rows. Edits go to the document, whose signals come back here to shift the
 * caret, the anchor and the rows. Such a change only marks the layout as dirty, and ensureLayout()
 * settles it later, so code that reads the rows or the top row calls that first. The selection is
 * the span between caret and anchor; moveCaret() changes them while keeping the composition, the
 * scrolling and the input method in step.
 */
#include "resultlist/resultview.h"

#include "resultlist/busycursor.h"
#include "resultlist/listmime.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultviewaccessible.h"
#include "resultlist/viewkeys.h"
#include "resultlist/visualrows.h"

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

namespace resultlist {

namespace {

constexpr int Margin = 4;

// True when column i would fall between the two halves of a surrogate pair. Column 0 and the
// column just past the end give false, so callers may pass either without a check of their own.
bool isLowSurrogateAt(const QString& s, int i) {
    return i > 0 && i < s.size() && s.at(i).isLowSurrogate() && s.at(i - 1).isHighSurrogate();
}

} // namespace

struct ResultView::Impl {
    ResultView* m_view;
    ResultDocument* m_doc;
    VisualRows m_rows;
    bool m_readOnly = true;
    bool m_wrap = true;
    // The caret is the end of the selection that moves and the anchor the end that stays. Either
    // may come first in the text, and when they are equal nothing is selected.
    TextPosition m_caret;
    TextPosition m_anchor;
    bool m_followEnd = false; // put the last line in sight at the next layout
    // Set when the caret, the anchor, the top row or the bars may no longer fit the document;
    // ensureLayout() clears it.
    bool m_dirty = true;
    bool m_syncingBars = false;
    qint64 m_barScale = 1; // lines per scroll-bar step, beyond the range of an int
    // The x that up, down and page moves aim for, so that a pass through a short row does not lose
    // it. -1 means none is held, and the next such move takes it from the caret.
    int m_preferredX = -1;
    int m_hOffset = 0;
    // Wheel movement not yet turned into a step, less than 120 either way.
    int m_wheelRemainder = 0;
    bool m_mouseSelecting = false;
    // A press this soon after a double click, close to it, is a triple click.
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPoint;
    // Text still being composed with the input method. It is shown at the caret but is not in the
    // document until it is committed.
    QString m_preedit;
    int m_preeditCursor = 0;
    QString m_placeholder;

    // m_rows is built from m_doc, so m_doc has to stay declared before it: members are initialized
    // in the order of their declaration.
    explicit Impl(ResultView* view)
        : m_view(view), m_doc(new ResultDocument(view)), m_rows(m_doc) {}

    LineNumber lastLine() const { return m_doc->lastCaretLine(); }
    // At least 1, because other methods divide by it.
    int rowHeight() const { return std::max(1, m_view->fontMetrics().lineSpacing()); }
    // Counts whole rows only: a viewport 100 pixels high with rows of 15 gives 6, and the cut-off
    // seventh is left out. It is never 0, so page and last-row sums stay valid in a tiny window.
    int visibleRows() const { return std::max(1, m_view->viewport()->height() / rowHeight()); }
    LineLayout::Format layoutFormat() const {
        LineLayout::Format format;
        format.font = m_view->font();
        format.device = m_view->viewport();
        format.wrap = m_wrap;
        // An unwrapped line does not depend on the width.
        format.width = m_wrap ? std::max(10, m_view->viewport()->width() - 2 * Margin) : 0;
        // Eight character widths, as a memo's tab stops; a CJK fallback font reports a wide
        // average width, so measure a Latin letter instead.
        format.tabStop = 8 * std::max(1, m_view->fontMetrics().horizontalAdvance(QLatin1Char('x')));
        format.rowHeight = rowHeight();
        return format;
    }
    // After a change of size, font or wrapping the rows are laid out afresh.
    void syncFormat() {
        if (m_rows.setFormat(layoutFormat(), visibleRows()))
            m_dirty = true;
    }
    // Has to run after each change of the caret or the composition, as the rows get both together.
    void syncComposition() { m_rows.setComposition(m_caret, m_preedit); }

    // Brings both bars into line with the rows. The flag is up meanwhile, because setting a range
    // or a value makes the bars call scrollContentsBy().
    void syncScrollBars() {
        m_syncingBars = true;
        QScrollBar* v = m_view->verticalScrollBar();
        const qint64 maxLine = m_rows.lastTop().line.get();
        // The scale keeps the range within an int. With a last top line of 5,000,000,000 it is 2 +
        // 1 = 3 and the range ends at 1,666,666,666; for shorter lists, below INT_MAX, it is 1 and
        // a step is one line.
        m_barScale = maxLine / INT_MAX + 1;
        v->setRange(0, int(maxLine / m_barScale));
        v->setPageStep(std::max(1, visibleRows()));
        v->setSingleStep(1);
        v->setValue(int(m_rows.top().line.get() / m_barScale));
        QScrollBar* h = m_view->horizontalScrollBar();
        if (m_wrap) {
            m_hOffset = 0;
            h->setRange(0, 0);
        } else {
            h->setRange(
                0, std::max(0, m_rows.widestLine() + 2 * Margin - m_view->viewport()->width()));
            h->setPageStep(m_view->viewport()->width());
            h->setSingleStep(std::max(1, m_view->fontMetrics().averageCharWidth()));
            // The widest line or the viewport may have changed, so the offset is cut to the new
            // range before it goes to the bar.
            m_hOffset = std::min(m_hOffset, h->maximum());
            h->setValue(m_hOffset);
        }
        m_syncingBars = false;
    }

    // Settles what earlier changes left open, and returns early when nothing is. The format comes
    // first, since a new one sets the dirty flag itself. Appends only set flags, so several of
    // them before the next layout cost one pass here.
    void ensureLayout() {
        syncFormat();
        if (!m_dirty)
            return;
        m_dirty = false;
        // Lines may have gone since these were set, so both are brought back inside the document
        // before anything is measured from them.
        m_caret = m_doc->clamped(m_caret);
        m_anchor = m_doc->clamped(m_anchor);
        if (m_followEnd) {
            m_followEnd = false;
            m_rows.setTop(m_rows.lastTop());
        } else {
            m_rows.setTop(m_rows.top());
        }
        syncScrollBars();
    }

    // Leaves m_followEnd alone, so a caller that scrolls on the user's behalf clears it, or the
    // next layout could jump to the end.
    void setTop(ListRow p) {
        m_rows.setTop(p);
        syncScrollBars();
        m_view->viewport()->update();
    }

    // The caret's place in the rows, after the composition's cursor.
    TextPosition shownCaret() const {
        // With the caret at column 5 and the composition's cursor at 2, this is column 7 of the
        // row as shown.
        return {m_caret.line, m_caret.column + (m_preedit.isEmpty() ? 0 : m_preeditCursor)};
    }

    // Scrolls as little as it can. A caret above the view gets the top row; one below it gets the
    // last whole row, so with 10 visible rows the top becomes the row 9 above the caret's.
    void ensureCaretVisible() {
        ensureLayout();
        const ListRow p = m_rows.rowAt(shownCaret());
        // No value is taken as out of sight below, once the comparison with the top row has ruled
        // out a row above.
        const std::optional<int> below = m_rows.rowsFromTop(p);
        if (p < m_rows.top())
            setTop(p);
        else if (!below || *below >= visibleRows())
            setTop(m_rows.advance(p, -(visibleRows() - 1)));
        // Without wrapping the same is done sideways: with a width of 400 and an offset of 0, a
        // caret at x 450 moves the offset to 50.
        if (!m_wrap) {
            const int x = int(m_rows.xAt(m_caret));
            const int width = m_view->viewport()->width() - 2 * Margin;
            if (x < m_hOffset)
                m_hOffset = x;
            else if (x > m_hOffset + width)
                m_hOffset = x - width;
            syncScrollBars();
        }
        m_view->viewport()->update();
    }

    // Takes any point, also one outside the viewport, and answers with a position that exists in
    // the document.
    TextPosition positionAt(QPoint point) {
        ensureLayout();
        const int h = rowHeight();
        // Rounds down on both sides of zero. With rows of 16 pixels, y = -1 and y = -16 give row
        // -1 and y = -17 gives -2; plain division would put -1 in row 0.
        const qint64 rowIndex = point.y() >= 0 ? point.y() / h : -((-point.y() + h - 1) / h);
        const ListRow target = m_rows.advance(m_rows.top(), rowIndex);
        // A target fewer rows down than asked for means the list ended first, so the click was in
        // the blank space under it.
        if (rowIndex > 0) {
            const std::optional<int> below = m_rows.rowsFromTop(target);
            if (below && *below < rowIndex)
                return m_doc->endPosition(); // below the last row
        }
        // Undoes the shift that inViewport() applies; the two must change together.
        return m_doc->clamped(m_rows.positionIn(target, point.x() - Margin + m_hOffset));
    }

    // Moves the caret by whole visual rows, keeping its x where it can.
    TextPosition rowsAway(TextPosition from, qint64 delta) {
        // Only the first of a run of vertical moves measures the x. The caller then has to pass
        // keepPreferredX to moveCaret(), which forgets it otherwise.
        if (m_preferredX < 0)
            m_preferredX = int(m_rows.xAt(from));
        return m_rows.positionIn(m_rows.advance(m_rows.rowAt(from), delta), m_preferredX);
    }

    // One code point to the left. From column 0 it goes to the end of the previous line, and at
    // the start of the list it stays.
    TextPosition charLeft(TextPosition p) {
        if (p.column > 0) {
            const QString l = m_doc->line(p.line);
            --p.column;
            // Keeps the caret out of a surrogate pair: in a line of one letter and one pair,
            // column 3 goes to 2, which is inside the pair, and so on to 1.
            if (isLowSurrogateAt(l, p.column))
                --p.column;
            return p;
        }
        if (p.line == LineNumber())
            return p;
        const LineNumber previous = p.line - LineCount(1);
        return {previous, int(m_doc->line(previous).size())};
    }

    // The mirror of charLeft(): the line's end leads to column 0 of the next line, and the end of
    // the last line stays put.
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

    // The word search works within one line, so at the line's start a character step crosses to
    // the line before. wordRight() does the same at the line's end.
    TextPosition wordLeft(TextPosition p) {
        if (p.column == 0)
            return charLeft(p);
        return m_rows.previousCursorPosition(p, QTextLayout::SkipWords);
    }

    TextPosition wordRight(TextPosition p) {
        if (p.column >= m_doc->line(p.line).size())
            return charRight(p);
        return m_rows.nextCursorPosition(p, QTextLayout::SkipWords);
    }

    TextPosition rowStart(TextPosition p) { return m_rows.rowStart(m_rows.rowAt(p)); }
    TextPosition rowEnd(TextPosition p) { return m_rows.rowEnd(m_rows.rowAt(p)); }

    // Moves the caret, and the anchor with it unless the selection is to be extended. The position
    // may lie outside the document, as it is clamped here. The composition is synced before
    // scrolling, because the caret's row is looked up with the composed text in it.
    void moveCaret(TextPosition p, bool keepAnchor, bool keepPreferredX = false) {
        if (!keepPreferredX)
            m_preferredX = -1;
        m_caret = m_doc->clamped(p);
        if (!keepAnchor)
            m_anchor = m_caret;
        syncComposition();
        ensureCaretVisible();
        if (m_view->hasFocus())
            QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImCursorPosition |
                                                   Qt::ImAnchorPosition | Qt::ImSurroundingText);
    }

    TextPosition selectionStart() const { return std::min(m_caret, m_anchor); }
    TextPosition selectionEnd() const { return std::max(m_caret, m_anchor); }

    // Replaces the selection with the text. Empty text deletes the selection, which is how cut and
    // the delete keys work, and with no selection either it does nothing.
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

    // Ends an edit with the selection collapsed at the end of what was put in, and drops the held
    // x, which belonged to the old place.
    void placeCaretAfterEdit(TextPosition end) {
        m_caret = m_anchor = m_doc->clamped(end);
        m_preferredX = -1;
        syncComposition();
        ensureCaretVisible();
    }

    // Inserts what the clipboard holds in `mode` over the selection: the list's own copy as the
    // list held it, another program's text as text.
    void pasteFrom(QClipboard::Mode mode) {
        if (m_readOnly)
            return;
        // The list's own data is tried first, so a copy made here goes back in as a fragment and
        // not through plain text.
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
        // Lives until the function returns, so it covers the insertion. The size is read here,
        // before the text is moved away.
        BusyCursor busy(BusyCursor::pasting(text.size()));
        insert(TextFragment::fromText(std::move(text)));
    }

    // On a desktop with a primary selection, a selection made in the list becomes it; like a copy
    // it costs nothing per line.
    void publishSelection() {
        // An empty selection leaves the desktop's primary selection as it was. The clipboard takes
        // ownership of the data object.
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard->supportsSelection() || m_caret == m_anchor)
            return;
        clipboard->setMimeData(new ListMimeData(m_doc->fragment(selectionStart(), selectionEnd())),
                               QClipboard::Selection);
    }

    // With a selection, `other` is ignored. Without one, the stretch from the caret to `other` is
    // selected and deleted; at the start of the list Backspace gives an `other` equal to the
    // caret, and insert() then does nothing.
    void removeSelectionOr(TextPosition other) {
        if (m_readOnly)
            return;
        if (m_caret == m_anchor)
            m_anchor = other;
        insert(QString(), ResultDocument::EditKind::Other);
    }

    // Keeps the caret and the anchor on their text when lines above them come or go.
    void onLinesReplaced(LineNumber first, LineCount removed, LineCount inserted) {
        m_rows.linesReplaced(first, removed, inserted);
        m_dirty = true;
        auto shift = [&](TextPosition& p) {
            if (p.line >= first + removed)
                p.line += inserted - removed;
            p = m_doc->clamped(p);
        };
        shift(m_caret);
        shift(m_anchor);
        if (m_doc->isEmpty())
            m_hOffset = 0;
        m_view->viewport()->update();
    }

    // New lines drop the selection and take the caret to the end. The scrolling waits for the next
    // layout, so an append measures no rows here.
    void onAppended() {
        m_caret = m_anchor = m_doc->endPosition();
        m_followEnd = true;
        m_dirty = true;
    }

    // A rectangle of the rows in the viewport, or an empty one for none.
    QRect inViewport(const std::optional<QRect>& rect) const {
        return rect ? rect->translated(Margin - m_hOffset, 0) : QRect();
    }
};

ResultView::ResultView(QWidget* parent) : QAbstractScrollArea(parent), m_impl(new Impl(this)) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    // The view starts read-only, so input methods stay off until setReadOnly(false).
    setAttribute(Qt::WA_InputMethodEnabled, false);
    connect(m_impl->m_doc, &ResultDocument::linesReplaced, this,
            [this](LineNumber first, LineCount removed, LineCount inserted) {
                m_impl->onLinesReplaced(first, removed, inserted);
            });
    connect(m_impl->m_doc, &ResultDocument::appended, this, [this] { m_impl->onAppended(); });
    connect(m_impl->m_doc, &ResultDocument::changed, this, &ResultView::textChanged);
    // Gives the rows a font and a width before anything asks them for a position.
    m_impl->syncFormat();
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
    // A read-only view ignores input method events, so a composition left over here would stay on
    // screen with nothing to remove it.
    if (readOnly && !m_impl->m_preedit.isEmpty()) {
        m_impl->m_preedit.clear();
        m_impl->syncComposition();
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
    m_impl->syncFormat();
    // Keeps the same line at the top but goes to its first row, since a row number within a line
    // means nothing once the wrapping changes.
    m_impl->m_rows.setTop({m_impl->m_rows.top().line, {}});
    viewport()->update();
}

bool ResultView::wordWrap() const {
    return m_impl->m_wrap;
}

void ResultView::setPlaceholderText(const QString& text) {
    m_impl->m_placeholder = text;
    viewport()->update();
}

QString ResultView::placeholderText() const {
    return m_impl->m_placeholder;
}

// Sets the two ends directly instead of through moveCaret(), so the view does not scroll to the
// end of the list.
void ResultView::selectAll() {
    m_impl->m_anchor = {};
    m_impl->m_caret = m_impl->m_doc->endPosition();
    viewport()->update();
}

// With nothing selected the clipboard keeps what it has. The selection goes there as a fragment,
// which pasteFrom() recognises.
void ResultView::copy() {
    if (!hasSelection())
        return;
    QGuiApplication::clipboard()->setMimeData(new ListMimeData(
        m_impl->m_doc->fragment(m_impl->selectionStart(), m_impl->selectionEnd())));
}

void ResultView::cut() {
    if (m_impl->m_readOnly || !hasSelection())
        return;
    // The copy has to come first, as the insertion removes the selection it reads.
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

// The layout is settled before the top is set: a pending jump to the end would otherwise be
// carried out at the next layout and undo this scroll.
void ResultView::scrollToLine(LineNumber line) {
    m_impl->ensureLayout();
    m_impl->m_followEnd = false;
    m_impl->setTop({line, LineRow{}});
}

LineNumber ResultView::firstVisibleLine() const {
    m_impl->ensureLayout();
    return m_impl->m_rows.top().line;
}

LineNumber ResultView::lastVisibleLine() const {
    m_impl->ensureLayout();
    return m_impl->m_rows.advance(m_impl->m_rows.top(), m_impl->visibleRows() - 1).line;
}

QRect ResultView::characterRect(TextPosition position) const {
    m_impl->ensureLayout();
    return m_impl->inViewport(m_impl->m_rows.characterRect(m_impl->m_doc->clamped(position)));
}

TextPosition ResultView::positionAt(QPoint viewportPoint) const {
    return m_impl->positionAt(viewportPoint);
}

QVariant ResultView::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImEnabled:
        return !m_impl->m_readOnly;
    case Qt::ImCursorRectangle:
        m_impl->ensureLayout();
        // The rows give viewport coordinates, while the input method expects the widget's, so the
        // viewport's own offset is added.
        return QRectF(m_impl->inViewport(m_impl->m_rows.caretRect(m_impl->shownCaret()))
                          .translated(viewport()->geometry().topLeft()));
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return m_impl->m_caret.column;
    case Qt::ImAnchorPosition:
        // The surrounding text is the caret's line alone, so an anchor in another line has no
        // column in it. The caret's own column is reported then, which reads as no selection.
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
    const QPalette& pal = palette();
    painter.setPen(pal.color(QPalette::Text));
    VisualRows::Decoration decoration;
    decoration.left = Margin - m_impl->m_hOffset;
    decoration.selectionStart = m_impl->selectionStart();
    decoration.selectionEnd = m_impl->selectionEnd();
    decoration.selected.setBackground(pal.brush(QPalette::Highlight));
    decoration.selected.setForeground(pal.brush(QPalette::HighlightedText));
    decoration.lineEndBrush = pal.brush(QPalette::Highlight);
    decoration.lineEndWidth = fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // Without focus no cursor is set, so none is drawn.
    if (hasFocus())
        decoration.cursor = m_impl->shownCaret();
    // The placeholder gives way as soon as a composition starts, though the document is still
    // empty then.
    if (!m_impl->m_placeholder.isEmpty() && m_impl->m_preedit.isEmpty() &&
        m_impl->m_doc->isEmpty()) {
        painter.setPen(pal.color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect().adjusted(Margin, 0, -Margin, 0),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_impl->m_placeholder);
        painter.setPen(pal.color(QPalette::Text));
    }
    m_impl->m_rows.paint(&painter, viewport()->rect(), decoration);
    // Without wrap the widest line seen so far sets the horizontal range.
    if (!m_impl->m_wrap && horizontalScrollBar()->maximum() <
                               m_impl->m_rows.widestLine() + 2 * Margin - viewport()->width())
        m_impl->syncScrollBars();
}

void ResultView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // Marked even if the format stays equal: without wrapping it holds no width, yet the
    // horizontal bar's range depends on the viewport's width.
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
    // A copy of the caret from before the move; the targets below are worked out from it.
    const TextPosition caret = d.m_caret;
    // Selecting with the keys also publishes the selection, after the caret has moved so that the
    // new extent is taken.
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
        // INT_MAX stands for the line's end; clamped() cuts it to the line's length.
        return moveTo(d.m_doc->clamped({caret.line, INT_MAX}));
    case A::ListStart:
        return moveTo({});
    case A::ListEnd:
        return moveTo(d.m_doc->endPosition());
    case A::NextPage:
    case A::PreviousPage: {
        // One row less than fits, so a row of the old page stays in sight: 10 visible rows move by
        // 9. The minimum of 1 keeps the keys working in a view one row high.
        const qint64 page = std::max(1, d.visibleRows() - 1);
        const qint64 rows = key->action == A::NextPage ? page : -page;
        const TextPosition target = d.rowsAway(caret, rows);
        // The top moves as far as the caret, so the caret keeps its height in the view; moveTo()
        // then scrolls further only if it is still out of sight.
        d.setTop(d.m_rows.advance(d.m_rows.top(), rows));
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

// The order matters: first the range to replace is selected, then the committed text goes over it,
// and last the new composition is shown at the resulting caret.
void ResultView::inputMethodEvent(QInputMethodEvent* e) {
    if (m_impl->m_readOnly) {
        e->ignore();
        return;
    }
    m_impl->ensureLayout();
    // The range is counted from the caret. At column 8, a start of -3 and a length of 3 select
    // columns 5 to 8; anything beyond the line is cut off.
    if (e->replacementLength() > 0 || e->replacementStart() != 0) {
        const QString l = m_impl->m_doc->line(m_impl->m_caret.line);
        const int start =
            std::clamp(m_impl->m_caret.column + e->replacementStart(), 0, int(l.size()));
        const int end = std::clamp(start + e->replacementLength(), 0, int(l.size()));
        m_impl->m_anchor = {m_impl->m_caret.line, start};
        m_impl->m_caret = {m_impl->m_caret.line, end};
    }
    // A selection, be it the user's or the range just marked, is removed even when nothing is
    // committed, so that the composition takes its place.
    if (!e->commitString().isEmpty() || m_impl->m_caret != m_impl->m_anchor)
        m_impl->insert(e->commitString(), ResultDocument::EditKind::Typing);

    m_impl->m_preedit = e->preeditString();
    // The cursor sits at the end of the composition unless an attribute places it elsewhere.
    m_impl->m_preeditCursor = int(m_impl->m_preedit.size());
    for (const QInputMethodEvent::Attribute& a : e->attributes()) {
        if (a.type == QInputMethodEvent::Cursor)
            m_impl->m_preeditCursor = std::clamp(a.start, 0, int(m_impl->m_preedit.size()));
    }
    // The insertion above synced the rows with the previous composition, so they need the new one
    // now.
    m_impl->syncComposition();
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
    // The composition belongs to the old caret, so it is finished before the click moves the
    // caret.
    if (!m_impl->m_preedit.isEmpty())
        QGuiApplication::inputMethod()->commit();
    // The timer runs only after a double click, and its validity is checked before elapsed(),
    // which means nothing for a timer that was not started.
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
    // With Shift the anchor stays, so the click extends the selection.
    m_impl->moveCaret(m_impl->positionAt(at), e->modifiers() & Qt::ShiftModifier);
}

void ResultView::mouseMoveEvent(QMouseEvent* e) {
    if (!m_impl->m_mouseSelecting || !(e->buttons() & Qt::LeftButton))
        return;
    QPoint p = e->position().toPoint();
    // Dragging past an edge scrolls a row at a time.
    if (p.y() < 0)
        m_impl->setTop(m_impl->m_rows.advance(m_impl->m_rows.top(), -1));
    else if (p.y() >= viewport()->height())
        m_impl->setTop(m_impl->m_rows.advance(m_impl->m_rows.top(), 1));
    // Brings the point back to the edge row, which after the scroll above is the one that just
    // came into sight. The inner max keeps the bounds in order for a viewport of no height.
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
    // Published once, when the drag ends, and not at each mouse move. Double and triple clicks
    // publish by themselves and leave the flag down.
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
    // Moving the mouse before the release then leaves the selected word as it is.
    m_impl->m_mouseSelecting = false;
    const TextPosition p = m_impl->positionAt(e->position().toPoint());
    const QString l = m_impl->m_doc->line(p.line);
    // A word here is a run of anything but spaces: in "src/a.cpp: 12" a double click at column 4
    // selects columns 0 to 10, colon included. Between two spaces, or in an empty line, nothing is
    // selected.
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
    // Sideways scrolling is left to the base class, which moves the bar, and scrollContentsBy()
    // picks up the offset.
    if (!m_impl->m_wrap && (e->modifiers() & Qt::ShiftModifier || angle.x() != 0)) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    m_impl->m_wheelRemainder += angle.y();
    // A wheel notch is 120 units, but fine-grained devices send less. Three events of 50 add up to
    // 150: one step is taken and 30 is kept. Division towards zero makes this work the same way
    // downwards.
    const int steps = m_impl->m_wheelRemainder / 120;
    m_impl->m_wheelRemainder -= steps * 120;
    if (steps != 0) {
        m_impl->m_followEnd = false;
        // A positive angle means up, so the sign is turned: two notches up at three lines each
        // move the top by -6 rows.
        m_impl->setTop(m_impl->m_rows.advance(m_impl->m_rows.top(),
                                              -qint64(steps) * QApplication::wheelScrollLines()));
    }
    e->accept();
}

// The cursor is painted only with focus, so gaining or losing it needs a repaint.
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
        // This only marks the rows as dirty; the repaint asked for next lays them out.
        m_impl->syncFormat();
        viewport()->update();
    }
}

void ResultView::scrollContentsBy(int, int) {
    // While the bars are being synced their values come from the rows. Taking them back would
    // round the top to a bar step and lose the row within a wrapped line.
    if (m_impl->m_syncingBars)
        return;
    // The user moved a scroll bar.
    m_impl->m_followEnd = false;
    m_impl->m_hOffset = horizontalScrollBar()->value();
    m_impl->m_rows.setTop(
        {LineNumber(qint64(verticalScrollBar()->value()) * m_impl->m_barScale), {}});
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
