#pragma once

#include "ip/uint128.h"

#include <QtGlobal>

namespace ip {

// The compact form the address sets keep their ranges in, one family to a vector: the bits of
// the first and the last address (first <= last). IPv4 spans take 8 bytes, so that millions of
// items cost what their numbers do.
template <class Bits> struct AddressSpan {
    Bits first;
    Bits last;
};

using Ipv4Span = AddressSpan<quint32>;
using Ipv6Span = AddressSpan<Uint128>;

} // namespace ip
