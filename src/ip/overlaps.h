#pragma once

#include "ip/addressfamily.h"
#include "ip/addressitems.h"

#include <QtGlobal>

#include <vector>

namespace ip {

// An item that shares an address with an item given before it, and the first such item: the
// numbers of the two among the items of their family (both of one family).
struct Overlap {
    AddressFamily family = AddressFamily::V4;
    qint64 item = 0;
    qint64 earlier = 0;

    ItemIndex itemIndex() const { return {family, item}; }
    ItemIndex earlierIndex() const { return {family, earlier}; }
};

// Every item that shares an address with an earlier item of the list, with the first (the
// earliest given) of those: IPv4 items first, then IPv6, each in address order (by the first
// address, then in the order given). Sorts the items once, then sweeps them in address order;
// time n log n, memory linear in the items.
std::vector<Overlap> findOverlaps(const AddressItems& items);

} // namespace ip
