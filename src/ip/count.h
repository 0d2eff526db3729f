#pragma once

#include "ip/uint128.h"

#include <QtGlobal>

namespace ip {

// An exact number of addresses, hosts or subnets. An IPv6 block holds up to 2^128 addresses,
// one more than 128 bits can count, and the addresses a list of needs asks for can add up to
// more than any block has, so a count has 192 bits: every value below 2^192 is exact. Sums
// stop at max() rather than wrap; only inputs far beyond any block get there (the text reader
// takes no count above 2^128).
class Count {
public:
    constexpr Count() = default;
    constexpr explicit Count(quint64 value) : m_low(value) {}

    static constexpr Count fromUint128(Uint128 value) {
        Count c;
        c.m_low = value;
        return c;
    }
    // high * 2^128 + low: every value below 2^192.
    static constexpr Count fromParts(quint64 high, Uint128 low) {
        Count c;
        c.m_low = low;
        c.m_high = high;
        return c;
    }
    // 2^exponent for 0 to 191; max() above.
    static constexpr Count powerOfTwo(int exponent) {
        Count c;
        if (exponent >= 192)
            return max();
        if (exponent >= 128)
            c.m_high = quint64(1) << (exponent - 128);
        else if (exponent >= 0)
            c.m_low = Uint128(1) << exponent;
        return c;
    }
    static constexpr Count max() {
        Count c;
        c.m_low = ~Uint128(0);
        c.m_high = ~quint64(0);
        return c;
    }

    constexpr bool isZero() const { return m_low == 0 && m_high == 0; }
    constexpr bool fitsInUint64() const { return m_high == 0 && m_low >> 64 == 0; }
    // The low 64 or 128 bits: the whole value when it fits.
    constexpr quint64 lowUint64() const { return quint64(m_low); }
    constexpr Uint128 lowUint128() const { return m_low; }
    // The bits above the low 128 (2^128 has 1 here).
    constexpr quint64 highBits() const { return m_high; }

    // The fewest bits that can count value - 1 things, that is the smallest e with
    // 2^e >= value; 0 for 0 and 1.
    int ceilLog2() const;
    // The nearest double; for ratios and display only.
    double toDouble() const;

    // Saturating at max().
    friend constexpr Count operator+(Count a, Count b) {
        Count sum;
        sum.m_low = a.m_low + b.m_low;
        const quint64 carry = sum.m_low < a.m_low ? 1 : 0;
        sum.m_high = a.m_high + b.m_high + carry;
        const bool overflow = sum.m_high < a.m_high || (carry != 0 && sum.m_high == a.m_high);
        return overflow ? max() : sum;
    }
    // a - b for a >= b; 0 otherwise.
    friend constexpr Count operator-(Count a, Count b) {
        if (a < b)
            return Count();
        Count difference;
        difference.m_low = a.m_low - b.m_low;
        difference.m_high = a.m_high - b.m_high - (a.m_low < b.m_low ? 1 : 0);
        return difference;
    }
    constexpr Count& operator+=(Count other) { return *this = *this + other; }
    // Saturating at max().
    friend constexpr Count operator*(Count a, quint64 b) {
        const Uint128 p0 = Uint128(quint64(a.m_low)) * b;
        const Uint128 p1 = Uint128(quint64(a.m_low >> 64)) * b + (p0 >> 64);
        const Uint128 p2 = Uint128(a.m_high) * b + (p1 >> 64);
        if (p2 >> 64)
            return max();
        Count product;
        product.m_low = Uint128(quint64(p1)) << 64 | quint64(p0);
        product.m_high = quint64(p2);
        return product;
    }

    friend constexpr bool operator==(Count a, Count b) {
        return a.m_low == b.m_low && a.m_high == b.m_high;
    }
    friend constexpr bool operator!=(Count a, Count b) { return !(a == b); }
    friend constexpr bool operator<(Count a, Count b) {
        return a.m_high != b.m_high ? a.m_high < b.m_high : a.m_low < b.m_low;
    }
    friend constexpr bool operator>(Count a, Count b) { return b < a; }
    friend constexpr bool operator<=(Count a, Count b) { return !(b < a); }
    friend constexpr bool operator>=(Count a, Count b) { return !(a < b); }

private:
    Uint128 m_low = 0;
    quint64 m_high = 0;
};

} // namespace ip
