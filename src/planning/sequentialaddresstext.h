#pragma once

#include "planning/address.h"

#include <QtGlobal>

namespace planning {

// The text of an address that moves along a sequence, as the network or a host of consecutive
// subnets does: each new address rewrites its text from the first octet or group that changed,
// in place when the changed groups keep their length, so that following a sequence costs a few
// bytes per step instead of a whole address. The text is always what writeAddress writes.
class SequentialAddressText {
public:
    // The size of the text's buffer: a reader may copy this many bytes from data() at once.
    static constexpr int BufferBytes = 64;

    explicit SequentialAddressText(Address first = Address());

    // Moves to `address` (of the same family).
    void set(Address address) {
        const Uint128 changed = address.bits() ^ m_address.bits();
        if (changed == 0)
            return;
        m_address = address;
        if (address.family() == AddressFamily::V4)
            rewriteIpv4(quint32(changed));
        else
            rewriteIpv6(changed);
    }

    Address address() const { return m_address; }
    const char* data() const { return m_text; }
    int size() const { return m_size; }

private:
    void rewriteIpv4(quint32 changed);
    void rewriteIpv6(Uint128 changed);
    void writeWhole();

    Address m_address;
    int m_size = 0;
    // Where each octet's or group's digits begin.
    qint8 m_starts[8] = {};
    // IPv6: bit i set when group i is 0, which decides the "::"; the text of an IPv4-mapped
    // address is written whole.
    unsigned m_zeroGroups = 0;
    bool m_mapped = false;
    char m_text[BufferBytes] = {};
};

} // namespace planning
