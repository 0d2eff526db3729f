#pragma once

#include "ip/addressdetails.h"
#include "planning/bytesink.h"

namespace cli {

// An address's details as a table in Chinese: a label and its value a line, the values aligned.
void writeDetailsTable(const ip::AddressDetails& details, planning::ByteSink& out);

} // namespace cli
