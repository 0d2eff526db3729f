/*
 * Keeps an address's text in step with the address, rewriting as little of it as the change
 * allows. The constructor writes the whole text and later moves start from the offsets in
 * m_starts, so each rewrite also refreshes the offsets it shifts. IPv4 rewrites everything from
 * the first changed octet; IPv6 overwrites digits in place, rewrites the tail or starts anew.
 */
#include "planning/sequentialaddresstext.h"

#include "planning/addresstext.h"
#include "planning/asciinumbers.h"
#include "planning/ipv6text.h"

#include <cstring>

namespace planning {

namespace {

// The index of the highest set bit's 16-bit group (0 the highest group); changed is not 0.
int firstChangedGroup(Uint128 changed) {
    const quint64 high = quint64(changed >> 64);
    const int zeros = high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(quint64(changed));
    return zeros / 16;
}

// The index of the lowest set bit's group; changed is not 0. For 0x1FFFF this gives 7 and
// firstChangedGroup gives 6.
int lastChangedGroup(Uint128 changed) {
    const quint64 low = quint64(changed);
    const int zeros =
        low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(quint64(changed >> 64));
    return ipv6text::GroupCount - 1 - zeros / 16;
}

} // namespace

SequentialAddressText::SequentialAddressText(Address first) : m_address(first) {
    writeWhole();
}

void SequentialAddressText::writeWhole() {
    const Uint128 bits = m_address.bits();
    if (m_address.family() == AddressFamily::V4) {
        m_size = 0;
        // All bits count as changed, so writing starts at octet 0.
        rewriteIpv4(~quint32(0));
        return;
    }
    m_zeroGroups = ipv6text::zeroGroups(bits);
    m_mapped = ipv6text::isIpv4Mapped(bits);
    if (m_mapped) {
        // No starts are recorded here, so m_mapped makes the next move write the text whole again.
        m_size = writeAddress(m_address, m_text);
        return;
    }
    unsigned groups[ipv6text::GroupCount];
    for (int i = 0; i < ipv6text::GroupCount; ++i)
        groups[i] = ipv6text::group(bits, i);
    m_size = ipv6text::writeGroupsFrom(groups, ipv6text::zeroRunOf(m_zeroGroups), 0, m_text, 0,
                                       m_starts);
}

void SequentialAddressText::rewriteIpv4(quint32 changed) {
    const quint32 bits = m_address.v4Bits();
    const int from = __builtin_clz(changed) / 8;
    int at = m_starts[from];
    for (int i = from; i < 4; ++i) {
        if (i > from)
            m_text[at++] = '.';
        m_starts[i] = qint8(at);
        const quint32 octet = (bits >> (24 - 8 * i)) & 0xFFu;
        // Four bytes are copied whatever the octet's length; the next dot overwrites the surplus,
        // or m_size leaves it out.
        std::memcpy(m_text + at, octetTexts.text[octet], 4);
        at += octetTexts.length[octet];
    }
    m_size = at;
}

void SequentialAddressText::rewriteIpv6(Uint128 changed) {
    const Uint128 bits = m_address.bits();
    const unsigned zeros = ipv6text::zeroGroups(bits);
    if (zeros != m_zeroGroups || m_mapped || ipv6text::isIpv4Mapped(bits)) {
        // Where "::" goes may change: the text is written anew.
        writeWhole();
        return;
    }
    // The same groups are 0, so "::" stays where it is, and a changed group is never in it.
    const Uint128 old = bits ^ changed;
    const int from = firstChangedGroup(changed);
    const int to = lastChangedGroup(changed);
    unsigned groups[ipv6text::GroupCount];
    bool sameLengths = true;
    for (int i = from; i < ipv6text::GroupCount; ++i) {
        groups[i] = ipv6text::group(bits, i);
        if (i <= to) {
            sameLengths = sameLengths && ipv6text::groupDigits(groups[i]) ==
                                             ipv6text::groupDigits(ipv6text::group(old, i));
        }
    }
    if (sameLengths) {
        for (int i = from; i <= to; ++i) {
            // A group that is 0 was 0 before, so its "0" or the "::" covering it already stands.
            if ((zeros >> i & 1u) == 0)
                ipv6text::writeGroup(groups[i], m_text + m_starts[i]);
        }
        return;
    }
    // Reached when a length changes, as from ::f to ::10. Groups before `from` are left unset, as
    // their text is kept.
    m_size = ipv6text::writeGroupsFrom(groups, ipv6text::zeroRunOf(zeros), from, m_text,
                                       m_starts[from], m_starts);
}

} // namespace planning
