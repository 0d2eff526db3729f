#pragma once

#include "planner/mapcolours.h"
#include "planner/mapselection.h"

#include "ip/block.h"
#include "planning/addressplan.h"

#include <QImage>
#include <QSize>

#include <optional>

class QPainter;

namespace planner {

// Paints a plan's map: the areas planMapAreas finds for the view, then the labels that fit and
// the outline of the block under the keyboard's focus. On a screen or into a picture the areas
// are filled pixel by pixel into an image as large as the surface's device pixels (seams,
// grids, hatches and selection outlines drawn into it as well), so a paint costs the surface's
// pixels and the labels that fit, whatever the plan, and the areas are painted as they are
// found, never held in a list; as shapes, for an SVG file, each area is drawn as a rectangle
// of its own.
class PlanMapPainter {
public:
    enum class Output { Pixels, Shapes };

    struct Marks {
        const MapSelection* selected = nullptr;
        std::optional<planning::RowNumber> focused;
    };

    // Paints the map of `zoom` (an aligned block of the plan's) on `painter`'s surface from its
    // origin over `size` (device independent pixels), at `devicePixelRatio` device pixels each.
    void paint(QPainter& painter, const planning::AddressPlan& plan, const ip::Block& zoom,
               QSize size, qreal devicePixelRatio, const MapColours& colours, const Marks& marks,
               Output output = Output::Pixels);

    // The text a label shows for an entry: its name when it has one, then its block.
    static QStringList labelLines(const QString& name, const ip::Block& block);

private:
    // The pixels of the last paint, kept so that the next of the same size makes no new image.
    QImage m_pixels;
};

} // namespace planner
