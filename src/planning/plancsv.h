#pragma once

#include "planning/blockplan.h"
#include "planning/bytesink.h"
#include "planning/planlisting.h"

namespace planning {

// A plan as CSV, the bytes tavrel-plan --csv writes and a window saves: the header
// (csvHeaderLine), one record per row (csvRecord: number, name and needed of the need placed,
// network, prefix, mask, first and last host, broadcast, hosts), then one per free block with
// its number, name and needed cells empty. With the listing's kinds, each record ends with one
// more field, its kind (rowKindName), headed "kind". UTF-8, LF. Written as it is made, so a
// split of any size streams in flat memory; it stops early once `out` wants no more.
void writePlanCsv(const PlanListing& plan, ByteSink& out);
void writePlanCsv(const BlockPlan& plan, ByteSink& out);

} // namespace planning
