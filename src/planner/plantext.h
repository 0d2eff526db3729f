#pragma once

#include "planner/rowspan.h"

#include "ip/count.h"

#include <QtGlobal>

#include <vector>

namespace planning {
class AddressPlan;
class ByteSink;
} // namespace planning

// A plan's rows as a spreadsheet takes them from the clipboard, produced as they are written, so
// that millions of rows never stand in memory as strings.
namespace planner {

// The rows of `spans` (joined, in order, counted in address order): the table's column titles,
// then one line per row, its cells as tavrel-plan --csv writes them joined by tabs, LF line
// ends. UTF-8.
void writeRowsAsTable(const planning::AddressPlan& plan, const std::vector<RowSpan>& spans,
                      planning::ByteSink& out);

// The bytes writeRowsAsTable writes, worked out before any is written (see recordBytes).
ip::Count tableTextBytes(const planning::AddressPlan& plan, const std::vector<RowSpan>& spans);

} // namespace planner
