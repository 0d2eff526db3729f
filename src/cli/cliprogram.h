#pragma once

#include "cli/messagewriter.h"
#include "cli/programinput.h"
#include "cli/programoutput.h"

#include <QStringList>

namespace cli {

// The whole of tavrel-plan: reads the arguments (without the program name) and, for a set
// operation without items, `in`; writes the result to `out` and messages to `messages`, closes
// `out` and returns the exit status: 0 done (also when the reader closed the pipe early), 1 the
// output could not be written or the input read (or --overlaps found an overlap), 2 a usage
// error or a refused request, which writes nothing to `out`.
int runTavrelPlan(const QStringList& arguments, ProgramInput& in, ProgramOutput& out,
                  const MessageWriter& messages);

// The same with the items read from inFd, the result written to outFd and messages to errFd.
int runTavrelPlan(const QStringList& arguments, int inFd, int outFd, int errFd);

} // namespace cli
