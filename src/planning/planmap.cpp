/*
 * Turns a plan into areas to draw by halving the zoomed block until a part lies inside one piece
 * or is smaller than a pixel. MapWalk keeps a current piece, with the count of rows before it, and
 * moves it along as the blocks come in address order. A part inside one piece becomes an entry or,
 * for a run of tiny subnets, a shade; a part below a pixel that spans several pieces becomes a
 * shade with the share of each kind. Areas go to the callback as they are found.
 */
#include "planning/planmap.h"

#include "ip/alignedcover.h"

namespace planning {

namespace {

// Serves one walk over one plan. It holds references and a pointer into the piece tree, so the
// plan, frame and callback must stay alive and the plan unchanged until the walk ends.
class MapWalk {
public:
    MapWalk(const AddressPlan& plan, const MapFrame& frame, double minRunEntry,
            const std::function<void(const MapArea&)>& take)
        : m_pieces(plan.pieces()), m_frame(frame), m_minRunEntry(minRunEntry), m_take(take) {}

    void walk(const HilbertPlacement& at) {
        const QRectF rect = m_frame.pixelRect(at.rect);
        // The test below relies on the current piece holding the block's first address. If that
        // piece also reaches the block's last address, the whole block lies inside it.
        seek(at.block.network());
        if (!(m_piece->last < at.block.last())) {
            within(at, rect);
            return;
        }
        if (rect.width() < 1 || rect.height() < 1) {
            shade(at, rect);
            return;
        }
        // The recursion ends at the latest with a single address, which cannot span two pieces.
        for (const HilbertPlacement& half : HilbertLayout::halves(at))
            walk(half);
    }

private:
    // The piece holding `address` becomes the current one. The walk goes in address order, so
    // that is mostly the current piece or the next; any other is looked for from the root.
    void seek(ip::Address address) {
        // Three cases from cheap to dear: the address is in the current piece, in the next one, or
        // somewhere else, which needs a search of the tree.
        if (m_piece != nullptr && !(m_piece->last < address)) {
            if (!(address < m_piece->first))
                return;
        } else if (m_piece != nullptr && m_index + 1 < m_pieces.size()) {
            const PlanPiece& next = m_pieces.piece(m_index + 1);
            if (!(next.last < address)) {
                // Stepping to the next piece puts the rows of the one left behind into the counts.
                // This must happen before m_piece changes; a search replaces all the counts
                // instead.
                m_before[int(m_piece->kind)] += m_piece->rowCount();
                m_piece = &next;
                ++m_index;
                return;
            }
        }
        const PieceTree::Position at = m_pieces.findPiece(address);
        m_piece = at.found;
        m_index = at.piece;
        for (int k = 0; k < EntryKindCount; ++k)
            m_before[k] = at.before[k];
    }

    // A block inside the current piece.
    void within(const HilbertPlacement& at, const QRectF& rect) {
        const PlanPiece& piece = *m_piece;
        if (piece.kind != EntryKind::Free && at.block.prefix() < piece.prefix) {
            // Several subnets of a run: one by one when they are large enough to be told apart.
            const int bits = at.block.width() - piece.prefix.bits();
            // A subnet with 5 host bits covers 4 by 8 cells, so its short side is 2^(5/2) = 4
            // cells. At half a pixel a cell that is 2 pixels, below a limit of 3, and the block is
            // shaded whole.
            const double shortSide = double(ip::Uint128(1) << (bits / 2)) * m_frame.pixelsPerCell();
            if (shortSide < m_minRunEntry) {
                MapArea area;
                area.shape = MapArea::Shape::Shade;
                area.rect = rect;
                area.kind = piece.kind;
                area.block = at.block;
                area.share[std::size_t(piece.kind)] = 1;
                m_take(area);
                return;
            }
            for (const HilbertPlacement& half : HilbertLayout::halves(at))
                walk(half);
            return;
        }
        MapArea area;
        area.rect = rect;
        area.kind = piece.kind;
        // The entry can be larger than the part in view. `rect` covers just that part, `block`
        // names the whole entry, and `clipped` tells that they differ.
        area.block = entryHolding(at.block);
        area.clipped = area.block != at.block;
        ip::Uint128 offset = 0;
        // A gap's entries differ in size, so the blocks covering the space before this one are
        // counted. In a gap from 64 to 255, the entry at 128 has one block before it, 64 to 127,
        // so its offset is 1. An entry at the gap's start is left at 0, as there is no space
        // before it to cover.
        if (piece.kind == EntryKind::Free) {
            if (area.block.network() != piece.first)
                offset = ip::Uint128(ip::alignedCoverSize(
                    piece.first,
                    ip::Address(piece.first.family(), area.block.network().bits() - 1)));
        } else {
            // Entries of equal size need just a shift: with 16 addresses each, one that starts 48
            // after the first has offset 48 >> 4 = 3.
            offset = ip::shiftedRight(area.block.network().bits() - piece.first.bits(),
                                      area.block.width() - piece.prefix.bits());
        }
        // `row` counts rows of all kinds, `ordinal` those of the same kind. With 5 allocated and 2
        // free rows before an allocated piece, offset 3 gives index 10 for `row` and 8 for
        // `ordinal`.
        area.row =
            RowNumber::fromIndex((m_before[0] + m_before[1] + m_before[2]).lowUint128() + offset);
        area.ordinal = RowNumber::fromIndex(m_before[int(piece.kind)].lowUint128() + offset);
        area.name = piece.name;
        m_take(area);
    }

    // The entry of the current piece that holds `block`.
    ip::Block entryHolding(const ip::Block& block) const {
        const PlanPiece& piece = *m_piece;
        if (piece.kind != EntryKind::Free)
            return ip::Block::containing(block.network(), piece.prefix);
        // The largest aligned block around `block` inside the gap: a block of its cover.
        ip::Block entry = block;
        // Widens the block a bit at a time until it would leave the gap. In a gap from 64 to 255,
        // the block 192 to 255 grows to 128 to 255 and stops there, since 0 to 255 starts too
        // early.
        while (entry.prefix().bits() > 0) {
            const ip::Block wider =
                ip::Block::containing(entry.network(), ip::PrefixLength(entry.prefix().bits() - 1));
            if (wider.network() < piece.first || piece.last < wider.last())
                break;
            entry = wider;
        }
        return entry;
    }

    // A block below a pixel holding more than one piece.
    void shade(const HilbertPlacement& at, const QRectF& rect) {
        // The shares come from two running totals, so the pieces between the block's ends are
        // never visited.
        const std::array<ip::Count, EntryKindCount> first =
            m_pieces.addressesBefore(at.block.network());
        seek(at.block.last());
        std::array<ip::Count, EntryKindCount> last = m_pieces.addressesBefore(at.block.last());
        // The total stops short of the last address, which is added here to the kind of the piece
        // holding it; the seek above made that piece current. In a block of four with three
        // allocated and the last one free, this gives shares of 0.75 and 0.25.
        last[std::size_t(m_piece->kind)] += ip::Count(1);
        const double all = at.block.size().toDouble();
        MapArea area;
        area.shape = MapArea::Shape::Shade;
        area.rect = rect;
        area.block = at.block;
        // Starting below zero lets the first kind always be taken; on a tie the earlier kind
        // stays.
        double most = -1;
        for (std::size_t k = 0; k < std::size_t(EntryKindCount); ++k) {
            area.share[k] = (last[k] - first[k]).toDouble() / all;
            if (area.share[k] > most) {
                most = area.share[k];
                area.kind = EntryKind(k);
            }
        }
        m_take(area);
    }

    const PieceTree& m_pieces;
    const MapFrame& m_frame;
    double m_minRunEntry;
    const std::function<void(const MapArea&)>& m_take;
    // The current piece, its index and the rows of each kind before it.
    const PlanPiece* m_piece = nullptr;
    std::size_t m_index = 0;
    ip::Count m_before[EntryKindCount];
};

} // namespace

void walkPlanMap(const AddressPlan& plan, const MapFrame& frame,
                 const std::function<void(const MapArea&)>& take, double minRunEntry) {
    // With no size to a cell there is nothing to draw, and `take` is never called.
    if (frame.pixelsPerCell() <= 0)
        return;
    MapWalk walk(plan, frame, minRunEntry, take);
    walk.walk(frame.zoom());
}

std::vector<MapArea> planMapAreas(const AddressPlan& plan, const MapFrame& frame,
                                  double minRunEntry) {
    std::vector<MapArea> areas;
    walkPlanMap(
        plan, frame, [&areas](const MapArea& area) { areas.push_back(area); }, minRunEntry);
    return areas;
}

} // namespace planning
