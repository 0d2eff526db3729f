#pragma once

#include "ip/address.h"
#include "ip/addresstextrefusal.h"
#include "ip/block.h"
#include "ip/outcome.h"

#include <QStringView>

namespace ip {

// How the network of an address asked about was found.
enum class PrefixOrigin {
    // A prefix length after "/".
    Length,
    // A dotted mask, after "/" or a blank.
    Mask,
    // None given: an IPv4 address of class A, B or C taken in its class's network (/8, /16, /24).
    ClassNetwork,
    // None given: an IPv4 address of class D or E, which have no network, or an IPv6 address,
    // taken alone (/32, /128).
    AddressAlone,
};

// An address and the network it is asked about in. The address keeps its host bits.
struct AddressQuery {
    Address address;
    Block network;
    PrefixOrigin origin = PrefixOrigin::Length;
};

// Reads an address with what names its network:
//   192.168.1.77/26, 2001:db8::1/64          a prefix length
//   192.168.1.77/255.255.255.192             a dotted mask after "/"
//   192.168.1.77 255.255.255.192             a dotted mask after blanks
//   192.168.1.77, 2001:db8::1                the address alone (see PrefixOrigin)
// The address and the prefix length as the block reader reads them (blockparser.h). A mask is an
// IPv4 address whose 1 bits all come before its 0 bits, and only with an IPv4 address. Blanks
// before and after the whole text are passed over; positions count from the text's start. A
// command line that gives the address and the mask as two arguments joins them with one blank:
// a position past the first argument's length then lies in the second.
Outcome<AddressQuery, AddressTextRefusal> parseAddressQuery(QStringView text);

} // namespace ip
