#pragma once

#include "ip/block.h"
#include "ip/count.h"
#include "ip/outcome.h"
#include "ip/ratio.h"
#include "planning/planrefusal.h"
#include "planning/rownumber.h"
#include "planning/subnetrow.h"

#include <QString>

#include <cstddef>
#include <vector>

namespace planning {

// One host count to place, with an optional name ("销售", "WAN1").
struct Need {
    QString name;
    ip::Count hosts;
};

// A block divided by a list of needs (variable-length subnets). Each need gets the smallest
// block whose usable hosts hold it (sizingHosts: an IPv4 need of 1 or 2 hosts gets a /30, an
// IPv6 need of 1 a /128). The blocks are placed largest first, needs of one size in the order
// given, packed from the block's first address, which keeps every one of them aligned. What
// remains is the free space: the fewest aligned blocks that cover it, in address order.
class Allocation {
public:
    // Refused: NoNeeds, NeedWithoutHosts (the first need of 0 hosts), NeedsDoNotFit (the
    // addresses all the needs' blocks take, and the block's). Sorting and placing are linear in
    // the number of needs.
    static ip::Outcome<Allocation, PlanRefusal> place(const ip::Block& block,
                                                      std::vector<Need> needs);

    const ip::Block& block() const { return m_block; }
    // The needs as given.
    const std::vector<Need>& needs() const { return m_needs; }

    // One row per need, in the order placed (which is address order).
    ip::Count rowCount() const { return ip::Count(m_placed.size()); }
    bool contains(RowNumber row) const { return row.index() < m_placed.size(); }
    // Row `row` (in range): the need's name and hosts and its block.
    SubnetRow row(RowNumber row) const;
    // The block placed in row `row`, and the index in needs() of the need it holds.
    ip::Block placedBlock(RowNumber row) const;
    std::size_t needIndex(RowNumber row) const { return m_placed[size_t(row.index())].need; }

    // The free space, in address order; none when the needs fill the block.
    const std::vector<ip::Block>& freeBlocks() const { return m_free; }
    ip::Count freeRowCount() const { return ip::Count(m_free.size()); }
    // Free block `row` (in range, counted from 1 among the free blocks), as a row.
    SubnetRow freeRow(RowNumber row) const {
        return SubnetRow::of(RowKind::Free, row, m_free[size_t(row.index())]);
    }

    // The needs' hosts together, the addresses of their blocks, and what is left.
    ip::Count neededHosts() const { return m_neededHosts; }
    ip::Count allocatedAddresses() const { return m_allocated; }
    ip::Count freeAddresses() const { return m_block.size() - m_allocated; }
    // Needed hosts over allocated addresses.
    ip::Ratio utilisation() const { return {m_neededHosts, m_allocated}; }

private:
    struct Placement {
        ip::Uint128 offset; // from the block's network address
        int prefix;
        std::size_t need;
    };

    Allocation() = default;

    ip::Block m_block;
    std::vector<Need> m_needs;
    std::vector<Placement> m_placed;
    std::vector<ip::Block> m_free;
    ip::Count m_neededHosts;
    ip::Count m_allocated;
};

} // namespace planning
