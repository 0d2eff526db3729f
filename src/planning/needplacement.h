#pragma once

#include "ip/block.h"
#include "ip/outcome.h"
#include "planning/allocation.h"
#include "planning/needsizing.h"
#include "planning/reciperefusal.h"

#include <cstddef>
#include <vector>

namespace planning {

// A need's block and the need's index in the list given; small, as there can be millions.
struct PlacedNeed {
    // The block's network address, in the family of the block planned.
    ip::Uint128 network = 0;
    std::size_t need = 0;
    ip::PrefixLength prefix;

    ip::Block block(ip::AddressFamily family) const {
        return ip::Block::containing(ip::Address(family, network), prefix);
    }
};

// Places each need, largest first and needs of one size in the order given, at the lowest
// aligned address of `block` that overlaps neither a block of `taken` nor a need placed before
// it. `taken` holds blocks inside `block` that do not overlap (the existing subnets, checked by
// findExistingFault). Without taken blocks this is Allocation::place, block for block.
// Refused: Plan with NeedWithoutHosts (the first need of 0 hosts) or NeedsDoNotFit (the
// addresses of all the needs' blocks, and those no taken block holds); NeedFindsNoRoom. The
// placements come in the order placed. Time: n log n in the needs and the taken blocks, times
// the family's width.
ip::Outcome<std::vector<PlacedNeed>, RecipeRefusal> placeNeeds(const ip::Block& block,
                                                               const std::vector<Need>& needs,
                                                               NeedSizing sizing,
                                                               const std::vector<ip::Block>& taken);

} // namespace planning
