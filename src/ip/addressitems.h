#pragma once

#include "ip/address.h"
#include "ip/addressfamily.h"
#include "ip/addressrange.h"
#include "ip/addressspan.h"
#include "ip/block.h"

#include <QtGlobal>

#include <optional>
#include <vector>

namespace ip {

// An item of an address set as it was given.
struct AddressItem {
    AddressRange range;
    // The block it was given as (an address alone is its /32 or /128); none for a range.
    std::optional<Block> block;
};

// Which item: the family, and the number of the item among those of its family, from 0 in the
// order they were added.
struct ItemIndex {
    AddressFamily family = AddressFamily::V4;
    qint64 index = 0;

    friend constexpr bool operator==(ItemIndex a, ItemIndex b) {
        return a.family == b.family && a.index == b.index;
    }
    friend constexpr bool operator!=(ItemIndex a, ItemIndex b) { return !(a == b); }
};

// The items of a set operation (rangeset.h, overlaps.h): addresses, blocks and ranges of both
// families, kept in the order given, each family apart, in 9 bytes an IPv4 item and 33 an IPv6
// one.
class AddressItems {
public:
    // How the items are kept.
    enum class Kept {
        // Each item as given: what findOverlaps() and item() need.
        AsGiven,
        // For their union alone (RangeSet): an item that overlaps or touches the last one kept
        // of its family is joined to it, and no item's form is kept, so that the union is the
        // same in less memory (8 bytes an IPv4 item and 32 an IPv6 one, and a list in address
        // order, such as a country's ranges, shrinks to its union's ranges). item() then gives
        // the joined spans, as ranges.
        ForUnion,
    };

    AddressItems() = default;
    explicit AddressItems(Kept kept) : m_kept(kept) {}

    void add(Address address);
    void add(const Block& block);
    // first <= last, one family.
    void add(const AddressRange& range);

    // The items kept: as given, or joined (Kept::ForUnion).
    qint64 count(AddressFamily family) const {
        return family == AddressFamily::V4 ? qint64(m_v4.size()) : qint64(m_v6.size());
    }
    qint64 size() const { return qint64(m_v4.size() + m_v6.size()); }
    bool isEmpty() const { return m_v4.empty() && m_v6.empty(); }

    AddressItem item(ItemIndex index) const;

    // The spans of each family in the order given, for the set operations.
    const std::vector<Ipv4Span>& ipv4Spans() const { return m_v4; }
    const std::vector<Ipv6Span>& ipv6Spans() const { return m_v6; }
    // Hands a family's spans over, leaving no items of that family, so that an operation can
    // sort them in place.
    std::vector<Ipv4Span> takeIpv4Spans();
    std::vector<Ipv6Span> takeIpv6Spans();

private:
    // The prefix length of an item given as a block (0 to 128), or rangeForm.
    static constexpr quint8 rangeForm = 255;

    // Adds the span of a family with its form, or joins it to the last one (Kept::ForUnion).
    template <class Span>
    void addSpan(std::vector<Span>* spans, std::vector<quint8>* forms, const Span& span,
                 quint8 form);

    Kept m_kept = Kept::AsGiven;
    std::vector<Ipv4Span> m_v4;
    std::vector<quint8> m_v4Forms;
    std::vector<Ipv6Span> m_v6;
    std::vector<quint8> m_v6Forms;
};

} // namespace ip
