#pragma once

#include "ip/uint128.h"
#include "planning/addressplan.h"
#include "planning/splitstretch.h"
#include "planning/subnetrow.h"

#include <functional>

namespace planning {

// Rows `first` to `last` of a plan (counted from 0 in address order, both below its rowCount),
// in order, until a visit returns false: each run of equal subnets with nothing else to them as
// one stretch of a split (numbered among the plan's allocated rows), every other row as itself
// (numbered among the rows of its kind, as AddressPlan::row numbers it). The pieces are found
// once each, so a walk costs time in the pieces and the rows of entries it passes, never in the
// rows of a run.
using PlanRowVisit = std::function<bool(const SubnetRow&)>;
using PlanStretchVisit = std::function<bool(const SplitStretch&)>;
void walkPlanRows(const AddressPlan& plan, ip::Uint128 first, ip::Uint128 last,
                  const PlanRowVisit& row, const PlanStretchVisit& stretch);

// The row kind a plan's entry of `kind` shows as.
RowKind rowKindOfEntry(EntryKind kind);

} // namespace planning
