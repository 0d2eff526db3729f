/*
 * Copies a plan's placed or free rows into a vector, counting a row number up from its default
 * until the plan no longer contains it.
 */
#include "cli/planrows.h"

namespace cli {

std::vector<planning::SubnetRow> placedRows(const planning::BlockPlan& plan) {
    std::vector<planning::SubnetRow> rows;
    for (planning::RowNumber k; plan.contains(k); ++k)
        rows.push_back(plan.row(k));
    return rows;
}

std::vector<planning::SubnetRow> freeRows(const planning::BlockPlan& plan) {
    std::vector<planning::SubnetRow> rows;
    for (planning::RowNumber k; plan.containsFree(k); ++k)
        rows.push_back(plan.freeRow(k));
    return rows;
}

} // namespace cli
