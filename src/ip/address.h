#pragma once

#include "ip/addressfamily.h"
#include "ip/uint128.h"

#include <QtGlobal>

namespace ip {

// An IPv4 or IPv6 address as a number: IPv4 in the low 32 bits, IPv6 in all 128, first octet
// or group highest. Texts are made and read elsewhere (addresstext.h, blockparser.h).
class Address {
public:
    // 0.0.0.0
    constexpr Address() = default;
    constexpr Address(AddressFamily family, Uint128 bits)
        : m_bits(bits & lowBits(addressWidth(family))), m_family(family) {}

    static constexpr Address v4(quint32 bits) { return Address(AddressFamily::V4, bits); }
    static constexpr Address v6(Uint128 bits) { return Address(AddressFamily::V6, bits); }

    constexpr AddressFamily family() const { return m_family; }
    constexpr int width() const { return addressWidth(m_family); }
    constexpr Uint128 bits() const { return m_bits; }
    // The low 32 bits; the whole address for IPv4.
    constexpr quint32 v4Bits() const { return quint32(m_bits); }

    // The address `offset` further on, wrapping within the family's width. Planners only add
    // offsets that stay inside their block.
    constexpr Address plus(Uint128 offset) const { return Address(m_family, m_bits + offset); }

    friend constexpr bool operator==(Address a, Address b) {
        return a.m_family == b.m_family && a.m_bits == b.m_bits;
    }
    friend constexpr bool operator!=(Address a, Address b) { return !(a == b); }
    // Within one family: numeric order, which is address order.
    friend constexpr bool operator<(Address a, Address b) {
        return a.m_family != b.m_family ? a.m_family < b.m_family : a.m_bits < b.m_bits;
    }

private:
    Uint128 m_bits = 0;
    AddressFamily m_family = AddressFamily::V4;
};

} // namespace ip
