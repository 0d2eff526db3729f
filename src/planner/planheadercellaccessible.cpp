/*
 * Describes one column title to assistive tools, reading the view's model and header afresh at
 * each call. A title is only a section of the header, so it has no object and no children, and the
 * table view is its parent.
 */
#include "planner/planheadercellaccessible.h"

#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QHeaderView>

namespace planner {

PlanHeaderCellAccessible::PlanHeaderCellAccessible(PlanTableView* view, int column)
    : m_view(view), m_column(column) {}

bool PlanHeaderCellAccessible::isValid() const {
    // m_view turns null when the view is destroyed, and the model may lose columns, so this is
    // tested before text or geometry is read.
    return m_view && m_view->model() && m_column < m_view->model()->columnCount();
}

QObject* PlanHeaderCellAccessible::object() const {
    return nullptr;
}

QAccessibleInterface* PlanHeaderCellAccessible::childAt(int, int) const {
    return nullptr;
}

QAccessibleInterface* PlanHeaderCellAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_view.data());
}

QAccessibleInterface* PlanHeaderCellAccessible::child(int) const {
    return nullptr;
}

int PlanHeaderCellAccessible::childCount() const {
    return 0;
}

int PlanHeaderCellAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QString PlanHeaderCellAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name)
        return QString();
    return m_view->model()->headerData(m_column, Qt::Horizontal).toString();
}

void PlanHeaderCellAccessible::setText(QAccessible::Text, const QString&) {}

QRect PlanHeaderCellAccessible::rect() const {
    if (!isValid() || m_view->header()->isSectionHidden(m_column))
        return {};
    const QHeaderView* header = m_view->header();
    // The section's position follows horizontal scrolling, so it may lie partly or wholly outside
    // the header; the test below gives the latter an empty rectangle.
    const QRect section(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column),
                        header->height());
    if (!header->rect().intersects(section))
        return {};
    return QRect(header->mapToGlobal(section.topLeft()), section.size());
}

QAccessible::Role PlanHeaderCellAccessible::role() const {
    return QAccessible::ColumnHeader;
}

QAccessible::State PlanHeaderCellAccessible::state() const {
    QAccessible::State state;
    // Hidden, scrolled out and no longer valid columns all have an empty rectangle, so this one
    // test covers them.
    state.invisible = rect().isEmpty();
    return state;
}

} // namespace planner
