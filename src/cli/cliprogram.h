#pragma once

#include "cli/programoutput.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

namespace cli {

// Where tavrel-plan's messages go: standard error.
using MessageWriter = std::function<void(const QByteArray&)>;

// The whole of tavrel-plan: reads the arguments (without the program name), writes the result to
// `out` and messages to `messages`, closes `out` and returns the exit status: 0 done (also when
// the reader closed the pipe early), 1 the output could not be written, 2 a usage error or a
// refused request, which writes nothing to `out`.
int runTavrelPlan(const QStringList& arguments, ProgramOutput& out, const MessageWriter& messages);

// The same with the result to outFd and messages to errFd.
int runTavrelPlan(const QStringList& arguments, int outFd, int errFd);

} // namespace cli
