/*
 * Reads a growth percentage and applies it to a host count, rounding up. The product is worked out
 * in 64-bit limbs because it can outgrow the 192 bits of a count.
 */
#include "planning/growth.h"

namespace planning {

std::optional<GrowthPercent> parseGrowthPercent(QStringView text) {
    const QStringView digits = text.trimmed();
    // Four digits at most, leading zeros included, so the sum below cannot overflow; "0050" is
    // read as 50 and "00050" is refused.
    if (digits.isEmpty() || digits.size() > 4)
        return std::nullopt;
    quint32 percent = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        percent = percent * 10 + quint32(c.unicode() - '0');
    }
    if (percent > MaxGrowthPercent)
        return std::nullopt;
    return GrowthPercent(percent);
}

ip::Count grownHosts(ip::Count hosts, GrowthPercent growth) {
    if (growth.isNone())
        return hosts;
    // The count as three 64-bit limbs, lowest first, times 100 + g (below 2^33) into four.
    const quint64 factor = quint64(growth.percent()) + 100;
    const quint64 limbs[3] = {quint64(hosts.lowUint128()), quint64(hosts.lowUint128() >> 64),
                              hosts.highBits()};
    quint64 product[4];
    ip::Uint128 carry = 0;
    for (int i = 0; i < 3; ++i) {
        const ip::Uint128 part = ip::Uint128(limbs[i]) * factor + carry;
        product[i] = quint64(part);
        carry = part >> 64;
    }
    product[3] = quint64(carry);
    // + 99, so that the division below rounds up.
    carry = 99;
    for (quint64& limb : product) {
        const ip::Uint128 sum = ip::Uint128(limb) + carry;
        limb = quint64(sum);
        carry = sum >> 64;
    }
    // / 100, highest limb first; the remainder stays below 100, so each step fits 128 bits.
    quint64 quotient[4];
    ip::Uint128 remainder = 0;
    for (int i = 3; i >= 0; --i) {
        const ip::Uint128 part = remainder << 64 | product[i];
        // Fits one limb, because the remainder carried in is below the divisor.
        quotient[i] = quint64(part / 100);
        remainder = part % 100;
    }
    // A nonzero top limb means the result needs more than 192 bits, so it saturates.
    if (quotient[3] != 0)
        return ip::Count::max();
    return ip::Count::fromParts(quotient[2], ip::Uint128(quotient[1]) << 64 | quotient[0]);
}

} // namespace planning
