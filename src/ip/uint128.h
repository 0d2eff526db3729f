#pragma once

#include <QtGlobal>

namespace ip {

// 128 unsigned bits: an IPv6 address, or an offset within any block. The compiler's own type;
// __extension__ keeps strict warning levels quiet about it.
__extension__ typedef unsigned __int128 Uint128;

// value << bits, 0 once every bit has been shifted out (a plain shift by 128 is undefined).
constexpr Uint128 shiftedLeft(Uint128 value, int bits) {
    return bits >= 128 ? Uint128(0) : value << bits;
}

// value >> bits, 0 once every bit has been shifted out.
constexpr Uint128 shiftedRight(Uint128 value, int bits) {
    return bits >= 128 ? Uint128(0) : value >> bits;
}

// The low `bits` bits set (0 to 128).
constexpr Uint128 lowBits(int bits) {
    return bits >= 128 ? ~Uint128(0) : (Uint128(1) << bits) - 1;
}

} // namespace ip
