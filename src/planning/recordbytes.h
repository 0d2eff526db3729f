#pragma once

#include "ip/count.h"
#include "ip/uint128.h"

namespace planning {

class AddressPlan;
class BlockPlan;

// The bytes of csvRecord (with any one-byte separator) for the plan's rows `first` to `last`
// (both included), counted from 0 over the placed rows and then the free ones, worked out before
// a byte is written: an equal split's from its values, whatever the number of rows, an
// allocation's from each of its rows.
ip::Count recordBytes(const BlockPlan& plan, ip::Uint128 first, ip::Uint128 last);

// The bytes writePlanCsv writes for the plan: the header and every record.
ip::Count planCsvBytes(const BlockPlan& plan);

// The same for rows `first` to `last` of a plan as a value, counted from 0 in address order: a
// run of equal subnets from its values, every other row from itself (walkPlanRows).
ip::Count recordBytes(const AddressPlan& plan, ip::Uint128 first, ip::Uint128 last);

// The bytes writePlanCsv writes for the plan's listing, with the kind column when `kinds`.
ip::Count planCsvBytes(const AddressPlan& plan, bool kinds);

} // namespace planning
