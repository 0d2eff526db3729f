#include "planning/needsizing.h"

#include "ip/hostrules.h"

namespace planning {

int needAddressBits(ip::AddressFamily family, ip::Count hosts, NeedSizing sizing) {
    int bits = ip::addressBitsHolding(family, grownHosts(hosts, sizing.growth));
    // The width is a multiple of 4, so rounding the host bits up rounds the prefix down.
    if (sizing.nibble && family == ip::AddressFamily::V6)
        bits = (bits + 3) / 4 * 4;
    return bits;
}

} // namespace planning
