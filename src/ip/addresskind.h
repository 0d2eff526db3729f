#pragma once

#include "ip/address.h"

namespace ip {

// What an address is for, from the IANA special-purpose address registries (and, for IPv6, the
// global unicast space 2000::/3). Identifiers and names: addresskindtext.h.
enum class AddressKind {
    // IPv4 outside every entry below; IPv6 in 2000::/3 outside them.
    Global,
    // IPv4 240.0.0.0/4 (but 255.255.255.255); IPv6 outside 2000::/3 and every entry below.
    Reserved,
    ThisNetwork,         // 0.0.0.0/8
    Private,             // 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16
    Shared,              // 100.64.0.0/10
    Loopback,            // 127.0.0.0/8, ::1/128
    LinkLocal,           // 169.254.0.0/16, fe80::/10
    ProtocolAssignments, // 192.0.0.0/24
    Documentation,       // 192.0.2.0/24, 198.51.100.0/24, 203.0.113.0/24, 2001:db8::/32, 3fff::/20
    Benchmarking,        // 198.18.0.0/15
    Multicast,           // 224.0.0.0/4, ff00::/8
    LimitedBroadcast,    // 255.255.255.255/32
    Unspecified,         // ::/128
    Ipv4Mapped,          // ::ffff:0:0/96
    Ipv4Translation,     // 64:ff9b::/96, 64:ff9b:1::/48
    Discard,             // 100::/64
    Teredo,              // 2001::/32
    SixToFour,           // 2002::/16
    UniqueLocal,         // fc00::/7
};

// The kind of the most specific entry that holds the address.
AddressKind kindOf(Address address);

} // namespace ip
