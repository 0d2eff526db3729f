/*
 * Presents the plan table to screen readers through Qt's accessibility interfaces, once install()
 * has put the factory in place. A reader either asks for a cell by row and column or walks
 * numbered children, whose numbers start with the headers and go on with the rows on screen, so
 * the same number means another cell after scrolling. Cell and header objects are built on first
 * request, registered with Qt and remembered by id until forgetCells() deletes them. Selection is
 * read from and changed through the view, in whole rows.
 */
#include "planner/plantableaccessible.h"

#include "planner/plancellaccessible.h"
#include "planner/planheadercellaccessible.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>

#include <algorithm>
#include <climits>

namespace planner {

namespace {

// Cells kept for readers before the oldest are let go.
constexpr int maxKeptCells = 4096;

// Qt offers the object under its class name and then its base classes' names; null leaves it to
// the other factories.
QAccessibleInterface* planTableFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("planner::PlanTableView") && object && object->isWidgetType())
        return new PlanTableAccessible(static_cast<PlanTableView*>(object));
    return nullptr;
}

} // namespace

PlanTableAccessible::PlanTableAccessible(PlanTableView* view)
    : QAccessibleWidget(view, QAccessible::Table) {}

PlanTableAccessible::~PlanTableAccessible() {
    // Cells and headers stay in Qt's registry until deleted by id, so they have to go with the
    // table.
    forgetCells();
}

void PlanTableAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(planTableFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

PlanTableView* PlanTableAccessible::view() const {
    return static_cast<PlanTableView*>(widget());
}

// The cast matters: the table interface is a second base class, so its address differs from that
// of this object, and a void pointer cannot correct that later.
void* PlanTableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int PlanTableAccessible::shownRows() const {
    const int rows = rowCount();
    const int first = view()->firstShownRow();
    // Counts one row past pageRows(), but no further than the plan's end: with 100 rows, the first
    // shown 95 and 10 to a page, it is min(5, 11) = 5. An empty table gives 0.
    return std::max(0, std::min(rows - first, view()->pageRows() + 1));
}

// The first row of children holds the column headers, the rows after it the cells on screen.
int PlanTableAccessible::childCount() const {
    return (shownRows() + 1) * columnCount();
}

QAccessibleInterface* PlanTableAccessible::child(int index) const {
    const int columns = columnCount();
    if (index < 0 || columns == 0 || index >= childCount())
        return nullptr;
    if (index < columns)
        return headerCell(index);
    // With 8 columns and row 100 at the top, child 19 is row 100 + 19 / 8 - 1 = 101, column 19 % 8
    // = 3.
    return cellAt(view()->firstShownRow() + index / columns - 1, index % columns);
}

// The inverse of child(): headers are found by identity among those handed out, cells by their
// position.
int PlanTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    if (!child)
        return -1;
    if (child->role() == QAccessible::ColumnHeader) {
        for (auto header = m_headers.cbegin(); header != m_headers.cend(); ++header) {
            if (QAccessible::accessibleInterface(header.value()) == child)
                return header.key();
        }
        return -1;
    }
    if (child->role() != QAccessible::Cell)
        return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!cell)
        return -1;
    // cellAt() also hands out cells that are off screen; those have no place among the children
    // and get -1.
    const int row = cell->rowIndex() - view()->firstShownRow();
    if (row < 0 || row >= shownRows())
        return -1;
    return (row + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* PlanTableAccessible::headerCell(int column) const {
    if (column < 0 || column >= columnCount())
        return nullptr;
    if (const auto kept = m_headers.constFind(column); kept != m_headers.constEnd())
        return QAccessible::accessibleInterface(*kept);
    auto* header = new PlanHeaderCellAccessible(view(), column);
    // Registering yields the id by which later calls find this same object again, and by which
    // forgetCells() deletes it.
    m_headers.insert(column, QAccessible::registerAccessibleInterface(header));
    return header;
}

QAccessibleInterface* PlanTableAccessible::childAt(int x, int y) const {
    const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex index = view()->indexAt(at);
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
}

QAccessibleInterface* PlanTableAccessible::caption() const {
    return nullptr;
}

QAccessibleInterface* PlanTableAccessible::summary() const {
    return nullptr;
}

QString PlanTableAccessible::columnDescription(int column) const {
    return view()->model() ? view()->model()->headerData(column, Qt::Horizontal).toString()
                           : QString();
}

QString PlanTableAccessible::rowDescription(int) const {
    return QString();
}

int PlanTableAccessible::columnCount() const {
    return view()->model() ? view()->model()->columnCount() : 0;
}

int PlanTableAccessible::rowCount() const {
    return view()->model() ? view()->model()->rowCount() : 0;
}

int PlanTableAccessible::selectedCellCount() const {
    // Multiplied in 64 bits and then capped, since a large selection times the columns can exceed
    // an int. The count covers the whole selection, while selectedCells() lists only what is on
    // screen.
    return int(std::min<qint64>(qint64(selectedRowCount()) * columnCount(), INT_MAX));
}

int PlanTableAccessible::selectedColumnCount() const {
    return 0;
}

int PlanTableAccessible::selectedRowCount() const {
    qint64 rows = 0;
    for (const RowSpan& span : view()->selectedRows())
        rows += span.count();
    return int(std::min<qint64>(rows, INT_MAX));
}

QList<QAccessibleInterface*> PlanTableAccessible::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows()) {
        for (int column = 0; column < columnCount(); ++column)
            cells << cellAt(row, column);
    }
    return cells;
}

QList<int> PlanTableAccessible::selectedColumns() const {
    return {};
}

QList<int> PlanTableAccessible::selectedRows() const {
    QList<int> rows;
    const int first = view()->firstShownRow();
    for (int row = first; row < first + shownRows(); ++row) {
        if (isRowSelected(row))
            rows << row;
    }
    return rows;
}

QAccessibleInterface* PlanTableAccessible::cellAt(int row, int column) const {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    // The key numbers cells row by row, in 64 bits so that high rows do not overflow: with 8
    // columns, row 101, column 3 is 811. It depends on the column count, so keys do not outlive a
    // change of model.
    const qint64 key = qint64(row) * columnCount() + column;
    if (const auto kept = m_cells.constFind(key); kept != m_cells.constEnd())
        return QAccessible::accessibleInterface(*kept);
    // Reaching the limit empties the whole cache, headers included; a cell asked for again is
    // built anew under another id.
    if (m_cells.size() >= maxKeptCells)
        forgetCells();
    auto* cell = new PlanCellAccessible(view(), row, column);
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

bool PlanTableAccessible::isColumnSelected(int) const {
    return false;
}

bool PlanTableAccessible::isRowSelected(int row) const {
    return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, {});
}

bool PlanTableAccessible::selectRow(int row) {
    if (row < 0 || row >= rowCount())
        return false;
    // One index is enough, as the Rows flag widens it to the full row; Select adds to what is
    // selected already. Passing the range check implies a model, because rowCount() is 0 without
    // one.
    view()->selectionModel()->select(view()->model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
}

bool PlanTableAccessible::selectColumn(int) {
    return false;
}

bool PlanTableAccessible::unselectRow(int row) {
    if (row < 0 || row >= rowCount())
        return false;
    view()->selectionModel()->select(view()->model()->index(row, 0),
                                     QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
}

bool PlanTableAccessible::unselectColumn(int) {
    return false;
}

// Whatever the kind of change, everything is dropped: cells are kept by position, and a position
// may now hold other content.
void PlanTableAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    forgetCells();
}

void PlanTableAccessible::forgetCells() const {
    for (QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
    for (QAccessible::Id id : std::as_const(m_headers))
        QAccessible::deleteAccessibleInterface(id);
    m_headers.clear();
}

} // namespace planner
