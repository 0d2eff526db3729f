#pragma once

#include "ip/address.h"
#include "ip/count.h"

namespace ip {

// A run of consecutive addresses of one family, both ends included (first <= last).
struct AddressRange {
    Address first;
    Address last;

    // last - first + 1: up to 2^128.
    Count size() const { return Count::fromUint128(last.bits() - first.bits()) + Count(1); }

    friend constexpr bool operator==(const AddressRange& a, const AddressRange& b) {
        return a.first == b.first && a.last == b.last;
    }
    friend constexpr bool operator!=(const AddressRange& a, const AddressRange& b) {
        return !(a == b);
    }
};

} // namespace ip
