/*
 * Does arithmetic on counts of up to 192 bits, held as a 64-bit high part above a 128-bit low
 * part. Results saturate instead of wrapping: too large gives max(), below zero gives 0.
 */
#include "planning/count.h"

namespace planning {

namespace {

int bitLength(Uint128 value) {
    int n = 0;
    if (value >> 64) {
        n = 64;
        value >>= 64;
    }
    const quint64 low = quint64(value);
    return low == 0 ? n : n + 64 - __builtin_clzll(low);
}

} // namespace

Count Count::powerOfTwo(int exponent) {
    if (exponent < 0)
        return Count();
    if (exponent >= 192)
        return max();
    Count c;
    // Exponent 130, for example, sets bit 2 of the high part.
    if (exponent >= 128)
        c.m_high = quint64(1) << (exponent - 128);
    else
        c.m_low = Uint128(1) << exponent;
    return c;
}

int Count::ceilLog2() const {
    if (*this <= Count(1))
        return 0;
    // The bit length of value - 1.
    const Count less = *this - Count(1);
    // Taking 1 off first keeps exact powers from rounding up: 8 becomes 7, which has 3 bits, and 9
    // becomes 8, which has 4.
    return less.m_high != 0 ? 128 + bitLength(less.m_high) : bitLength(less.m_low);
}

bool Count::isPowerOfTwo() const {
    if (m_high != 0)
        return m_low == 0 && (m_high & (m_high - 1)) == 0;
    return m_low != 0 && (m_low & (m_low - 1)) == 0;
}

double Count::toDouble() const {
    const double two64 = 18446744073709551616.0;
    return (double(m_high) * two64 + double(quint64(m_low >> 64))) * two64 +
           double(quint64(m_low));
}

Count operator+(Count a, Count b) {
    Count sum;
    sum.m_low = a.m_low + b.m_low;
    const quint64 carry = sum.m_low < a.m_low ? 1 : 0;
    sum.m_high = a.m_high + b.m_high + carry;
    // The second test catches a high part of b that is all ones: with the carry it adds exactly
    // 2^64, so the sum comes back equal to a's high part.
    const bool overflow = sum.m_high < a.m_high || (carry != 0 && sum.m_high == a.m_high);
    return overflow ? Count::max() : sum;
}

Count operator-(Count a, Count b) {
    if (a < b)
        return Count();
    Count difference;
    difference.m_low = a.m_low - b.m_low;
    difference.m_high = a.m_high - b.m_high - (a.m_low < b.m_low ? 1 : 0);
    return difference;
}

} // namespace planning
