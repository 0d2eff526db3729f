#pragma once

#include "planning/count.h"
#include "planning/parsedblock.h"
#include "planning/prefixlength.h"
#include "planning/ratio.h"

#include <optional>

namespace planning {

// How a block is divided.
enum class PlanMode {
    // An equal split into at least N subnets.
    Count,
    // An equal split into subnets of at least H usable hosts.
    Hosts,
    // An equal split into every subnet of one prefix length.
    Prefix,
    // An allocation by a list of needs.
    Needs,
};

// What a block plan comes to, for the head of its table.
struct PlanSummary {
    // The block planned, with the address and text as given (hostPartSet() when the text had
    // host bits set and its network was planned instead).
    ParsedBlock block;
    PlanMode mode = PlanMode::Count;
    // The N or H asked for (Count, Hosts).
    std::optional<Count> requested;
    // The subnets' prefix length (Count, Hosts, Prefix).
    std::optional<PrefixLength> subnetPrefix;
    // Rows: subnets of a split, placed needs of an allocation.
    Count subnetCount;
    // Addresses in the subnets or placed blocks, and in none of them (a split leaves none).
    Count allocatedAddresses;
    Count freeAddresses;
    // Allocations: the free space's blocks, the needs' hosts together, and utilisation, the
    // needed hosts over the allocated addresses.
    Count freeBlockCount;
    std::optional<Count> neededHosts;
    std::optional<Ratio> utilisation;
};

} // namespace planning
