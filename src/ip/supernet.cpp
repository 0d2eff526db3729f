#include "ip/supernet.h"

namespace ip {

namespace {

int bitLength(Uint128 value) {
    const quint64 high = quint64(value >> 64);
    if (high != 0)
        return 128 - __builtin_clzll(high);
    const quint64 low = quint64(value);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

} // namespace

Outcome<Supernet, SupernetProblem> supernetOf(const RangeSet& set) {
    const qint64 v4 = set.count(AddressFamily::V4);
    const qint64 v6 = set.count(AddressFamily::V6);
    if (v4 == 0 && v6 == 0)
        return SupernetProblem::NoItems;
    if (v4 != 0 && v6 != 0)
        return SupernetProblem::MixedFamilies;
    const AddressFamily family = v4 != 0 ? AddressFamily::V4 : AddressFamily::V6;
    const Address first = set.at(0).first;
    const Address last = set.at(set.size() - 1).last;
    // The bits below the highest one in which the lowest and the highest address differ are
    // host bits; the ones above it are shared.
    const int hostBits = bitLength(first.bits() ^ last.bits());
    const Block block = Block::containing(first, PrefixLength(addressWidth(family) - hostBits));
    return Supernet{block, block.size() - set.addressCount(family)};
}

} // namespace ip
