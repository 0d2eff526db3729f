/*
 * Turns a request for a number of subnets, a number of hosts or a prefix length into one subnet
 * prefix, or refuses it with the figure asked for and the limit it broke. The constructor is
 * private, so a split always passes one of these checks first.
 */
#include "planning/equalsplit.h"

#include "ip/hostrules.h"

namespace planning {

ip::Outcome<EqualSplit, PlanRefusal> EqualSplit::byCount(const ip::Block& block,
                                                         ip::Count subnets) {
    if (subnets.isZero())
        return PlanRefusal::ofCounts(PlanProblem::NoSubnets, subnets, ip::Count());
    // Rounded up to whole bits: 5 subnets take 3 bits, so a /24 becomes eight /27.
    const int bits = subnets.ceilLog2();
    if (bits > block.hostBits()) {
        return PlanRefusal::ofCounts(PlanProblem::TooManySubnets, subnets,
                                     ip::Count::powerOfTwo(block.hostBits()));
    }
    return EqualSplit(block, ip::PrefixLength(block.prefix().bits() + bits));
}

ip::Outcome<EqualSplit, PlanRefusal> EqualSplit::byHosts(const ip::Block& block, ip::Count hosts) {
    if (hosts.isZero())
        return PlanRefusal::ofCounts(PlanProblem::NoHosts, hosts, ip::Count());
    const int addressBits = ip::addressBitsHolding(block.family(), hosts);
    if (addressBits > block.hostBits()) {
        return PlanRefusal::ofCounts(PlanProblem::TooManyHosts, hosts,
                                     ip::sizingHosts(block.family(), block.prefix()));
    }
    // Counted back from the full address width: 50 IPv4 hosts need 6 address bits, giving /26.
    return EqualSplit(block, ip::PrefixLength(block.width() - addressBits));
}

ip::Outcome<EqualSplit, PlanRefusal> EqualSplit::byPrefix(const ip::Block& block,
                                                          ip::PrefixLength subnetPrefix) {
    if (subnetPrefix.bits() > block.width()) {
        return PlanRefusal::ofPrefixes(PlanProblem::PrefixTooLong, subnetPrefix,
                                       ip::PrefixLength(block.width()));
    }
    // Equal lengths pass and give a single row, the block itself.
    if (subnetPrefix < block.prefix()) {
        return PlanRefusal::ofPrefixes(PlanProblem::PrefixShorterThanBlock, subnetPrefix,
                                       block.prefix());
    }
    return EqualSplit(block, subnetPrefix);
}

std::optional<RowNumber> EqualSplit::rowHolding(ip::Address address) const {
    if (!m_block.contains(address))
        return std::nullopt;
    // Dropping the bits inside a subnet leaves the row index: in a /24 cut into /26, address .130
    // has offset 130, and 130 >> 6 is row index 2.
    const ip::Uint128 offset = address.bits() - m_block.network().bits();
    return RowNumber::fromIndex(ip::shiftedRight(offset, m_block.width() - m_subnetPrefix.bits()));
}

} // namespace planning
