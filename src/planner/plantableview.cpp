/*
 * Draws a plan as a table of rows of one height, so a row's place follows from its number and
 * nothing is kept per row. The vertical scroll bar counts rows, not pixels, and painting, hit
 * testing and selecting all start from its value. updateGeometries sets the row height and scroll
 * ranges they rely on, so it has to run after a change of rows or column widths. Fitted widths are
 * kept in m_fitted, where 0 means a hidden column; shareWidth hands out the spare width until the
 * user sizes a column. Keys and mouse meet in moveTo and selectRows, which extend a selection from
 * m_anchorRow.
 */
#include "planner/plantableview.h"

#include "planner/plannertexts.h"
#include "planner/plantableaccessible.h"
#include "planner/plantablemodel.h"

#include "planning/rowcells.h"
#include "planning/subnetrow.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace planner {

namespace {

// Far enough off the viewport for any use of a rectangle, small enough never to overflow.
constexpr qint64 offscreen = qint64(1) << 24;

} // namespace

// Moves each colour channel 35% of the way from the text colour to the background, so free rows
// look fainter in light and dark palettes alike. Black on white gives 0 + (1 - 0) * 0.35 = 0.35, a
// dark grey; white on black gives 1 + (0 - 1) * 0.35 = 0.65.
QColor PlanTableView::freeRowText(const QPalette& palette) {
    const QColor text = palette.color(QPalette::Text);
    const QColor ground = palette.color(QPalette::Base);
    constexpr double towardGround = 0.35;
    auto mix = [](double a, double b) { return a + (b - a) * towardGround; };
    return QColor::fromRgbF(float(mix(text.redF(), ground.redF())),
                            float(mix(text.greenF(), ground.greenF())),
                            float(mix(text.blueF(), ground.blueF())));
}

// The base class brings no header, so the view makes its own and places it in placeOnce. With
// NoEditTriggers the base never opens an editor by itself; editName is the way in. ScrollPerItem
// matches a vertical scroll bar whose value is a row number.
PlanTableView::PlanTableView(QWidget* parent) : QAbstractItemView(parent) {
    PlanTableAccessible::install();
    m_header = new QHeaderView(Qt::Horizontal, this);
    m_header->setObjectName(QStringLiteral("ResultHeader"));
    m_header->setSectionsClickable(false);
    m_header->setHighlightSections(false);
    m_header->setStretchLastSection(false);
    m_header->setSectionResizeMode(QHeaderView::Interactive);
    m_header->setFocusPolicy(Qt::NoFocus);
    // Runs for widths set by code as well as by the user. Code raises m_sizing around its own
    // changes, so that only a drag counts as the user's choice and stops the automatic sharing.
    // The geometry is updated either way, because the header's length sets the horizontal scroll
    // range.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        // A column the user drags keeps its width, and so do the others.
        if (!m_sizing)
            m_userSized = true;
        updateGeometries();
        viewport()->update();
    });
    connect(m_header, &QHeaderView::sectionHandleDoubleClicked, this, &PlanTableView::fitColumn);
    setSelectionBehavior(SelectRows);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(NoEditTriggers);
    setAlternatingRowColors(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerItem);
    setTabKeyNavigation(false);
}

// The header needs the same model for its titles and section count. The geometry comes last, as
// the horizontal range is taken from the header's length.
void PlanTableView::setModel(QAbstractItemModel* model) {
    QAbstractItemView::setModel(model);
    m_header->setModel(model);
    updateGeometries();
}

int PlanTableView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

// The scroll bar's value is the row number itself, with no division by the row height.
int PlanTableView::firstShownRow() const {
    return verticalScrollBar()->value();
}

// Rows that fit whole: 205 pixels at 20 a row give 10. At least 1, so that paging still moves and
// the scroll range stays right in a viewport lower than one row. Code that must cover a partly
// shown row at the bottom adds one more.
int PlanTableView::pageRows() const {
    return std::max(1, viewport()->height() / m_rowHeight);
}

// The row at a height in the viewport, held to the rows there are; an empty table gives 0, so
// callers check for rows first. A negative y is handled apart because integer division rounds
// toward zero: -5 / 20 is 0, which would name the first shown row instead of the one above it.
int PlanTableView::rowAtHeight(int y) const {
    const qint64 row = qint64(firstShownRow()) + (y < 0 ? -1 : y / m_rowHeight);
    return int(std::clamp<qint64>(row, 0, std::max(0, rowCount() - 1)));
}

// The whole selection as row spans, however far it reaches beyond the viewport. Its size follows
// the number of ranges, not of rows, unlike a list of indexes.
std::vector<RowSpan> PlanTableView::selectedRows() const {
    std::vector<RowSpan> spans;
    if (!selectionModel())
        return spans;
    for (const QItemSelectionRange& range : selectionModel()->selection())
        spans.push_back({range.top(), range.bottom()});
    return joinedSpans(std::move(spans));
}

// Gathers what the width of a column depends on from the model. Without a plan, the title alone
// decides.
int PlanTableView::fittedWidth(int column) const {
    const auto* plan = qobject_cast<const PlanTableModel*>(model());
    if (!plan || !plan->plan())
        return m_header->sectionSizeHint(column);
    // The row with the widest name may lie beyond the rows the model shows, or beyond an int. It
    // is compared in 128 bits first, and only then narrowed and read; a name that is not shown
    // does not widen the column.
    const std::optional<planning::RowNumber> named = plan->columnWidths().widestNameRow;
    const bool namedShown =
        named && named->index() < ip::Uint128(quint64(std::max(0, plan->rowCount())));
    return fittedWidth(column, plan->columnWidths(),
                       namedShown ? plan->displayText(int(named->index()), column) : QString(),
                       plan->hasFreeRows(), plan->hasExistingRows());
}

// Works the width out from the counts of digits and separators in the widest cells, without
// reading the rows, so the cost does not grow with the plan. Each character is taken as wide as
// the widest of its kind, which may leave a little room over. Returns 0 for a column with nothing
// to show, which shareWidth takes as hidden.
int PlanTableView::fittedWidth(int column, const planning::ColumnWidths& widths,
                               const QString& widestName, bool freeRows, bool existingRows) const {
    using planning::RowColumn;
    const planning::ColumnWidth& cells = widths.columns[size_t(column)];
    // Cells the measured widths do not cover: a free row's name cell and an existing subnet's
    // number cell show a fixed text. Either keeps an otherwise empty column from being hidden.
    const bool freeName = RowColumn(column) == RowColumn::Name && freeRows;
    const bool existingMark = RowColumn(column) == RowColumn::Number && existingRows;
    if (cells.isEmpty() && !freeName && !existingMark)
        return 0;

    // The widest of the characters each kind of cell is written in: counts in digits grouped by
    // commas, addresses in hexadecimal digits, dots and colons. Free rows are drawn in italics.
    QFont italic = font();
    italic.setItalic(true);
    const QFontMetrics upright(font());
    const QFontMetrics slanted(italic);
    // Takes both fonts into account, since a column can hold upright and italic rows and either
    // may have the wider glyph.
    auto widest = [&](QLatin1String characters) {
        int width = 0;
        for (QChar c : characters)
            width = std::max({width, upright.horizontalAdvance(c), slanted.horizontalAdvance(c)});
        return width;
    };
    const int digit = widest(QLatin1String("0123456789"));
    const int hexDigit = widest(QLatin1String("0123456789abcdef"));
    const int separator = widest(QLatin1String(".:"));
    int text = 0;
    switch (RowColumn(column)) {
    case RowColumn::Number:
    case RowColumn::Needed:
    case RowColumn::Hosts:
        // One comma for each full three digits after the first: 7 digits give 6 / 3 = 2 commas, as
        // in 1,234,567, and 3 digits give 2 / 3 = 0. The max keeps an empty column at no commas.
        text =
            cells.digits * digit + std::max(0, cells.digits - 1) / 3 * widest(QLatin1String(","));
        if (existingMark)
            text = std::max(text, upright.horizontalAdvance(texts::existingMarker()));
        break;
    case RowColumn::Prefix:
        text = cells.digits * digit;
        break;
    case RowColumn::Name:
        // A name's characters can be of any width, so the widest name is measured as a whole and
        // not estimated from a count.
        text = upright.horizontalAdvance(widestName);
        if (freeName)
            text = std::max(text, slanted.horizontalAdvance(texts::unallocated()));
        break;
    case RowColumn::Network:
    case RowColumn::Mask:
    case RowColumn::FirstHost:
    case RowColumn::LastHost:
    case RowColumn::Broadcast:
        text = cells.digits * hexDigit + cells.separators * separator;
        break;
    }
    // Room for the margin on both sides of the text, as the style sets it; the 4 pixels added
    // below are spare.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    // The title's width, whatever the model: the columns' titles are the same for every plan.
    const int title = model() ? m_header->sectionSizeHint(column) : 0;
    return std::max(title, text + margin + 4);
}

// Starts afresh: forgets the user's widths, measures each column and shares out the viewport's
// width. m_fitted must hold one entry for each column before shareWidth is called, or that does
// nothing.
void PlanTableView::fitColumns() {
    m_fitted.clear();
    m_userSized = false;
    if (!model())
        return;
    const int columns = model()->columnCount(rootIndex());
    for (int column = 0; column < columns; ++column)
        m_fitted.push_back(fittedWidth(column));
    shareWidth();
}

// For an edit of the plan already shown. It compares the new fitted widths with the kept ones and
// stops at the first that differs; when none does, both the widths and the user's sizing are left
// alone.
void PlanTableView::refitColumns() {
    // Most edits leave every column as wide as it was: nothing to place again.
    if (model() && int(m_fitted.size()) == model()->columnCount(rootIndex())) {
        bool same = true;
        for (int column = 0; same && column < int(m_fitted.size()); ++column)
            same = fittedWidth(column) == m_fitted[size_t(column)];
        if (same)
            return;
    }
    if (!m_userSized) {
        fitColumns();
        return;
    }
    // The user's widths stay; a double click on a divider fits to the plan as it is now, and a
    // column that was empty (names, once a subnet is named) shows.
    m_fitted.clear();
    if (!model())
        return;
    for (int column = 0; column < model()->columnCount(rootIndex()); ++column) {
        m_fitted.push_back(fittedWidth(column));
        // Only columns that were hidden are resized here, at their fitted width. A column that has
        // become empty stays shown, because hiding it would shift the widths the user has set.
        if (m_fitted.back() > 0 && m_header->isSectionHidden(column)) {
            m_sizing = true;
            m_header->setSectionHidden(column, false);
            m_header->resizeSection(column, m_fitted.back());
            m_sizing = false;
        }
    }
}

// Selects a span of rows and makes its first row current, with `top` as the first row in view
// where the scroll range allows.
void PlanTableView::showRows(int first, int last, int column, int top) {
    if (!model() || rowCount() == 0)
        return;
    const int rows = rowCount();
    // `first` is settled before `last`, which may not fall below it. In a table of 10 rows, 12 to
    // 15 becomes 9 to 9.
    first = std::clamp(first, 0, rows - 1);
    last = std::clamp(last, first, rows - 1);
    verticalScrollBar()->setValue(top);
    selectRows(first, last, QItemSelectionModel::ClearAndSelect);
    // A Shift click or Shift key that follows extends from the start of this span.
    m_anchorRow = first;
    const QModelIndex current = model()->index(first, column, rootIndex());
    // NoUpdate moves the current cell without touching the selection just made. The scroll after
    // it changes `top` only if the first row would be out of view.
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    scrollTo(current, EnsureVisible);
}

// Opens the editor on a row's name, for F2 and double clicks here and for callers outside. A row
// out of range is ignored.
void PlanTableView::editName(int row) {
    if (!model() || row < 0 || row >= rowCount())
        return;
    const int column = int(planning::RowColumn::Name);
    if (m_header->isSectionHidden(column)) {
        // A split's subnets have no names until one is given: the column comes for it.
        m_sizing = true;
        // m_sizing is up so that showing the column does not count as a drag by the user, which
        // would end the sharing of widths.
        m_header->setSectionHidden(column, false);
        m_header->resizeSection(column,
                                std::max(m_header->sectionSizeHint(column),
                                         fontMetrics().horizontalAdvance(QLatin1Char('M')) * 12));
        m_sizing = false;
    }
    const QModelIndex index = model()->index(row, column, rootIndex());
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index, EnsureVisible);
    // AllEditTriggers forces the editor open although the view's own triggers are off. The model's
    // flags still decide whether the cell can be edited.
    edit(index, AllEditTriggers, nullptr);
}

// Gives each column its fitted width and spreads what the viewport has left over the columns
// shown. When the fitted widths exceed the viewport nothing is taken away, and the horizontal
// scroll bar covers the rest.
void PlanTableView::shareWidth() {
    if (m_fitted.empty() || int(m_fitted.size()) != m_header->count())
        return;
    int shown = 0;
    int total = 0;
    // A hidden column has width 0, so it adds nothing to the total and gets no share.
    for (int width : m_fitted) {
        shown += width > 0 ? 1 : 0;
        total += width;
    }
    // Remembered so that viewportEvent can tell a change of width from a resize that only alters
    // the height.
    m_sharedWidth = viewport()->width();
    const int spare = shown > 0 ? std::max(0, m_sharedWidth - total) : 0;
    m_sizing = true;
    int given = 0;
    for (int column = 0; column < int(m_fitted.size()); ++column) {
        // With fitted widths 50, 0, 80 and 100 in 240 pixels, the second column is hidden and 10
        // pixels are spare among three. Each gets 10 / 3 = 3 and the first one more: 54, 83 and
        // 103, which fill the 240 exactly.
        const int width = m_fitted[size_t(column)];
        m_header->setSectionHidden(column, width == 0);
        if (width == 0)
            continue;
        // Shared evenly; the first columns take what does not divide.
        const int share = spare / shown + (given < spare % shown ? 1 : 0);
        ++given;
        m_header->resizeSection(column, width + share);
    }
    m_sizing = false;
}

// A double click on a divider sets that column to its fitted width, without any shared extra.
// Hidden columns are left alone.
void PlanTableView::fitColumn(int column) {
    if (column < 0 || column >= int(m_fitted.size()) || m_fitted[size_t(column)] == 0)
        return;
    // Set here too, because the header reports no resize when the column already has that width,
    // and the choice should still hold.
    m_userSized = true;
    m_header->resizeSection(column, m_fitted[size_t(column)]);
}

bool PlanTableView::viewportEvent(QEvent* event) {
    // The viewport narrows when the vertical scroll bar comes, as well as with the window. The
    // width is shared again once the scroll bars have settled, not while they are placed.
    if (event->type() == QEvent::Resize && !m_userSized && !m_shareQueued &&
        viewport()->width() != m_sharedWidth) {
        // One queued call serves all the resizes that come before it runs.
        m_shareQueued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_shareQueued = false;
                // Checked again, since the user may have dragged a column between the resize and
                // this call.
                if (!m_userSized)
                    shareWidth();
            },
            Qt::QueuedConnection);
    }
    return QAbstractItemView::viewportEvent(event);
}

void PlanTableView::setOutOfDate(bool outOfDate) {
    if (m_outOfDate == outOfDate)
        return;
    m_outOfDate = outOfDate;
    viewport()->update();
}

int PlanTableView::firstShownColumn() const {
    return shownColumnBeside(-1, 1);
}

// The next column shown in the direction of `step`, which is 1 or -1. At the edge it returns the
// column it started from, so Left and Right stop there. Starting from -1 finds the first column
// shown, or 0 if there is none.
int PlanTableView::shownColumnBeside(int column, int step) const {
    const int columns = model() ? model()->columnCount(rootIndex()) : 0;
    for (int next = column + step; next >= 0 && next < columns; next += step) {
        if (!m_header->isSectionHidden(next))
            return next;
    }
    return column < 0 ? 0 : column;
}

// A menu asked for with the mouse opens at the pointer. One asked for by key opens at the current
// cell, or at the first cell in view when there is no current one.
void PlanTableView::contextMenuEvent(QContextMenuEvent* event) {
    QPoint at = event->globalPos();
    if (event->reason() != QContextMenuEvent::Mouse && model() && rowCount() > 0) {
        QModelIndex current = currentIndex();
        if (!current.isValid())
            current = model()->index(firstShownRow(), firstShownColumn(), rootIndex());
        // Scrolled before the cell's rectangle is read, as its place depends on the scroll bars.
        scrollTo(current);
        // Below the current row's cell, as a menu opens below what it is about.
        const QRect cell = visualRect(current);
        const QRect shown = cell.intersected(viewport()->rect());
        // The left edge comes from the visible part of the cell, so a column that starts left of
        // the viewport does not push the menu off it.
        at = viewport()->mapToGlobal(QPoint(shown.isEmpty() ? 0 : shown.left(), cell.bottom()));
    }
    if (actions().isEmpty())
        return;
    QMenu::exec(actions(), at, nullptr, this);
    event->accept();
}

// A rectangle is given for rows out of view as well, above or below the viewport.
QRect PlanTableView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex())
        return {};
    // Worked out in 64 bits and then clamped: with row 0 on top and rows 20 pixels high, row
    // 1,000,000 lies at 20,000,000 and is given as 16,777,216, still far out of view and within an
    // int.
    const qint64 top =
        std::clamp((qint64(index.row()) - firstShownRow()) * m_rowHeight, -offscreen, offscreen);
    return QRect(m_header->sectionViewportPosition(index.column()), int(top),
                 m_header->sectionSize(index.column()), m_rowHeight);
}

// Computes the row to put on top and leaves it to the scroll bar to hold that within its range, so
// a negative or too large `top` does no harm.
void PlanTableView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid())
        return;
    const int row = index.row();
    const int page = pageRows();
    const int first = firstShownRow();
    int top = first;
    switch (hint) {
    case EnsureVisible:
        if (row < first)
            top = row;
        else if (qint64(row) >= qint64(first) + page)
            top = row - page + 1;
        break;
    case PositionAtTop:
        top = row;
        break;
    case PositionAtBottom:
        top = row - page + 1;
        break;
    case PositionAtCenter:
        top = row - page / 2;
        break;
    }
    verticalScrollBar()->setValue(top);

    // Section positions are measured from the start of the header, not from the viewport, so they
    // compare directly with the scroll bar's value.
    const int left = m_header->sectionPosition(index.column());
    const int right = left + m_header->sectionSize(index.column());
    QScrollBar* bar = horizontalScrollBar();
    // A column wider than the viewport cannot be shown whole; the min then prefers its left edge.
    // A column from 100 to 500 in 300 pixels scrolls to 100, not to 200.
    if (left < bar->value())
        bar->setValue(left);
    else if (right > bar->value() + viewport()->width())
        bar->setValue(std::min(left, right - viewport()->width()));
}

// The reverse of visualRect. Points below the last row or beside the last column give an invalid
// index, which the mouse handlers take as a click on nothing.
QModelIndex PlanTableView::indexAt(const QPoint& point) const {
    if (!model() || point.y() < 0 || point.y() >= viewport()->height())
        return {};
    const qint64 row = qint64(firstShownRow()) + point.y() / m_rowHeight;
    const int column = m_header->logicalIndexAt(point.x());
    if (row >= rowCount() || column < 0)
        return {};
    return model()->index(int(row), column, rootIndex());
}

// Typing does not search: the base class would look through the model's rows for a match, which is
// slow in a large plan.
void PlanTableView::keyboardSearch(const QString&) {}

// Lists only the selected cells in view, counting a partly shown row at the bottom, so that
// selecting a whole large plan does not build an index for each of its cells. Use selectedRows for
// the full selection.
QModelIndexList PlanTableView::selectedIndexes() const {
    QModelIndexList indexes;
    if (!model() || !selectionModel())
        return indexes;
    const qint64 last = std::min<qint64>(rowCount() - 1, qint64(firstShownRow()) + pageRows());
    for (qint64 row = firstShownRow(); row <= last; ++row) {
        for (int column = 0; column < model()->columnCount(rootIndex()); ++column) {
            const QModelIndex index = model()->index(int(row), column, rootIndex());
            if (selectionModel()->isSelected(index))
                indexes << index;
        }
    }
    return indexes;
}

// The anchor and a drag under way refer to rows of the former contents, so both are dropped. The
// scroll ranges are set for the new row count, and the view returns to the top.
void PlanTableView::reset() {
    QAbstractItemView::reset();
    m_anchorRow = 0;
    m_dragSelecting = false;
    updateGeometries();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

// Finds the target cell without moving to it; keyPressEvent does that. Home and End go to the
// first and last row and keep the column.
QModelIndex PlanTableView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    const int columns = model()->columnCount(rootIndex());
    // With no current cell the row counts as -1, so Down lands on row 0 and Page Down, with a page
    // of 10, on row 9. The sums are in 64 bits and clamped at the end, so paging past either end
    // stops at the last or first row.
    qint64 row = current.isValid() ? current.row() : -1;
    int column = current.isValid() ? current.column() : firstShownColumn();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = current.isValid() ? row - 1 : 0;
        break;
    case MoveDown:
    case MoveNext:
        row = row + 1;
        break;
    case MovePageUp:
        row -= pageRows();
        break;
    case MovePageDown:
        row += pageRows();
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
        column = shownColumnBeside(column, -1);
        break;
    case MoveRight:
        column = std::min(columns - 1, shownColumnBeside(column, 1));
        break;
    }
    row = std::clamp<qint64>(row, 0, rows - 1);
    return model()->index(int(row), column, rootIndex());
}

int PlanTableView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

// Rows are placed by their number, not by a height in pixels: the view's own mouse and key
// handling never needs an offset in pixels.
int PlanTableView::verticalOffset() const {
    return 0;
}

bool PlanTableView::isIndexHidden(const QModelIndex&) const {
    return false;
}

// Whole rows are selected, so only the rectangle's top and bottom matter.
void PlanTableView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (rowCount() == 0)
        return;
    selectRows(rowAtHeight(rect.top()), rowAtHeight(rect.bottom()), command);
}

// Each range is cut to the rows in view before it is turned into pixels, which keeps the heights
// within an int however long the range is. The strips span the viewport's full width, as rows are
// selected whole.
QRegion PlanTableView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const qint64 first = firstShownRow();
    const qint64 last = first + pageRows();
    for (const QItemSelectionRange& range : selection) {
        const qint64 top = std::max<qint64>(range.top(), first);
        const qint64 bottom = std::min<qint64>(range.bottom(), last);
        if (top <= bottom)
            region += QRect(0, int((top - first) * m_rowHeight), viewport()->width(),
                            int((bottom - top + 1) * m_rowHeight));
    }
    return region;
}

void PlanTableView::updateGeometries() {
    // Setting a range can show or hide a scroll bar, which resizes the viewport and asks again
    // from inside; the outer call places everything afresh instead, a few times at most, so
    // that a table whose bars settle either way never asks without end.
    if (m_placing) {
        m_placeAgain = true;
        return;
    }
    m_placing = true;
    for (int pass = 0; pass < 3; ++pass) {
        m_placeAgain = false;
        placeOnce();
        if (!m_placeAgain)
            break;
    }
    m_placing = false;
    QAbstractItemView::updateGeometries();
}

// The order matters: the row height comes before pageRows, which divides by it, and the margins
// before the viewport's geometry is read, since they move it.
void PlanTableView::placeOnce() {
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this) + 1;
    // The font's height, the style's margin above and below, and 2 pixels more: a font 16 high
    // with a margin of 2 gives 22. The row's last pixel line is the grid's.
    m_rowHeight = fontMetrics().height() + 2 * margin + 2;

    const int headerHeight = m_header->isHidden() ? 0 : m_header->sizeHint().height();
    setViewportMargins(0, headerHeight, 0, 0);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - headerHeight, area.width(), headerHeight);

    const int page = pageRows();
    QScrollBar* vertical = verticalScrollBar();
    vertical->setSingleStep(1);
    vertical->setPageStep(page);
    // The last value puts the last full page in view: 100 rows with a page of 10 scroll from 0 to
    // 90.
    vertical->setRange(0, std::max(0, rowCount() - page));

    QScrollBar* horizontal = horizontalScrollBar();
    horizontal->setSingleStep(std::max(1, m_rowHeight));
    horizontal->setPageStep(area.width());
    horizontal->setRange(0, std::max(0, m_header->length() - area.width()));
    // Read after the range is set, as a shorter range may have lowered the value.
    m_header->setOffset(horizontal->value());
}

// The vertical step is in rows, not pixels, so the viewport is painted again and not shifted. The
// header has only to follow sideways.
void PlanTableView::scrollContentsBy(int dx, int) {
    if (dx != 0)
        m_header->setOffset(horizontalScrollBar()->value());
    // A name being edited moves with its row.
    updateEditorGeometries();
    viewport()->update();
}

void PlanTableView::paintEvent(QPaintEvent* event) {
    const int rows = rowCount();
    if (rows == 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Each cell starts from a copy of this, so that one cell's italics, selection or greying does
    // not carry over to the next.
    const QStyleOptionViewItem base = option;
    const QColor grid(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this));
    const QPen gridPen(grid, 0);

    const int first = firstShownRow();
    // One row more than a whole page, to paint the part of a row left at the bottom.
    const int last = int(std::min<qint64>(rows - 1, qint64(first) + pageRows()));
    const int columns = model()->columnCount(rootIndex());
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus();
    const QRect dirty = event->rect();

    for (int row = first; row <= last; ++row) {
        const int top = (row - first) * m_rowHeight;
        // A QRect's bottom and right are the last pixels inside it, hence > on that side and <= on
        // the other.
        if (top > dirty.bottom() || top + m_rowHeight <= dirty.top())
            continue;
        const bool selected = selectionModel()->isRowSelected(row, rootIndex());
        // The row's kind is the same for each of its cells, so it is read once, from the first
        // column.
        const bool free =
            model()->index(row, 0, rootIndex()).data(PlanTableModel::RowKindRole).toInt() ==
            int(planning::RowKind::Free);
        for (int column = 0; column < columns; ++column) {
            if (m_header->isSectionHidden(column))
                continue;
            const int left = m_header->sectionViewportPosition(column);
            const int width = m_header->sectionSize(column);
            if (left > dirty.right() || left + width <= dirty.left())
                continue;
            const QModelIndex index = model()->index(row, column, rootIndex());
            option = base;
            option.rect = QRect(left, top, width, m_rowHeight);
            if (selected)
                option.state |= QStyle::State_Selected;
            if (focused && index == current)
                option.state |= QStyle::State_HasFocus;
            // Follows the row's number, not its place on the screen, so the stripes move with the
            // rows when scrolling.
            if (alternatingRowColors() && row % 2 == 1)
                option.features |= QStyleOptionViewItem::Alternate;
            if (free) {
                option.font.setItalic(true);
                option.palette.setColor(QPalette::Text, freeRowText(option.palette));
            }
            if (m_outOfDate) {
                // Greyed as a control that does not apply now.
                option.state &= ~QStyle::State_Enabled;
                option.palette.setCurrentColorGroup(QPalette::Disabled);
            }
            // The row's background first, then the cell, then the grid lines along its right and
            // bottom edges, which would otherwise be painted over.
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, option, index);
            painter.setPen(gridPen);
            painter.drawLine(left + width - 1, top, left + width - 1, top + m_rowHeight - 1);
            painter.drawLine(left, top + m_rowHeight - 1, left + width - 1, top + m_rowHeight - 1);
        }
    }
}

// Takes the two ends in either order and selects one range from corner to corner, not an index for
// each row.
void PlanTableView::selectRows(int from, int to, QItemSelectionModel::SelectionFlags command) {
    if (!model() || rowCount() == 0)
        return;
    const int last = model()->columnCount(rootIndex()) - 1;
    const QItemSelection rows(model()->index(std::min(from, to), 0, rootIndex()),
                              model()->index(std::max(from, to), last, rootIndex()));
    selectionModel()->select(rows, command | QItemSelectionModel::Rows);
}

// The rules for keys and clicks alike. Shift selects from the anchor, which stays: with anchor 5,
// row 8 gives 5 to 8, and row 3 after it gives 3 to 5. Shift with Ctrl adds that span to the
// selection. Ctrl alone moves the anchor and the current cell and leaves the selection to the
// caller. A plain move selects the one row and sets the anchor there.
void PlanTableView::moveTo(const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::ShiftModifier) {
        selectRows(m_anchorRow, index.row(),
                   (modifiers & Qt::ControlModifier) ? QItemSelectionModel::Select
                                                     : QItemSelectionModel::ClearAndSelect);
    } else if (modifiers & Qt::ControlModifier) {
        m_anchorRow = index.row();
    } else {
        selectRows(index.row(), index.row(), QItemSelectionModel::ClearAndSelect);
        m_anchorRow = index.row();
    }
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
}

// The navigation keys pick an action and leave the switch; the others return from inside it,
// handled on the spot or passed to the base class.
void PlanTableView::keyPressEvent(QKeyEvent* event) {
    CursorAction action;
    switch (event->key()) {
    case Qt::Key_Up:
        action = MoveUp;
        break;
    case Qt::Key_Down:
        action = MoveDown;
        break;
    case Qt::Key_PageUp:
        action = MovePageUp;
        break;
    case Qt::Key_PageDown:
        action = MovePageDown;
        break;
    case Qt::Key_Home:
        action = MoveHome;
        break;
    case Qt::Key_End:
        action = MoveEnd;
        break;
    case Qt::Key_Left:
        action = MoveLeft;
        break;
    case Qt::Key_Right:
        action = MoveRight;
        break;
    case Qt::Key_F2:
        // F2 names the current row, whichever of its cells is current.
        if (event->modifiers() == Qt::NoModifier && currentIndex().isValid() &&
            state() != EditingState) {
            editName(currentIndex().row());
            event->accept();
            return;
        }
        QAbstractItemView::keyPressEvent(event);
        return;
    case Qt::Key_Space:
        if (event->modifiers() & Qt::ControlModifier && currentIndex().isValid()) {
            // Lets the keyboard build a selection with gaps: Ctrl with the arrows moves the
            // current cell without selecting, and Ctrl+Space toggles its row.
            selectionModel()->select(currentIndex(),
                                     QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            event->accept();
            return;
        }
        QAbstractItemView::keyPressEvent(event);
        return;
    default:
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    // Accepted before the target is known, so an arrow key on an empty table is not passed on to a
    // parent.
    event->accept();
    const QModelIndex next = moveCursor(action, event->modifiers());
    if (!next.isValid())
        return;
    // Left and Right only scroll across the columns; the selection stays.
    if (action == MoveLeft || action == MoveRight)
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
    else
        moveTo(next, event->modifiers());
}

void PlanTableView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    if (event->button() == Qt::RightButton) {
        // The context menu acts on the rows selected; a click outside them selects its row.
        if (!selectionModel()->isRowSelected(index.row(), rootIndex()))
            moveTo(index, Qt::NoModifier);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    // Toggled here because moveTo, given Ctrl alone, only moves the anchor and the current cell.
    if (event->modifiers() & Qt::ControlModifier && !(event->modifiers() & Qt::ShiftModifier))
        selectionModel()->select(index, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    moveTo(index, event->modifiers());
    // No drag after a Ctrl click: mouseMoveEvent replaces the selection, which would lose the rows
    // toggled one by one.
    m_dragSelecting = !(event->modifiers() & Qt::ControlModifier);
}

// Selects from the anchor to the row under the pointer each time, so dragging back toward the
// anchor shrinks the selection.
void PlanTableView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragSelecting || !(event->buttons() & Qt::LeftButton)) {
        QAbstractItemView::mouseMoveEvent(event);
        return;
    }
    const int y = event->position().toPoint().y();
    // Beyond the viewport the rows scroll by, one for each move.
    QScrollBar* bar = verticalScrollBar();
    if (y < 0)
        bar->setValue(bar->value() - 1);
    else if (y >= viewport()->height())
        bar->setValue(bar->value() + 1);
    // Read after the scroll, with the pointer held inside the viewport, so the row that has just
    // come into view at the edge is taken in.
    const int row = rowAtHeight(std::clamp(y, 0, viewport()->height() - 1));
    selectRows(m_anchorRow, row, QItemSelectionModel::ClearAndSelect);
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    selectionModel()->setCurrentIndex(model()->index(row, column, rootIndex()),
                                      QItemSelectionModel::NoUpdate);
}

void PlanTableView::mouseReleaseEvent(QMouseEvent* event) {
    m_dragSelecting = false;
    event->accept();
}

// Qt sends a double click in place of the second press, so it is first handled as a press;
// otherwise the second of two quick clicks would be lost.
void PlanTableView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    // A double click on a name edits it, as tables do.
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() &&
        planning::RowColumn(index.column()) == planning::RowColumn::Name)
        editName(index.row());
}

} // namespace planner
