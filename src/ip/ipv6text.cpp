/*
 * Lays out IPv6 text in steps: a mask of the zero groups picks a run from a table built at compile
 * time, and the writer puts "::" in that run's place.
 */
#include "ip/ipv6text.h"

#include <array>

namespace ip::ipv6text {

namespace {

constexpr ZeroRun computeZeroRun(unsigned zeros) {
    ZeroRun run{-1, 1};
    for (int i = 0; i < GroupCount;) {
        if ((zeros >> i & 1u) == 0) {
            ++i;
            continue;
        }
        int j = i;
        while (j < GroupCount && (zeros >> j & 1u) != 0)
            ++j;
        // Strictly longer than a starting length of 1, so a lone zero group is never taken and the
        // first of equal runs stays.
        if (j - i > run.length)
            run = {i, j - i};
        i = j;
    }
    return run;
}

constexpr std::array<ZeroRun, 256> makeZeroRuns() {
    std::array<ZeroRun, 256> runs{};
    for (unsigned zeros = 0; zeros < 256; ++zeros)
        runs[zeros] = computeZeroRun(zeros);
    return runs;
}

constexpr std::array<ZeroRun, 256> zeroRuns = makeZeroRuns();

} // namespace

unsigned zeroGroups(Uint128 bits) {
    unsigned zeros = 0;
    for (int i = 0; i < GroupCount; ++i)
        zeros |= unsigned(group(bits, i) == 0) << i;
    return zeros;
}

ZeroRun zeroRunOf(unsigned zeroGroups) {
    return zeroRuns[zeroGroups & 0xFFu];
}

int writeGroupsFrom(const unsigned groups[GroupCount], ZeroRun run, int from, char* out, int at,
                    qint8* starts) {
    for (int i = from; i < GroupCount; ++i) {
        if (i == run.start) {
            out[at++] = ':';
            out[at++] = ':';
            // The loop's own ++i takes the last step past the run.
            i += run.length - 1;
            continue;
        }
        // The "::" already parts the group after it. Without a run, -1 + 1 gives 0, which i > from
        // rules out anyway.
        if (i > from && i != run.start + run.length)
            out[at++] = ':';
        if (starts)
            starts[i] = qint8(at);
        at += writeGroup(groups[i], out + at);
    }
    return at;
}

} // namespace ip::ipv6text
