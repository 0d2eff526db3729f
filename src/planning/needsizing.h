#pragma once

#include "ip/addressfamily.h"
#include "ip/count.h"
#include "planning/growth.h"

namespace planning {

// How needs are sized beyond the smallest block that holds them: room to grow, and for IPv6
// blocks on nibble boundaries (prefix lengths a multiple of 4, so that every subnet ends on a
// hexadecimal digit of the address).
struct NeedSizing {
    GrowthPercent growth;
    bool nibble = false;
};

// log2 of the addresses of the block a need of `hosts` gets: the smallest whose sizingHosts hold
// grownHosts(hosts), and with `nibble` on an IPv6 block, the block of the next shorter prefix
// that is a multiple of 4 holding that one (a /126 becomes a /124). It may exceed the family's
// width when no block is big enough. With no growth and no nibble, addressBitsHolding.
int needAddressBits(ip::AddressFamily family, ip::Count hosts, NeedSizing sizing);

} // namespace planning
