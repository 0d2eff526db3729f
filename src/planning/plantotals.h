#pragma once

#include "ip/count.h"
#include "ip/ratio.h"

namespace planning {

// What a plan document comes to, for the head of its table: rows and addresses of each kind,
// and the hosts the allocated entries were sized for.
struct PlanTotals {
    ip::Count allocatedRows;
    ip::Count existingRows;
    ip::Count freeRows;
    ip::Count allocatedAddresses;
    ip::Count existingAddresses;
    ip::Count freeAddresses;
    ip::Count neededHosts;

    // Needed hosts over allocated addresses.
    ip::Ratio utilisation() const { return {neededHosts, allocatedAddresses}; }
};

} // namespace planning
