#pragma once

#include "ip/addressspan.h"
#include "ip/uint128.h"

#include <QtGlobal>

#include <algorithm>
#include <utility>
#include <vector>

namespace ip {

namespace detail {

inline int bitLengthOf(Uint128 value) {
    const quint64 high = quint64(value >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const quint64 low = quint64(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// Deals [begin, end), whose keys differ only in their low `bits` bits, into 256 buckets by the
// top 8 of those bits, in place (a permutation in cycles), then each bucket likewise; small
// buckets are sorted by comparison.
template <class T, class KeyOf, class Less>
void dealByAddress(T* begin, T* end, KeyOf keyOf, Less less, int bits) {
    constexpr std::ptrdiff_t smallEnough = 64;
    if (end - begin <= smallEnough || bits <= 0) {
        std::sort(begin, end, less);
        return;
    }
    const int shift = std::max(0, bits - 8);
    const unsigned radix = 1u << (bits - shift);
    const auto digitOf = [&](const T& e) { return unsigned(keyOf(e) >> shift) & (radix - 1); };
    std::ptrdiff_t starts[257] = {};
    for (const T* e = begin; e != end; ++e)
        ++starts[digitOf(*e) + 1];
    for (unsigned d = 1; d <= radix; ++d)
        starts[d] += starts[d - 1];
    std::ptrdiff_t next[256];
    std::copy(starts, starts + radix, next);
    for (unsigned d = 0; d < radix; ++d) {
        while (next[d] < starts[d + 1]) {
            T moving = std::move(begin[next[d]]);
            unsigned to = digitOf(moving);
            while (to != d) {
                std::swap(moving, begin[next[to]++]);
                to = digitOf(moving);
            }
            begin[next[d]++] = std::move(moving);
        }
    }
    for (unsigned d = 0; d < radix; ++d)
        dealByAddress(begin + starts[d], begin + starts[d + 1], keyOf, less, shift);
}

} // namespace detail

// Sorts [begin, end) by `less`, which orders first by keyOf(element), an address's bits (quint32
// or Uint128), in place: a most-significant-digit radix sort over the bits below the prefix
// every key shares, a byte at a time, with comparison sorts for the small buckets at the end.
// For millions of addresses several times quicker than one comparison sort, without a second
// array.
template <class T, class KeyOf, class Less>
void sortByAddress(T* begin, T* end, KeyOf keyOf, Less less) {
    if (begin == end)
        return;
    auto low = keyOf(*begin);
    auto high = low;
    for (const T* e = begin; e != end; ++e) {
        low = std::min(low, keyOf(*e));
        high = std::max(high, keyOf(*e));
    }
    detail::dealByAddress(begin, end, keyOf, less, detail::bitLengthOf(Uint128(low ^ high)));
}

// Sorts spans by their first address (spans with the same first in any order).
template <class Bits> void sortSpans(std::vector<AddressSpan<Bits>>* spans) {
    sortByAddress(
        spans->data(), spans->data() + spans->size(),
        [](const AddressSpan<Bits>& s) { return s.first; },
        [](const AddressSpan<Bits>& a, const AddressSpan<Bits>& b) { return a.first < b.first; });
}

} // namespace ip
