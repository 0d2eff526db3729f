/*
 * Does the mask arithmetic of aligned blocks, clearing or testing the host bits that a prefix
 * leaves.
 */
#include "planning/block.h"

#include <algorithm>

namespace planning {

Block Block::containing(Address address, PrefixLength prefix) {
    const int width = address.width();
    const PrefixLength length(std::clamp(prefix.bits(), 0, width));
    const Uint128 hostMask = lowBits(width - length.bits());
    return Block(Address(address.family(), address.bits() & ~hostMask), length);
}

Address Block::mask() const {
    return Address(family(), ~lowBits(hostBits()));
}

bool Block::contains(Address address) const {
    return address.family() == family() &&
           (address.bits() & ~lowBits(hostBits())) == m_network.bits();
}

Block Block::subnet(PrefixLength subnetPrefix, Uint128 index) const {
    const Block sized = containing(m_network, subnetPrefix);
    return Block(sized.m_network.plus(shiftedLeft(index, width() - sized.m_prefix.bits())),
                 sized.m_prefix);
}

} // namespace planning
