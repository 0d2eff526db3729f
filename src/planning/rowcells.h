#pragma once

#include "planning/subnetrow.h"

#include <QByteArray>
#include <QString>

// The cells of a plan's rows as text: one adapter for every table that shows them, the CSV form
// and the windows that copy or save rows. Counts are written in decimal and addresses as
// addressText writes them, so a cell reads the same wherever it is shown.
namespace planning {

// The columns of a row, in the order the CSV form writes them.
enum class RowColumn {
    Number,
    Name,
    Needed,
    Network,
    Prefix,
    Mask,
    FirstHost,
    LastHost,
    Broadcast,
    Hosts,
};
constexpr int RowColumnCount = 10;

// The CSV header's name of a column: number, name, needed, network, prefix, mask, first_host,
// last_host, broadcast, hosts.
const char* rowColumnName(RowColumn column);

// The CSV header: the ten names joined by ",", then a line feed.
QByteArray csvHeaderLine();

// A cell as plain text: the row number, the need's name as given, the needed hosts, the network
// address, the prefix length as digits ("26"), the mask, the first and last usable host, the
// broadcast address and the usable hosts. Empty where the row has none: number, name and needed
// of free rows, number and needed of existing rows, name and needed of split rows, mask of IPv6
// rows, broadcast of IPv4 /31 and /32 and of IPv6 rows.
QString rowCellText(const SubnetRow& row, RowColumn column);

// A text as a CSV field (RFC 4180): in double quotes, each quote doubled, when it holds a comma,
// a double quote, a carriage return or a line feed; as it is otherwise.
QString csvField(const QString& text);

// The row's CSV record in UTF-8: its ten cells as CSV fields joined by `separator` ("," for the
// CSV form, a tab for a spreadsheet's clipboard), then a line feed.
QByteArray csvRecord(const SubnetRow& row, char separator = ',');

// csvRecord's bytes without the line feed, appended to `line`: each cell written as bytes, the
// addresses and counts with no string between, so that a listing of millions of rows may reuse
// one buffer.
void appendCsvCells(QByteArray& line, const SubnetRow& row, char separator = ',');

} // namespace planning
