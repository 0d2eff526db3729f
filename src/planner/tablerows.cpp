#include "planner/tablerows.h"

namespace planner {

using ip::Count;
using planning::RowNumber;

Count tableRowCount(const planning::BlockPlan& plan) {
    return plan.rowCount() + plan.freeRowCount();
}

planning::SubnetRow tableRow(const planning::BlockPlan& plan, ip::Uint128 index) {
    const Count placed = plan.rowCount();
    if (Count::fromUint128(index) < placed)
        return plan.row(RowNumber::fromIndex(index));
    return plan.freeRow(RowNumber::fromIndex(index - placed.lowUint128()));
}

int shownRowCount(const planning::BlockPlan& plan) {
    const Count rows = tableRowCount(plan);
    if (rows > Count(quint64(maxShownRows)))
        return maxShownRows;
    return int(rows.lowUint64());
}

} // namespace planner
