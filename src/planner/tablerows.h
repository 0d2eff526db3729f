#pragma once

#include "ip/count.h"
#include "ip/uint128.h"
#include "planning/blockplan.h"
#include "planning/subnetrow.h"

#include <limits>

// A plan's table: its rows in order, for allocations the free space after the placed needs.
// Rows are counted from 0 here, as tables count them.
namespace planner {

// The most rows the window shows; a plan with more shows its first rows.
constexpr int maxShownRows = std::numeric_limits<int>::max();

ip::Count tableRowCount(const planning::BlockPlan& plan);
// Row `index` (below tableRowCount), worked out from its number.
planning::SubnetRow tableRow(const planning::BlockPlan& plan, ip::Uint128 index);
// The rows the window shows: all of them, or the first maxShownRows.
int shownRowCount(const planning::BlockPlan& plan);

} // namespace planner
