#pragma once

#include "ip/addressitems.h"

#include <vector>

namespace ip {

// An item that shares an address with an item given before it, and the first such item.
struct Overlap {
    ItemIndex item;
    ItemIndex earlier;
};

// Every item that shares an address with an earlier item of the list, with the first (the
// earliest given) of those: IPv4 items first, then IPv6, each in address order (by the first
// address, then in the order given). Sorts the items once, then goes through them in the order
// given, finding the earliest overlapping item in logarithmic time; memory linear in the items.
std::vector<Overlap> findOverlaps(const AddressItems& items);

} // namespace ip
