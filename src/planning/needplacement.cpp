#include "planning/needplacement.h"

#include "planning/largepages.h"

#include "ip/alignedcover.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <queue>

namespace planning {

namespace {

// The free space as its maximal aligned blocks, by size: for each number of host bits, the
// network addresses of the free blocks of that size, lowest on top. A block that fits a need
// lies inside one maximal free block at least as large, so the lowest place for a need is the
// start of the lowest free block of its size or larger.
class FreeBlocks {
public:
    explicit FreeBlocks(int width) : m_bySize(size_t(width) + 1) {}

    void add(ip::Uint128 network, int hostBits) { m_bySize[size_t(hostBits)].push(network); }

    // Takes the lowest aligned room of 2^bits addresses; none when no free block is that large.
    std::optional<ip::Uint128> take(int bits) {
        int best = -1;
        for (int size = bits; size < int(m_bySize.size()); ++size) {
            if (!m_bySize[size_t(size)].empty() &&
                (best < 0 || m_bySize[size_t(size)].top() < m_bySize[size_t(best)].top()))
                best = size;
        }
        if (best < 0)
            return std::nullopt;
        const ip::Uint128 network = m_bySize[size_t(best)].top();
        m_bySize[size_t(best)].pop();
        // What the need leaves of the free block: its upper halves, one of each smaller size.
        for (int size = bits; size < best; ++size)
            add(network + (ip::Uint128(1) << size), size);
        return network;
    }

private:
    using LowestFirst =
        std::priority_queue<ip::Uint128, std::vector<ip::Uint128>, std::greater<ip::Uint128>>;
    std::vector<LowestFirst> m_bySize;
};

} // namespace

ip::Outcome<std::vector<PlacedNeed>, RecipeRefusal>
placeNeeds(const ip::Block& block, const std::vector<Need>& needs, NeedSizing sizing,
           const std::vector<ip::Block>& taken) {
    const ip::AddressFamily family = block.family();
    std::vector<int> bits(needs.size());
    ip::Count total;
    for (std::size_t i = 0; i < needs.size(); ++i) {
        if (needs[i].hosts.isZero())
            return RecipeRefusal::ofPlan(PlanRefusal::ofNeed(PlanProblem::NeedWithoutHosts, i));
        bits[i] = needAddressBits(family, needs[i].hosts, sizing);
        total += ip::Count::powerOfTwo(bits[i]);
    }

    std::vector<ip::Block> held = taken;
    std::sort(held.begin(), held.end(),
              [](const ip::Block& a, const ip::Block& b) { return a.network() < b.network(); });
    ip::Count room = block.size();
    for (const ip::Block& subnet : held)
        room = room - subnet.size();
    if (total > room)
        return RecipeRefusal::ofPlan(
            PlanRefusal::ofCounts(PlanProblem::NeedsDoNotFit, total, room));

    FreeBlocks free(block.width());
    const auto addGap = [&](ip::Uint128 first, ip::Uint128 last) {
        for (const ip::Block& part :
             ip::alignedCover(ip::Address(family, first), ip::Address(family, last)))
            free.add(part.network().bits(), part.hostBits());
    };
    ip::Uint128 next = block.network().bits();
    bool atEnd = false;
    for (const ip::Block& subnet : held) {
        if (subnet.network().bits() > next)
            addGap(next, subnet.network().bits() - 1);
        if (subnet.last() == block.last())
            atEnd = true;
        next = subnet.last().bits() + 1;
    }
    if (!atEnd)
        addGap(next, block.last().bits());

    // Largest first, ties in the order given.
    std::vector<std::size_t> order(needs.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bits[a] > bits[b]; });
    std::vector<PlacedNeed> placed;
    placed.reserve(needs.size());
    preferLargePages(placed.data(), placed.capacity() * sizeof(PlacedNeed));
    for (std::size_t i : order) {
        const std::optional<ip::Uint128> network = free.take(bits[i]);
        if (!network) {
            RecipeRefusal refusal = RecipeRefusal::of(RecipeProblem::NeedFindsNoRoom, i);
            refusal.addresses = ip::Count::powerOfTwo(bits[i]);
            return refusal;
        }
        placed.push_back({*network, i, ip::PrefixLength(block.width() - bits[i])});
    }
    return placed;
}

} // namespace planning
