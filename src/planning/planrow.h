#pragma once

#include "planning/entrykind.h"
#include "planning/subnetrow.h"

#include <QString>

namespace planning {

// One row of a plan document: its kind, the cells today's row writers take (the number counted
// among the rows of its kind; the kind Allocated, Existing or Free; the name of allocated and
// existing rows; needed hosts of allocated rows sized for a need), and its note.
struct PlanRow {
    EntryKind kind = EntryKind::Free;
    SubnetRow cells;
    QString note;
};

} // namespace planning
