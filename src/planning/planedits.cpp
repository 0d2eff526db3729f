// The hand edits of an address plan: each replaces whole entries by new pieces and joins them
// with their neighbours, in logarithmic time.
#include "planning/addressplan.h"

#include <utility>

namespace planning {

namespace {

// The part of `piece` from `first` to `last` (entry boundaries of a run or any stretch of a gap).
PlanPiece trimmed(const PlanPiece& piece, ip::Address first, ip::Address last) {
    // The copy keeps the kind, prefix and details, so what is left of a cut run still divides into
    // subnets of the same size. That holds only when the run is cut between two of its subnets.
    PlanPiece part = piece;
    part.first = first;
    part.last = last;
    return part;
}

EditRefusal refusal(EditProblem problem, RowNumber row) {
    return EditRefusal{problem, row};
}

} // namespace

AddressPlan AddressPlan::replacing(ip::Address first, ip::Address last,
                                   std::vector<PlanPiece> middle) const {
    const PieceTree::Position from = m_pieces.findAddress(first);
    const PieceTree::Position to = m_pieces.findAddress(last);
    // The pieces touched, and one neighbour on each side to join with.
    const std::size_t low = from.piece > 0 ? from.piece - 1 : from.piece;
    const std::size_t high = to.piece + 1 < m_pieces.size() ? to.piece + 1 : to.piece;
    std::vector<PlanPiece> local;
    local.reserve(middle.size() + 4);
    if (low < from.piece)
        local.push_back(m_pieces.piece(low));
    // Adding all ones is adding minus one, so this part ends just before `first`. The test ensures
    // that the piece has an address there.
    if (from.found->first < first)
        local.push_back(trimmed(*from.found, from.found->first, first.plus(~ip::Uint128(0))));
    for (PlanPiece& piece : middle)
        local.push_back(std::move(piece));
    if (last < to.found->last)
        local.push_back(trimmed(*to.found, last.plus(1), to.found->last));
    if (high > to.piece)
        local.push_back(m_pieces.piece(high));
    joinNeighbours(local);
    AddressPlan out = *this;
    // The range of pieces is half open, so `high + 1` takes the right neighbour out as well; it
    // comes back through `local`, joined or as it was.
    out.m_pieces = m_pieces.replaced(low, high + 1, local);
    return out;
}

// `bits` is added to the row's prefix: a /24 with 2 becomes a run of four /26. A free row may be
// split too, and the new run is given no name, note or needed hosts.
ip::Outcome<AddressPlan, EditRefusal> AddressPlan::split(RowNumber row, int bits) const {
    if (!contains(row))
        return refusal(EditProblem::NoSuchRow, row);
    const PieceTree::Position at = m_pieces.findRow(row.index());
    if (at.found->kind == EntryKind::Existing)
        return refusal(EditProblem::ExistingKept, row);
    if (bits < 1)
        return refusal(EditProblem::NoParts, row);
    const ip::Block entry = at.found->entryBlock(at.offset);
    // Checked before the sum below, so the new prefix cannot pass the address width: an IPv4 /24
    // has 8 host bits, so 8 gives /32 and 9 is refused.
    if (bits > entry.hostBits())
        return refusal(EditProblem::PartsBeyondWidth, row);
    return replacing(entry.network(), entry.last(),
                     {PlanPiece::run(entry.network(), entry.last(),
                                     ip::PrefixLength(entry.prefix().bits() + bits))});
}

ip::Outcome<AddressPlan, EditRefusal> AddressPlan::join(RowNumber first, RowNumber last) const {
    if (last < first)
        std::swap(first, last);
    if (!contains(first))
        return refusal(EditProblem::NoSuchRow, first);
    if (!contains(last))
        return refusal(EditProblem::NoSuchRow, last);
    if (first == last)
        return refusal(EditProblem::OneRowOnly, first);
    const PieceTree::Position from = m_pieces.findRow(first.index());
    const PieceTree::Position to = m_pieces.findRow(last.index());
    const int existing = int(EntryKind::Existing);
    // Existing subnets up to and including the last row, compared with those before the first row:
    // any difference lies among the rows to join. With 2 before and 3 through, the row to report
    // is the existing subnet with ordinal 2, counted from zero.
    const ip::Count existingThrough =
        to.before[existing] + ip::Count(to.found->kind == EntryKind::Existing ? 1 : 0);
    if (existingThrough != from.before[existing]) {
        // The first existing subnet among the rows.
        const ip::Count ordinal = from.before[existing];
        return refusal(EditProblem::ExistingKept,
                       rowOf(EntryKind::Existing, RowNumber::fromIndex(ordinal.lowUint128())));
    }

    const ip::Address start = from.found->entryBlock(from.offset).network();
    const ip::Address end = to.found->entryBlock(to.offset).last();
    // One aligned block: 2^n addresses (span all ones below some bit) starting on a multiple.
    const ip::Uint128 span = end.bits() - start.bits();
    if ((span & (span + 1)) != 0 || (start.bits() & span) != 0)
        return refusal(EditProblem::NotOneBlock, first);
    int hostBits = 0;
    // Counts the ones in the span: 511 gives 9, hence a /23 in IPv4. When the span is the whole
    // address space the loop ends at the width, which gives prefix 0.
    while (hostBits < start.width() && ip::lowBits(hostBits) != span)
        ++hostBits;
    const ip::Block joined =
        ip::Block::containing(start, ip::PrefixLength(start.width() - hostBits));

    PlanPiece entry = PlanPiece::entry(EntryKind::Allocated, joined);
    // The joined entry takes its details from the first detailed piece in the range, found by rank
    // rather than by walking the pieces. Details of later pieces are dropped.
    const std::size_t rank = m_pieces.detailedBefore(from.piece);
    if (rank < m_pieces.totals().detailed) {
        const std::size_t index = m_pieces.detailedPiece(rank);
        if (index <= to.piece) {
            const PlanPiece& detailed = m_pieces.piece(index);
            entry.name = detailed.name;
            entry.note = detailed.note;
            entry.neededHosts = detailed.neededHosts;
        }
    }
    return replacing(joined.network(), joined.last(), {entry});
}

ip::Outcome<AddressPlan, EditRefusal> AddressPlan::rename(RowNumber row,
                                                          const QString& name) const {
    if (!contains(row))
        return refusal(EditProblem::NoSuchRow, row);
    const PieceTree::Position at = m_pieces.findRow(row.index());
    const PlanPiece& piece = *at.found;
    if (piece.name == name)
        return *this;
    const ip::Block entry = piece.entryBlock(at.offset);
    // Naming a free row puts it to use, so it becomes allocated. Other rows keep their kind, and a
    // row named inside a run leaves the run as an entry of its own.
    const EntryKind kind = piece.kind == EntryKind::Free ? EntryKind::Allocated : piece.kind;
    return replacing(entry.network(), entry.last(),
                     {PlanPiece::entry(kind, entry, name, piece.note, piece.neededHosts)});
}

ip::Outcome<AddressPlan, EditRefusal> AddressPlan::annotate(RowNumber row,
                                                            const QString& note) const {
    if (!contains(row))
        return refusal(EditProblem::NoSuchRow, row);
    const PieceTree::Position at = m_pieces.findRow(row.index());
    const PlanPiece& piece = *at.found;
    // Unlike rename, a note does not turn free space into an allocated entry, so a free row is
    // refused here.
    if (piece.kind == EntryKind::Free)
        return refusal(EditProblem::FreeHoldsNoNote, row);
    if (piece.note == note)
        return *this;
    const ip::Block entry = piece.entryBlock(at.offset);
    return replacing(entry.network(), entry.last(),
                     {PlanPiece::entry(piece.kind, entry, piece.name, note, piece.neededHosts)});
}

ip::Outcome<AddressPlan, EditRefusal> AddressPlan::release(RowNumber row) const {
    if (!contains(row))
        return refusal(EditProblem::NoSuchRow, row);
    const PieceTree::Position at = m_pieces.findRow(row.index());
    if (at.found->kind == EntryKind::Existing)
        return refusal(EditProblem::ExistingKept, row);
    if (at.found->kind == EntryKind::Free)
        return refusal(EditProblem::AlreadyFree, row);
    const ip::Block entry = at.found->entryBlock(at.offset);
    // The gap carries no details, so the name, note and needed hosts go with the entry, and
    // `replacing` joins the gap with free space beside it.
    return replacing(entry.network(), entry.last(),
                     {PlanPiece::gap(entry.network(), entry.last())});
}

} // namespace planning
