#pragma once

#include "ip/block.h"
#include "ip/count.h"
#include "ip/outcome.h"
#include "ip/rangeset.h"

namespace ip {

// The one smallest block that holds every address of a set of one family, and how many of the
// block's addresses the set leaves out.
struct Supernet {
    Block block;
    Count uncovered;
};

enum class SupernetProblem {
    // No addresses at all.
    NoItems,
    // Addresses of both families: no block holds them.
    MixedFamilies,
};

Outcome<Supernet, SupernetProblem> supernetOf(const RangeSet& set);

} // namespace ip
