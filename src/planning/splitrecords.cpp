/*
 * Writes a stretch of split rows as separated records straight into the sink's buffer.
 * SplitRowTexts supplies the cells that change and is moved on once per row, while the fixed cells
 * are joined with their separators before the loop. The sink is asked whether to stop only between
 * records.
 */
#include "planning/splitrecords.h"

#include "planning/rowcells.h"
#include "planning/splitrowtexts.h"

#include <cstring>

namespace planning {

// Each record is put together from its cells' texts: the cells that stay the same on every row
// are joined once, with the separators around them.
void writeSplitRecords(const EqualSplit& split, RowNumber first, RowNumber last, char separator,
                       ByteSink& out) {
    writeSplitRecords(SplitStretch{split, first, last, first.number()}, separator, out);
}

void writeSplitRecords(const SplitStretch& rows, char separator, ByteSink& out,
                       const QByteArray& lastFields) {
    SplitRowTexts texts(rows.split, rows.first, rows.firstNumber);
    const QByteArray between(1, separator);
    const SplitRowTexts::Text afterNetwork(between + texts.bytes(RowColumn::Prefix) + between +
                                           texts.bytes(RowColumn::Mask) + between);
    // The hosts cell, lastFields, separator and line feed must together fit Text::MaxBytes, as
    // Text keeps no more.
    const SplitRowTexts::Text lineEnd(between + texts.bytes(RowColumn::Hosts) + lastFields + '\n');
    // No name, no needed hosts.
    const char empties[3] = {separator, separator, separator};

    while (!out.stopped()) {
        char* const start = out.position();
        char* p = SplitRowTexts::put(start, texts.cell(RowColumn::Number));
        std::memcpy(p, empties, 3);
        p = SplitRowTexts::put(p + 3, texts.cell(RowColumn::Network));
        p = SplitRowTexts::put(p, afterNetwork.piece());
        p = SplitRowTexts::put(p, texts.cell(RowColumn::FirstHost));
        *p++ = separator;
        p = SplitRowTexts::put(p, texts.cell(RowColumn::LastHost));
        *p++ = separator;
        p = SplitRowTexts::put(p, texts.cell(RowColumn::Broadcast));
        p = SplitRowTexts::put(p, lineEnd.piece());
        out.advance(p - start);
        // Tested after writing, so the last row is included and next() never steps past it; first
        // must not come after last.
        if (texts.row() == rows.last)
            break;
        texts.next();
    }
}

} // namespace planning
