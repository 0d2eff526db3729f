#pragma once

#include "planning/address.h"
#include "planning/count.h"
#include "planning/prefixlength.h"

namespace planning {

// An aligned block of addresses: a network address and a prefix length, the host bits of the
// network address all 0 (192.168.1.0/24, 2001:db8::/48).
class Block {
public:
    // 0.0.0.0/0
    constexpr Block() = default;

    // The block of length `prefix` that holds `address`: its host bits cleared. A prefix outside
    // 0 to the family's width is taken as the nearest end (the readers refuse such texts).
    static Block containing(Address address, PrefixLength prefix);

    constexpr Address network() const { return m_network; }
    constexpr PrefixLength prefix() const { return m_prefix; }
    constexpr AddressFamily family() const { return m_network.family(); }
    constexpr int width() const { return m_network.width(); }
    constexpr int hostBits() const { return width() - m_prefix.bits(); }

    // Addresses in the block, 2^hostBits (up to 2^128).
    Count size() const { return Count::powerOfTwo(hostBits()); }
    // The highest address in the block.
    Address last() const { return m_network.plus(lowBits(hostBits())); }
    // The prefix as a mask: its network bits 1, its host bits 0 (255.255.255.0, ffff:ffff::).
    Address mask() const;
    bool contains(Address address) const;

    // Subnet `index` (from 0) of the subnets of length `subnetPrefix` (>= prefix()) dividing
    // this block, in address order.
    Block subnet(PrefixLength subnetPrefix, Uint128 index) const;

    friend constexpr bool operator==(const Block& a, const Block& b) {
        return a.m_network == b.m_network && a.m_prefix == b.m_prefix;
    }
    friend constexpr bool operator!=(const Block& a, const Block& b) { return !(a == b); }

private:
    constexpr Block(Address network, PrefixLength prefix) : m_network(network), m_prefix(prefix) {}

    Address m_network;
    PrefixLength m_prefix;
};

} // namespace planning
