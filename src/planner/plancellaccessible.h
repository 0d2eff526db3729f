/*
 * Declares the accessible object that stands for one table cell, at a fixed row and column of a
 * view it does not own.
 */
#pragma once

#include <QAccessible>
#include <QPointer>

namespace planner {

class PlanTableView;

// One cell of the result table for screen readers: its text as the table shows it, its place,
// and whether its row is selected.
class PlanCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    PlanCellAccessible(PlanTableView* view, int row, int column);

    // Hands out the cell half of the class, through which Qt asks for row, column and headers.
    void* interface_cast(QAccessible::InterfaceType type) override;
    bool isValid() const override;
    QObject* object() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override;
    int rowExtent() const override;
    QAccessibleInterface* table() const override;

private:
    // Turns null when the view is destroyed, so a cell object that outlives the view becomes
    // invalid.
    QPointer<PlanTableView> m_view;
    // Counted from 0 and kept as given: after rows move, the same object speaks for whatever is
    // then in this place.
    int m_row;
    int m_column;
};

} // namespace planner
