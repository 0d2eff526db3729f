#include "planning/allocation.h"

#include "ip/alignedcover.h"
#include "ip/hostrules.h"

#include <algorithm>

namespace planning {

ip::Outcome<Allocation, PlanRefusal> Allocation::place(const ip::Block& block,
                                                       std::vector<Need> needs) {
    if (needs.empty())
        return PlanRefusal::ofNeed(PlanProblem::NoNeeds, 0);

    // The size of each need's block as a power of two, and all of them together.
    const ip::AddressFamily family = block.family();
    std::vector<int> addressBits(needs.size());
    ip::Count hosts;
    ip::Count total;
    int largest = 0;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (needs[i].hosts.isZero())
            return PlanRefusal::ofNeed(PlanProblem::NeedWithoutHosts, i);
        addressBits[i] = ip::addressBitsHolding(family, needs[i].hosts);
        largest = std::max(largest, addressBits[i]);
        hosts += needs[i].hosts;
        total += ip::Count::powerOfTwo(addressBits[i]);
    }
    if (total > block.size())
        return PlanRefusal::ofCounts(PlanProblem::NeedsDoNotFit, total, block.size());

    // Largest first, ties in the order given: a counting sort by size, stable and linear. Every
    // size is at most the block's, so at most width + 1 of them.
    std::vector<std::size_t> sizeStarts(size_t(largest) + 2, 0);
    for (int bits : addressBits)
        ++sizeStarts[size_t(largest - bits) + 1];
    for (std::size_t i = 1; i < sizeStarts.size(); ++i)
        sizeStarts[i] += sizeStarts[i - 1];

    Allocation allocation;
    allocation.m_placed.resize(needs.size());
    for (std::size_t i = 0; i < needs.size(); ++i) {
        const std::size_t slot = sizeStarts[size_t(largest - addressBits[i])]++;
        allocation.m_placed[slot] = {0, block.width() - addressBits[i], i};
    }
    // Packed one after another from the first address: each block is no larger than the one
    // before, so each starts aligned to its own size.
    ip::Uint128 offset = 0;
    for (Placement& placed : allocation.m_placed) {
        placed.offset = offset;
        offset += ip::shiftedLeft(1, block.width() - placed.prefix);
    }

    allocation.m_block = block;
    allocation.m_needs = std::move(needs);
    allocation.m_neededHosts = hosts;
    allocation.m_allocated = total;
    if (total < block.size())
        allocation.m_free = ip::alignedCover(block.network().plus(offset), block.last());
    return allocation;
}

SubnetRow Allocation::row(RowNumber row) const {
    const Placement& placed = m_placed[size_t(row.index())];
    SubnetRow out = SubnetRow::of(RowKind::Allocated, row, placedBlock(row));
    out.name = m_needs[placed.need].name;
    out.neededHosts = m_needs[placed.need].hosts;
    return out;
}

ip::Block Allocation::placedBlock(RowNumber row) const {
    const Placement& placed = m_placed[size_t(row.index())];
    return ip::Block::containing(m_block.network().plus(placed.offset),
                                 ip::PrefixLength(placed.prefix));
}

} // namespace planning
