/*
 * Answers a screen reader's questions about one cell by asking the view and its model each time;
 * the object keeps only a row, a column and a guarded pointer to the view. Its place can be gone
 * by the time it is asked, so the methods that read the model check isValid first and otherwise
 * give an empty answer. Parent and table are both the view's own interface.
 */
#include "planner/plancellaccessible.h"

#include "planner/plantableaccessible.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace planner {

PlanCellAccessible::PlanCellAccessible(PlanTableView* view, int row, int column)
    : m_view(view), m_row(row), m_column(column) {}

void* PlanCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The class has two interface bases at different addresses; the cast picks the right one
    // before the type is lost in void*.
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

bool PlanCellAccessible::isValid() const {
    return m_view && m_view->model() && m_row < m_view->model()->rowCount() &&
           m_column < m_view->model()->columnCount();
}

// A cell has no QObject of its own; it is known by its row and column in the view.
QObject* PlanCellAccessible::object() const {
    return nullptr;
}

QAccessibleInterface* PlanCellAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* PlanCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_view.data());
}

QAccessibleInterface* PlanCellAccessible::child(int) const {
    return nullptr;
}

int PlanCellAccessible::childCount() const {
    return 0;
}

int PlanCellAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QString PlanCellAccessible::text(QAccessible::Text t) const {
    if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
        return QString();
    return m_view->model()->index(m_row, m_column).data().toString();
}

void PlanCellAccessible::setText(QAccessible::Text, const QString&) {}

QRect PlanCellAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect cell = m_view->visualRect(m_view->model()->index(m_row, m_column));
    // A cell scrolled out of the viewport gets an empty rectangle, which state() reports as
    // invisible.
    if (!m_view->viewport()->rect().intersects(cell))
        return {};
    return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role PlanCellAccessible::role() const {
    return QAccessible::Cell;
}

QAccessible::State PlanCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid())
        return state;
    state.selectable = true;
    state.selected = isSelected();
    state.focusable = true;
    const QModelIndex current = m_view->currentIndex();
    state.focused = m_view->hasFocus() && current.row() == m_row && current.column() == m_column;
    state.invisible = rect().isEmpty();
    return state;
}

// Selection is judged by whole rows: a row with just one of its several cells selected does not
// count.
bool PlanCellAccessible::isSelected() const {
    return isValid() && m_view->selectionModel()->isRowSelected(m_row, QModelIndex());
}

QList<QAccessibleInterface*> PlanCellAccessible::columnHeaderCells() const {
    if (!isValid())
        return {};
    // If the view's interface is of another class, or there is none, the cast gives null and the
    // cell has no header.
    auto* table = dynamic_cast<PlanTableAccessible*>(QAccessible::queryAccessibleInterface(m_view));
    QAccessibleInterface* header = table ? table->headerCell(m_column) : nullptr;
    if (!header)
        return {};
    return {header};
}

QList<QAccessibleInterface*> PlanCellAccessible::rowHeaderCells() const {
    return {};
}

int PlanCellAccessible::columnIndex() const {
    return m_column;
}

int PlanCellAccessible::rowIndex() const {
    return m_row;
}

int PlanCellAccessible::columnExtent() const {
    return 1;
}

int PlanCellAccessible::rowExtent() const {
    return 1;
}

QAccessibleInterface* PlanCellAccessible::table() const {
    return parent();
}

} // namespace planner
