/*
 * Finds the kind of an address by longest-prefix match over two constant tables, one for each
 * family. kindOf picks the table, and narrowDown scans it to the end, keeping the matching entry
 * with the longest prefix, so the tables need no particular order. An IPv4 address that matches
 * nothing is Global, while the IPv6 table ends in an entry that matches everything.
 */
#include "ip/addresskind.h"

#include "ip/block.h"

#include <array>

namespace ip {

namespace {

struct KindEntry {
    Block block;
    AddressKind kind;
};

constexpr KindEntry v4(quint32 network, int prefix, AddressKind kind) {
    return {Block::containing(Address::v4(network), PrefixLength(prefix)), kind};
}

// The high 64 bits of the network; the low ones of every entry are 0.
constexpr KindEntry v6(quint64 high, int prefix, AddressKind kind) {
    return {Block::containing(Address::v6(Uint128(high) << 64), PrefixLength(prefix)), kind};
}

// For networks whose set bits lie in the low 64, which v6() cannot express, such as ::1 and
// ::ffff:0:0.
constexpr KindEntry v6Low(quint64 low, int prefix, AddressKind kind) {
    return {Block::containing(Address::v6(low), PrefixLength(prefix)), kind};
}

using K = AddressKind;

// The array size is written out, so it has to grow with each added entry.
constexpr std::array<KindEntry, 15> ipv4Entries = {{
    v4(0x00000000u, 8, K::ThisNetwork),
    v4(0x0A000000u, 8, K::Private),
    v4(0xAC100000u, 12, K::Private),
    v4(0xC0A80000u, 16, K::Private),
    v4(0x64400000u, 10, K::Shared),
    v4(0x7F000000u, 8, K::Loopback),
    v4(0xA9FE0000u, 16, K::LinkLocal),
    v4(0xC0000000u, 24, K::ProtocolAssignments),
    v4(0xC0000200u, 24, K::Documentation),
    v4(0xC6336400u, 24, K::Documentation),
    v4(0xCB007100u, 24, K::Documentation),
    v4(0xC6120000u, 15, K::Benchmarking),
    v4(0xE0000000u, 4, K::Multicast),
    v4(0xF0000000u, 4, K::Reserved),
    v4(0xFFFFFFFFu, 32, K::LimitedBroadcast),
}};

// Entries nest: 2001:db8::1 lies in 2001:db8::/32, 2000::/3 and ::/0, and the /32 decides.
constexpr std::array<KindEntry, 15> ipv6Entries = {{
    v6Low(0, 128, K::Unspecified),
    v6Low(1, 128, K::Loopback),
    v6Low(0xFFFF00000000ull, 96, K::Ipv4Mapped),
    v6(0x0064FF9B00000000ull, 96, K::Ipv4Translation),
    v6(0x0064FF9B00010000ull, 48, K::Ipv4Translation),
    v6(0x0100000000000000ull, 64, K::Discard),
    v6(0x2001000000000000ull, 32, K::Teredo),
    v6(0x20010DB800000000ull, 32, K::Documentation),
    v6(0x3FFF000000000000ull, 20, K::Documentation),
    v6(0x2002000000000000ull, 16, K::SixToFour),
    v6(0xFC00000000000000ull, 7, K::UniqueLocal),
    v6(0xFE80000000000000ull, 10, K::LinkLocal),
    v6(0xFF00000000000000ull, 8, K::Multicast),
    v6(0x2000000000000000ull, 3, K::Global),
    v6Low(0, 0, K::Reserved),
}};

template <std::size_t N>
void narrowDown(const std::array<KindEntry, N>& entries, Address address, const KindEntry** best) {
    for (const KindEntry& entry : entries) {
        if (entry.block.contains(address) &&
            (*best == nullptr || entry.block.prefix() > (*best)->block.prefix()))
            *best = &entry;
    }
}

} // namespace

AddressKind kindOf(Address address) {
    const KindEntry* best = nullptr;
    if (address.family() == AddressFamily::V4) {
        narrowDown(ipv4Entries, address, &best);
        // No match is an ordinary result here, as for 8.8.8.8.
        return best ? best->kind : AddressKind::Global;
    }
    narrowDown(ipv6Entries, address, &best);
    return best->kind; // ::/0 holds every address
}

} // namespace ip
