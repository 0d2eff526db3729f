#pragma once

#include "cli/commandline.h"
#include "cli/messagewriter.h"
#include "cli/programoutput.h"

namespace cli {

// The details form: what the address is in its network, as a table or JSON. Returns the exit
// status.
int showAddressDetails(const CommandLine& line, ProgramOutput& out, const MessageWriter& messages);

} // namespace cli
