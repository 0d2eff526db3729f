/*
 * Derives the values of an address and its network from a parsed query, with no text made here.
 * The host range is worked out first because the broadcast address is copied from it; the
 * IPv4-only members stay empty for IPv6.
 */
#include "ip/addressdetails.h"

namespace ip {

AddressDetails AddressDetails::of(const AddressQuery& query) {
    AddressDetails details;
    details.address = query.address;
    details.network = query.network;
    details.origin = query.origin;
    details.hosts = hostRangeOf(query.network);
    details.broadcast = details.hosts.broadcast;
    details.addresses = query.network.size();
    details.kind = kindOf(query.address);
    if (query.address.family() == AddressFamily::V4) {
        details.mask = query.network.mask();
        details.wildcard = Address::v4(~query.network.mask().v4Bits());
        details.ipv4Class = ipv4ClassOf(query.address);
    }
    return details;
}

} // namespace ip
