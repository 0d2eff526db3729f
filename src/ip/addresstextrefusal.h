#pragma once

#include "ip/addressfamily.h"
#include "ip/blockparser.h"

#include <QtGlobal>

namespace ip {

// Why an address with its prefix or mask (addressquery.h), or an item of an address set
// (itemreader.h), was refused.
enum class AddressTextProblem {
    // The text of an address, a block, a prefix length or a mask: textProblem says what is
    // wrong, as the block reader says it.
    Text,
    // A dotted mask whose 1 bits do not all come before its 0 bits (255.0.255.0).
    MaskNotContiguous,
    // A mask that is not a dotted IPv4 address (192.0.2.1 ffff::).
    MaskNotDotted,
    // An IPv6 address with a dotted mask: IPv6 takes a prefix length.
    MaskWithIpv6,
    // More after a complete address, prefix length or mask (10.0.0.1/8 255.0.0.0).
    ExtraText,
    // A "-" with no address before it.
    RangeWithoutFirst,
    // A "-" with no address after it.
    RangeWithoutLast,
    // An end of a range written as a block (10.0.0.0/24-10.0.1.0/24): a range's ends are
    // addresses.
    RangeEndNotAddress,
    // The first address of a range after its last.
    RangeBackwards,
    // A range from an IPv4 to an IPv6 address, or the other way.
    RangeMixesFamilies,
};

struct AddressTextRefusal {
    AddressTextProblem problem = AddressTextProblem::Text;
    // For AddressTextProblem::Text: what the block reader found.
    BlockTextProblem textProblem = BlockTextProblem::Empty;
    // Where in the text read the fault begins (its length for something missing at its end).
    qsizetype position = 0;
    // The family of the address the fault belongs to, as far as it could be told.
    AddressFamily family = AddressFamily::V4;
};

} // namespace ip
