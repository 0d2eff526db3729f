#include "planning/rowcells.h"

#include "ip/addresstext.h"

namespace planning {

namespace {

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
    const bool quoted = text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) ||
                        text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray csvRecord(const SubnetRow& row, char separator) {
    QString line;
    for (int c = 0; c < RowColumnCount; ++c) {
        if (c > 0)
            line += QLatin1Char(separator);
        line += csvField(rowCellText(row, RowColumn(c)));
    }
    return line.toUtf8() + '\n';
}

} // namespace planning
