#pragma once

#include "ip/address.h"
#include "ip/block.h"

#include <vector>

namespace ip {

// The fewest aligned blocks that together hold exactly the addresses from `first` to `last`
// (same family, first <= last), in address order. At most 2 x width blocks, found in one pass.
std::vector<Block> alignedCover(Address first, Address last);

// How many blocks alignedCover(first, last) holds, and its block `index` (below that count),
// each worked out in one pass without building the list.
int alignedCoverSize(Address first, Address last);
Block alignedCoverBlock(Address first, Address last, int index);

} // namespace ip
