/*
 * Reduces a pile of address spans to sorted ranges that neither overlap nor touch, one vector for
 * IPv4 and one for IPv6, and finds what such ranges leave free inside a block. Both ways of making
 * a set take the spans out of the items and join them first. The search for gaps relies on that:
 * only in joined spans do the last addresses rise along with the first ones. Reading a range or
 * counting addresses then needs no further sorting.
 */
#include "ip/rangeset.h"

#include "ip/spansort.h"

#include <algorithm>

namespace ip {

namespace {

// Sorts the spans and joins those that overlap or touch, in place.
template <class Bits> void joinSpans(std::vector<AddressSpan<Bits>>* spans) {
    sortSpans(spans);
    // Finished spans are gathered at the front. kept never passes the span being read, so writing
    // there cannot destroy one still to come.
    std::size_t kept = 0;
    for (const AddressSpan<Bits>& span : *spans) {
        if (kept > 0) {
            AddressSpan<Bits>& previous = (*spans)[kept - 1];
            // Touching: the span starts right after the previous one ends (which cannot be the
            // family's last address, or nothing would start after it).
            if (span.first <= previous.last || span.first - 1 == previous.last) {
                // The larger end must win: after 0-255 a contained span 10-20 would otherwise cut
                // the range back to 20.
                previous.last = std::max(previous.last, span.last);
                continue;
            }
        }
        (*spans)[kept++] = span;
    }
    spans->resize(kept);
}

// The parts of [first, last] outside the joined spans.
template <class Bits>
std::vector<AddressSpan<Bits>> gapsWithin(const std::vector<AddressSpan<Bits>>& joined, Bits first,
                                          Bits last) {
    // For block 0-255 and spans 0-9 and 20-29, from moves 0, 10, 30 and the gaps are 10-19 and
    // 30-255.
    std::vector<AddressSpan<Bits>> gaps;
    Bits from = first;
    bool done = false; // [from, last] is empty: the spans reached `last`
    // Skips the spans that end before the block. The binary search is valid because joined spans
    // are ordered by their last address too.
    auto span =
        std::lower_bound(joined.begin(), joined.end(), first,
                         [](const AddressSpan<Bits>& s, Bits address) { return s.last < address; });
    for (; span != joined.end() && span->first <= last; ++span) {
        if (span->first > from)
            gaps.push_back({from, Bits(span->first - 1)});
        // Stopping here also keeps span->last + 1 from wrapping to 0 at the family's highest
        // address.
        if (span->last >= last) {
            done = true;
            break;
        }
        from = std::max(from, Bits(span->last + 1));
    }
    if (!done)
        gaps.push_back({from, last});
    return gaps;
}

template <class Bits> Count addressesIn(const std::vector<AddressSpan<Bits>>& spans) {
    Count total;
    // last - first is one less than the size. The 1 is added as a Count because all of IPv6, 2^128
    // addresses, does not fit a Uint128.
    for (const AddressSpan<Bits>& span : spans)
        total += Count::fromUint128(Uint128(span.last - span.first)) + Count(1);
    return total;
}

} // namespace

RangeSet RangeSet::unionOf(AddressItems items) {
    RangeSet set;
    set.m_v4 = items.takeIpv4Spans();
    joinSpans(&set.m_v4);
    set.m_v6 = items.takeIpv6Spans();
    joinSpans(&set.m_v6);
    return set;
}

RangeSet RangeSet::remainderOf(const Block& block, AddressItems items) {
    RangeSet set;
    if (block.family() == AddressFamily::V4) {
        std::vector<Ipv4Span> joined = items.takeIpv4Spans();
        // Lets go of what the items still hold, the other family included, before the sorting
        // starts.
        items = AddressItems();
        joinSpans(&joined);
        set.m_v4 = gapsWithin(joined, block.network().v4Bits(), block.last().v4Bits());
    } else {
        std::vector<Ipv6Span> joined = items.takeIpv6Spans();
        items = AddressItems();
        joinSpans(&joined);
        set.m_v6 = gapsWithin(joined, block.network().bits(), block.last().bits());
    }
    return set;
}

AddressRange RangeSet::at(qint64 k) const {
    // k is not checked against size(); an IPv6 range is found by taking off the number of IPv4
    // ones.
    if (k < qint64(m_v4.size())) {
        const Ipv4Span& span = m_v4[std::size_t(k)];
        return {Address::v4(span.first), Address::v4(span.last)};
    }
    const Ipv6Span& span = m_v6[std::size_t(k - qint64(m_v4.size()))];
    return {Address::v6(span.first), Address::v6(span.last)};
}

Count RangeSet::addressCount(AddressFamily family) const {
    return family == AddressFamily::V4 ? addressesIn(m_v4) : addressesIn(m_v6);
}

} // namespace ip
