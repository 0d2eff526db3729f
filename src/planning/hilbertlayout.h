#pragma once

#include "ip/address.h"
#include "ip/block.h"
#include "ip/uint128.h"

#include <array>

namespace planning {

// A rectangle of a map's field, counted in cells of one address each: (x, y) is its top left
// cell, x growing to the right and y downwards.
struct FieldRect {
    ip::Uint128 x = 0;
    ip::Uint128 y = 0;
    ip::Uint128 width = 0;
    ip::Uint128 height = 0;

    bool contains(ip::Uint128 cellX, ip::Uint128 cellY) const {
        return cellX >= x && cellX - x < width && cellY >= y && cellY - y < height;
    }
    friend bool operator==(const FieldRect& a, const FieldRect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

// How the curve turns inside a square: a 2x2 matrix of -1, 0 and 1 acting on coordinates taken
// from the square's centre (a rotation or reflection of the first square's curve).
struct HilbertTurn {
    int xx = 1;
    int xy = 0;
    int yx = 0;
    int yy = 1;

    HilbertTurn then(const HilbertTurn& inner) const {
        return {xx * inner.xx + xy * inner.yx, xx * inner.xy + xy * inner.yy,
                yx * inner.xx + yy * inner.yx, yx * inner.xy + yy * inner.yy};
    }
};

// Where an aligned block lies on a map: its rectangle, and the square of the curve it fills
// (a block of an even number of host bits) or half fills (an odd number, half 0 or 1).
struct HilbertPlacement {
    ip::Block block;
    FieldRect rect;
    // The square and the curve's turn in it.
    ip::Uint128 squareX = 0;
    ip::Uint128 squareY = 0;
    ip::Uint128 squareSide = 1;
    HilbertTurn turn;
    // -1 when the block fills its square.
    int half = -1;

    bool isSingleAddress() const { return block.hostBits() == 0; }
};

// A block's addresses laid along a Hilbert curve, one cell an address: a block of an even
// number of host bits on a square field, of an odd number on a field twice as wide as high (the
// top half of the square of one bit more, turned so that it lies on its side). Every aligned
// block inside is then one square or one rectangle of 2:1 (on its side or standing), addresses
// that follow each other are cells side by side, and the curve runs from the top left cell.
class HilbertLayout {
public:
    explicit HilbertLayout(const ip::Block& block);

    const ip::Block& block() const { return m_whole.block; }
    ip::Uint128 fieldWidth() const { return m_whole.rect.width; }
    ip::Uint128 fieldHeight() const { return m_whole.rect.height; }
    const HilbertPlacement& whole() const { return m_whole; }

    // The two blocks of one more prefix bit that make up `placement` (of more than one
    // address), in address order.
    static std::array<HilbertPlacement, 2> halves(const HilbertPlacement& placement);

    // Where an aligned block inside block() lies.
    HilbertPlacement placementOf(const ip::Block& inside) const;
    // The address at a cell of the field.
    ip::Address addressAt(ip::Uint128 cellX, ip::Uint128 cellY) const;

private:
    HilbertPlacement m_whole;
};

} // namespace planning
