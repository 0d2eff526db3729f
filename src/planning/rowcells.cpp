/*
 * Turns a subnet row into text, either one cell at a time as a QString or as a whole CSV record in
 * bytes. The column name table, the switch in rowCellText and the writing order in appendCsvCells
 * describe the same ten columns, so a change to one must be made in the others. csvRecord is
 * appendCsvCells plus a line feed.
 */
#include "planning/rowcells.h"

#include "ip/addresstext.h"

namespace planning {

namespace {

// Indexed by the value of RowColumn, so the order must follow that enum.
constexpr const char* columnNames[RowColumnCount] = {"number",    "name", "needed",     "network",
                                                     "prefix",    "mask", "first_host", "last_host",
                                                     "broadcast", "hosts"};

QString optionalAddress(const std::optional<ip::Address>& address) {
    return address ? ip::addressText(*address) : QString();
}

} // namespace

const char* rowColumnName(RowColumn column) {
    return columnNames[int(column)];
}

QByteArray csvHeaderLine() {
    QByteArray line;
    for (const char* name : columnNames) {
        if (!line.isEmpty())
            line += ',';
        line += name;
    }
    return line + '\n';
}

// The name comes back raw here; quoting is applied only on the CSV path.
QString rowCellText(const SubnetRow& row, RowColumn column) {
    switch (column) {
    case RowColumn::Number:
        return row.kind == RowKind::Free || row.kind == RowKind::Existing
                   ? QString()
                   : ip::countText(row.number.number());
    case RowColumn::Name:
        return row.name;
    case RowColumn::Needed:
        return row.neededHosts ? ip::countText(*row.neededHosts) : QString();
    case RowColumn::Network:
        return ip::addressText(row.block.network());
    case RowColumn::Prefix:
        return QString::number(row.block.prefix().bits());
    case RowColumn::Mask:
        return optionalAddress(row.mask);
    case RowColumn::FirstHost:
        return ip::addressText(row.hosts.first);
    case RowColumn::LastHost:
        return ip::addressText(row.hosts.last);
    case RowColumn::Broadcast:
        return optionalAddress(row.hosts.broadcast);
    case RowColumn::Hosts:
        break;
    }
    return ip::countText(row.hosts.count);
}

QString csvField(const QString& text) {
    // csvFieldBytes in recordbytes.cpp repeats this test to work out sizes in advance, so the two
    // must change together.
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted)
        return text;
    QString doubled = text;
    // Quotes inside are doubled before the outer pair is added, so the outer pair stays single:
    // a,"b" (5 characters) becomes "a,""b""" (9).
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray csvRecord(const SubnetRow& row, char separator) {
    QByteArray line;
    appendCsvCells(line, row, separator);
    line += '\n';
    return line;
}

// Adds to whatever line already holds and writes no line feed, so a caller can put further cells
// after these.
void appendCsvCells(QByteArray& line, const SubnetRow& row, char separator) {
    // The cells around the name are written into a buffer and appended at once: the longest are
    // two counts of MaxCountBytes digits and five addresses of MaxAddressBytes (scratch
    // included), with the prefix and the separators.
    char cells[3 * ip::MaxCountBytes + 5 * ip::MaxAddressBytes + 32];
    char* at = cells;
    // The separator is written even when there is no address, which keeps later cells in their
    // columns.
    const auto address = [&](const std::optional<ip::Address>& value) {
        *at++ = separator;
        if (value)
            at += ip::writeAddress(*value, at);
    };
    // Writes no separator itself, because the number opens the record and has none before it.
    const auto count = [&](const std::optional<ip::Count>& value) {
        if (value)
            at += ip::writeCount(*value, at);
    };
    if (row.kind != RowKind::Free && row.kind != RowKind::Existing)
        count(row.number.number());
    *at++ = separator;
    // A name may be anything: its CSV field, through UTF-16 as ever.
    if (!row.name.isEmpty()) {
        // The cells so far must go out before the name; moving the write position back then reuses
        // the buffer and keeps them from being appended twice.
        line.append(cells, at - cells);
        line += csvField(row.name).toUtf8();
        at = cells;
    }
    *at++ = separator;
    count(row.neededHosts);
    address(row.block.network());
    *at++ = separator;
    const int prefix = row.block.prefix().bits();
    // Tests the whole prefix, not the single digit, so an inner zero is kept: 105 gives 1, 0, 5,
    // while 24 gives 2, 4 and 0 gives one 0.
    if (prefix >= 100)
        *at++ = char('0' + prefix / 100);
    if (prefix >= 10)
        *at++ = char('0' + prefix / 10 % 10);
    *at++ = char('0' + prefix % 10);
    address(row.mask);
    address(row.hosts.first);
    address(row.hosts.last);
    address(row.hosts.broadcast);
    *at++ = separator;
    count(row.hosts.count);
    // Appends what follows the name, or the entire record at once when the name was empty.
    line.append(cells, at - cells);
}

} // namespace planning
