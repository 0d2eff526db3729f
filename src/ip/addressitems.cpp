#include "ip/addressitems.h"

namespace ip {

void AddressItems::add(Address address) {
    add(Block::containing(address, PrefixLength(address.width())));
}

void AddressItems::add(const Block& block) {
    const quint8 form = quint8(block.prefix().bits());
    if (block.family() == AddressFamily::V4) {
        m_v4.push_back({block.network().v4Bits(), block.last().v4Bits()});
        m_v4Forms.push_back(form);
    } else {
        m_v6.push_back({block.network().bits(), block.last().bits()});
        m_v6Forms.push_back(form);
    }
}

void AddressItems::add(const AddressRange& range) {
    if (range.first.family() == AddressFamily::V4) {
        m_v4.push_back({range.first.v4Bits(), range.last.v4Bits()});
        m_v4Forms.push_back(rangeForm);
    } else {
        m_v6.push_back({range.first.bits(), range.last.bits()});
        m_v6Forms.push_back(rangeForm);
    }
}

AddressItem AddressItems::item(ItemIndex index) const {
    const std::size_t i = std::size_t(index.index);
    AddressItem item;
    quint8 form;
    if (index.family == AddressFamily::V4) {
        item.range = {Address::v4(m_v4[i].first), Address::v4(m_v4[i].last)};
        form = m_v4Forms[i];
    } else {
        item.range = {Address::v6(m_v6[i].first), Address::v6(m_v6[i].last)};
        form = m_v6Forms[i];
    }
    if (form != rangeForm)
        item.block = Block::containing(item.range.first, PrefixLength(form));
    return item;
}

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
