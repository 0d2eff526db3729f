#pragma once

#include "cli/usageerror.h"

#include "ip/addresstextrefusal.h"
#include "ip/itemreader.h"
#include "ip/supernet.h"

#include <QString>

// The refusals of the address forms as tavrel-plan's usage errors: the reason in its one
// wording (ip/texts.h), after the text refused and where in it the fault lies.
namespace cli::texts {

// The address asked about (its arguments joined by a blank) cannot be read.
UsageError badAddressQuery(const QString& text, const ip::AddressTextRefusal& refusal);

// An item of an address set cannot be read: given as arguments, or on standard input.
UsageError badItem(const ip::ItemRefusal& refusal, bool fromInput);

// The items have no supernet.
UsageError noSupernet(ip::SupernetProblem problem);

} // namespace cli::texts
