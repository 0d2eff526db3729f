#pragma once

#include "ip/block.h"
#include "planning/blockplan.h"
#include "planning/existingsubnet.h"
#include "planning/needsizing.h"

#include <vector>

namespace planning {

// Everything a plan is made from before any hand edit: the block, the way it is divided (an
// equal split by count, hosts or prefix, or allocation by needs), and for allocation by needs
// the room to grow, the nibble option (IPv6 only) and the existing subnets to plan around.
struct PlanRecipe {
    ip::Block block;
    PlanRequest request;
    NeedSizing sizing;
    std::vector<ExistingSubnet> existing;
};

} // namespace planning
