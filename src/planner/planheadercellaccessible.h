#pragma once

#include <QAccessible>
#include <QPointer>

namespace planner {

class PlanTableView;

// A column title of the result table for screen readers: a column header, named by its title,
// as item views' own tables present theirs.
class PlanHeaderCellAccessible : public QAccessibleInterface {
public:
    PlanHeaderCellAccessible(PlanTableView* view, int column);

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

    int column() const { return m_column; }

private:
    QPointer<PlanTableView> m_view;
    int m_column;
};

} // namespace planner
