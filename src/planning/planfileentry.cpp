/*
 * Turns a plan into the list of entries that set it apart from its recipe, and puts such a list
 * back onto a plan. Going out, the current pieces and the recipe's pieces are walked side by side
 * over the same addresses, and each changed stretch is handed on as aligned blocks. Coming back,
 * the entries are added to a tree builder in address order, and the stretches between them are
 * filled from the plan's own pieces. Both directions rely on the pieces covering the block from
 * its first address to its last without holes.
 */
#include "planning/planfileentry.h"

#include "ip/alignedcover.h"
#include "planning/addressplan.h"

namespace planning {

bool operator==(const PlanFileEntry& a, const PlanFileEntry& b) {
    return a.block == b.block && a.kind == b.kind && a.split == b.split && a.name == b.name &&
           a.note == b.note && a.neededHosts == b.neededHosts;
}

namespace {

// The same entries at every address both pieces hold.
bool sameEntries(const PlanPiece& current, const PlanPiece& recipe) {
    // The extent of a gap or run is left out of the comparison, because an edit elsewhere cuts
    // them without changing the addresses both still hold. Runs of one prefix have the same
    // aligned subnets there.
    if (current.kind == EntryKind::Free || recipe.kind == EntryKind::Free)
        return current.kind == recipe.kind;
    if (current.isRun() || recipe.isRun())
        return current.isRun() && recipe.isRun() && current.prefix == recipe.prefix;
    return current == recipe;
}

// The stretch from `first` to `last` of `piece` as file entries.
void listStretch(const PlanPiece& piece, ip::Address first, ip::Address last,
                 const std::function<void(const PlanFileEntry&)>& out) {
    // A single entry is listed whole, whatever `first` and `last` say: it equals the recipe's
    // piece entirely or not at all, so its changed stretch is the whole piece.
    if (piece.kind != EntryKind::Free && !piece.isRun()) {
        PlanFileEntry entry;
        entry.block = ip::Block::containing(piece.first, piece.prefix);
        entry.kind = piece.kind;
        entry.name = piece.name;
        entry.note = piece.note;
        entry.neededHosts = piece.neededHosts;
        out(entry);
        return;
    }
    for (const ip::Block& part : ip::alignedCover(first, last)) {
        PlanFileEntry entry;
        entry.block = part;
        entry.kind = piece.kind;
        if (piece.kind == EntryKind::Allocated && piece.prefix != part.prefix())
            entry.split = piece.prefix;
        out(entry);
    }
}

// The pieces in order, where the tree keeps them.
std::vector<const PlanPiece*> piecesOf(const PieceTree& tree) {
    // The pointers go into the tree itself, so the tree must outlive the list and stay unchanged
    // meanwhile.
    std::vector<const PlanPiece*> out;
    out.reserve(tree.size());
    tree.forEach([&](const PlanPiece& piece) {
        out.push_back(&piece);
        return true;
    });
    return out;
}

} // namespace

std::vector<PlanFileEntry> entriesBeyondRecipe(const AddressPlan& plan) {
    std::vector<PlanFileEntry> out;
    forEachEntryBeyondRecipe(plan, [&](const PlanFileEntry& entry) { out.push_back(entry); });
    return out;
}

void forEachEntryBeyondRecipe(const AddressPlan& plan,
                              const std::function<void(const PlanFileEntry&)>& out) {
    if (plan.pieces().isSameAs(plan.recipePieces()))
        return;
    const std::vector<const PlanPiece*> current = piecesOf(plan.pieces());
    const std::vector<const PlanPiece*> recipe = piecesOf(plan.recipePieces());
    const ip::Block& block = plan.block();
    std::size_t i = 0;
    std::size_t j = 0;
    ip::Address at = block.network();
    // The start of the changed stretch of current[i] not listed yet.
    std::optional<ip::Address> changedFrom;
    while (true) {
        const PlanPiece& mine = *current[i];
        const PlanPiece& theirs = *recipe[j];
        const ip::Address end = mine.last < theirs.last ? mine.last : theirs.last;
        if (sameEntries(mine, theirs)) {
            if (changedFrom) {
                listStretch(mine, *changedFrom, at.plus(~ip::Uint128(0)), out);
                changedFrom.reset();
            }
        } else if (!changedFrom) {
            changedFrom = at;
        }
        if (mine.last == end) {
            // A changed stretch is closed with the current piece, since a file entry has one kind
            // and one split.
            if (changedFrom)
                listStretch(mine, *changedFrom, end, out);
            changedFrom.reset();
            ++i;
        }
        if (theirs.last == end)
            ++j;
        // Tested before stepping on, because the block may end at the last address there is, where
        // adding 1 would wrap.
        if (end == block.last())
            return;
        at = end.plus(1);
    }
}

namespace {

// Puts the recipe's entries from `first` to `last` into `out`, from pieces[at] on: what a
// file entry covers only in part is free.
class RecipeStretches {
public:
    RecipeStretches(const std::vector<const PlanPiece*>& pieces, PieceTree::Builder& out)
        : m_pieces(pieces), m_out(out) {}

    // Calls must come in ascending address order: `m_at` only moves forward, which keeps all calls
    // together linear. A piece reaching past `last` stays current, so the next call can take the
    // rest of the same run.
    void put(ip::Address first, ip::Address last) {
        while (m_pieces[m_at]->last < first)
            ++m_at;
        while (m_at < m_pieces.size() && !(last < m_pieces[m_at]->first)) {
            const PlanPiece& piece = *m_pieces[m_at];
            const ip::Address low = piece.first < first ? first : piece.first;
            const ip::Address high = last < piece.last ? last : piece.last;
            putPart(piece, low, high);
            if (last < piece.last)
                return;
            ++m_at;
        }
    }

private:
    void putPart(const PlanPiece& piece, ip::Address low, ip::Address high) {
        if (piece.kind == EntryKind::Free) {
            m_out.add(PlanPiece::gap(low, high));
            return;
        }
        if (!piece.isRun()) {
            if (low == piece.first && high == piece.last)
                m_out.add(piece);
            else
                m_out.add(PlanPiece::gap(low, high));
            return;
        }
        // The run's whole subnets from low to high; the pieces of subnets cut are free.
        const int hostBits = piece.first.width() - piece.prefix.bits();
        const ip::Uint128 mask = ip::lowBits(hostBits);
        const ip::Uint128 fromStart = low.bits() - piece.first.bits();
        const ip::Uint128 toEnd = high.bits() - piece.first.bits();
        const ip::Uint128 firstWhole =
            ip::shiftedRight(fromStart, hostBits) + ((fromStart & mask) != 0 ? 1 : 0);
        const ip::Uint128 endsWhole = ip::shiftedRight(toEnd, hostBits);
        const bool lastIsWhole = (toEnd & mask) == mask;
        // Ending inside subnet 0 leaves no whole subnet, and `endsWhole - 1` would wrap below
        // zero.
        if (!lastIsWhole && endsWhole == 0) {
            m_out.add(PlanPiece::gap(low, high));
            return;
        }
        const ip::Uint128 lastWhole = lastIsWhole ? endsWhole : endsWhole - 1;
        if (lastWhole < firstWhole) {
            m_out.add(PlanPiece::gap(low, high));
            return;
        }
        const ip::Address start = piece.first.plus(ip::shiftedLeft(firstWhole, hostBits));
        const ip::Address end = piece.first.plus(ip::shiftedLeft(lastWhole, hostBits) + mask);
        if (low < start)
            m_out.add(PlanPiece::gap(low, start.plus(~ip::Uint128(0))));
        m_out.add(PlanPiece::run(start, end, piece.prefix));
        if (end < high)
            m_out.add(PlanPiece::gap(end.plus(1), high));
    }

    const std::vector<const PlanPiece*>& m_pieces;
    PieceTree::Builder& m_out;
    std::size_t m_at = 0;
};

// The reverse of `listStretch`: a split becomes a run again, and an entry without one a single
// piece with its details.
PlanPiece pieceOf(const PlanFileEntry& entry) {
    if (entry.kind == EntryKind::Free)
        return PlanPiece::gap(entry.block.network(), entry.block.last());
    if (entry.split)
        return PlanPiece::run(entry.block.network(), entry.block.last(), *entry.split);
    return PlanPiece::entry(entry.kind, entry.block, entry.name, entry.note, entry.neededHosts);
}

} // namespace

AddressPlan withFileEntries(const AddressPlan& plan,
                            const std::vector<const PlanFileEntry*>& entries) {
    if (entries.empty())
        return plan;
    const std::vector<const PlanPiece*> recipe = piecesOf(plan.pieces());
    PieceTree::Builder out(true);
    RecipeStretches stretches(recipe, out);
    const ip::Block& block = plan.block();
    ip::Address next = block.network();
    bool atEnd = false;
    for (const PlanFileEntry* listed : entries) {
        const PlanFileEntry& entry = *listed;
        if (next < entry.block.network())
            stretches.put(next, entry.block.network().plus(~ip::Uint128(0)));
        out.add(pieceOf(entry));
        // Past the block's last address there is nothing to fill, and `next` may have wrapped, so
        // the flag decides rather than a comparison with `next`.
        atEnd = entry.block.last() == block.last();
        next = entry.block.last().plus(1);
    }
    if (!atEnd)
        stretches.put(next, block.last());
    return plan.withPieces(out.finish());
}

} // namespace planning
