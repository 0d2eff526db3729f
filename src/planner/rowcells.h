#pragma once

#include "planning/subnetrow.h"

#include <QByteArray>
#include <QString>

// The cells of a plan's row as tavrel-plan --csv writes them: plain decimal numbers, IPv4 in
// dotted decimal, IPv6 as RFC 5952 writes it, RFC 4180 quotes around a name that needs them, and
// empty cells where a row has no value (a split's name and need, IPv6 masks and broadcasts, the
// free space's number, name and need).
namespace planner {

constexpr int rowCellCount = 10;

// "number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts"
QByteArray csvHeader();

// The room writeRowCells needs for `row`.
qsizetype rowCellsRoom(const planning::SubnetRow& row);
// Writes the ten cells of `row` joined by `separator`, without a line end, and returns the end
// of what it wrote.
char* writeRowCells(const planning::SubnetRow& row, char separator, char* out);

// One cell, as text.
QString rowCell(const planning::SubnetRow& row, int column);

} // namespace planner
