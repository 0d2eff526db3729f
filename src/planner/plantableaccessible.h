#pragma once

#include <QAccessibleWidget>
#include <QHash>

namespace planner {

class PlanTableView;

// The result table as screen readers see it: a table whose columns are described by their
// titles, given as column headers, and whose cells read as the table shows them. Any cell can be
// asked for by its row and column; the children a reader walks through are the column headers
// and then the cells on screen, so that a table of millions of rows is never counted or listed
// cell by cell.
class PlanTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit PlanTableAccessible(PlanTableView* view);
    ~PlanTableAccessible() override;

    // Makes Qt build this interface for every PlanTableView; safe to call more than once.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QAccessibleInterface* caption() const override;
    QAccessibleInterface* summary() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int columnCount() const override;
    int rowCount() const override;
    int selectedCellCount() const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    // The selected cells and rows on screen: a selection of millions of rows is not listed.
    QList<QAccessibleInterface*> selectedCells() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    QAccessibleInterface* cellAt(int row, int column) const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    PlanTableView* view() const;
    // The header of a column, kept while the model stays.
    QAccessibleInterface* headerCell(int column) const;

private:
    // Forgets the cells handed out; a reader that still holds one finds it invalid.
    void forgetCells() const;
    int shownRows() const;

    // The cells handed out, by row and column, at most a few thousand; the column headers.
    mutable QHash<qint64, QAccessible::Id> m_cells;
    mutable QHash<int, QAccessible::Id> m_headers;
};

} // namespace planner
