#pragma once

#include "ip/address.h"
#include "ip/block.h"
#include "ip/count.h"

#include <QString>

// The texts of block plans' values: thin adapters over the numbers, each with a byte writer for
// streams and a QString form.
namespace ip {

// Room writeAddress needs: the longest IPv6 text is 39 bytes; the rest is scratch.
constexpr int MaxAddressBytes = 48;
// Room writeCount needs: 2^192 - 1 has 58 digits.
constexpr int MaxCountBytes = 64;

// IPv4 in plain dotted decimal (192.168.1.0); IPv6 as RFC 5952 recommends: lower case, no
// leading zeros in a group, the longest run of two or more zero groups written "::" (the first
// such run on a tie), and an IPv4-mapped address as ::ffff:192.0.2.1. Writes into out (at least
// MaxAddressBytes bytes; bytes past the text may be overwritten) and returns the byte count.
int writeAddress(Address address, char* out);
QString addressText(Address address);

// IPv6 in full: eight groups of four lower-case hexadecimal digits (2001:0db8:0000:...:0001);
// IPv4 as addressText writes it.
QString expandedAddressText(Address address);

// "network/prefix": 10.0.0.0/8, 2001:db8::/32.
QString blockText(const Block& block);

// Plain decimal, exact at any size. writeCount needs MaxCountBytes bytes of room.
int writeCount(Count count, char* out);
QString countText(Count count);

} // namespace ip
