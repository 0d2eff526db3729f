/*
 * Writes an address's details as aligned lines, measuring the labels in a first pass and padding
 * them in a second.
 */
#include "cli/detailstable.h"

#include "ip/addressdetailrows.h"
#include "planning/terminalcolumns.h"

#include <algorithm>

namespace cli {

namespace {

constexpr int columnGap = 2;

} // namespace

void writeDetailsTable(const ip::AddressDetails& details, planning::ByteSink& out) {
    const std::vector<ip::DetailRow> rows = ip::detailRows(details);
    int labelWidth = 0;
    for (const ip::DetailRow& row : rows)
        labelWidth = std::max(labelWidth, planning::terminalColumns(row.label));
    for (const ip::DetailRow& row : rows) {
        // Widths are terminal columns, not characters: with a widest label of 10 columns, one of 8
        // gets 4 blanks.
        const QString gap(labelWidth - planning::terminalColumns(row.label) + columnGap,
                          QLatin1Char(' '));
        out.write((row.label + gap + row.value + QLatin1Char('\n')).toUtf8());
    }
}

} // namespace cli
