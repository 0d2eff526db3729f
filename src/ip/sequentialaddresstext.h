#pragma once

#include "ip/address.h"
#include "ip/asciinumbers.h"
#include "ip/ipv6text.h"

#include <QtGlobal>

#include <cstring>

namespace ip {

// The text of an address that moves along a sequence, as the network or a host of consecutive
// subnets does: each move rewrites the text from the first octet or group that changed, in place
// when the changed groups keep their length, so that following a sequence costs a few bytes per
// step instead of a whole address. The text is always what writeAddress writes.
class SequentialAddressText {
public:
    // The size of the text's buffer: a reader may copy this many bytes from data() at once.
    static constexpr int BufferBytes = 64;

    // A move: the bits that flip, as two 64-bit halves, and the first and last octet (IPv4) or
    // group (IPv6) they lie in, counted from the highest. Addresses that keep a fixed distance,
    // such as the network and the hosts of consecutive subnets whose host bits stay as they
    // are, move by the same step. (Halves, because a 128-bit value written as two words and read
    // back as one stalls the processor on every row.)
    struct Step {
        quint64 flippedHigh;
        quint64 flippedLow;
        int first;
        int last;
    };
    // The step that flips these bits (not none) of an address of the family.
    static Step stepFlipping(AddressFamily family, quint64 flippedHigh, quint64 flippedLow) {
        const int leading =
            flippedHigh != 0 ? __builtin_clzll(flippedHigh) : 64 + __builtin_clzll(flippedLow);
        const int trailing =
            flippedLow != 0 ? __builtin_ctzll(flippedLow) : 64 + __builtin_ctzll(flippedHigh);
        if (family == AddressFamily::V4)
            return {flippedHigh, flippedLow, (leading - 96) / 8, 3 - trailing / 8};
        return {flippedHigh, flippedLow, leading / 16, ipv6text::GroupCount - 1 - trailing / 16};
    }

    explicit SequentialAddressText(Address first = Address());

    void move(const Step& step) {
        m_high ^= step.flippedHigh;
        m_low ^= step.flippedLow;
        if (m_family == AddressFamily::V4)
            rewriteIpv4(step.first);
        else
            moveIpv6(step);
    }

    const char* data() const { return m_text; }
    int size() const { return m_size; }

private:
    Address address() const { return Address(m_family, bits()); }
    void rewriteIpv4(int first) {
        if (first == 3) { // the last octet alone, as from most rows to the next
            const unsigned octet = unsigned(m_low) & 0xFFu;
            std::memcpy(m_text + m_starts[3], octetTexts.text[octet], 4);
            m_size = m_starts[3] + octetTexts.length[octet];
            return;
        }
        int at = m_starts[first];
        for (int i = first; i < 4; ++i) {
            if (i > first)
                m_text[at++] = '.';
            m_starts[i] = qint8(at);
            const unsigned octet = unsigned(m_low >> (24 - 8 * i)) & 0xFFu;
            std::memcpy(m_text + at, octetTexts.text[octet], 4);
            at += octetTexts.length[octet];
        }
        m_size = at;
    }
    void moveIpv6(const Step& step);
    void writeWhole();
    Uint128 bits() const { return Uint128(m_high) << 64 | m_low; }
    // Group i (0 the highest) of 128 bits given as halves, and of the address.
    static unsigned groupOf(quint64 high, quint64 low, int i) {
        return unsigned((i < 4 ? high : low) >> (16 * (3 - (i & 3)))) & 0xFFFFu;
    }
    unsigned group(int i) const { return groupOf(m_high, m_low, i); }

    quint64 m_high = 0;
    quint64 m_low = 0;
    AddressFamily m_family = AddressFamily::V4;
    int m_size = 0;
    // Where each octet's or group's digits begin.
    qint8 m_starts[8] = {};
    // IPv6: bit i set when group i is 0, which decides the "::"; the text of an IPv4-mapped
    // address is written whole.
    unsigned m_zeroGroups = 0;
    bool m_mapped = false;
    char m_text[BufferBytes] = {};
};

} // namespace ip
