#pragma once

#include "cli/commandline.h"
#include "cli/needsource.h"

#include "ip/outcome.h"
#include "ip/parsedblock.h"
#include "planning/blockplan.h"

#include <optional>
#include <vector>

namespace cli {

// The block form's request as values: the block and how to divide it.
struct BlockRequest {
    ip::ParsedBlock block;
    planning::PlanRequest request;
    // Needs read from a file or standard input: where from, and each need's line.
    std::optional<UsageError> needsSource;
    std::vector<qsizetype> needLines;
};

// Reads BLOCK and the mode's value as the window reads its fields: blanks around each text (and
// around each name and host count of LIST) are dropped, anything else is read as it stands. A
// text that reads as nothing is refused with the message saying what it should be. The needs are
// read from `listText` when LIST names a file or standard input.
ip::Outcome<BlockRequest, UsageError> readBlockRequest(const BlockArguments& arguments,
                                                       const ListText* listText = nullptr);

} // namespace cli
