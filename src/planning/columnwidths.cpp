/*
 * Works out how wide each column of a plan's table has to be. One columnWidths overload sends a
 * BlockPlan to splitWidths or allocationWidths; the other walks an AddressPlan through
 * widenColumnWidths, which passes single rows to widenByRow and runs of equal subnets to
 * widenByStretch. Both of these only raise the figures in a shared ColumnWidths, so a plan
 * measured once can be widened later for a few more rows.
 */
#include "planning/columnwidths.h"

#include "planning/addressplan.h"
#include "planning/blockplan.h"
#include "planning/planrowwalk.h"

#include "ip/addresstext.h"
#include "ip/addresstextsizes.h"

#include <algorithm>

namespace planning {

namespace {

ColumnWidth numberWidth(ip::Count value) {
    char digits[ip::MaxCountBytes];
    const int n = ip::writeCount(value, digits);
    return {n, n, 0};
}

ColumnWidth addressWidth(const ip::AddressTextSizes& sizes) {
    return {sizes.maxCharacters, sizes.maxDigits, sizes.maxSeparators};
}

// Each measure is raised on its own, so the three may come from different cells: 11 characters as
// 8 digits and 3 separators, then 11 as 4 and 7, leave 11, 8 and 7.
void widen(ColumnWidth& width, const ColumnWidth& cell) {
    width.characters = std::max(width.characters, cell.characters);
    width.digits = std::max(width.digits, cell.digits);
    width.separators = std::max(width.separators, cell.separators);
}

// Reads only the first row. The others repeat its addresses at a fixed distance, 2^step apart and
// 2^rows in number: a /24 cut into /26 has step 6 and rows 2, so its networks end in 0, 64, 128
// and 192. Name and Needed stay at zero, which isEmpty() takes for an empty column.
ColumnWidths splitWidths(const EqualSplit& split) {
    ColumnWidths widths;
    auto& columns = widths.columns;
    const SubnetRow first = split.row(RowNumber::first());
    const int step = split.block().width() - split.subnetPrefix().bits();
    const int rows = split.subnetBits();
    auto sequence = [&](ip::Address address) {
        return addressWidth(ip::addressSequenceTextSizes(address, step, rows));
    };
    // The row count is also the highest number in the column, and no smaller number has more
    // digits.
    columns[size_t(RowColumn::Number)] = numberWidth(split.rowCount());
    columns[size_t(RowColumn::Network)] = sequence(first.block.network());
    columns[size_t(RowColumn::Prefix)] =
        numberWidth(ip::Count(quint64(first.block.prefix().bits())));
    if (first.mask)
        columns[size_t(RowColumn::Mask)] = addressWidth(ip::addressTextSizes(*first.mask));
    columns[size_t(RowColumn::FirstHost)] = sequence(first.hosts.first);
    columns[size_t(RowColumn::LastHost)] = sequence(first.hosts.last);
    if (first.hosts.broadcast)
        columns[size_t(RowColumn::Broadcast)] = sequence(*first.hosts.broadcast);
    columns[size_t(RowColumn::Hosts)] = numberWidth(first.hosts.count);
    return widths;
}

// `at` is the row's place in the table, which the widest name's row is told by.
void widenByRow(ColumnWidths& widths, const SubnetRow& row, const TextWidth& nameWidth,
                RowNumber at, bool prefixCells = true) {
    auto& columns = widths.columns;
    // Free and existing rows add nothing to the Number column.
    if (row.kind != RowKind::Free && row.kind != RowKind::Existing)
        widen(columns[size_t(RowColumn::Number)], numberWidth(row.number.number()));
    if (!row.name.isEmpty()) {
        const int width = nameWidth ? nameWidth(row.name) : int(row.name.size());
        // The first name is recorded even if it measures 0. After that only a wider one replaces
        // it, so of equal names the one measured first keeps its row.
        if (!widths.widestNameRow || width > columns[size_t(RowColumn::Name)].characters) {
            widths.widestNameRow = at;
            columns[size_t(RowColumn::Name)].characters = width;
        }
    }
    if (row.neededHosts)
        widen(columns[size_t(RowColumn::Needed)], numberWidth(*row.neededHosts));
    auto address = [](ip::Address a) { return addressWidth(ip::addressTextSizes(a)); };
    widen(columns[size_t(RowColumn::Network)], address(row.block.network()));
    widen(columns[size_t(RowColumn::FirstHost)], address(row.hosts.first));
    widen(columns[size_t(RowColumn::LastHost)], address(row.hosts.last));
    if (row.hosts.broadcast)
        widen(columns[size_t(RowColumn::Broadcast)], address(*row.hosts.broadcast));
    // The cells that follow from the prefix alone, once for each prefix when asked.
    if (!prefixCells)
        return;
    widen(columns[size_t(RowColumn::Prefix)],
          numberWidth(ip::Count(quint64(row.block.prefix().bits()))));
    if (row.mask)
        widen(columns[size_t(RowColumn::Mask)], address(*row.mask));
    widen(columns[size_t(RowColumn::Hosts)], numberWidth(row.hosts.count));
}

// An allocation's rows read one by one, but only for what differs from row to row: the
// addresses and names. Cells that follow from the prefix alone (mask, hosts) are measured once
// for each prefix there is.
ColumnWidths allocationWidths(const BlockPlan& plan, const Allocation& allocation,
                              const TextWidth& nameWidth) {
    ColumnWidths widths;
    auto& columns = widths.columns;
    // Indexed by prefix length, 0 to 128, hence 129 places.
    std::array<bool, 129> prefixes{};
    ip::Count mostNeeded;
    // Below any real width, so that a name measuring 0 still counts as a name and sets
    // widestNameRow.
    int widestName = -1;
    auto address = [](ip::Address a) { return addressWidth(ip::addressTextSizes(a)); };
    for (RowNumber k; allocation.contains(k); ++k) {
        const ip::Block block = allocation.placedBlock(k);
        const Need& need = allocation.needs()[allocation.needIndex(k)];
        if (!need.name.isEmpty()) {
            const int width = nameWidth ? nameWidth(need.name) : int(need.name.size());
            if (width > widestName) {
                widestName = width;
                widths.widestNameRow = k;
            }
        }
        // Only the largest need is kept: a larger number never has fewer digits, so one
        // measurement after the loop is enough.
        mostNeeded = std::max(mostNeeded, need.hosts);
        prefixes[size_t(block.prefix().bits())] = true;
        const ip::HostRange hosts = ip::hostRangeOf(block);
        widen(columns[size_t(RowColumn::Network)], address(block.network()));
        widen(columns[size_t(RowColumn::FirstHost)], address(hosts.first));
        widen(columns[size_t(RowColumn::LastHost)], address(hosts.last));
        if (hosts.broadcast)
            widen(columns[size_t(RowColumn::Broadcast)], address(*hosts.broadcast));
    }
    // Without rows both columns stay empty; measuring a count of 0 would make them one digit wide.
    if (!plan.rowCount().isZero()) {
        columns[size_t(RowColumn::Number)] = numberWidth(plan.rowCount());
        columns[size_t(RowColumn::Needed)] = numberWidth(mostNeeded);
    }
    if (widestName >= 0)
        columns[size_t(RowColumn::Name)].characters = widestName;
    for (int prefix = 0; prefix < int(prefixes.size()); ++prefix) {
        if (!prefixes[size_t(prefix)])
            continue;
        // A sample row for this prefix length. Its position does not matter, because only the mask
        // and host count are read from it.
        const SubnetRow row = SubnetRow::of(
            RowKind::Allocated, RowNumber::first(),
            ip::Block::containing(allocation.block().network(), ip::PrefixLength(prefix)));
        widen(columns[size_t(RowColumn::Prefix)], numberWidth(ip::Count(quint64(prefix))));
        if (row.mask)
            widen(columns[size_t(RowColumn::Mask)], address(*row.mask));
        widen(columns[size_t(RowColumn::Hosts)], numberWidth(row.hosts.count));
    }
    // Free rows are not among the placed ones read above, so each is measured whole here, prefix
    // cells included.
    for (RowNumber k; plan.containsFree(k); ++k)
        widenByRow(widths, plan.freeRow(k), nameWidth, k);
    return widths;
}

// The largest j for which a run of 2^j rows may start at this index: 12 gives 2. Index 0 is
// aligned for every size and gives 128; it is answered first because __builtin_ctzll is undefined
// for 0.
int trailingZeros(ip::Uint128 value) {
    if (value == 0)
        return 128;
    const quint64 low = quint64(value);
    return low != 0 ? __builtin_ctzll(low) : 64 + __builtin_ctzll(quint64(value >> 64));
}

// floor(log2(value + 1)).
int bitsBelowOrAt(ip::Uint128 value) {
    // Adding 1 to the highest value would wrap to 0, for which __builtin_clzll is undefined.
    if (value == ~ip::Uint128(0))
        return 128;
    const ip::Uint128 next = value + 1;
    const quint64 high = quint64(next >> 64);
    return high != 0 ? 127 - __builtin_clzll(high) : 63 - __builtin_clzll(quint64(next));
}

// A stretch of a split: its addresses measured as aligned runs of 2^j rows (a few for any
// stretch), the cells that follow from the prefix once, the number by the stretch's last.
void widenByStretch(ColumnWidths& widths, const SplitStretch& rows) {
    auto& columns = widths.columns;
    const EqualSplit& split = rows.split;
    // Rows after the first, not the number of rows; added to the first row's number it gives the
    // last row's.
    const ip::Uint128 count = rows.last.index() - rows.first.index();
    widen(columns[size_t(RowColumn::Number)],
          numberWidth(rows.firstNumber + ip::Count::fromUint128(count)));
    const SubnetRow first = split.row(rows.first);
    widen(columns[size_t(RowColumn::Prefix)],
          numberWidth(ip::Count(quint64(first.block.prefix().bits()))));
    if (first.mask)
        widen(columns[size_t(RowColumn::Mask)], addressWidth(ip::addressTextSizes(*first.mask)));
    widen(columns[size_t(RowColumn::Hosts)], numberWidth(first.hosts.count));
    const int step = split.block().width() - split.subnetPrefix().bits();
    for (ip::Uint128 at = rows.first.index();;) {
        // The run may be no larger than the alignment of its start nor reach past the last row.
        // Rows 3 to 9 are measured as 3, then 4 to 7, then 8 to 9: at 4 the alignment allows 4
        // rows and the 6 rows left allow 4; at 8 the alignment allows 8 but only 2 are left. In
        // such a run just the low `bits` bits of the row index vary.
        const int bits = std::min(trailingZeros(at), bitsBelowOrAt(rows.last.index() - at));
        const SubnetRow row = split.row(RowNumber::fromIndex(at));
        auto sequence = [&](ip::Address address) {
            return addressWidth(ip::addressSequenceTextSizes(address, step, bits));
        };
        widen(columns[size_t(RowColumn::Network)], sequence(row.block.network()));
        widen(columns[size_t(RowColumn::FirstHost)], sequence(row.hosts.first));
        widen(columns[size_t(RowColumn::LastHost)], sequence(row.hosts.last));
        if (row.hosts.broadcast)
            widen(columns[size_t(RowColumn::Broadcast)], sequence(*row.hosts.broadcast));
        // Tested before stepping on, since the last row may have the highest 128-bit index and
        // adding 1 would wrap to 0. The run never passes the last row, so the equality is reached.
        const ip::Uint128 lastOfRun = at + ip::lowBits(bits);
        if (lastOfRun == rows.last.index())
            break;
        at = lastOfRun + 1;
    }
}

} // namespace

// Both ends are included, so `first` must not be above `last`. Widths never shrink here: what a
// row since removed had added stays until the plan is measured afresh.
void widenColumnWidths(ColumnWidths& widths, const AddressPlan& plan, ip::Uint128 first,
                       ip::Uint128 last, const TextWidth& nameWidth) {
    // No allocated row has a number above their count, wherever the rows measured are.
    const ip::Count allocated = plan.rowCount(EntryKind::Allocated);
    if (!allocated.isZero())
        widen(widths.columns[size_t(RowColumn::Number)], numberWidth(allocated));
    // The place of the next row to be handed over. Both callbacks must move it on by the rows they
    // were given, or widestNameRow would point at the wrong row.
    ip::Uint128 at = first;
    std::array<bool, 129> prefixes{};
    walkPlanRows(
        plan, first, last,
        [&](const SubnetRow& row) {
            // The first row of each prefix length measures the prefix, mask and hosts cells; later
            // ones skip them.
            bool& measured = prefixes[size_t(row.block.prefix().bits())];
            widenByRow(widths, row, nameWidth, RowNumber::fromIndex(at), !measured);
            measured = true;
            ++at;
            return true;
        },
        [&](const SplitStretch& rows) {
            widenByStretch(widths, rows);
            // Both ends belong to the stretch, hence the 1: rows 4 to 7 move the place on by 4.
            at += rows.last.index() - rows.first.index() + 1;
            return true;
        });
}

ColumnWidths columnWidths(const AddressPlan& plan, const TextWidth& nameWidth) {
    ColumnWidths widths;
    const ip::Count rows = plan.rowCount();
    // The last index is one below the count, so even 2^128 rows, a count too large for 128 bits,
    // have a last index that fits. An empty plan has none and keeps every column empty.
    if (!rows.isZero())
        widenColumnWidths(widths, plan, 0, (rows - ip::Count(1)).lowUint128(), nameWidth);
    return widths;
}

ColumnWidths columnWidths(const BlockPlan& plan, const TextWidth& nameWidth) {
    // A plan without a split must hold an allocation, which is dereferenced directly.
    if (const EqualSplit* split = plan.split())
        return splitWidths(*split);
    return allocationWidths(plan, *plan.allocation(), nameWidth);
}

} // namespace planning
