#pragma once

#include "cli/usageerror.h"

#include "ip/addresstextrefusal.h"
#include "ip/itemreader.h"
#include "ip/supernet.h"

#include <QString>

#include <vector>

// The refusals of the address forms as tavrel-plan's usage errors: the reason in its one
// wording (ip/texts.h), after the text refused and where in it the fault lies.
namespace cli::texts {

// The address asked about cannot be read: `refusal` places the fault in the arguments joined by
// a blank; the message names the argument it falls in and the character in that argument.
UsageError badAddressQuery(const std::vector<ip::NumberedArgument>& arguments,
                           const ip::AddressTextRefusal& refusal);

// An item of an address set cannot be read: given as arguments, or on standard input.
UsageError badItem(const ip::ItemRefusal& refusal, bool fromInput);

// The items have no supernet.
UsageError noSupernet(ip::SupernetProblem problem);

} // namespace cli::texts
