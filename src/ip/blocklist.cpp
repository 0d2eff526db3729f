#include "ip/blocklist.h"

#include <algorithm>

namespace ip {

namespace {

constexpr int rangesPerCheckpoint = 64;

int bitCount(Uint128 value) {
    return __builtin_popcountll(quint64(value)) + __builtin_popcountll(quint64(value >> 64));
}

int bitLength(Uint128 value) {
    const quint64 high = quint64(value >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const quint64 low = quint64(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// The blocks of the aligned cover of [first, last] in a family `width` bits wide, counted
// without making them: with end = last + 1 and h the highest bit in which first and end differ,
// the cover climbs from first to the multiple of 2^h below end, one block for each 1 bit of
// that distance, then descends to end, one block for each 1 bit of end below bit h.
qint64 coverBlocks(Uint128 first, Uint128 last, int width) {
    const Uint128 end = last + 1;
    if (width == 128 && end == 0) // up to the last IPv6 address: the climb alone
        return first == 0 ? 1 : bitCount(~first + 1);
    const int h = bitLength(first ^ end) - 1;
    const Uint128 below = lowBits(h);
    return bitCount((Uint128(1) << h) - (first & below)) + bitCount(end & below);
}

qint64 coverBlocks(const RangeSet& ranges, qint64 k) {
    const AddressRange range = ranges.at(k);
    return coverBlocks(range.first.bits(), range.last.bits(), range.first.width());
}

} // namespace

BlockList::BlockList(RangeSet ranges) : m_ranges(std::move(ranges)) {
    const qint64 count = m_ranges.size();
    m_blocksBefore.reserve(std::size_t(count / rangesPerCheckpoint + 1));
    for (qint64 k = 0; k < count; ++k) {
        if (k % rangesPerCheckpoint == 0)
            m_blocksBefore.push_back(m_size);
        m_size += coverBlocks(m_ranges, k);
    }
}

Block BlockList::at(qint64 k) const {
    // The last checkpoint at or before block k, then range by range.
    const auto after = std::upper_bound(m_blocksBefore.begin(), m_blocksBefore.end(), k);
    qint64 range = qint64(after - m_blocksBefore.begin() - 1) * rangesPerCheckpoint;
    qint64 first = *(after - 1);
    while (true) {
        const qint64 blocks = coverBlocks(m_ranges, range);
        if (k < first + blocks)
            break;
        first += blocks;
        ++range;
    }
    const AddressRange span = m_ranges.at(range);
    const int width = span.first.width();
    Uint128 from = span.first.bits();
    for (qint64 skip = k - first; skip > 0; --skip)
        from += lowBits(largestAlignedBits(from, span.last.bits(), width)) + 1;
    const int bits = largestAlignedBits(from, span.last.bits(), width);
    return Block::containing(Address(span.first.family(), from), PrefixLength(width - bits));
}

} // namespace ip
