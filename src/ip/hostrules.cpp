/*
 * Turns a block into its usable hosts and, going the other way, a number of hosts into the address
 * bits that hold them. Both ways count the same reserved addresses, so a change to one must be
 * matched in the other.
 */
#include "ip/hostrules.h"

#include <algorithm>

namespace ip {

namespace {

// The longest IPv4 prefix whose blocks have a network and a broadcast address apart.
constexpr int longestIpv4WithBroadcast = 30;

} // namespace

HostRange hostRangeOf(const Block& block) {
    const Address network = block.network();
    const Address last = block.last();
    const int hostBits = block.hostBits();
    if (hostBits == 0)
        return {network, network, Count(1), std::nullopt};
    if (hostBits == 1)
        return {network, last, Count(2), std::nullopt};
    // Adding all ones wraps around to subtract one, so a /24 ends at .254 with 254 hosts.
    if (block.family() == AddressFamily::V4)
        return {network.plus(1), last.plus(~Uint128(0)), block.size() - Count(2), last};
    return {network.plus(1), last, block.size() - Count(1), std::nullopt};
}

Count sizingHosts(AddressFamily family, PrefixLength prefix) {
    if (family == AddressFamily::V4 && prefix.bits() > longestIpv4WithBroadcast)
        return Count();
    return hostRangeOf(Block::containing(Address(family, 0), prefix)).count;
}

int addressBitsHolding(AddressFamily family, Count hosts) {
    // 127 hosts need 129 addresses, hence 8 bits.
    if (family == AddressFamily::V4)
        return std::max(32 - longestIpv4WithBroadcast, (hosts + Count(2)).ceilLog2());
    if (hosts <= Count(2))
        return hosts.ceilLog2(); // /128 for one host, /127 for two
    return (hosts + Count(1)).ceilLog2();
}

} // namespace ip
