#pragma once

#include "ip/alignedcover.h"
#include "ip/block.h"
#include "ip/rangeset.h"

#include <QtGlobal>

#include <vector>

namespace ip {

// The fewest aligned blocks that hold exactly the addresses of a range set: each range's aligned
// cover in turn (ranges that neither overlap nor touch share no block), IPv4 first, then IPv6,
// in address order. The blocks are made when asked for: walked in order by forEach(), or one by
// one by at(), which finds its range through a count kept for every 64th range.
class BlockList {
public:
    BlockList() = default;
    explicit BlockList(RangeSet ranges);

    qint64 size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Block k (0 to size() - 1).
    Block at(qint64 k) const;
    const RangeSet& ranges() const { return m_ranges; }

    // Calls visit(const Block&) for every block in order while it returns true; false when a
    // visit stopped the walk.
    template <class Visit> bool forEach(Visit&& visit) const {
        for (const Ipv4Span& span : m_ranges.ipv4Spans()) {
            if (!visitCover(AddressFamily::V4, span.first, span.last, visit))
                return false;
        }
        for (const Ipv6Span& span : m_ranges.ipv6Spans()) {
            if (!visitCover(AddressFamily::V6, span.first, span.last, visit))
                return false;
        }
        return true;
    }

private:
    template <class Visit>
    static bool visitCover(AddressFamily family, Uint128 from, Uint128 to, Visit& visit) {
        const int width = addressWidth(family);
        while (true) {
            const int bits = largestAlignedBits(from, to, width);
            if (!visit(Block::containing(Address(family, from), PrefixLength(width - bits))))
                return false;
            const Uint128 end = from + lowBits(bits);
            if (end >= to)
                return true;
            from = end + 1;
        }
    }

    RangeSet m_ranges;
    // The blocks before range 64 i (both families counted in one run), and in all.
    std::vector<qint64> m_blocksBefore;
    qint64 m_size = 0;
};

} // namespace ip
