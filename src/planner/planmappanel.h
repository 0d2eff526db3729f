#pragma once

#include "planning/addressplan.h"

#include <QPointer>
#include <QWidget>

#include <memory>


namespace planner {

class MapBreadcrumb;
class PlanMapView;
class PlanTableView;

// The map of the 划分 page's plan beside its result table: the zoom path above the map, the
// table's selected rows outlined on the map, and a block clicked or entered on the map selected
// in the table and scrolled to. The table's row k (from 0) is the plan's row k + 1.
class PlanMapPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlanMapPanel(PlanTableView* table, QWidget* parent = nullptr);

    PlanMapView* view() const { return m_view; }
    MapBreadcrumb* breadcrumb() const { return m_breadcrumb; }
    // The plan shown (after every change of the page's plan); none clears the map.
    void setPlan(std::shared_ptr<const planning::AddressPlan> plan);

private:
    // The table's selection, as the map outlines it.
    void followTableSelection();
    // The map's row, selected in the table.
    void selectInTable(planning::RowNumber row);

    QPointer<PlanTableView> m_table;
    PlanMapView* m_view = nullptr;
    MapBreadcrumb* m_breadcrumb = nullptr;
};

} // namespace planner
