#pragma once

#include <QStringList>

// The whole of tavrel-plan: reads the arguments (without the program name), writes the
// result to outFd and messages to errFd, closes outFd and returns the exit status: 0 done (also
// when the reader closed the pipe early), 1 the output could not be written, 2 a usage error or
// a request the window refuses.
int runTavrelPlan(const QStringList& arguments, int outFd, int errFd);
