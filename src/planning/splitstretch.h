#pragma once

#include "ip/count.h"
#include "planning/equalsplit.h"
#include "planning/rownumber.h"

namespace planning {

// Rows `first` to `last` of an equal split, shown numbered on from `firstNumber`: a run of equal
// subnets in a plan edited by hand, whose rows are numbered among all the plan's allocated rows
// and not by their place in the split.
struct SplitStretch {
    EqualSplit split;
    RowNumber first;
    RowNumber last;
    ip::Count firstNumber;

    // The whole split, numbered as it is.
    static SplitStretch whole(const EqualSplit& split) {
        return {split, RowNumber::first(), split.lastRow(), RowNumber::first().number()};
    }
};

} // namespace planning
