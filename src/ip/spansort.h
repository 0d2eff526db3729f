#pragma once

#include "ip/addressspan.h"

#include <algorithm>
#include <vector>

namespace ip {

// Sorts spans by their first address (spans with the same first in any order).
template <class Bits> void sortSpans(std::vector<AddressSpan<Bits>>* spans) {
    std::sort(
        spans->begin(), spans->end(),
        [](const AddressSpan<Bits>& a, const AddressSpan<Bits>& b) { return a.first < b.first; });
}

} // namespace ip
