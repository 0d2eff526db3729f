#include "planning/existingsubnet.h"

#include <algorithm>
#include <numeric>

namespace planning {

std::optional<ExistingFault> findExistingFault(const ip::Block& block,
                                               const std::vector<ExistingSubnet>& existing) {
    for (std::size_t i = 0; i < existing.size(); ++i) {
        const ip::Block& subnet = existing[i].block;
        if (subnet.family() != block.family() || subnet.prefix() < block.prefix() ||
            !block.contains(subnet.network()))
            return ExistingFault{ExistingFault::Kind::OutsideBlock, i, 0};
    }
    std::vector<std::size_t> order(existing.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const ip::Block& x = existing[a].block;
        const ip::Block& y = existing[b].block;
        // Nested blocks start alike: the larger first, so that it meets what it holds.
        if (x.network() != y.network())
            return x.network() < y.network();
        return x.prefix() != y.prefix() ? x.prefix() < y.prefix() : a < b;
    });
    // Aligned blocks either nest or are apart, so a block overlaps an earlier one exactly when it
    // starts inside the one reaching furthest so far.
    std::size_t reaching = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        if (k > 0 && !(existing[reaching].block.last() < existing[i].block.network()))
            return ExistingFault{ExistingFault::Kind::Overlap, std::min(reaching, i),
                                 std::max(reaching, i)};
        if (k == 0 || existing[reaching].block.last() < existing[i].block.last())
            reaching = i;
    }
    return std::nullopt;
}

} // namespace planning
