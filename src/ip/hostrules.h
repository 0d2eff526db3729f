#pragma once

#include "ip/address.h"
#include "ip/addressfamily.h"
#include "ip/block.h"
#include "ip/count.h"
#include "ip/prefixlength.h"

#include <optional>

namespace ip {

// The usable hosts of a block by the usual conventions.
// IPv4: the addresses between the network and the broadcast address, 2^(32-q) - 2, for q up to
// 30; both addresses of a /31 (point-to-point links) and the one address of a /32, which have
// no broadcast address.
// IPv6: every address but the first (the subnet-router anycast address); both addresses of a
// /127 and the one of a /128.
struct HostRange {
    Address first;
    Address last;
    Count count;
    // IPv4 blocks of /30 and shorter only.
    std::optional<Address> broadcast;

    // The same range `offset` addresses further on: the range of a block of the same size.
    constexpr HostRange plus(Uint128 offset) const {
        return {first.plus(offset), last.plus(offset), count,
                broadcast ? std::optional<Address>(broadcast->plus(offset)) : std::nullopt};
    }
};

HostRange hostRangeOf(const Block& block);

// The usable hosts a block of length `prefix` counts for when subnets are sized to hold hosts:
// IPv4 2^(32-q) - 2 for q up to 30, and none for /31 and /32, so that hosts are never sized into
// a block without a broadcast address; IPv6 as hostRangeOf counts them.
Count sizingHosts(AddressFamily family, PrefixLength prefix);

// log2 of the addresses in the smallest block whose sizingHosts hold `hosts` (at least 1): 2 for
// one or two IPv4 hosts (a /30), 0 for one IPv6 host (a /128). It may exceed the family's width
// when no block is big enough.
int addressBitsHolding(AddressFamily family, Count hosts);

} // namespace ip
