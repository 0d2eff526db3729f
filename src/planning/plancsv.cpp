/*
 * Sends a plan to the sink by one of two routes. An equal split goes whole to writeSplitRecords;
 * any other listing is walked twice, placed rows before free blocks. Both callbacks return false
 * once the sink has stopped, and a second check keeps the next walk from starting.
 */
#include "planning/plancsv.h"

#include "planning/rowcells.h"
#include "planning/splitrecords.h"

namespace planning {

void writePlanCsv(const PlanListing& plan, ByteSink& out) {
    QByteArray header = csvHeaderLine();
    // The header already ends with its line feed, so the extra heading goes in just before that
    // last byte.
    if (plan.kinds())
        header.insert(header.size() - 1, ",kind");
    out.write(header);
    // Carries its own leading comma and is empty without kinds, so split records can take it as it
    // is.
    const QByteArray allocated =
        plan.kinds() ? ',' + QByteArray(rowKindName(RowKind::Allocated)) : QByteArray();
    if (const EqualSplit* split = plan.split()) {
        writeSplitRecords(SplitStretch::whole(*split), ',', out, allocated);
        return;
    }
    // One buffer for every record.
    QByteArray record;
    const auto write = [&](const SubnetRow& row) {
        record.resize(0);
        appendCsvCells(record, row);
        if (plan.kinds()) {
            record += ',';
            record += rowKindName(row.kind);
        }
        record += '\n';
        out.write(record);
        return !out.stopped();
    };
    const auto stretch = [&](const SplitStretch& rows) {
        writeSplitRecords(rows, ',', out, allocated);
        return !out.stopped();
    };
    if (!out.stopped())
        plan.forEachPlaced(write, stretch);
    if (!out.stopped())
        plan.forEachFree(write);
}

void writePlanCsv(const BlockPlan& plan, ByteSink& out) {
    writePlanCsv(PlanListing(plan), out);
}

} // namespace planning
