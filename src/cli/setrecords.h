#pragma once

#include "cli/commandline.h"

#include "ip/blocklist.h"
#include "ip/rangeset.h"
#include "ip/supernet.h"
#include "planning/bytesink.h"

// The results of the set operations as tavrel-plan writes them, each made as it is written:
//   Text  one result a line and nothing else: a block as network/prefix (/32 and /128 too), a
//         range as FIRST-LAST;
//   Csv   a header, then a row a result: network,prefix,first,last,addresses for blocks,
//         first,last,addresses for ranges;
//   Json  an array with one record a line, the same members.
// Addresses in plain dotted decimal or RFC 5952 form; counts exact, in JSON a number up to
// 2^53 - 1 and a string of digits above.
namespace cli {

void writeBlocks(const ip::BlockList& blocks, OutputKind output, planning::ByteSink& out);

void writeRanges(const ip::RangeSet& ranges, OutputKind output, planning::ByteSink& out);

// The block alone (Text), its row (Csv), or one object with the addresses the items leave out,
// "uncovered" (Json).
void writeSupernet(const ip::Supernet& supernet, OutputKind output, planning::ByteSink& out);

} // namespace cli
