#pragma once

#include "ip/block.h"
#include "ip/count.h"
#include "ip/outcome.h"
#include "ip/prefixlength.h"
#include "planning/planrefusal.h"
#include "planning/rownumber.h"
#include "planning/subnetrow.h"

#include <optional>

namespace planning {

// A block divided into 2^s subnets of one prefix length, all of them listed in address order.
// An arithmetic sequence: row k is worked out from k alone, nothing per row is stored, so a split
// into 2^64 or 2^128 subnets costs nothing until its rows are read.
class EqualSplit {
public:
    // Into at least `subnets` subnets: prefix + ceil(log2 subnets), every one of the 2^s
    // subnets listed. Refused: NoSubnets (0), TooManySubnets.
    static ip::Outcome<EqualSplit, PlanRefusal> byCount(const ip::Block& block, ip::Count subnets);
    // Into the largest subnets that hold at least `hosts` usable hosts each (sizingHosts: IPv4
    // subnets no longer than /30). Refused: NoHosts (0), TooManyHosts.
    static ip::Outcome<EqualSplit, PlanRefusal> byHosts(const ip::Block& block, ip::Count hosts);
    // Into every subnet of length `subnetPrefix`. Refused: PrefixTooLong,
    // PrefixShorterThanBlock.
    static ip::Outcome<EqualSplit, PlanRefusal> byPrefix(const ip::Block& block,
                                                         ip::PrefixLength subnetPrefix);

    const ip::Block& block() const { return m_block; }
    ip::PrefixLength subnetPrefix() const { return m_subnetPrefix; }
    // Bits between the block's prefix and the subnets' (s).
    int subnetBits() const { return m_subnetPrefix.bits() - m_block.prefix().bits(); }
    // 2^s rows, one per subnet.
    ip::Count rowCount() const { return ip::Count::powerOfTwo(subnetBits()); }
    RowNumber lastRow() const { return RowNumber::fromIndex(ip::lowBits(subnetBits())); }
    bool contains(RowNumber row) const { return row <= lastRow(); }
    // Addresses in each subnet.
    ip::Count subnetSize() const {
        return ip::Count::powerOfTwo(m_block.width() - m_subnetPrefix.bits());
    }

    // Subnet `row` (in range), in constant time.
    ip::Block subnet(RowNumber row) const { return m_firstRow.block.shiftedBy(row.index()); }
    SubnetRow row(RowNumber row) const {
        SubnetRow out = m_firstRow;
        out.number = row;
        out.block = subnet(row);
        out.hosts = m_firstRow.hosts.plus(out.block.network().bits() - m_block.network().bits());
        return out;
    }
    // The row whose subnet holds `address`; none outside the block.
    std::optional<RowNumber> rowHolding(ip::Address address) const;

private:
    EqualSplit(const ip::Block& block, ip::PrefixLength subnetPrefix)
        : m_block(block), m_subnetPrefix(subnetPrefix),
          m_firstRow(SubnetRow::of(RowKind::Subnet, RowNumber::first(),
                                   ip::Block::containing(block.network(), subnetPrefix))) {}

    ip::Block m_block;
    ip::PrefixLength m_subnetPrefix;
    // Every row is this one moved on by its subnets.
    SubnetRow m_firstRow;
};

} // namespace planning
