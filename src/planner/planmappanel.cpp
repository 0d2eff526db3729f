/*
 * Keeps the map and the table in step both ways. A change of the table's selection is sent to the
 * map as ranges of rows, and a row activated on the map becomes the table's selection, which then
 * returns to the map by the same route. The table is borrowed through a pointer that turns null
 * when it is destroyed, so both ways test it first.
 */
#include "planner/planmappanel.h"

#include "planner/mapbreadcrumb.h"
#include "planner/planmapview.h"
#include "planner/plantableview.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace planner {

PlanMapPanel::PlanMapPanel(PlanTableView* table, QWidget* parent)
    : QWidget(parent), m_table(table), m_view(new PlanMapView(this)),
      m_breadcrumb(new MapBreadcrumb(m_view, this)) {
    m_view->setObjectName(QStringLiteral("PlanMap"));
    m_breadcrumb->setObjectName(QStringLiteral("PlanMapPath"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_breadcrumb);
    layout->addWidget(m_view, 1);
    connect(m_view, &PlanMapView::rowActivated, this, &PlanMapPanel::selectInTable);
    // The table's model, and with it its selection model, stays for the table's life.
    if (QItemSelectionModel* selection = table->selectionModel()) {
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &PlanMapPanel::followTableSelection);
    }
}

void PlanMapPanel::setPlan(std::shared_ptr<const planning::AddressPlan> plan) {
    m_view->setPlan(std::move(plan));
    // The outlines are sent again once the view has the new plan.
    followTableSelection();
}

void PlanMapPanel::followTableSelection() {
    std::vector<MapSelection::Range> ranges;
    if (m_table) {
        for (const RowSpan& span : m_table->selectedRows()) {
            // Whole spans are passed on, so a large selection costs by its spans, not its rows.
            ranges.push_back({planning::RowNumber::fromIndex(ip::Uint128(span.first)),
                              planning::RowNumber::fromIndex(ip::Uint128(span.last))});
        }
    }
    // Without a table the ranges are empty, which clears the outlines.
    m_view->setSelectedRows(MapSelection(std::move(ranges)));
}

void PlanMapPanel::selectInTable(planning::RowNumber row) {
    // Compared in 128 bits, before the cast to int below could cut a large row number short.
    if (!m_table || !m_table->model() || row.index() >= ip::Uint128(m_table->model()->rowCount()))
        return;
    const QModelIndex index = m_table->model()->index(int(row.index()), 0);
    // Replaces the old selection with the full row, though the index names only its first cell.
    m_table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    m_table->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

} // namespace planner
