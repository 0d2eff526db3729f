#pragma once

#include "cli/usageerror.h"

#include "ip/addressquery.h"
#include "ip/block.h"
#include "ip/itemreader.h"

#include <QString>

// The notes tavrel-plan writes beside a plan it writes all the same, in both languages.
namespace cli::texts {

// A class plan divides `classNetwork` whole; `command` splits `block`, what the octets typed name.
UsageError classPlanNote(const QString& classNetwork, const QString& block, const QString& command);

// BLOCK `given` has host bits set; its network `planned` is planned.
UsageError hostPartNote(const QString& given, const ip::Block& planned);

// `count` items of an address set had host bits set, the first of them `first`; each is taken
// as its network.
UsageError itemHostPartNote(const ip::HostPartNote& first, qint64 count, bool fromInput);

// --exclude's BLOCK `given` has host bits set; its network `taken` is what the items leave.
UsageError excludedBlockHostPartNote(const QString& given, const ip::Block& taken);

// The address asked about came without a prefix length or mask.
UsageError networkNotGivenNote(const ip::AddressQuery& query);

} // namespace cli::texts
