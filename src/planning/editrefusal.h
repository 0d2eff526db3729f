#pragma once

#include "planning/rownumber.h"

namespace planning {

// Why an edit of a plan is refused.
enum class EditProblem {
    // The row is past the plan's last.
    NoSuchRow,
    // A split, join or release would touch an existing subnet, which stays as it is.
    ExistingKept,
    // A split into 2^0 parts: at least 1 bit is needed.
    NoParts,
    // A split into parts longer than the family's width (an IPv4 /30 into 8).
    PartsBeyondWidth,
    // A join of a single row.
    OneRowOnly,
    // The joined rows together are not one aligned block.
    NotOneBlock,
    // A note for a free block: free space is worked out and keeps nothing (naming it allocates
    // it; annotate it then).
    FreeHoldsNoNote,
    // A release of a free block.
    AlreadyFree,
};

struct EditRefusal {
    EditProblem problem = EditProblem::NoSuchRow;
    // The row the problem is with.
    RowNumber row;
};

} // namespace planning
