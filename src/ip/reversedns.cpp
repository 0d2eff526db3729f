#include "ip/reversedns.h"

namespace ip {

namespace {

constexpr int octetBits = 8;
constexpr int nibbleBits = 4;
// IPv4 networks longer than this are delegated within their /24 (RFC 2317), so their zone is
// that /24's.
constexpr int longestIpv4Zone = 24;

// The labels of the first `labels` octets or nibbles of the address, the last one first, each
// followed by ".", then the family's domain.
QString zoneName(Address address, int labels) {
    QString name;
    if (address.family() == AddressFamily::V4) {
        const quint32 bits = address.v4Bits();
        for (int i = labels - 1; i >= 0; --i)
            name += QString::number((bits >> (24 - octetBits * i)) & 0xFFu) + QLatin1Char('.');
        return name + QLatin1String("in-addr.arpa");
    }
    const Uint128 bits = address.bits();
    name.reserve(labels * 2 + 8);
    for (int i = labels - 1; i >= 0; --i) {
        const unsigned nibble = unsigned(bits >> (124 - nibbleBits * i)) & 0xFu;
        name += QLatin1Char("0123456789abcdef"[nibble]);
        name += QLatin1Char('.');
    }
    return name + QLatin1String("ip6.arpa");
}

int labelBits(AddressFamily family) {
    return family == AddressFamily::V4 ? octetBits : nibbleBits;
}

} // namespace

QString reverseName(Address address) {
    return zoneName(address, address.width() / labelBits(address.family()));
}

ReverseZones::ReverseZones(const Block& network) {
    const int step = labelBits(network.family());
    int prefix = network.prefix().bits();
    if (network.family() == AddressFamily::V4 && prefix > longestIpv4Zone)
        prefix = longestIpv4Zone;
    const int rounded = (prefix + step - 1) / step * step;
    m_first = Block::containing(network.network(), PrefixLength(rounded));
    m_count = prefix == rounded ? 1 : 1 << (rounded - network.prefix().bits());
}

Block ReverseZones::zoneBlock(int k) const {
    return m_first.shiftedBy(Uint128(k));
}

QString ReverseZones::zone(int k) const {
    return zoneName(zoneBlock(k).network(), m_first.prefix().bits() / labelBits(m_first.family()));
}

} // namespace ip
