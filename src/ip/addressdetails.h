#pragma once

#include "ip/address.h"
#include "ip/addresskind.h"
#include "ip/addressquery.h"
#include "ip/block.h"
#include "ip/count.h"
#include "ip/hostrules.h"
#include "ip/ipv4class.h"

#include <optional>

namespace ip {

// What there is to know about an address in its network, as values; the texts are made by
// addresstext.h (RFC 5952 and full IPv6 forms), binarytext.h and reversedns.h.
struct AddressDetails {
    Address address;
    Block network;
    PrefixOrigin origin = PrefixOrigin::Length;
    // IPv4 only: the prefix as a mask (255.255.255.192) and its inverse (0.0.0.63).
    std::optional<Address> mask;
    std::optional<Address> wildcard;
    // IPv4 /30 and shorter only (hostrules.h).
    std::optional<Address> broadcast;
    // The usable hosts by the planner's rules: /31 and /127 both addresses, /32 and /128 the one.
    HostRange hosts;
    // Every address of the network, exact (2^128 for ::/0).
    Count addresses;
    // IPv4 only.
    std::optional<Ipv4Class> ipv4Class;
    AddressKind kind = AddressKind::Global;

    static AddressDetails of(const AddressQuery& query);
};

} // namespace ip
