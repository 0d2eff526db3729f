#pragma once

#include "planner/rowspan.h"

#include <QtGlobal>

#include <functional>
#include <vector>

namespace planning {
class BlockPlan;
}

// A plan's rows as text, produced in chunks for whatever takes them (a file, the clipboard's
// bytes), so that millions of rows never stand in memory as strings.
namespace planner {

// Takes the next chunk of text; false stops the writing.
using ChunkSink = std::function<bool(const char* bytes, qsizetype size)>;

// What tavrel-plan --csv writes for a plan the window shows (see shownRowCount): the header,
// then every row, LF line ends.
bool writePlanCsv(const planning::BlockPlan& plan, const ChunkSink& sink);

// The rows of `spans` (joined, in order) as a spreadsheet takes them from the clipboard: the
// table's column titles, then one line per row, cells as tavrel-plan --csv writes them, tabs
// between the cells, LF line ends. UTF-8.
bool writeRowsAsTable(const planning::BlockPlan& plan, const std::vector<RowSpan>& spans,
                      const ChunkSink& sink);

// The bytes writeRowsAsTable writes, estimated from the first and last rows of each span.
qint64 tableTextEstimate(const planning::BlockPlan& plan, const std::vector<RowSpan>& spans);

} // namespace planner
