#include "planning/plancsv.h"

#include "planning/rowcells.h"
#include "planning/splitrowtexts.h"

namespace planning {

namespace {

// Every row of the split, each put together from its cells' texts: the cells that stay the same
// on every row are joined once, with the commas around them.
void writeSplitRecords(const EqualSplit& split, ByteSink& out) {
    SplitRowTexts texts(split, RowNumber::first());
    const SplitRowTexts::Text afterNetwork(',' + texts.bytes(RowColumn::Prefix) + ',' +
                                           texts.bytes(RowColumn::Mask) + ',');
    const SplitRowTexts::Text lineEnd(',' + texts.bytes(RowColumn::Hosts) + '\n');

    const RowNumber last = split.lastRow();
    while (!out.stopped()) {
        char* const start = out.position();
        char* p = SplitRowTexts::put(start, texts.cell(RowColumn::Number));
        std::memcpy(p, ",,,", 3); // no name, no needed hosts
        p = SplitRowTexts::put(p + 3, texts.cell(RowColumn::Network));
        p = SplitRowTexts::put(p, afterNetwork.piece());
        p = SplitRowTexts::put(p, texts.cell(RowColumn::FirstHost));
        *p++ = ',';
        p = SplitRowTexts::put(p, texts.cell(RowColumn::LastHost));
        *p++ = ',';
        p = SplitRowTexts::put(p, texts.cell(RowColumn::Broadcast));
        p = SplitRowTexts::put(p, lineEnd.piece());
        out.advance(p - start);
        if (texts.row() == last)
            break;
        texts.next();
    }
}

} // namespace

void writePlanCsv(const BlockPlan& plan, ByteSink& out) {
    out.write(csvHeaderLine());
    if (const EqualSplit* split = plan.split()) {
        writeSplitRecords(*split, out);
        return;
    }
    for (RowNumber k; plan.contains(k) && !out.stopped(); ++k)
        out.write(csvRecord(plan.row(k)));
    for (RowNumber k; Count::fromUint128(k.index()) < plan.freeRowCount() && !out.stopped(); ++k)
        out.write(csvRecord(plan.freeRow(k)));
}

} // namespace planning
