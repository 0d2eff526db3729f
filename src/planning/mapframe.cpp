/*
 * Fits a zoomed block into a pixel surface, then maps both ways between cells and pixels. The
 * constructor fixes scale and margins once; drawing and hit testing both go through pixelRect, so
 * a point finds the area drawn under it.
 */
#include "planning/mapframe.h"

#include <algorithm>

namespace planning {

MapFrame::MapFrame(const HilbertLayout& layout, const ip::Block& zoom, QSizeF pixels)
    : m_layout(layout), m_zoom(layout.placementOf(zoom)), m_pixels(pixels) {
    const double width = double(m_zoom.rect.width);
    const double height = double(m_zoom.rect.height);
    // One scale for both axes keeps cells square: 16 x 8 cells on 400 x 300 pixels give min(25,
    // 37.5) = 25, leaving 50 pixels above and below.
    m_scale = std::max(0.0, std::min(pixels.width() / width, pixels.height() / height));
    m_left = (pixels.width() - width * m_scale) / 2;
    m_top = (pixels.height() - height * m_scale) / 2;
}

QRectF MapFrame::pixelRect(const FieldRect& rect) const {
    const double left = pixelX(rect.x);
    const double top = pixelY(rect.y);
    return QRectF(QPointF(left, top),
                  QPointF(pixelX(rect.x + rect.width), pixelY(rect.y + rect.height)));
}

std::optional<ip::Address> MapFrame::addressAt(QPointF point) const {
    const QRectF all = zoomRect();
    // Right and bottom edges are outside. The negated test also turns away a NaN coordinate, which
    // fails every comparison.
    if (!(point.x() >= all.left() && point.x() < all.right() && point.y() >= all.top() &&
          point.y() < all.bottom()))
        return std::nullopt;
    HilbertPlacement at = m_zoom;
    while (!at.isSingleAddress()) {
        const std::array<HilbertPlacement, 2> parts = HilbertLayout::halves(at);
        const QRectF second = pixelRect(parts[1].rect);
        const bool inSecond = point.x() >= second.left() && point.x() < second.right() &&
                              point.y() >= second.top() && point.y() < second.bottom();
        // Once cells are far below a pixel the halves' edges may meet in one double: the point
        // is then as much in one as in the other.
        at = inSecond ? parts[1] : parts[0];
    }
    return at.block.network();
}

} // namespace planning
