#pragma once

#include <QtGlobal>

namespace ip {

// 128 unsigned bits: an IPv6 address, or an offset within any block. The compiler's own type;
// __extension__ keeps strict warning levels quiet about it.
__extension__ typedef unsigned __int128 Uint128;

// The number of bits up to the highest 1 bit of value: 0 for 0, 128 when the top bit is set.
constexpr int bitLength(Uint128 value) {
    const quint64 high = quint64(value >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const quint64 low = quint64(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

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
