#pragma once

#include "ip/address.h"
#include "ip/count.h"
#include "ip/prefixlength.h"

#include <algorithm>

namespace ip {

// An aligned block of addresses: a network address and a prefix length, the host bits of the
// network address all 0 (192.168.1.0/24, 2001:db8::/48).
class Block {
public:
    // 0.0.0.0/0
    constexpr Block() = default;

    // The block of length `prefix` that holds `address`: its host bits cleared. A prefix outside
    // 0 to the family's width is taken as the nearest end (the readers refuse such texts).
    static constexpr Block containing(Address address, PrefixLength prefix) {
        const PrefixLength length(std::clamp(prefix.bits(), 0, address.width()));
        const Uint128 hostMask = lowBits(address.width() - length.bits());
        return Block(Address(address.family(), address.bits() & ~hostMask), length);
    }

    constexpr Address network() const { return m_network; }
    constexpr PrefixLength prefix() const { return m_prefix; }
    constexpr AddressFamily family() const { return m_network.family(); }
    constexpr int width() const { return m_network.width(); }
    constexpr int hostBits() const { return width() - m_prefix.bits(); }

    // Addresses in the block, 2^hostBits (up to 2^128).
    Count size() const { return Count::powerOfTwo(hostBits()); }
    // The highest address in the block.
    constexpr Address last() const { return m_network.plus(lowBits(hostBits())); }
    // The prefix as a mask: its network bits 1, its host bits 0 (255.255.255.0, ffff:ffff::).
    constexpr Address mask() const { return Address(family(), ~lowBits(hostBits())); }
    constexpr bool contains(Address address) const {
        return address.family() == family() &&
               (address.bits() & ~lowBits(hostBits())) == m_network.bits();
    }

    // Subnet `index` (from 0) of the subnets of length `subnetPrefix` (>= prefix()) dividing
    // this block, in address order.
    constexpr Block subnet(PrefixLength subnetPrefix, Uint128 index) const {
        return containing(m_network, subnetPrefix).shiftedBy(index);
    }
    // The block of the same size `count` blocks further on (wrapping within the family).
    constexpr Block shiftedBy(Uint128 count) const {
        return Block(m_network.plus(shiftedLeft(count, hostBits())), m_prefix);
    }

    friend constexpr bool operator==(const Block& a, const Block& b) {
        return a.m_network == b.m_network && a.m_prefix == b.m_prefix;
    }
    friend constexpr bool operator!=(const Block& a, const Block& b) { return !(a == b); }

private:
    constexpr Block(Address network, PrefixLength prefix) : m_network(network), m_prefix(prefix) {}

    Address m_network;
    PrefixLength m_prefix;
};

} // namespace ip
