#pragma once

#include "planning/blockplan.h"
#include "planning/bytesink.h"
#include "planning/planlisting.h"

namespace cli {

// A block plan as a table to read, in Chinese (UTF-8, LF): the summary lines, an empty line, the
// column titles and one line per row, the columns aligned with two blanks between them (a
// Chinese character counts two columns, as a terminal shows it); for an allocation then an
// empty line and the free space's blocks in the same columns. IPv6 tables have no mask and
// broadcast columns, splits no name and needed columns. A split is written as it is read, in
// flat memory, and the writing stops early once `out` wants no more.
// Existing subnets are rows among the placed ones, with their name and no number or needed
// hosts.
void writeBlockTable(const planning::PlanListing& plan, planning::ByteSink& out);
void writeBlockTable(const planning::BlockPlan& plan, planning::ByteSink& out);

} // namespace cli
