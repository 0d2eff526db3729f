#pragma once

#include "cli/messagewriter.h"
#include "cli/programoutput.h"
#include "cli/usageerror.h"

// How each form of tavrel-plan ends: its exit status and the message that goes with it.
namespace cli {

// The output could not be written, or the input read; or --overlaps found an overlap.
constexpr int exitFailedOrFound = 1;
// A usage error or a refused request: nothing on standard output.
constexpr int exitRefused = 2;

// Writes the usage error and returns exitRefused.
int refuse(const MessageWriter& messages, const UsageError& error);

// Writes the note; the result is written all the same.
void note(const MessageWriter& messages, const UsageError& note);

// Ends the output: 0 once it is written whole, or its reader went away; exitFailedOrFound,
// after a message, when it failed.
int finish(ProgramOutput& out, const MessageWriter& messages);

} // namespace cli
