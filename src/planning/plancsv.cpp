#include "planning/plancsv.h"

#include "planning/rowcells.h"
#include "planning/splitrecords.h"

namespace planning {

void writePlanCsv(const PlanListing& plan, ByteSink& out) {
    QByteArray header = csvHeaderLine();
    if (plan.kinds())
        header.insert(header.size() - 1, ",kind");
    out.write(header);
    if (const EqualSplit* split = plan.split()) {
        const QByteArray kind =
            plan.kinds() ? ',' + QByteArray(rowKindName(RowKind::Allocated)) : QByteArray();
        writeSplitRecords(*split, RowNumber::first(), split->lastRow(), ',', out, kind);
        return;
    }
    const auto write = [&](const SubnetRow& row) {
        QByteArray record = csvRecord(row);
        if (plan.kinds())
            record.insert(record.size() - 1, ',' + QByteArray(rowKindName(row.kind)));
        out.write(record);
        return !out.stopped();
    };
    if (!out.stopped())
        plan.forEachPlaced(write);
    if (!out.stopped())
        plan.forEachFree(write);
}

void writePlanCsv(const BlockPlan& plan, ByteSink& out) {
    writePlanCsv(PlanListing(plan), out);
}

} // namespace planning
