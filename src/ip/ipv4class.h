#pragma once

#include "ip/address.h"
#include "ip/prefixlength.h"

#include <optional>

namespace ip {

// The class of an IPv4 address, by its first octet: A 0-127, B 128-191, C 192-223, D (multicast)
// 224-239, E 240-255.
enum class Ipv4Class { A, B, C, D, E };

// The class of an IPv4 address.
Ipv4Class ipv4ClassOf(Address address);

// The class's letter: 'A' to 'E'.
constexpr char classLetter(Ipv4Class addressClass) {
    return char('A' + int(addressClass));
}

// The prefix of the class's network (A /8, B /16, C /24); none for D and E, which have no
// network.
std::optional<PrefixLength> classNetworkPrefix(Ipv4Class addressClass);

} // namespace ip
