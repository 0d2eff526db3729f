/*
 * Derives a rounded-up binary logarithm and an approximate double from a Count's two parts.
 */
#include "ip/count.h"

namespace ip {

int Count::ceilLog2() const {
    if (*this <= Count(1))
        return 0;
    // The bit length of value - 1.
    const Count less = *this - Count(1);
    // Subtracting 1 keeps exact powers down: 4 gives 2, 5 gives 3.
    return less.m_high != 0 ? 128 + bitLength(less.m_high) : bitLength(less.m_low);
}

double Count::toDouble() const {
    const double two64 = 18446744073709551616.0;
    return (double(m_high) * two64 + double(quint64(m_low >> 64))) * two64 + double(quint64(m_low));
}

} // namespace ip
