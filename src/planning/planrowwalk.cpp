/*
 * Hands a range of a plan's rows to two callbacks in address order, so a long run of equal subnets
 * costs one call rather than one per row. walkPlanRows starts at the piece findRow gives for the
 * first row, then goes piece by piece, carrying a row index and a running count per entry kind.
 * Either callback ends the walk by returning false.
 */
#include "planning/planrowwalk.h"

#include "planning/equalsplit.h"

namespace planning {

RowKind rowKindOfEntry(EntryKind kind) {
    switch (kind) {
    case EntryKind::Existing:
        return RowKind::Existing;
    case EntryKind::Free:
        return RowKind::Free;
    case EntryKind::Allocated:
        break;
    }
    // Allocated shares this return with a value outside the enum, so every path yields a kind.
    return RowKind::Allocated;
}

void walkPlanRows(const AddressPlan& plan, ip::Uint128 first, ip::Uint128 last,
                  const PlanRowVisit& row, const PlanStretchVisit& stretch) {
    if (last < first)
        return;
    const PieceTree& pieces = plan.pieces();
    const PieceTree::Position at = pieces.findRow(first);
    ip::Count before[EntryKindCount];
    for (int kind = 0; kind < EntryKindCount; ++kind)
        before[kind] = at.before[kind];
    ip::Uint128 rowAt = at.firstRow();
    for (std::size_t index = at.piece; index < pieces.size() && rowAt <= last; ++index) {
        const PlanPiece& piece = pieces.piece(index);
        const ip::Uint128 rows = piece.rowCount().lowUint128();
        const ip::Uint128 lastInPiece = rows - 1;
        // Offsets within the piece, both included. With rowAt 10, 8 rows in the piece, first 12
        // and last 14, from is 2 and to is min(4, 7) = 4; if 5 rows of this kind came before, the
        // first visited has index 7 and number 8.
        const ip::Uint128 from = first > rowAt ? first - rowAt : 0;
        const ip::Uint128 to = last - rowAt < lastInPiece ? last - rowAt : lastInPiece;
        ip::Count& ordinal = before[int(piece.kind)];
        if (piece.isRun()) {
            // A run's subnets are aligned in the plan's block: they are rows of its split.
            const ip::Outcome<EqualSplit, PlanRefusal> split =
                EqualSplit::byPrefix(plan.block(), piece.prefix);
            if (!split.isRefused()) {
                const EqualSplit& rowsOf = split.value();
                const RowNumber start = *rowsOf.rowHolding(piece.entryBlock(from).network());
                const SplitStretch run{rowsOf, start, start + (to - from),
                                       ordinal + ip::Count::fromUint128(from) + ip::Count(1)};
                if (!stretch(run))
                    return;
                ordinal = ordinal + piece.rowCount();
                rowAt += rows;
                continue;
            }
        }
        for (ip::Uint128 offset = from;; ++offset) {
            SubnetRow out = SubnetRow::of(
                rowKindOfEntry(piece.kind),
                RowNumber::fromIndex((ordinal + ip::Count::fromUint128(offset)).lowUint128()),
                piece.entryBlock(offset));
            out.name = piece.name;
            out.neededHosts = piece.neededHosts;
            if (!row(out))
                return;
            // Tested after the visit, so offset never steps past to.
            if (offset == to)
                break;
        }
        ordinal = ordinal + piece.rowCount();
        rowAt += rows;
    }
}

} // namespace planning
