#pragma once

#include "ip/count.h"
#include "ip/uint128.h"

namespace planning {

class BlockPlan;

// The bytes of csvRecord (with any one-byte separator) for the plan's rows `first` to `last`
// (both included), counted from 0 over the placed rows and then the free ones, worked out before
// a byte is written: an equal split's from its values, whatever the number of rows, an
// allocation's from each of its rows.
ip::Count recordBytes(const BlockPlan& plan, ip::Uint128 first, ip::Uint128 last);

// The bytes writePlanCsv writes for the plan: the header and every record.
ip::Count planCsvBytes(const BlockPlan& plan);

} // namespace planning
