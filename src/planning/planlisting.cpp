/*
 * Gives out a plan's rows one at a time from one of two sources: a block plan, asked for row after
 * row by number, or the pieces of an address plan, walked in address order. The constructors
 * choose the source and fill in the summary, and the walks use the block plan whenever there is
 * one. An address plan that still equals its recipe's split is planned again, and the listing owns
 * that result. Otherwise it just points to the plan it was given, which must outlive it.
 */
#include "planning/planlisting.h"

#include "planning/planfileformat.h"
#include "planning/planrowwalk.h"

namespace planning {

namespace {

// The plan when it is exactly one run of equal subnets over its whole block.
std::optional<EqualSplit> wholeSplit(const AddressPlan& plan) {
    const PieceTree& pieces = plan.pieces();
    if (pieces.size() != 1 || !pieces.piece(0).isRun())
        return std::nullopt;
    // Pieces cover the plan's block, so a lone run fills it and its prefix is enough to build the
    // split again.
    const ip::Outcome<EqualSplit, PlanRefusal> split =
        EqualSplit::byPrefix(plan.block(), pieces.piece(0).prefix);
    if (split.isRefused())
        return std::nullopt;
    return split.value();
}

} // namespace

PlanListing::PlanListing(const BlockPlan& plan)
    : m_summary(plan.summary()), m_blockPlan(&plan), m_named(plan.allocation() != nullptr) {
    // The split is copied, while the plan itself is kept by pointer.
    if (const EqualSplit* equal = plan.split())
        m_split = *equal;
}

PlanListing::PlanListing(const AddressPlan& plan, const ip::ParsedBlock& given)
    : m_addressPlan(&plan), m_split(wholeSplit(plan)) {
    const PlanRecipe& recipe = plan.recipe();
    const PlanTotals totals = plan.totals();
    m_summary.block = given;
    m_summary.mode = recipe.request.mode;
    // An address plan that is one bare run has no names or needs to show; any other shape gets
    // those columns.
    m_named = !m_split;
    if (recipe.request.mode != PlanMode::Needs) {
        // The way's own figures, as the block form shows them, whatever the edits since.
        const ip::Outcome<BlockPlan, PlanRefusal> asked = planBlock(given, recipe.request);
        if (!asked.isRefused()) {
            m_summary.requested = asked.value().summary().requested;
            m_summary.subnetPrefix = asked.value().summary().subnetPrefix;
            const EqualSplit* unedited = asked.value().split();
            if (m_split && unedited && unedited->subnetPrefix() == m_split->subnetPrefix()) {
                // `asked` ends with this scope, so the plan is kept in the listing and m_blockPlan
                // points into it. A member-wise copy of the listing would still point into the
                // original, hence the deleted copy operations.
                m_ownBlockPlan = asked.value();
                m_blockPlan = &*m_ownBlockPlan;
                m_summary = m_blockPlan->summary();
                return;
            }
        }
    }
    // These figures describe the plan as it stands, while those set above describe what was asked
    // for. If one of four /26 subnets has been split into two /27, subnetCount is 5 while
    // subnetPrefix is still /26.
    m_summary.subnetCount = totals.allocatedRows;
    m_summary.allocatedAddresses = totals.allocatedAddresses;
    m_summary.freeAddresses = totals.freeAddresses;
    m_summary.freeBlockCount = totals.freeRows;
    if (recipe.request.mode == PlanMode::Needs) {
        m_summary.neededHosts = totals.neededHosts;
        m_summary.utilisation = totals.utilisation();
    }
}

void PlanListing::forEachPlaced(const RowVisit& visit, const StretchVisit& stretch) const {
    forEachOf(false, visit, stretch);
}

void PlanListing::forEachFree(const RowVisit& visit) const {
    forEachOf(true, visit, {});
}

// Serves both public walks, with `free` choosing the side. An empty `stretch` means that runs are
// given row by row too.
void PlanListing::forEachOf(bool free, const RowVisit& visit, const StretchVisit& stretch) const {
    if (m_blockPlan) {
        if (free) {
            for (RowNumber k; m_blockPlan->containsFree(k); ++k)
                if (!visit(m_blockPlan->freeRow(k)))
                    return;
        } else {
            for (RowNumber k; m_blockPlan->contains(k); ++k)
                if (!visit(m_blockPlan->row(k)))
                    return;
        }
        return;
    }
    // Rows of each kind are numbered among their kind, in address order.
    ip::Count before[EntryKindCount];
    m_addressPlan->pieces().forEach([&](const PlanPiece& piece) {
        // In this callback true means go on to the next piece and false ends the walk, so a piece
        // of the other side is passed over with true.
        if ((piece.kind == EntryKind::Free) != free)
            return true;
        const ip::Count rows = piece.rowCount();
        ip::Count& ordinal = before[int(piece.kind)];
        // After three allocated rows, `ordinal` is 3: a run then goes out as a stretch numbered
        // from 4, while a single row is made from index 3.
        if (stretch && piece.isRun()) {
            // A run's subnets are aligned in the plan's block: they are rows of its split.
            const ip::Outcome<EqualSplit, PlanRefusal> split =
                EqualSplit::byPrefix(m_addressPlan->block(), piece.prefix);
            if (!split.isRefused()) {
                const EqualSplit& rowsOf = split.value();
                // Both ends of a run lie inside the plan's block, so each has a row in the split
                // and the results can be dereferenced.
                const SplitStretch run{rowsOf, *rowsOf.rowHolding(piece.first),
                                       *rowsOf.rowHolding(piece.last), ordinal + ip::Count(1)};
                ordinal = ordinal + rows;
                return stretch(run);
            }
        }
        // Also takes the runs when no stretch visitor was given or the split was refused, so their
        // rows are not lost.
        for (ip::Uint128 offset = 0; ip::Count::fromUint128(offset) < rows; ++offset) {
            SubnetRow row =
                SubnetRow::of(rowKindOfEntry(piece.kind),
                              RowNumber::fromIndex(ordinal.lowUint128()), piece.entryBlock(offset));
            row.name = piece.name;
            row.neededHosts = piece.neededHosts;
            ordinal = ordinal + ip::Count(1);
            if (!visit(row))
                return false;
        }
        return true;
    });
}

// Subnet and Allocated share one name, so they leave the switch for the common return at the end.
const char* rowKindName(RowKind kind) {
    switch (kind) {
    case RowKind::Existing:
        return planfile::kindName(EntryKind::Existing);
    case RowKind::Free:
        return planfile::kindName(EntryKind::Free);
    case RowKind::Subnet:
    case RowKind::Allocated:
        break;
    }
    return planfile::kindName(EntryKind::Allocated);
}

} // namespace planning
