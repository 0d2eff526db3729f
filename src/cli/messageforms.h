#pragma once

#include "cli/usageerror.h"

#include <QString>

// How tavrel-plan's messages read on standard error: every line led by the program's name, a
// usage error or refusal in both languages with the way to the help, a note likewise.
namespace cli::texts {

// A usage error or a refused request, with the way to the help.
QString usageMessage(const UsageError& error);

// A note on a plan that is written all the same.
QString noteMessage(const UsageError& note);

// The output could not be written, for `reason` in the system's words.
QString cannotWriteMessage(const QString& reason);

QString noGbkMessage();

// Standard input could not be read, for `reason` in the system's words.
QString cannotReadMessage(const QString& reason);

} // namespace cli::texts
