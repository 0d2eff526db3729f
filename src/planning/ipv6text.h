#pragma once

#include "planning/uint128.h"

#include <QtGlobal>

// The pieces of an IPv6 address's RFC 5952 text, shared by the writer of single addresses and
// the one that follows a sequence of them.
namespace planning::ipv6text {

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

// Writes the group in lower-case hexadecimal without leading zeros; returns groupDigits.
inline int writeGroup(unsigned group, char* out) {
    const int n = groupDigits(group);
    for (int i = 0; i < n; ++i)
        out[i] = "0123456789abcdef"[(group >> (4 * (n - 1 - i))) & 0xFu];
    return n;
}

// Writes groups from .. 7 of the address whose groups are `groups`, laid out by `run`, into
// `out` from byte `at`, where the digits of group `from` begin (nothing before them is
// written), and returns the end of the text. Stores where each group's digits begin in
// starts[from ..] when starts is given (groups inside the run keep no start).
int writeGroupsFrom(const unsigned groups[GroupCount], ZeroRun run, int from, char* out, int at,
                    qint8* starts);

} // namespace planning::ipv6text
