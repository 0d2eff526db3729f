#pragma once

#include "cli/usageerror.h"

#include "ip/block.h"

#include <QString>

// The notes tavrel-plan writes beside a plan it writes all the same, in both languages.
namespace cli::texts {

// A class plan divides `classNetwork` whole; `command` splits `block`, what the octets typed name.
UsageError classPlanNote(const QString& classNetwork, const QString& block, const QString& command);

// BLOCK `given` has host bits set; its network `planned` is planned.
UsageError hostPartNote(const QString& given, const ip::Block& planned);

} // namespace cli::texts
