#pragma once

#include "cli/blockrequest.h"
#include "cli/commandline.h"
#include "cli/messagewriter.h"
#include "cli/programinput.h"
#include "cli/programoutput.h"

// tavrel-plan's plan files: --open and --check, and the block form made as a plan file holds
// it (--existing, --growth, --nibble, --save).
namespace cli {

// --open FILE: the file's rows as the block form writes them, each with its kind.
int openPlanFile(const CommandLine& line, ProgramOutput& out, const MessageWriter& messages);

// --check FILE: every fault one a line, exit 1 when there is any; a file that cannot be read
// is refused.
int checkPlanFile(const CommandLine& line, ProgramOutput& out, const MessageWriter& messages);

// The block form with the plan file's options: the plan made around the existing subnets with
// room to grow and the nibble option, saved to --save's FILE first when asked, then written as
// the block form writes it (with the kinds when --existing is given). --existing @FILE and
// --existing - read the subnets a line at a time from the file or `in`.
int planBlockAsFile(const CommandLine& line, const BlockRequest& request, ProgramInput& in,
                    ProgramOutput& out, const MessageWriter& messages);

} // namespace cli
