#pragma once

#include "planning/blockplan.h"
#include "planning/subnetrow.h"

#include <vector>

namespace cli {

// The rows of an allocation, which are few: one per need, and one per block of free space.
std::vector<planning::SubnetRow> placedRows(const planning::BlockPlan& plan);
std::vector<planning::SubnetRow> freeRows(const planning::BlockPlan& plan);

} // namespace cli
