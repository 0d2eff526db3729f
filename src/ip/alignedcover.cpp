#include "ip/alignedcover.h"

namespace ip {

namespace {

// Walks the cover from `first` to `last`, handing each block to `visit` until it returns false.
template <class Visit> void walkCover(Address first, Address last, Visit visit) {
    const int width = first.width();
    Uint128 from = first.bits();
    const Uint128 to = last.bits();
    while (true) {
        const int bits = largestAlignedBits(from, to, width);
        if (!visit(Block::containing(Address(first.family(), from), PrefixLength(width - bits))))
            return;
        const Uint128 end = from + lowBits(bits);
        if (end >= to)
            return;
        from = end + 1;
    }
}

} // namespace

std::vector<Block> alignedCover(Address first, Address last) {
    std::vector<Block> blocks;
    walkCover(first, last, [&](const Block& block) {
        blocks.push_back(block);
        return true;
    });
    return blocks;
}

int alignedCoverSize(Address first, Address last) {
    int size = 0;
    walkCover(first, last, [&](const Block&) {
        ++size;
        return true;
    });
    return size;
}

Block alignedCoverBlock(Address first, Address last, int index) {
    Block found;
    walkCover(first, last, [&](const Block& block) {
        found = block;
        return index-- > 0;
    });
    return found;
}

} // namespace ip
