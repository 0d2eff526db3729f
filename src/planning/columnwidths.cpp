#include "planning/columnwidths.h"

#include "planning/blockplan.h"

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

void widen(ColumnWidth& width, const ColumnWidth& cell) {
    width.characters = std::max(width.characters, cell.characters);
    width.digits = std::max(width.digits, cell.digits);
    width.separators = std::max(width.separators, cell.separators);
}

ColumnWidths splitWidths(const EqualSplit& split) {
    ColumnWidths widths;
    auto& columns = widths.columns;
    const SubnetRow first = split.row(RowNumber::first());
    const int step = split.block().width() - split.subnetPrefix().bits();
    const int rows = split.subnetBits();
    auto sequence = [&](ip::Address address) {
        return addressWidth(ip::addressSequenceTextSizes(address, step, rows));
    };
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

void widenByRow(ColumnWidths& widths, const SubnetRow& row, const TextWidth& nameWidth) {
    auto& columns = widths.columns;
    if (row.kind != RowKind::Free)
        widen(columns[size_t(RowColumn::Number)], numberWidth(row.number.number()));
    if (!row.name.isEmpty()) {
        const int width = nameWidth ? nameWidth(row.name) : int(row.name.size());
        if (!widths.widestNameRow || width > columns[size_t(RowColumn::Name)].characters) {
            widths.widestNameRow = row.number;
            columns[size_t(RowColumn::Name)].characters = width;
        }
    }
    if (row.neededHosts)
        widen(columns[size_t(RowColumn::Needed)], numberWidth(*row.neededHosts));
    auto address = [](ip::Address a) { return addressWidth(ip::addressTextSizes(a)); };
    widen(columns[size_t(RowColumn::Network)], address(row.block.network()));
    widen(columns[size_t(RowColumn::Prefix)],
          numberWidth(ip::Count(quint64(row.block.prefix().bits()))));
    if (row.mask)
        widen(columns[size_t(RowColumn::Mask)], address(*row.mask));
    widen(columns[size_t(RowColumn::FirstHost)], address(row.hosts.first));
    widen(columns[size_t(RowColumn::LastHost)], address(row.hosts.last));
    if (row.hosts.broadcast)
        widen(columns[size_t(RowColumn::Broadcast)], address(*row.hosts.broadcast));
    widen(columns[size_t(RowColumn::Hosts)], numberWidth(row.hosts.count));
}

// An allocation's rows read one by one, but only for what differs from row to row: the
// addresses and names. Cells that follow from the prefix alone (mask, hosts) are measured once
// for each prefix there is.
ColumnWidths allocationWidths(const BlockPlan& plan, const Allocation& allocation,
                              const TextWidth& nameWidth) {
    ColumnWidths widths;
    auto& columns = widths.columns;
    std::array<bool, 129> prefixes{};
    ip::Count mostNeeded;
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
        mostNeeded = std::max(mostNeeded, need.hosts);
        prefixes[size_t(block.prefix().bits())] = true;
        const ip::HostRange hosts = ip::hostRangeOf(block);
        widen(columns[size_t(RowColumn::Network)], address(block.network()));
        widen(columns[size_t(RowColumn::FirstHost)], address(hosts.first));
        widen(columns[size_t(RowColumn::LastHost)], address(hosts.last));
        if (hosts.broadcast)
            widen(columns[size_t(RowColumn::Broadcast)], address(*hosts.broadcast));
    }
    if (!plan.rowCount().isZero()) {
        columns[size_t(RowColumn::Number)] = numberWidth(plan.rowCount());
        columns[size_t(RowColumn::Needed)] = numberWidth(mostNeeded);
    }
    if (widestName >= 0)
        columns[size_t(RowColumn::Name)].characters = widestName;
    for (int prefix = 0; prefix < int(prefixes.size()); ++prefix) {
        if (!prefixes[size_t(prefix)])
            continue;
        const SubnetRow row = SubnetRow::of(
            RowKind::Allocated, RowNumber::first(),
            ip::Block::containing(allocation.block().network(), ip::PrefixLength(prefix)));
        widen(columns[size_t(RowColumn::Prefix)], numberWidth(ip::Count(quint64(prefix))));
        if (row.mask)
            widen(columns[size_t(RowColumn::Mask)], address(*row.mask));
        widen(columns[size_t(RowColumn::Hosts)], numberWidth(row.hosts.count));
    }
    for (RowNumber k; plan.containsFree(k); ++k)
        widenByRow(widths, plan.freeRow(k), nameWidth);
    return widths;
}

} // namespace

ColumnWidths columnWidths(const BlockPlan& plan, const TextWidth& nameWidth) {
    if (const EqualSplit* split = plan.split())
        return splitWidths(*split);
    return allocationWidths(plan, *plan.allocation(), nameWidth);
}

} // namespace planning
