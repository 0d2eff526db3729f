/*
 * Makes a plan from a recipe and answers reads of it. make() checks the recipe, then lays an equal
 * split as one run, or merges placed needs, existing subnets and the gaps between them into one
 * tree of pieces. row(), rowOf() and rowHolding() search that tree for a piece and an offset
 * within it, and work the answer out from the two. Plans made by withPieces() share the recipe
 * object, which stays const once make() has wrapped it.
 */
#include "planning/addressplan.h"

#include "planning/equalsplit.h"
#include "planning/needplacement.h"
#include "planning/planrowwalk.h"

#include <algorithm>
#include <numeric>

namespace planning {

namespace {

// make() calls this for equal splits alone; Needs is listed so that the switch names each mode,
// and would be read as a count.
ip::Outcome<EqualSplit, PlanRefusal> equalSplitOf(const PlanRecipe& recipe) {
    switch (recipe.request.mode) {
    case PlanMode::Hosts:
        return EqualSplit::byHosts(recipe.block, recipe.request.amount);
    case PlanMode::Prefix:
        return EqualSplit::byPrefix(recipe.block, recipe.request.prefix);
    case PlanMode::Count:
    case PlanMode::Needs:
        break;
    }
    return EqualSplit::byCount(recipe.block, recipe.request.amount);
}

// The order of the checks decides which refusal is reported: an equal split with both existing
// subnets and growth gives ExistingWithoutNeeds. Past the first group, an equal split has no
// existing subnets left to examine.
std::optional<RecipeRefusal> recipeFault(const PlanRecipe& recipe) {
    if (recipe.request.mode != PlanMode::Needs) {
        if (!recipe.existing.empty())
            return RecipeRefusal::of(RecipeProblem::ExistingWithoutNeeds);
        if (!recipe.sizing.growth.isNone())
            return RecipeRefusal::of(RecipeProblem::GrowthWithoutNeeds);
        if (recipe.sizing.nibble)
            return RecipeRefusal::of(RecipeProblem::NibbleWithoutNeeds);
    }
    if (recipe.sizing.nibble && recipe.block.family() == ip::AddressFamily::V4)
        return RecipeRefusal::of(RecipeProblem::NibbleOnIpv4);
    if (const std::optional<ExistingFault> fault =
            findExistingFault(recipe.block, recipe.existing)) {
        return RecipeRefusal::of(fault->kind == ExistingFault::Kind::OutsideBlock
                                     ? RecipeProblem::ExistingOutsideBlock
                                     : RecipeProblem::ExistingOverlap,
                                 fault->first, fault->second);
    }
    return std::nullopt;
}

} // namespace

ip::Outcome<AddressPlan, RecipeRefusal> AddressPlan::make(PlanRecipe recipe) {
    if (const std::optional<RecipeRefusal> fault = recipeFault(recipe))
        return *fault;
    // The recipe is moved from here, so everything below reads it through r, which stays valid as
    // long as shared holds the object.
    auto shared = std::make_shared<const PlanRecipe>(std::move(recipe));
    const PlanRecipe& r = *shared;
    if (r.request.mode != PlanMode::Needs) {
        const ip::Outcome<EqualSplit, PlanRefusal> split = equalSplitOf(r);
        if (split.isRefused())
            return RecipeRefusal::ofPlan(split.refusal());
        // A /24 split into 4 becomes a single run of prefix 26, whose four rows are worked out
        // from their offsets.
        return AddressPlan(shared, PieceTree({PlanPiece::run(r.block.network(), r.block.last(),
                                                             split.value().subnetPrefix())}));
    }

    if (r.request.needs.empty() && r.existing.empty())
        return RecipeRefusal::ofPlan(PlanRefusal::ofNeed(PlanProblem::NoNeeds, 0));
    std::vector<ip::Block> taken;
    taken.reserve(r.existing.size());
    for (const ExistingSubnet& subnet : r.existing)
        taken.push_back(subnet.block);
    ip::Outcome<std::vector<PlacedNeed>, RecipeRefusal> placed =
        placeNeeds(r.block, r.request.needs, r.sizing, taken);
    if (placed.isRefused())
        return placed.refusal();

    // The existing subnets and the needs' blocks in address order, with the gaps between them:
    // the placements sorted where they are, the existing subnets by their indices, the two
    // merged as the pieces are made.
    std::vector<PlacedNeed> needs = std::move(placed.value());
    // Each placement carries the index of its need, so sorting does not lose which need it
    // answers. The recipe is const and its subnets cannot be moved, hence the sorted indices
    // below.
    std::sort(needs.begin(), needs.end(),
              [](const PlacedNeed& a, const PlacedNeed& b) { return a.network < b.network; });
    std::vector<std::size_t> existing(r.existing.size());
    std::iota(existing.begin(), existing.end(), std::size_t(0));
    std::sort(existing.begin(), existing.end(), [&](std::size_t a, std::size_t b) {
        return r.existing[a].block.network() < r.existing[b].block.network();
    });
    const ip::AddressFamily family = r.block.family();
    // Each held block in address order: `visit(block, asked, name)`, with the need a block was
    // placed for, or none and the name of the existing subnet it is.
    const auto forEachHeld = [&](auto&& visit) {
        auto need = needs.cbegin();
        auto subnet = existing.cbegin();
        while (need != needs.cend() || subnet != existing.cend()) {
            // The end checks come first so that neither iterator is read at its end: with the
            // subnets used up a need is taken, and with the needs used up the comparison is
            // skipped.
            if (subnet == existing.cend() ||
                (need != needs.cend() &&
                 need->network < r.existing[*subnet].block.network().bits())) {
                const Need& asked = r.request.needs[need->need];
                visit(need->block(family), &asked, asked.name);
                ++need;
            } else {
                const ExistingSubnet& kept = r.existing[*subnet];
                visit(kept.block, static_cast<const Need*>(nullptr), kept.name);
                ++subnet;
            }
        }
    };
    // The pieces counted first, so that they go into one array of their size.
    std::size_t count = 0;
    ip::Address next = r.block.network();
    bool atEnd = false;
    forEachHeld([&](const ip::Block& held, const Need*, const QString&) {
        count += next < held.network() ? 2 : 1;
        // Blocks come in ascending order, so the value left after the walk is the last block's.
        // Comparing last addresses avoids relying on next, which has no address to stand for when
        // a block ends at the family's highest one.
        atEnd = held.last() == r.block.last();
        next = held.last().plus(1);
    });
    PieceTree::Builder pieces;
    pieces.reserve(atEnd ? count : count + 1);
    // The counting pass moved next, so it starts again from the network address; both passes must
    // find the same gaps for the reserved size to fit.
    next = r.block.network();
    forEachHeld([&](const ip::Block& held, const Need* asked, const QString& name) {
        if (next < held.network())
            pieces.add(PlanPiece::gap(next, held.network().plus(~ip::Uint128(0))));
        next = held.last().plus(1);
        if (asked != nullptr)
            pieces.add(PlanPiece::entry(EntryKind::Allocated, held, name, QString(), asked->hosts));
        else
            pieces.add(PlanPiece::entry(EntryKind::Existing, held, name));
    });
    // Here next stands just past the last held block, and the rest of the block is free.
    if (!atEnd)
        pieces.add(PlanPiece::gap(next, r.block.last()));
    return AddressPlan(shared, pieces.finish());
}

PlanRow AddressPlan::row(RowNumber row) const {
    const PieceTree::Position at = m_pieces.findRow(row.index());
    const PlanPiece& piece = *at.found;
    // The row's place among its own kind, from 0: the rows of that kind in earlier pieces plus the
    // offset in this one. With 5 allocated rows before a run, offset 2 gives 7, which is row
    // number 8 of the allocated rows.
    const ip::Count ordinal = at.before[int(piece.kind)] + ip::Count::fromUint128(at.offset);
    PlanRow out;
    out.kind = piece.kind;
    out.cells =
        SubnetRow::of(rowKindOfEntry(piece.kind), RowNumber::fromIndex(ordinal.lowUint128()),
                      piece.entryBlock(at.offset));
    out.cells.name = piece.name;
    out.cells.neededHosts = piece.neededHosts;
    out.note = piece.note;
    return out;
}

// The reverse of the ordinal in row(): finds the piece by its place within one kind, then counts
// the rows of all kinds before it.
RowNumber AddressPlan::rowOf(EntryKind kind, RowNumber ordinal) const {
    const PieceTree::Position at = m_pieces.findOfKind(kind, ordinal.index());
    return RowNumber::fromIndex(at.firstRow() + at.offset);
}

std::optional<RowNumber> AddressPlan::rowHolding(ip::Address address) const {
    // The pieces cover the block and nothing else, so an address outside it is turned away before
    // the search.
    if (!block().contains(address))
        return std::nullopt;
    const PieceTree::Position at = m_pieces.findAddress(address);
    return RowNumber::fromIndex(at.firstRow() + at.offset);
}

// The tree's arrays are indexed by the values of EntryKind, as `before` is in row(), so a new kind
// needs a slot there and fields here.
PlanTotals AddressPlan::totals() const {
    const PieceTotals& sums = m_pieces.totals();
    PlanTotals out;
    out.allocatedRows = sums.rows[int(EntryKind::Allocated)];
    out.existingRows = sums.rows[int(EntryKind::Existing)];
    out.freeRows = sums.rows[int(EntryKind::Free)];
    out.allocatedAddresses = sums.addresses[int(EntryKind::Allocated)];
    out.existingAddresses = sums.addresses[int(EntryKind::Existing)];
    out.freeAddresses = sums.addresses[int(EntryKind::Free)];
    out.neededHosts = sums.neededHosts;
    return out;
}

AddressPlan AddressPlan::withPieces(const std::vector<PlanPiece>& pieces) const {
    PieceTree::Builder joined(true);
    joined.reserve(pieces.size());
    for (const PlanPiece& piece : pieces)
        joined.add(piece);
    return withPieces(joined.finish());
}

// Only m_pieces is replaced: the recipe and m_base are carried over, so recipePieces() still gives
// the unedited plan. The pieces are taken as given, without a check.
AddressPlan AddressPlan::withPieces(PieceTree pieces) const {
    AddressPlan out = *this;
    out.m_pieces = std::move(pieces);
    return out;
}

// Unequal sizes settle the answer before either tree is copied out into a vector. The recipes are
// not compared.
bool AddressPlan::hasSameEntries(const AddressPlan& other) const {
    if (m_pieces.size() != other.m_pieces.size())
        return false;
    const std::vector<PlanPiece> mine = m_pieces.pieces();
    const std::vector<PlanPiece> theirs = other.m_pieces.pieces();
    return mine == theirs;
}

} // namespace planning
