/*
 * Sorts an IPv4 address into its class by its top octet, and gives the prefix length that goes
 * with a class.
 */
#include "ip/ipv4class.h"

namespace ip {

Ipv4Class ipv4ClassOf(Address address) {
    const unsigned first = address.v4Bits() >> 24;
    // Limits must ascend, as each test relies on the earlier ones failing: 172 passes 128 and
    // stops below 192.
    if (first < 128)
        return Ipv4Class::A;
    if (first < 192)
        return Ipv4Class::B;
    if (first < 224)
        return Ipv4Class::C;
    return first < 240 ? Ipv4Class::D : Ipv4Class::E;
}

std::optional<PrefixLength> classNetworkPrefix(Ipv4Class addressClass) {
    switch (addressClass) {
    case Ipv4Class::A:
        return PrefixLength(8);
    case Ipv4Class::B:
        return PrefixLength(16);
    case Ipv4Class::C:
        return PrefixLength(24);
    case Ipv4Class::D:
    case Ipv4Class::E:
        break;
    }
    return std::nullopt;
}

} // namespace ip
