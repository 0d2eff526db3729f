/*
 * Shows and edits rows of a name and a value, while the rows themselves live in the model. Adding,
 * removing, clearing and pasting each work out replacements (first row, number of rows replaced,
 * rows to put there) and hand them to NeedsModel::edit in one call; setNeedLines goes through
 * reset instead. Keys reach these methods through keyPressEvent and answerKey, except while a cell
 * is being edited. Removing, pasting, undoing and redoing first call finishEditing, so that text
 * in an open editor goes into its own row before rows move.
 */
#include "planner/needstable.h"

#include "planner/needsmodel.h"
#include "planner/rowspan.h"

#include "resultlist/busycursor.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <climits>

namespace planner {

namespace {

NeedList blankRows(int count) {
    NeedList rows;
    for (int i = 0; i < count; ++i)
        rows.append(QStringView(), QStringView());
    return rows;
}

// The rows, joined, in which `column` has a selected cell (any column for -1).
std::vector<RowSpan> selectedRowSpans(const QItemSelection& selection, int column) {
    std::vector<RowSpan> spans;
    for (const QItemSelectionRange& range : selection) {
        if (column < 0 || (range.left() <= column && column <= range.right()))
            spans.push_back({range.top(), range.bottom()});
    }
    // A selection made with Ctrl can hold several ranges over the same rows, such as rows 2 to 4
    // once for each column. The callers need each row once and the spans from top to bottom: they
    // take the front span as the topmost and walk the others with spansHold.
    return joinedSpans(std::move(spans));
}

// Tells whether a row lies in a span, moving `at` past the spans that end above it. `at` never
// goes back, so one cursor serves only rows asked for in ascending order. With spans 2-4 and 8-9,
// row 5 moves `at` to the second span and gets false, and row 8 then gets true.
bool spansHold(const std::vector<RowSpan>& spans, size_t& at, int row) {
    while (at < spans.size() && spans[at].last < row)
        ++at;
    return at < spans.size() && spans[at].first <= row;
}

} // namespace

NeedsTable::NeedsTable(QWidget* parent)
    : QTableView(parent), m_model(new NeedsModel(this)),
      m_widestValue(QStringLiteral("4,294,967,296")) {
    // The header has no sections before it has a model, and the resize modes below are set section
    // by section.
    setModel(m_model);
    horizontalHeader()->setSectionResizeMode(needNameColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(needHostsColumn, QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    // Every row as high as the next: a million rows are placed without being measured.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    setSelectionBehavior(SelectItems);
    setSelectionMode(ExtendedSelection);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    setWordWrap(false);
    // Tab leaves the table, as it leaves the other fields.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setNeedLines({});
    fitColumns();
}

const NeedList& NeedsTable::needs() const {
    return m_model->needs();
}

// Trims both cells but keeps blank rows, so entry i of the result is row i of the table.
std::vector<NeedLine> NeedsTable::needLines() const {
    std::vector<NeedLine> lines;
    for (int row = 0; row < needs().size(); ++row)
        lines.push_back(
            {needs().name(row).trimmed().toString(), needs().hosts(row).trimmed().toString()});
    return lines;
}

void NeedsTable::setNeedLines(const std::vector<NeedLine>& lines) {
    NeedList needs;
    for (const NeedLine& line : lines)
        needs.append(line);
    if (needs.isEmpty())
        needs.append(NeedLine());
    m_model->reset(std::move(needs));
}

int NeedsTable::rowCount() const {
    return m_model->rowCount();
}

int NeedsTable::currentRow() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

int NeedsTable::currentColumn() const {
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void NeedsTable::setCurrentCell(int row, int column) {
    setCurrentIndex(m_model->index(row, column));
}

// Commits before closing, as the text would otherwise be lost with the editor. NoHint keeps the
// current cell where it is, and the base class's closeEditor is called directly, past the override
// that moves down after Enter.
void NeedsTable::finishEditing() {
    if (state() != EditingState)
        return;
    // The editor is the focus widget inside the viewport.
    if (QWidget* editor = QApplication::focusWidget(); editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void NeedsTable::setColumns(const QString& nameTitle, const QString& valueTitle,
                            const QString& widestValue, bool numbers) {
    m_model->setColumnTitles(nameTitle, valueTitle, numbers);
    m_widestValue = widestValue;
    fitColumns();
}

int NeedsTable::hostsColumnWidth() const {
    // Room for the largest counts people type, and the column's title.
    const int text = fontMetrics().horizontalAdvance(m_widestValue);
    // With a text 90 pixels wide and a focus margin of 2, the margin is 2 * (2 + 4) = 12 and the
    // column gets 102, unless its title needs more.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 4);
    return std::max(text + margin, horizontalHeader()->sectionSizeHint(needHostsColumn));
}

void NeedsTable::fitColumns() {
    horizontalHeader()->resizeSection(needHostsColumn, hostsColumnWidth());
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(QLatin1Char('M')) *
                                              4);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

void NeedsTable::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitColumns();
}

QSize NeedsTable::minimumSizeHint() const {
    // The row numbers, a name column and the whole count column side by side.
    const int width = 2 * frameWidth() + verticalHeader()->sizeHint().width() +
                      horizontalHeader()->minimumSectionSize() + hostsColumnWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                       2 * verticalHeader()->defaultSectionSize();
    return {width, height};
}

QSize NeedsTable::sizeHint() const {
    // The rows there are and one more, up to eight.
    const int rows = std::clamp(rowCount() + 1, 3, 8);
    const QSize least = minimumSizeHint();
    return {least.width() * 3 / 2, 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                                       rows * verticalHeader()->defaultSectionSize()};
}

void NeedsTable::addNeed() {
    const int row = currentIndex().isValid() ? currentRow() + 1 : rowCount();
    // A replacement of no rows is an insertion: with row 4 current the blank row goes in at 5, and
    // with no current cell at the end. The new row can be made current only once it is in the
    // model.
    m_model->edit({{row, 0, blankRows(1)}});
    setCurrentCell(row, needNameColumn);
    setFocus(Qt::OtherFocusReason);
}

void NeedsTable::removeSelectedNeeds() {
    finishEditing();
    std::vector<RowSpan> spans = selectedRowSpans(selectionModel()->selection(), -1);
    if (spans.empty() && currentIndex().isValid())
        spans.push_back({currentRow(), currentRow()});
    if (spans.empty())
        return;
    std::vector<NeedReplacement> changes;
    // The spans are joined, so a selection touching every row is one span from 0 to the last row.
    if (spans.size() == 1 && spans.front().first == 0 && spans.front().last == rowCount() - 1) {
        // One empty row stays to type into.
        changes.push_back({0, rowCount(), blankRows(1)});
    } else {
        for (const RowSpan& span : spans)
            changes.push_back({span.first, span.count(), NeedList()});
    }
    const int first = spans.front().first;
    // The spans count rows as they were before the edit, so they go to the model together: removed
    // one by one from the top, each removal would shift the rows of the next.
    m_model->edit(std::move(changes));
    clearSelection();
    // After rows 8 and 9 of ten are removed, 8 rows are left and the current row is min(8, 7) = 7.
    setCurrentCell(std::min(first, rowCount() - 1), needNameColumn);
}

void NeedsTable::clearSelectedCells() {
    const QItemSelection selection = selectionModel()->selection();
    std::vector<RowSpan> rows = selectedRowSpans(selection, -1);
    std::vector<RowSpan> names = selectedRowSpans(selection, needNameColumn);
    std::vector<RowSpan> hosts = selectedRowSpans(selection, needHostsColumn);
    if (rows.empty() && currentIndex().isValid()) {
        rows.push_back({currentRow(), currentRow()});
        (currentColumn() == needNameColumn ? names : hosts) = rows;
    }
    std::vector<NeedReplacement> changes;
    size_t atName = 0;
    size_t atHosts = 0;
    for (const RowSpan& span : rows) {
        NeedList after;
        after.reserve(span.count(), 0);
        bool changed = false;
        for (int row = span.first; row <= span.last; ++row) {
            const bool clearName = spansHold(names, atName, row);
            const bool clearHosts = spansHold(hosts, atHosts, row);
            // Only a cell that holds text counts as a change, so a span of cells already empty
            // adds no replacement.
            changed = changed || (clearName && !needs().name(row).isEmpty()) ||
                      (clearHosts && !needs().hosts(row).isEmpty());
            after.append(clearName ? QStringView() : needs().name(row),
                         clearHosts ? QStringView() : needs().hosts(row));
        }
        if (changed)
            changes.push_back({span.first, span.count(), std::move(after)});
    }
    m_model->edit(std::move(changes));
}

// Copies the smallest rectangle around the selection: with row 2 of the first column and row 5 of
// the second selected, both columns of rows 2 to 5. Every row, the last included, ends with a line
// break.
void NeedsTable::copyCells() {
    const QItemSelection selection = selectionModel()->selection();
    int top = INT_MAX;
    int bottom = -1;
    int left = INT_MAX;
    int right = -1;
    for (const QItemSelectionRange& range : selection) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    if (bottom < 0) {
        if (!currentIndex().isValid())
            return;
        top = bottom = currentRow();
        left = right = currentColumn();
    }
    QString text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (column > left)
                text += QLatin1Char('\t');
            text += needs().cell(row, column);
        }
        text += QLatin1Char('\n');
    }
    QApplication::clipboard()->setText(text);
}

void NeedsTable::pasteNeeds() {
    finishEditing();
    const QString text = QApplication::clipboard()->text();
    const resultlist::BusyCursor busy(resultlist::BusyCursor::pasting(text.size()));
    PastedLines lines = readPastedLines(text);
    if (lines.size() == 0)
        return;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        appendLines(std::move(lines));
        return;
    }
    // From the selection's first cell, as a spreadsheet pastes.
    QModelIndex from = selected.first();
    // The selected indexes are not sorted, so the topmost is looked for, and in its row the
    // leftmost: of (5, 0) and (3, 1), pasting starts at (3, 1).
    for (const QModelIndex& index : selected) {
        if (index.row() < from.row() ||
            (index.row() == from.row() && index.column() < from.column()))
            from = index;
    }
    pasteAt(lines, from.row(), from.column());
}

void NeedsTable::pasteAt(const PastedLines& lines, int row, int column) {
    const int count = lines.size();
    // Lines that fall on existing rows replace them and the rest add rows: 5 lines pasted at row 8
    // of ten replace 2 rows and add 3.
    const int replaced = std::min(count, rowCount() - row);
    bool twoCells = false;
    NeedList after;
    after.reserve(count, lines.cells.characters());
    for (int i = 0; i < count; ++i) {
        // Starting from the row's present cells keeps the text of a column the line does not
        // reach; an added row starts empty.
        QStringView cells[2];
        if (i < replaced) {
            cells[0] = needs().name(row + i);
            cells[1] = needs().hosts(row + i);
        }
        // The line's cells across from the column; those past the last column are left out.
        const int cellCount = lines.cellCounts[size_t(i)];
        twoCells = twoCells || cellCount == 2;
        for (int c = 0; c < cellCount && column + c < 2; ++c)
            cells[column + c] = lines.cells.cell(i, c);
        after.append(cells[0], cells[1]);
    }
    m_model->edit({{row, replaced, std::move(after)}});
    clearSelection();
    const int right = std::min(column + (twoCells ? 1 : 0), 1);
    // Making a cell current changes the selection as well, so the pasted cells are selected after
    // it.
    setCurrentCell(row, column);
    selectionModel()->select(
        QItemSelection(m_model->index(row, column), m_model->index(row + count - 1, right)),
        QItemSelectionModel::Select);
}

void NeedsTable::appendLines(PastedLines lines) {
    // Blank rows at the end make room for what comes.
    int first = rowCount();
    // With 6 rows of which the last 2 are blank, `first` ends at 4 and those 2 are replaced; with
    // all rows blank it ends at 0.
    while (first > 0 && needs().rowIsBlank(first - 1))
        --first;
    NeedList after;
    // When each line has both cells, the pasted list already has the form of the rows and moves
    // over whole, with no appending line by line.
    if (std::all_of(lines.cellCounts.begin(), lines.cellCounts.end(),
                    [](quint8 cells) { return cells == 2; })) {
        // Names and counts, as the rows hold them.
        after = std::move(lines.cells);
    } else {
        after.reserve(lines.size(), lines.cells.characters());
        for (int i = 0; i < lines.size(); ++i)
            after.append(lines.needName(i), lines.needHosts(i));
    }
    const int count = after.size();
    m_model->edit({{first, rowCount() - first, std::move(after)}});
    setCurrentCell(first, needHostsColumn);
    selectionModel()->select(QItemSelection(m_model->index(first, needNameColumn),
                                            m_model->index(first + count - 1, needHostsColumn)),
                             QItemSelectionModel::ClearAndSelect);
}

// A commit after the undo would write the editor's text over the rows just brought back, so it
// comes first.
void NeedsTable::undo() {
    finishEditing();
    m_model->undoStack()->undo();
}

void NeedsTable::redo() {
    finishEditing();
    m_model->undoStack()->redo();
}

void NeedsTable::moveDownOrAdd() {
    const int column = currentIndex().isValid() ? currentColumn() : needNameColumn;
    if (!currentIndex().isValid() || currentRow() == rowCount() - 1) {
        addNeed();
        return;
    }
    setCurrentCell(currentRow() + 1, column);
}

void NeedsTable::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // The editor is put away first, so the move or the new row comes after the edit is over. Qt's
    // delegates send SubmitModelCache for Enter; Tab and Escape come with other hints and do not
    // move down here.
    QTableView::closeEditor(editor, hint);
    // Enter hands the text over and moves on, as in a spreadsheet.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveDownOrAdd();
}

bool NeedsTable::answerKey(QKeyEvent* event) {
    // The keypad's Enter and minus carry KeypadModifier, which would keep them from matching
    // below.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    if (event->matches(QKeySequence::Paste))
        pasteNeeds();
    else if (event->matches(QKeySequence::Copy))
        copyCells();
    else if (event->matches(QKeySequence::Undo))
        undo();
    else if (event->matches(QKeySequence::Redo) ||
             (event->key() == Qt::Key_Y && modifiers == Qt::ControlModifier))
        redo();
    else if (event->key() == Qt::Key_Minus && modifiers == Qt::ControlModifier)
        removeSelectedNeeds();
    else if (event->key() == Qt::Key_Insert && plain)
        addNeed();
    else if (event->key() == Qt::Key_Delete && plain)
        clearSelectedCells();
    else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain)
        moveDownOrAdd();
    else
        return false;
    return true;
}

void NeedsTable::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState && answerKey(event)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace planner
