/*
 * Turns chosen rows of a plan into tab-separated lines in a byte sink, span by span, and works out
 * the size of that text beforehand. Both functions begin with the same title line, so the count
 * and the text agree on it.
 */
#include "planner/plantext.h"

#include "planner/plannertexts.h"

#include "planning/addressplan.h"
#include "planning/bytesink.h"
#include "planning/planrowwalk.h"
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

} // namespace

void writeRowsAsTable(const planning::AddressPlan& plan, const std::vector<RowSpan>& spans,
                      planning::ByteSink& out) {
    out.write(titleLine());
    for (const RowSpan& span : spans) {
        // A stopped sink has to be noticed here too: what the two visitors return reaches only the
        // walk of their own span, not this loop.
        if (out.stopped())
            return;
        planning::walkPlanRows(
            plan, ip::Uint128(span.first), ip::Uint128(span.last),
            [&](const planning::SubnetRow& row) {
                out.write(planning::csvRecord(row, cellSeparator));
                return !out.stopped();
            },
            [&](const planning::SplitStretch& rows) {
                planning::writeSplitRecords(rows, cellSeparator, out);
                return !out.stopped();
            });
    }
}

ip::Count tableTextBytes(const planning::AddressPlan& plan, const std::vector<RowSpan>& spans) {
    // The titles are counted after their conversion to UTF-8, so a character outside ASCII counts
    // with all its bytes.
    ip::Count bytes(quint64(titleLine().size()));
    for (const RowSpan& span : spans)
        bytes += planning::recordBytes(plan, ip::Uint128(span.first), ip::Uint128(span.last));
    return bytes;
}

} // namespace planner
