#pragma once

#include "ip/addressdetails.h"
#include "planning/bytesink.h"

namespace cli {

// An address's details as one JSON object, its members in a fixed order: address, network,
// prefix, mask, wildcard, broadcast, first_host, last_host, hosts, addresses, class, kind,
// reverse_name, reverse_zones. What an address has not (IPv6: mask, wildcard, broadcast and
// class; IPv4 /31 and /32: broadcast) is null.
void writeDetailsJson(const ip::AddressDetails& details, planning::ByteSink& out);

} // namespace cli
