#pragma once

#include "ip/count.h"
#include "ip/parsedblock.h"
#include "ip/prefixlength.h"
#include "ip/ratio.h"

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
    ip::ParsedBlock block;
    PlanMode mode = PlanMode::Count;
    // The N or H asked for (Count, Hosts).
    std::optional<ip::Count> requested;
    // The subnets' prefix length (Count, Hosts, Prefix).
    std::optional<ip::PrefixLength> subnetPrefix;
    // Rows: subnets of a split, placed needs of an allocation.
    ip::Count subnetCount;
    // Addresses in the subnets or placed blocks, and in none of them (a split leaves none).
    ip::Count allocatedAddresses;
    ip::Count freeAddresses;
    // Allocations: the free space's blocks, the needs' hosts together, and utilisation, the
    // needed hosts over the allocated addresses.
    ip::Count freeBlockCount;
    std::optional<ip::Count> neededHosts;
    std::optional<ip::Ratio> utilisation;
};

} // namespace planning
