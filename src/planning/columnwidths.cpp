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

} // namespace

ColumnWidths columnWidths(const BlockPlan& plan, const TextWidth& nameWidth) {
    if (const EqualSplit* split = plan.split())
        return splitWidths(*split);
    ColumnWidths widths;
    for (RowNumber k; plan.contains(k); ++k)
        widenByRow(widths, plan.row(k), nameWidth);
    for (RowNumber k; plan.containsFree(k); ++k)
        widenByRow(widths, plan.freeRow(k), nameWidth);
    return widths;
}

} // namespace planning
