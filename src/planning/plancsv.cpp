#include "planning/plancsv.h"

#include "planning/rowcells.h"
#include "planning/splitrecords.h"

namespace planning {

void writePlanCsv(const BlockPlan& plan, ByteSink& out) {
    out.write(csvHeaderLine());
    if (const EqualSplit* split = plan.split()) {
        writeSplitRecords(*split, RowNumber::first(), split->lastRow(), ',', out);
        return;
    }
    for (RowNumber k; plan.contains(k) && !out.stopped(); ++k)
        out.write(csvRecord(plan.row(k)));
    for (RowNumber k; plan.containsFree(k) && !out.stopped(); ++k)
        out.write(csvRecord(plan.freeRow(k)));
}

} // namespace planning
