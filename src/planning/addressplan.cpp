#include "planning/addressplan.h"

#include "planning/equalsplit.h"
#include "planning/needplacement.h"

#include <algorithm>
#include <numeric>

namespace planning {

namespace {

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

RowKind rowKindOf(EntryKind kind) {
    switch (kind) {
    case EntryKind::Existing:
        return RowKind::Existing;
    case EntryKind::Free:
        return RowKind::Free;
    case EntryKind::Allocated:
        break;
    }
    return RowKind::Allocated;
}

} // namespace

ip::Outcome<AddressPlan, RecipeRefusal> AddressPlan::make(PlanRecipe recipe) {
    if (const std::optional<RecipeRefusal> fault = recipeFault(recipe))
        return *fault;
    auto shared = std::make_shared<const PlanRecipe>(std::move(recipe));
    const PlanRecipe& r = *shared;
    if (r.request.mode != PlanMode::Needs) {
        const ip::Outcome<EqualSplit, PlanRefusal> split = equalSplitOf(r);
        if (split.isRefused())
            return RecipeRefusal::ofPlan(split.refusal());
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

    // The needs' blocks and the existing subnets, each in address order, merged with the gaps
    // between them; the needs sorted where they are, as a large plan has no room to spare.
    std::vector<PlacedNeed>& needs = placed.value();
    const auto byAddress = [](const PlacedNeed& a, const PlacedNeed& b) {
        return a.block.network() < b.block.network();
    };
    std::sort(needs.begin(), needs.end(), byAddress);
    std::vector<std::size_t> existing(r.existing.size());
    std::iota(existing.begin(), existing.end(), std::size_t(0));
    std::sort(existing.begin(), existing.end(), [&](std::size_t a, std::size_t b) {
        return r.existing[a].block.network() < r.existing[b].block.network();
    });
    PieceTree::Builder pieces;
    ip::Address next = r.block.network();
    bool atEnd = false;
    std::size_t e = 0;
    std::size_t n = 0;
    while (e < existing.size() || n < needs.size()) {
        const bool isExisting =
            n == needs.size() || (e < existing.size() && r.existing[existing[e]].block.network() <
                                                             needs[n].block.network());
        const ip::Block& block = isExisting ? r.existing[existing[e]].block : needs[n].block;
        if (next < block.network())
            pieces.add(PlanPiece::gap(next, block.network().plus(~ip::Uint128(0))));
        if (isExisting) {
            pieces.add(PlanPiece::entry(EntryKind::Existing, block, r.existing[existing[e]].name));
            ++e;
        } else {
            const Need& asked = r.request.needs[needs[n].need];
            pieces.add(
                PlanPiece::entry(EntryKind::Allocated, block, asked.name, QString(), asked.hosts));
            ++n;
        }
        atEnd = block.last() == r.block.last();
        next = block.last().plus(1);
    }
    if (!atEnd)
        pieces.add(PlanPiece::gap(next, r.block.last()));
    return AddressPlan(shared, pieces.finish());
}

PlanRow AddressPlan::row(RowNumber row) const {
    const PieceTree::Position at = m_pieces.findRow(row.index());
    const PlanPiece& piece = *at.found;
    const ip::Count ordinal = at.before[int(piece.kind)] + ip::Count::fromUint128(at.offset);
    PlanRow out;
    out.kind = piece.kind;
    out.cells = SubnetRow::of(rowKindOf(piece.kind), RowNumber::fromIndex(ordinal.lowUint128()),
                              piece.entryBlock(at.offset));
    out.cells.name = piece.name;
    out.cells.neededHosts = piece.neededHosts;
    out.note = piece.note;
    return out;
}

RowNumber AddressPlan::rowOf(EntryKind kind, RowNumber ordinal) const {
    const PieceTree::Position at = m_pieces.findOfKind(kind, ordinal.index());
    return RowNumber::fromIndex(at.firstRow() + at.offset);
}

std::optional<RowNumber> AddressPlan::rowHolding(ip::Address address) const {
    if (!block().contains(address))
        return std::nullopt;
    const PieceTree::Position at = m_pieces.findAddress(address);
    return RowNumber::fromIndex(at.firstRow() + at.offset);
}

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
    for (const PlanPiece& piece : pieces)
        joined.add(piece);
    return withPieces(joined.finish());
}

AddressPlan AddressPlan::withPieces(PieceTree pieces) const {
    AddressPlan out = *this;
    out.m_pieces = std::move(pieces);
    return out;
}

bool AddressPlan::hasSameEntries(const AddressPlan& other) const {
    if (m_pieces.size() != other.m_pieces.size())
        return false;
    const std::vector<PlanPiece> mine = m_pieces.pieces();
    const std::vector<PlanPiece> theirs = other.m_pieces.pieces();
    return mine == theirs;
}

} // namespace planning
