#include "planning/hilbertlayout.h"

namespace planning {

namespace {

// The quadrants of the first square in the curve's order, as signs from its centre: top left,
// bottom left, bottom right, top right.
constexpr int quadrantSignX[4] = {-1, -1, 1, 1};
constexpr int quadrantSignY[4] = {-1, 1, 1, -1};

// The turn of the curve inside each quadrant, relative to its square: the first and last
// quadrants mirror it across one diagonal or the other.
constexpr HilbertTurn quadrantTurn[4] = {{0, 1, 1, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}, {0, -1, -1, 0}};

HilbertPlacement quadrant(const HilbertPlacement& square, int q, const ip::Block& block) {
    const HilbertTurn& t = square.turn;
    const int sx = t.xx * quadrantSignX[q] + t.xy * quadrantSignY[q];
    const int sy = t.yx * quadrantSignX[q] + t.yy * quadrantSignY[q];
    const ip::Uint128 side = square.squareSide / 2;
    HilbertPlacement out;
    out.block = block;
    out.squareX = square.squareX + (sx > 0 ? side : 0);
    out.squareY = square.squareY + (sy > 0 ? side : 0);
    out.squareSide = side;
    out.turn = t.then(quadrantTurn[q]);
    out.rect = {out.squareX, out.squareY, side, side};
    return out;
}

// The halves of a block as blocks.
std::array<ip::Block, 2> halfBlocks(const ip::Block& block) {
    const ip::PrefixLength next(block.prefix().bits() + 1);
    return {block.subnet(next, 0), block.subnet(next, 1)};
}

} // namespace

HilbertLayout::HilbertLayout(const ip::Block& block) {
    const int bits = block.hostBits();
    m_whole.block = block;
    if (bits % 2 == 0) {
        m_whole.squareSide = ip::Uint128(1) << (bits / 2);
        m_whole.rect = {0, 0, m_whole.squareSide, m_whole.squareSide};
        return;
    }
    // The first half of a square one bit larger, mirrored across its diagonal so that the half
    // is its top row of two quadrants.
    m_whole.squareSide = ip::Uint128(1) << ((bits + 1) / 2);
    m_whole.turn = {0, 1, 1, 0};
    m_whole.half = 0;
    m_whole.rect = {0, 0, m_whole.squareSide, m_whole.squareSide / 2};
}

std::array<HilbertPlacement, 2> HilbertLayout::halves(const HilbertPlacement& placement) {
    const std::array<ip::Block, 2> blocks = halfBlocks(placement.block);
    std::array<HilbertPlacement, 2> out;
    if (placement.half >= 0) {
        // A half square's halves are two of its square's quadrants.
        for (int i = 0; i < 2; ++i)
            out[std::size_t(i)] =
                quadrant(placement, 2 * placement.half + i, blocks[std::size_t(i)]);
        return out;
    }
    // A square's halves: its quadrants' first column and last column, turned with the square.
    const HilbertTurn& t = placement.turn;
    const ip::Uint128 side = placement.squareSide / 2;
    for (int i = 0; i < 2; ++i) {
        HilbertPlacement& half = out[std::size_t(i)];
        half = placement;
        half.block = blocks[std::size_t(i)];
        half.half = i;
        const int sign = 2 * i - 1;
        if (t.xx != 0) {
            half.rect.x += t.xx * sign > 0 ? side : 0;
            half.rect.width = side;
        } else {
            half.rect.y += t.yx * sign > 0 ? side : 0;
            half.rect.height = side;
        }
    }
    return out;
}

HilbertPlacement HilbertLayout::placementOf(const ip::Block& inside) const {
    HilbertPlacement at = m_whole;
    while (at.block.prefix() < inside.prefix()) {
        const std::array<HilbertPlacement, 2> parts = halves(at);
        at = parts[1].block.contains(inside.network()) ? parts[1] : parts[0];
    }
    return at;
}

ip::Address HilbertLayout::addressAt(ip::Uint128 cellX, ip::Uint128 cellY) const {
    HilbertPlacement at = m_whole;
    while (!at.isSingleAddress()) {
        const std::array<HilbertPlacement, 2> parts = halves(at);
        at = parts[1].rect.contains(cellX, cellY) ? parts[1] : parts[0];
    }
    return at.block.network();
}

} // namespace planning
