#pragma once

#include <QString>

namespace planning {
class BlockPlan;
}

namespace planner {

// The line below the result table: the block as planned (and the text typed, when it had host
// bits set), the number of subnets and their prefix or, for allocations, the addresses
// allocated and free and the utilisation; for a plan with more rows than the window shows, the
// command that lists them.
QString summaryText(const planning::BlockPlan& plan, const QString& command);

} // namespace planner
