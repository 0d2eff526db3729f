#pragma once

#include "ip/addressdetails.h"
#include "ip/binarytext.h"

#include <QString>

#include <optional>
#include <vector>

namespace ip {

// What a row of an address's details shows.
enum class DetailItem {
    Address,   // IPv6 in RFC 5952 form
    FullForm,  // IPv6 only: eight groups of four digits
    Network,   // network/prefix
    Mask,      // IPv4 only
    Wildcard,  // IPv4 only
    Broadcast, // IPv4 only; 无 for /31 and /32
    FirstHost,
    LastHost,
    Hosts,     // usable hosts, exact
    Addresses, // every address of the network, exact
    Class,     // IPv4 only
    Kind,      // the kind's Chinese name
    ReverseName,
    ReverseZone,   // one row for each zone
    BinaryAddress, // the address in binary, the network and host bits apart
    BinaryMask,
};

// One row of an address's details as a table shows it: the label and the value as text, and for
// the binary rows the digits with where the network bits end, so that a window can draw the two
// parts apart.
struct DetailRow {
    DetailItem item = DetailItem::Address;
    QString label;
    // The binary rows mark the boundary between network and host bits with "|".
    QString value;
    std::optional<BinaryText> binary;
};

// The details as rows, in the order a table shows them, for tavrel-plan's table and the
// window's 地址 page alike (and what either copies).
std::vector<DetailRow> detailRows(const AddressDetails& details);

// The digits with a "|" where the network bits end (in place of a "." or ":" that stands
// there); nothing marked when every bit, or none, is a network bit.
QString markedBinary(const BinaryText& binary);

} // namespace ip
