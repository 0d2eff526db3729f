#pragma once

#include "ip/address.h"
#include "ip/block.h"
#include "ip/count.h"
#include "ip/outcome.h"
#include "planning/editrefusal.h"
#include "planning/entrykind.h"
#include "planning/piecetree.h"
#include "planning/planrecipe.h"
#include "planning/planrow.h"
#include "planning/plantotals.h"
#include "planning/reciperefusal.h"
#include "planning/rownumber.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace planning {

// A plan as a value: one block and its entries in address order, each allocated, existing or
// free, made from a recipe and then edited by hand. Free entries are always worked out: the
// fewest aligned blocks that cover what nothing else holds. An equal split stays one run of rows
// worked out from their number until it is edited, so a split into 2^32 or 2^128 subnets costs
// no more than one into 4; an edit stores only what it changes.
//
// Finding a row (by its number, by its number among the rows of its kind, or by an address)
// takes logarithmic time in the pieces. Edits return a new plan and leave this one as it was,
// sharing all but a logarithmic number of nodes with it, so that keeping every version for undo
// costs memory in the edits alone.
class AddressPlan {
public:
    // The plan the recipe alone makes: an equal split is one run over the block; allocation by
    // needs places the needs around the existing subnets (placeNeeds) and keeps the existing
    // subnets with their names. Refused:
    // - ExistingWithoutNeeds, GrowthWithoutNeeds, NibbleWithoutNeeds with an equal split;
    //   NibbleOnIpv4;
    // - ExistingOutsideBlock, ExistingOverlap (findExistingFault);
    // - Plan as EqualSplit refuses the way, or NoNeeds for needs without any need or existing
    //   subnet (existing subnets alone make a plan of them and free space);
    // - as placeNeeds refuses.
    static ip::Outcome<AddressPlan, RecipeRefusal> make(PlanRecipe recipe);

    const PlanRecipe& recipe() const { return *m_recipe; }
    const ip::Block& block() const { return m_recipe->block; }

    // Every entry is a row, in address order.
    ip::Count rowCount() const { return m_pieces.totals().allRows(); }
    ip::Count rowCount(EntryKind kind) const { return m_pieces.totals().rows[int(kind)]; }
    bool contains(RowNumber row) const { return row.number() <= rowCount(); }
    // Row `row` (in range).
    PlanRow row(RowNumber row) const;
    // The row of entry `ordinal` (counted from 1 among the rows of `kind`, in range).
    RowNumber rowOf(EntryKind kind, RowNumber ordinal) const;
    // The row whose entry holds `address`; none outside the block.
    std::optional<RowNumber> rowHolding(ip::Address address) const;
    PlanTotals totals() const;

    // The entries as kept, and as the recipe alone makes them (what a plan file compares).
    const PieceTree& pieces() const { return m_pieces; }
    const PieceTree& recipePieces() const { return m_base; }

    // Edits. Each gives the edited plan, or this very plan (isSameVersion) when nothing changes.
    //
    // Row `row` (allocated or free) as 2^bits equal allocated subnets with nothing else to them;
    // what the row had (name, note, needed hosts) stays with the undone step. Refused:
    // NoSuchRow, ExistingKept, NoParts (bits < 1), PartsBeyondWidth.
    ip::Outcome<AddressPlan, EditRefusal> split(RowNumber row, int bits) const;
    // Rows `first` to `last` (either order) as one allocated entry, when together they are
    // exactly one aligned block. It takes the name, note and needed hosts of the first of them
    // that has any. Refused: NoSuchRow, OneRowOnly, ExistingKept (an existing subnet among
    // them), NotOneBlock.
    ip::Outcome<AddressPlan, EditRefusal> join(RowNumber first, RowNumber last) const;
    // The row's name. A free row named (not with an empty name) becomes an allocated entry;
    // allocated and existing rows keep their kind. Refused: NoSuchRow.
    ip::Outcome<AddressPlan, EditRefusal> rename(RowNumber row, const QString& name) const;
    // The row's note. Refused: NoSuchRow, FreeHoldsNoNote.
    ip::Outcome<AddressPlan, EditRefusal> annotate(RowNumber row, const QString& note) const;
    // An allocated row back to free space, which joins the free space around it. Refused:
    // NoSuchRow, ExistingKept, AlreadyFree.
    ip::Outcome<AddressPlan, EditRefusal> release(RowNumber row) const;

    // This plan's entries replaced by `pieces`: in address order, covering the block exactly,
    // existing subnets where the recipe has them (the plan file's reader checks all that).
    // Neighbours that make one piece are joined (a tree made by a joining Builder has them
    // joined already).
    AddressPlan withPieces(const std::vector<PlanPiece>& pieces) const;
    AddressPlan withPieces(PieceTree pieces) const;

    // The same recipe object and the same entries' version: nothing changed in between.
    bool isSameVersion(const AddressPlan& other) const {
        return m_recipe == other.m_recipe && m_pieces.isSameAs(other.m_pieces);
    }
    // The same entries, by content (linear in the pieces).
    bool hasSameEntries(const AddressPlan& other) const;

private:
    AddressPlan(std::shared_ptr<const PlanRecipe> recipe, PieceTree pieces)
        : m_recipe(std::move(recipe)), m_pieces(pieces), m_base(std::move(pieces)) {}

    // The plan with the entries from `first` to `last` (whole entries) replaced by `middle`.
    AddressPlan replacing(ip::Address first, ip::Address last, std::vector<PlanPiece> middle) const;

    std::shared_ptr<const PlanRecipe> m_recipe;
    PieceTree m_pieces;
    PieceTree m_base;
};

} // namespace planning
