#pragma once

#include "ip/block.h"
#include "planning/entrykind.h"
#include "planning/rownumber.h"

#include <QRectF>
#include <QStringView>

#include <array>

namespace planning {

// One area a map draws: an entry of the plan, or a part of the block whose entries are too
// small to draw one by one, shaded by the mix of kinds in it. Areas of one map never overlap
// and together cover the zoomed block's rectangle.
struct MapArea {
    enum class Shape { Entry, Shade };

    Shape shape = Shape::Entry;
    // On the surface, in its pixels.
    QRectF rect;
    // An entry's kind, block, row and name. The block may be larger than the view when the view
    // lies inside it (`clipped`).
    EntryKind kind = EntryKind::Free;
    ip::Block block;
    RowNumber row;
    // The entry's place among the entries of its kind, counted from 1: what colours it.
    RowNumber ordinal;
    // The entry's name, as the plan holds it: valid while the plan is.
    QStringView name;
    bool clipped = false;
    // A shade's addresses of each kind, as parts of its own (adding up to 1).
    std::array<double, EntryKindCount> share{};
};

} // namespace planning
