#pragma once

#include "planning/blockplan.h"
#include "planning/bytesink.h"
#include "planning/planlisting.h"

namespace cli {

// A block plan as one JSON object: the summary (block, block_given, family, mode, requested,
// subnet_prefix, subnet_count, allocated_addresses, free_addresses and, for allocations,
// free_block_count, needed_hosts and utilisation), then "subnets", one object per row on a line
// of its own (number, name and needed for allocations, network, prefix, mask and broadcast for
// IPv4, first_host, last_host, hosts), then "free", the free space's blocks the same way without
// number, name and needed (empty for splits). Counts follow jsonCount; a broadcast address an
// IPv4 /31 or /32 has not is null. A split is written as it is read, in flat memory, and the
// writing stops early once `out` wants no more.
// Existing subnets are among "subnets" with their name and no number or needed hosts, the needed
// hosts of a block named or split by hand are null, and with the listing's kinds every row ends
// with "kind".
void writeBlockJson(const planning::PlanListing& plan, planning::ByteSink& out);
void writeBlockJson(const planning::BlockPlan& plan, planning::ByteSink& out);

} // namespace cli
