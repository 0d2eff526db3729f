#pragma once

#include "ip/addressfamily.h"
#include "ip/addressitems.h"
#include "ip/addressrange.h"
#include "ip/addressspan.h"
#include "ip/block.h"
#include "ip/count.h"

#include <QtGlobal>

#include <vector>

namespace ip {

// A set of addresses of both families as its maximal ranges: apart, neither touching the next,
// IPv4 first, then IPv6, each in address order. Made by sorting the items once and sweeping them;
// it takes the memory of its ranges and, while it is made, of the items handed to it.
class RangeSet {
public:
    RangeSet() = default;

    // The union of the items. Hand the items over with std::move when they are not needed
    // again: their spans are then sorted in place.
    static RangeSet unionOf(AddressItems items);
    // What remains of `block` once the items are taken out: ranges of the block's family alone.
    // Items of the other family, and the parts of items outside the block, do not matter.
    static RangeSet remainderOf(const Block& block, AddressItems items);

    // Ranges, both families.
    qint64 size() const { return qint64(m_v4.size() + m_v6.size()); }
    bool isEmpty() const { return m_v4.empty() && m_v6.empty(); }
    qint64 count(AddressFamily family) const {
        return family == AddressFamily::V4 ? qint64(m_v4.size()) : qint64(m_v6.size());
    }
    // Range k (0 to size() - 1): the IPv4 ones first.
    AddressRange at(qint64 k) const;
    // The addresses of the family in the set.
    Count addressCount(AddressFamily family) const;

    const std::vector<Ipv4Span>& ipv4Spans() const { return m_v4; }
    const std::vector<Ipv6Span>& ipv6Spans() const { return m_v6; }

private:
    std::vector<Ipv4Span> m_v4;
    std::vector<Ipv6Span> m_v6;
};

} // namespace ip
