#pragma once

#include "planning/addressplan.h"
#include "planning/maparea.h"
#include "planning/mapframe.h"

#include <functional>
#include <vector>

namespace planning {

// What a map of `plan` shows in `frame`, in address order: its entries, each at least half a
// pixel on its short side (the subnets of a run of equal ones only when each is `minRunEntry`
// pixels on its short side), and shades where entries are smaller. Found by walking the aligned
// blocks of the view down from the zoomed block, the plan's pieces found by address alongside,
// never visiting a row: a block inside one piece stops the walk, and so does one below a pixel
// (its mix of kinds summed from the pieces' totals). Each step takes logarithmic time in the
// pieces and the areas are at most about twice the pixels, so the work is bounded by the
// surface, not the rows: a split of 2^32 subnets maps as fast as one of 4.
void walkPlanMap(const AddressPlan& plan, const MapFrame& frame,
                 const std::function<void(const MapArea&)>& take, double minRunEntry = 3.0);

// The same areas in a list.
std::vector<MapArea> planMapAreas(const AddressPlan& plan, const MapFrame& frame,
                                  double minRunEntry = 3.0);

} // namespace planning
