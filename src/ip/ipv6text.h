#pragma once

#include "ip/uint128.h"

#include <QtGlobal>

#include <cstring>

// The pieces of an IPv6 address's RFC 5952 text, shared by the writer of single addresses and
// the one that follows a sequence of them.
namespace ip::ipv6text {

constexpr int GroupCount = 8;

// Group i (0 the highest) of the address, taken from the 64-bit half that holds it.
constexpr unsigned group(Uint128 bits, int i) {
    const quint64 half = i < 4 ? quint64(bits >> 64) : quint64(bits);
    return unsigned(half >> (16 * (3 - (i & 3)))) & 0xFFFFu;
}

// An IPv4-mapped address, written ::ffff:192.0.2.1.
constexpr bool isIpv4Mapped(Uint128 bits) {
    return bits >> 32 == 0xFFFF;
}

// Bit i set when group i is 0.
unsigned zeroGroups(Uint128 bits);

// The run of zero groups written "::": the longest of two or more, the first of equal ones.
// start is -1 (and length 1) when there is none.
struct ZeroRun {
    int start;
    int length;
};
// Depends on which groups are 0 alone.
ZeroRun zeroRunOf(unsigned zeroGroups);

// Hexadecimal digits of a group without leading zeros: 1 to 4.
inline int groupDigits(unsigned group) {
    return group >= 0x1000 ? 4 : group >= 0x100 ? 3 : group >= 0x10 ? 2 : 1;
}

// "00" to "ff": a byte's two hexadecimal digits.
struct HexPairs {
    char text[256][2] = {};
    constexpr HexPairs() {
        const char digits[] = "0123456789abcdef";
        for (int v = 0; v < 256; ++v) {
            text[v][0] = digits[v >> 4];
            text[v][1] = digits[v & 0xF];
        }
    }
};
inline constexpr HexPairs hexPairs{};

// Writes the group in lower-case hexadecimal without leading zeros, exactly groupDigits bytes,
// and returns that count.
inline int writeGroup(unsigned group, char* out) {
    char four[4];
    std::memcpy(four, hexPairs.text[(group >> 8) & 0xFFu], 2);
    std::memcpy(four + 2, hexPairs.text[group & 0xFFu], 2);
    const int n = groupDigits(group);
    switch (n) {
    case 4:
        std::memcpy(out, four, 4);
        break;
    case 3:
        std::memcpy(out, four + 1, 2);
        out[2] = four[3];
        break;
    case 2:
        std::memcpy(out, four + 2, 2);
        break;
    default:
        out[0] = four[3];
        break;
    }
    return n;
}

// Writes groups from .. 7 of the address whose groups are `groups`, laid out by `run`, into
// `out` from byte `at`, where the digits of group `from` begin (nothing before them is
// written), and returns the end of the text. Stores where each group's digits begin in
// starts[from ..] when starts is given (groups inside the run keep no start).
int writeGroupsFrom(const unsigned groups[GroupCount], ZeroRun run, int from, char* out, int at,
                    qint8* starts);

} // namespace ip::ipv6text
