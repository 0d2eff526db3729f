/*
 * Writes addresses, blocks and counts as text. The byte writers fill a buffer the caller provides,
 * and the returned length, not a terminator, marks the end of the text. The QString forms run the
 * same writers on a stack buffer and convert just that many bytes, so both forms agree.
 */
#include "ip/addresstext.h"

#include "ip/asciinumbers.h"
#include "ip/ipv6text.h"

#include <cstring>

namespace ip {

namespace {

int writeIpv6(Uint128 bits, char* out) {
    // Has to come before the group path, which would write the embedded IPv4 address as two
    // hexadecimal groups.
    if (ipv6text::isIpv4Mapped(bits)) {
        std::memcpy(out, "::ffff:", 7);
        return 7 + writeDottedOctets(quint32(bits), 4, out + 7);
    }
    unsigned groups[ipv6text::GroupCount];
    for (int i = 0; i < ipv6text::GroupCount; ++i)
        groups[i] = ipv6text::group(bits, i);
    return ipv6text::writeGroupsFrom(groups, ipv6text::zeroRunOf(ipv6text::zeroGroups(bits)), 0,
                                     out, 0, nullptr);
}

} // namespace

int writeAddress(Address address, char* out) {
    if (address.family() == AddressFamily::V4)
        return writeDottedOctets(address.v4Bits(), 4, out);
    return writeIpv6(address.bits(), out);
}

QString addressText(Address address) {
    char text[MaxAddressBytes];
    return QString::fromLatin1(text, writeAddress(address, text));
}

QString expandedAddressText(Address address) {
    if (address.family() == AddressFamily::V4)
        return addressText(address);
    // Each group takes four digits and a colon, 40 bytes in all; the last colon is left out of the
    // result.
    char text[ipv6text::GroupCount * 5];
    int n = 0;
    for (int i = 0; i < ipv6text::GroupCount; ++i) {
        const unsigned group = ipv6text::group(address.bits(), i);
        std::memcpy(text + n, ipv6text::hexPairs.text[group >> 8], 2);
        std::memcpy(text + n + 2, ipv6text::hexPairs.text[group & 0xFFu], 2);
        text[n + 4] = ':';
        n += 5;
    }
    return QString::fromLatin1(text, n - 1);
}

QString blockText(const Block& block) {
    return addressText(block.network()) + QLatin1Char('/') + QString::number(block.prefix().bits());
}

int writeCount(Count count, char* out) {
    if (count.fitsInUint64())
        return writeDecimal(count.lowUint64(), out);
    // Base 10^19 digits, the lowest first: the count's three 64-bit limbs divided from the top
    // down, at most four times.
    constexpr quint64 base = 10000000000000000000ull;
    // 2^64 starts as limbs 0, 1, 0. The first pass leaves the remainder 8446744073709551616 and
    // the quotient 1, the second leaves 1, and the loop ends.
    quint64 limbs[3] = {count.highBits(), quint64(count.lowUint128() >> 64),
                        quint64(count.lowUint128())};
    quint64 chunks[4];
    int chunkCount = 0;
    do {
        Uint128 remainder = 0;
        for (quint64& limb : limbs) {
            // The remainder is below base, so the shifted value fits in 128 bits and each quotient
            // fits its limb.
            const Uint128 part = (remainder << 64) | limb;
            limb = quint64(part / base);
            remainder = part % base;
        }
        chunks[chunkCount++] = quint64(remainder);
    } while (limbs[0] != 0 || limbs[1] != 0 || limbs[2] != 0);
    int n = writeDecimal(chunks[chunkCount - 1], out);
    // Chunks below the top one are padded to 19 digits, or their leading zeros would be lost: 2 *
    // 10^19 is the chunks 2 and 0, and the 0 has to fill 19 places.
    for (int i = chunkCount - 2; i >= 0; --i) {
        char digits[20];
        const int length = writeDecimal(chunks[i], digits);
        std::memset(out + n, '0', size_t(19 - length));
        std::memcpy(out + n + 19 - length, digits, size_t(length));
        n += 19;
    }
    return n;
}

QString countText(Count count) {
    char text[MaxCountBytes];
    return QString::fromLatin1(text, writeCount(count, text));
}

} // namespace ip
