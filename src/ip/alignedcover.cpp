/*
 * Cuts an address range greedily from its low end, each time taking the largest aligned block that
 * fits.
 */
#include "ip/alignedcover.h"

namespace ip {

std::vector<Block> alignedCover(Address first, Address last) {
    std::vector<Block> blocks;
    const int width = first.width();
    Uint128 from = first.bits();
    const Uint128 to = last.bits();
    while (true) {
        const int bits = largestAlignedBits(from, to, width);
        blocks.push_back(
            Block::containing(Address(first.family(), from), PrefixLength(width - bits)));
        const Uint128 end = from + lowBits(bits);
        // Tested before the step, since end + 1 wraps to 0 after the last IPv6 address.
        if (end >= to)
            return blocks;
        from = end + 1;
    }
}

} // namespace ip
