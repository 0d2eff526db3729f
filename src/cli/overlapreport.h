#pragma once

#include "cli/commandline.h"

#include "ip/addressitems.h"
#include "ip/overlaps.h"
#include "planning/bytesink.h"

#include <vector>

namespace cli {

// The overlapping items, each with the first earlier item it shares an address with, items
// written as given: a block as network/prefix (an address as its /32 or /128), a range as
// FIRST-LAST. Text: ITEM<TAB>EARLIER a line; Csv: the header item,earlier and a row each; Json:
// an array of records {"item", "earlier"}, one a line.
void writeOverlaps(const ip::AddressItems& items, const std::vector<ip::Overlap>& overlaps,
                   OutputKind output, planning::ByteSink& out);

} // namespace cli
