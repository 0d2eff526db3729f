#include "planner/plantext.h"

#include "planner/plannertexts.h"
#include "planner/tablerows.h"

#include "planning/blockplan.h"
#include "planning/bytesink.h"
#include "planning/recordbytes.h"
#include "planning/rowcells.h"
#include "planning/splitrecords.h"

#include <QByteArray>

namespace planner {

namespace {

constexpr char cellSeparator = '\t';

QByteArray titleLine() {
    return texts::columnTitles().join(QLatin1Char(cellSeparator)).toUtf8() + '\n';
}

QByteArray rowLine(const planning::BlockPlan& plan, int row) {
    return planning::csvRecord(tableRow(plan, ip::Uint128(row)), cellSeparator);
}

planning::RowNumber planRowNumber(int row) {
    return planning::RowNumber(quint64(row) + 1);
}

} // namespace

void writeRowsAsTable(const planning::BlockPlan& plan, const std::vector<RowSpan>& spans,
                      planning::ByteSink& out) {
    out.write(titleLine());
    for (const RowSpan& span : spans) {
        if (const planning::EqualSplit* split = plan.split()) {
            planning::writeSplitRecords(*split, planRowNumber(span.first), planRowNumber(span.last),
                                        cellSeparator, out);
            continue;
        }
        for (int row = span.first; row <= span.last && !out.stopped(); ++row)
            out.write(rowLine(plan, row));
    }
}

ip::Count tableTextBytes(const planning::BlockPlan& plan, const std::vector<RowSpan>& spans) {
    ip::Count bytes(quint64(titleLine().size()));
    for (const RowSpan& span : spans)
        bytes += planning::recordBytes(plan, ip::Uint128(span.first), ip::Uint128(span.last));
    return bytes;
}

} // namespace planner
