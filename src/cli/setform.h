#pragma once

#include "cli/commandline.h"
#include "cli/messagewriter.h"
#include "cli/programinput.h"
#include "cli/programoutput.h"

namespace cli {

// The set operations: the items from the arguments or from `in`, the results written as they
// are made. Returns the exit status; --overlaps gives exitFailedOrFound when any item overlaps
// an earlier one.
int runSetOperation(const CommandLine& line, ProgramInput& in, ProgramOutput& out,
                    const MessageWriter& messages);

} // namespace cli
