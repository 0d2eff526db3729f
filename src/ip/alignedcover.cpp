#include "ip/alignedcover.h"

namespace ip {

namespace {

int trailingZeros(Uint128 value, int width) {
    if (value == 0)
        return width;
    const quint64 low = quint64(value);
    return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(quint64(value >> 64));
}

} // namespace

std::vector<Block> alignedCover(Address first, Address last) {
    std::vector<Block> blocks;
    const int width = first.width();
    Uint128 from = first.bits();
    const Uint128 to = last.bits();
    while (true) {
        // The largest block that starts aligned at `from` and ends no later than `to`.
        int bits = trailingZeros(from, width);
        while (bits > 0 && lowBits(bits) > to - from)
            --bits;
        blocks.push_back(
            Block::containing(Address(first.family(), from), PrefixLength(width - bits)));
        const Uint128 end = from + lowBits(bits);
        if (end >= to)
            return blocks;
        from = end + 1;
    }
}

} // namespace ip
