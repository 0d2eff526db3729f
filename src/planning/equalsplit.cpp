#include "planning/equalsplit.h"

#include "planning/hostrules.h"

namespace planning {

Outcome<EqualSplit, PlanRefusal> EqualSplit::byCount(const Block& block, Count subnets) {
    if (subnets.isZero())
        return PlanRefusal::ofCounts(PlanProblem::NoSubnets, subnets, Count());
    const int bits = subnets.ceilLog2();
    if (bits > block.hostBits()) {
        return PlanRefusal::ofCounts(PlanProblem::TooManySubnets, subnets,
                                     Count::powerOfTwo(block.hostBits()));
    }
    return EqualSplit(block, PrefixLength(block.prefix().bits() + bits));
}

Outcome<EqualSplit, PlanRefusal> EqualSplit::byHosts(const Block& block, Count hosts) {
    if (hosts.isZero())
        return PlanRefusal::ofCounts(PlanProblem::NoHosts, hosts, Count());
    const int addressBits = addressBitsHolding(block.family(), hosts);
    if (addressBits > block.hostBits()) {
        return PlanRefusal::ofCounts(PlanProblem::TooManyHosts, hosts,
                                     sizingHosts(block.family(), block.prefix()));
    }
    return EqualSplit(block, PrefixLength(block.width() - addressBits));
}

Outcome<EqualSplit, PlanRefusal> EqualSplit::byPrefix(const Block& block,
                                                      PrefixLength subnetPrefix) {
    if (subnetPrefix.bits() > block.width()) {
        return PlanRefusal::ofPrefixes(PlanProblem::PrefixTooLong, subnetPrefix,
                                       PrefixLength(block.width()));
    }
    if (subnetPrefix < block.prefix()) {
        return PlanRefusal::ofPrefixes(PlanProblem::PrefixShorterThanBlock, subnetPrefix,
                                       block.prefix());
    }
    return EqualSplit(block, subnetPrefix);
}

std::optional<RowNumber> EqualSplit::rowHolding(Address address) const {
    if (!m_block.contains(address))
        return std::nullopt;
    const Uint128 offset = address.bits() - m_block.network().bits();
    return RowNumber::fromIndex(shiftedRight(offset, m_block.width() - m_subnetPrefix.bits()));
}

} // namespace planning
