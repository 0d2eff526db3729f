#pragma once

#include "ip/address.h"
#include "ip/prefixlength.h"

#include <QString>

namespace ip {

// An address in binary, with where its network bits end and its host bits begin, so that a
// table can mark the boundary and a window can draw the two parts apart.
struct BinaryText {
    // IPv4: four octets of eight digits joined by "." (11000000.10101000.00000001.01001101);
    // IPv6: eight groups of sixteen digits joined by ":".
    QString digits;
    // Just past the last network digit: 0 for a /0.
    qsizetype networkEnd = 0;
    // At the first host digit: digits.size() when every bit is a network bit. Past networkEnd
    // by one when a "." or ":" lies between them.
    qsizetype hostStart = 0;
};

// The address in binary, its first `prefix` bits the network bits (prefix from 0 to the family's
// width).
BinaryText binaryText(Address address, PrefixLength prefix);

} // namespace ip
