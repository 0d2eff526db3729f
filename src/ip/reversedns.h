#pragma once

#include "ip/address.h"
#include "ip/block.h"
#include "ip/prefixlength.h"

#include <QString>

// Reverse DNS: the name of an address under in-addr.arpa or ip6.arpa, and the zones delegated
// for a network. Names are written without a trailing dot.
namespace ip {

// 77.1.168.192.in-addr.arpa; IPv6 its 32 nibbles, the lowest first, then ip6.arpa.
QString reverseName(Address address);

// The reverse zones that cover a network. Zones are cut on octet (IPv4) or nibble (IPv6)
// boundaries: a network on a boundary has its one zone (10.0.0.0/8: 10.in-addr.arpa); one between
// two boundaries has every zone at the next longer boundary that it holds (10.16.0.0/12: the 16
// zones 16.10.in-addr.arpa to 31.10.in-addr.arpa); an IPv4 network longer than /24 has the one
// /24 zone that holds it. At most 128 zones (IPv4) or 8 (IPv6), made one at a time.
class ReverseZones {
public:
    explicit ReverseZones(const Block& network);

    int count() const { return m_count; }
    // The prefix length the zones are cut at.
    PrefixLength zonePrefix() const { return m_first.prefix(); }
    // Zone k (0 to count() - 1), in address order.
    Block zoneBlock(int k) const;
    QString zone(int k) const;

private:
    Block m_first;
    int m_count = 1;
};

} // namespace ip
