#include "ip/sequentialaddresstext.h"

#include "ip/addresstext.h"

namespace ip {

SequentialAddressText::SequentialAddressText(Address first)
    : m_high(quint64(first.bits() >> 64)), m_low(quint64(first.bits())), m_family(first.family()) {
    writeWhole();
}

void SequentialAddressText::writeWhole() {
    if (m_family == AddressFamily::V4) {
        rewriteIpv4(0);
        return;
    }
    m_zeroGroups = ipv6text::zeroGroups(bits());
    m_mapped = ipv6text::isIpv4Mapped(bits());
    if (m_mapped) {
        m_size = writeAddress(address(), m_text);
        return;
    }
    unsigned groups[ipv6text::GroupCount];
    for (int i = 0; i < ipv6text::GroupCount; ++i)
        groups[i] = group(i);
    m_size = ipv6text::writeGroupsFrom(groups, ipv6text::zeroRunOf(m_zeroGroups), 0, m_text, 0,
                                       m_starts);
}

void SequentialAddressText::moveIpv6(const Step& step) {
    const bool mapped = m_high == 0 && m_low >> 32 == 0xFFFF;
    // Mostly one group changes and keeps its length, and neither it nor the address turns
    // into what is written another way (0, or an IPv4-mapped address).
    if (step.first == step.last && !m_mapped && !mapped) {
        const unsigned now = group(step.first);
        const unsigned before = now ^ groupOf(step.flippedHigh, step.flippedLow, step.first);
        if (now != 0 && before != 0 &&
            ipv6text::groupDigits(now) == ipv6text::groupDigits(before)) {
            ipv6text::writeGroup(now, m_text + m_starts[step.first]);
            return;
        }
    }
    // Only the groups the step touches can change, in value, in length, or between 0 and not 0.
    const Uint128 old = bits() ^ (Uint128(step.flippedHigh) << 64 | step.flippedLow);
    unsigned groups[ipv6text::GroupCount];
    unsigned zeros = m_zeroGroups;
    bool sameLengths = true;
    for (int i = step.first; i <= step.last; ++i) {
        groups[i] = group(i);
        zeros = (zeros & ~(1u << i)) | (unsigned(groups[i] == 0) << i);
        sameLengths = sameLengths && ipv6text::groupDigits(groups[i]) ==
                                         ipv6text::groupDigits(ipv6text::group(old, i));
    }
    if (zeros != m_zeroGroups || m_mapped || mapped) {
        // Where "::" goes may change: the text is written anew.
        writeWhole();
        return;
    }
    // The same groups are 0, so "::" stays where it is and no changed group is in it.
    if (sameLengths) {
        for (int i = step.first; i <= step.last; ++i) {
            if (groups[i] != ipv6text::group(old, i))
                ipv6text::writeGroup(groups[i], m_text + m_starts[i]);
        }
        return;
    }
    for (int i = step.last + 1; i < ipv6text::GroupCount; ++i)
        groups[i] = group(i);
    m_size = ipv6text::writeGroupsFrom(groups, ipv6text::zeroRunOf(zeros), step.first, m_text,
                                       m_starts[step.first], m_starts);
}

} // namespace ip
