/*
 * Builds, measures and compares the pieces a plan is kept as, and merges neighbours so that equal
 * plans have equal pieces. Sizes and entries are worked out from the first and last address and,
 * except for gaps, the prefix; no entry is stored by itself.
 */
#include "planning/planpiece.h"

#include "ip/alignedcover.h"

namespace planning {

// The prefix keeps its default, since a gap's entries have no common size.
PlanPiece PlanPiece::gap(ip::Address first, ip::Address last) {
    PlanPiece piece;
    piece.kind = EntryKind::Free;
    piece.first = first;
    piece.last = last;
    return piece;
}

PlanPiece PlanPiece::run(ip::Address first, ip::Address last, ip::PrefixLength prefix) {
    PlanPiece piece;
    piece.kind = EntryKind::Allocated;
    piece.first = first;
    piece.last = last;
    piece.prefix = prefix;
    return piece;
}

PlanPiece PlanPiece::entry(EntryKind kind, const ip::Block& block, QString name, QString note,
                           std::optional<ip::Count> neededHosts) {
    PlanPiece piece;
    piece.kind = kind;
    piece.first = block.network();
    piece.last = block.last();
    piece.prefix = block.prefix();
    piece.name = std::move(name);
    piece.note = std::move(note);
    piece.neededHosts = neededHosts;
    return piece;
}

ip::Count PlanPiece::rowCount() const {
    if (kind == EntryKind::Free)
        return ip::Count(quint64(ip::alignedCoverSize(first, last)));
    const int hostBits = first.width() - prefix.bits();
    // The shift gives the index of the entry holding the last address, hence the one added. With
    // /26 entries from 0 to 255, 255 >> 6 is 3, so there are 4.
    return ip::Count::fromUint128(ip::shiftedRight(last.bits() - first.bits(), hostBits)) +
           ip::Count(1);
}

ip::Count PlanPiece::addressCount() const {
    // One is added after the change to Count, because the whole IPv6 space has 2^128 addresses,
    // one more than Uint128 can hold.
    return ip::Count::fromUint128(last.bits() - first.bits()) + ip::Count(1);
}

ip::Block PlanPiece::entryBlock(ip::Uint128 index) const {
    if (kind == EntryKind::Free)
        return ip::alignedCoverBlock(first, last, int(index));
    // Entry 3 of a /26 run is its first block moved on by three blocks, 192 addresses.
    return ip::Block::containing(first, prefix).shiftedBy(index);
}

// The prefix of a gap means nothing, so two gaps are equal whatever theirs hold.
bool operator==(const PlanPiece& a, const PlanPiece& b) {
    return a.kind == b.kind && a.first == b.first && a.last == b.last &&
           (a.kind == EntryKind::Free || a.prefix == b.prefix) && a.name == b.name &&
           a.note == b.note && a.neededHosts == b.neededHosts;
}

// Does not check that the two touch; the caller must pass neighbours in address order.
bool joinsWith(const PlanPiece& a, const PlanPiece& b) {
    if (a.kind == EntryKind::Free && b.kind == EntryKind::Free)
        return true;
    return a.isRun() && b.isRun() && a.prefix == b.prefix;
}

void joinNeighbours(std::vector<PlanPiece>& pieces) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        // The first `kept` pieces are the finished ones. A piece that joins the last of them just
        // moves its end, as joinable pieces have no details to lose; any other is moved down into
        // the next place, unless it is already there.
        if (kept > 0 && joinsWith(pieces[kept - 1], pieces[i]))
            pieces[kept - 1].last = pieces[i].last;
        else if (kept++ != i)
            pieces[kept - 1] = std::move(pieces[i]);
    }
    // Drops the joined and moved-from pieces left at the end.
    pieces.resize(kept);
}

} // namespace planning
