/*
 * Collects addresses, blocks and ranges as inclusive first-last spans, one list for each family.
 * The public add() overloads lead to addSpan(), which either records the span with its form or
 * merges it into the latest one, depending on m_kept. In the first case the span and form lists
 * run in parallel and must change together; in the second the form lists stay empty.
 */
#include "ip/addressitems.h"

#include <algorithm>

namespace ip {

// A single address becomes a block of full length, /32 or /128, so it shares the block's path and
// is given back as a block.
void AddressItems::add(Address address) {
    add(Block::containing(address, PrefixLength(address.width())));
}

template <class Span>
void AddressItems::addSpan(std::vector<Span>* spans, std::vector<quint8>* forms, const Span& span,
                           quint8 form) {
    if (m_kept == Kept::AsGiven) {
        spans->push_back(span);
        forms->push_back(form);
        return;
    }
    if (!spans->empty()) {
        Span& last = spans->back();
        // Apart unless one begins at most one address past the other's end.
        const bool after = span.first > last.last && span.first - last.last > 1;
        const bool before = last.first > span.last && last.first - span.last > 1;
        if (!after && !before) {
            last.first = std::min(last.first, span.first);
            last.last = std::max(last.last, span.last);
            return;
        }
    }
    // Only the latest span was compared, so input out of order can leave overlapping spans in the
    // list.
    spans->push_back(span);
}

void AddressItems::add(const Block& block) {
    const quint8 form = quint8(block.prefix().bits());
    if (block.family() == AddressFamily::V4)
        addSpan(&m_v4, &m_v4Forms, {block.network().v4Bits(), block.last().v4Bits()}, form);
    else
        addSpan(&m_v6, &m_v6Forms, {block.network().bits(), block.last().bits()}, form);
}

void AddressItems::add(const AddressRange& range) {
    if (range.first.family() == AddressFamily::V4)
        addSpan(&m_v4, &m_v4Forms, {range.first.v4Bits(), range.last.v4Bits()}, rangeForm);
    else
        addSpan(&m_v6, &m_v6Forms, {range.first.bits(), range.last.bits()}, rangeForm);
}

// The index must lie within its family's count, as nothing is checked here.
AddressItem AddressItems::item(ItemIndex index) const {
    const std::size_t i = std::size_t(index.index);
    AddressItem item;
    // Joined spans have no form.
    quint8 form = rangeForm;
    if (index.family == AddressFamily::V4) {
        item.range = {Address::v4(m_v4[i].first), Address::v4(m_v4[i].last)};
        if (m_kept == Kept::AsGiven)
            form = m_v4Forms[i];
    } else {
        item.range = {Address::v6(m_v6[i].first), Address::v6(m_v6[i].last)};
        if (m_kept == Kept::AsGiven)
            form = m_v6Forms[i];
    }
    // A block's span begins at its network address, so that address and the stored length are
    // enough to rebuild the block.
    if (form != rangeForm)
        item.block = Block::containing(item.range.first, PrefixLength(form));
    return item;
}

// The swap hands the storage over without copying. The forms are cleared too; otherwise items
// added later would be paired with old prefix lengths.
std::vector<Ipv4Span> AddressItems::takeIpv4Spans() {
    std::vector<Ipv4Span> spans;
    spans.swap(m_v4);
    m_v4Forms = {};
    return spans;
}

std::vector<Ipv6Span> AddressItems::takeIpv6Spans() {
    std::vector<Ipv6Span> spans;
    spans.swap(m_v6);
    m_v6Forms = {};
    return spans;
}

} // namespace ip
