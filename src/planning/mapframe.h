#pragma once

#include "planning/hilbertlayout.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace planning {

// A map's view: an aligned block of a layout (the whole block, or a part zoomed into) drawn as
// large as it fits on a surface of some pixels, centred, each cell square. Pixels here are the
// surface's own (device pixels on a screen at 2x).
class MapFrame {
public:
    // `zoom` is an aligned block inside the layout's block.
    MapFrame(const HilbertLayout& layout, const ip::Block& zoom, QSizeF pixels);

    const HilbertLayout& layout() const { return m_layout; }
    const HilbertPlacement& zoom() const { return m_zoom; }
    QSizeF pixels() const { return m_pixels; }
    // The pixels of one cell's side (far below 1 for large blocks).
    double pixelsPerCell() const { return m_scale; }

    // Where a rectangle of the field lies on the surface. Rectangles that share an edge on the
    // field share it here to the last bit, so that areas drawn from them tile the surface.
    QRectF pixelRect(const FieldRect& rect) const;
    // The zoomed block's rectangle on the surface.
    QRectF zoomRect() const { return pixelRect(m_zoom.rect); }
    // The address drawn at `point`; none outside the zoomed block.
    std::optional<ip::Address> addressAt(QPointF point) const;

private:
    double pixelX(ip::Uint128 cellX) const {
        return m_left + double(cellX - m_zoom.rect.x) * m_scale;
    }
    double pixelY(ip::Uint128 cellY) const {
        return m_top + double(cellY - m_zoom.rect.y) * m_scale;
    }

    HilbertLayout m_layout;
    HilbertPlacement m_zoom;
    QSizeF m_pixels;
    double m_scale = 1;
    double m_left = 0;
    double m_top = 0;
};

} // namespace planning
