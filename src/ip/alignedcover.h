#pragma once

#include "ip/address.h"
#include "ip/block.h"

#include <algorithm>
#include <vector>

namespace ip {

// The host bits of the largest aligned block that starts at `from` and ends no later than `to`
// (from <= to, both within a family `width` bits wide).
inline int largestAlignedBits(Uint128 from, Uint128 to, int width) {
    const quint64 fromLow = quint64(from);
    const int alignment = from == 0      ? width
                          : fromLow != 0 ? __builtin_ctzll(fromLow)
                                         : 64 + __builtin_ctzll(quint64(from >> 64));
    const Uint128 span = to - from; // the block may hold span + 1 addresses
    if (span == ~Uint128(0))
        return 128; // the whole IPv6 space, from 0
    const Uint128 size = span + 1;
    const quint64 sizeHigh = quint64(size >> 64);
    const int fits =
        sizeHigh != 0 ? 127 - __builtin_clzll(sizeHigh) : 63 - __builtin_clzll(quint64(size));
    return std::min(alignment, fits);
}

// The fewest aligned blocks that together hold exactly the addresses from `first` to `last`
// (same family, first <= last), in address order. At most 2 x width blocks, found in one pass.
std::vector<Block> alignedCover(Address first, Address last);

} // namespace ip
