#pragma once

#include "ip/address.h"
#include "ip/block.h"

#include <vector>

namespace ip {

// The fewest aligned blocks that together hold exactly the addresses from `first` to `last`
// (same family, first <= last), in address order. At most 2 x width blocks, found in one pass.
std::vector<Block> alignedCover(Address first, Address last);

} // namespace ip
