#pragma once

#include "planning/rowcells.h"
#include "planning/rownumber.h"

#include "ip/uint128.h"

#include <QStringView>

#include <array>
#include <functional>
#include <optional>

namespace planning {

class AddressPlan;
class BlockPlan;

// How wide a column's cells can be, as rowCellText writes them.
struct ColumnWidth {
    // The widest cell: characters, or for names what the caller's measure gives; 0 when the
    // column is empty on every row.
    int characters = 0;
    // The most digits (decimal or hexadecimal) and the most other characters ('.', ':') a cell
    // holds; names count neither.
    int digits = 0;
    int separators = 0;

    bool isEmpty() const { return characters == 0; }
};

// The widest cells of a plan's table, placed rows and free rows alike.
struct ColumnWidths {
    std::array<ColumnWidth, RowColumnCount> columns;
    // The placed row whose name measures widest; none when no row has a name.
    std::optional<RowNumber> widestNameRow;

    const ColumnWidth& operator[](RowColumn column) const { return columns[size_t(column)]; }
};

// How wide a name is: in characters, in a terminal's columns, in pixels.
using TextWidth = std::function<int(QStringView)>;

// The widest cell of each column, worked out from the plan's values: an equal split's are
// worked out from the octets or groups its addresses can take, without reading its rows (rows
// of IPv4-mapped addresses in IPv6 splits, which are written in dotted form, included); an
// allocation's are read from its rows, a name measured by `nameWidth` (by default, in
// characters).
ColumnWidths columnWidths(const BlockPlan& plan, const TextWidth& nameWidth = {});

// The same for a plan as a value, whose rows come in address order (widestNameRow counts them
// so): runs of equal subnets measured from their values, every other row read; linear in the
// pieces and in the rows of entries, never in the rows of a run.
ColumnWidths columnWidths(const AddressPlan& plan, const TextWidth& nameWidth = {});
// `widths` widened to hold rows `first` to `last` of the plan (counted from 0 in address order)
// as well, and the number of any allocated row: what an edit adds to a plan already measured.
void widenColumnWidths(ColumnWidths& widths, const AddressPlan& plan, ip::Uint128 first,
                       ip::Uint128 last, const TextWidth& nameWidth = {});

} // namespace planning
