#pragma once

#include "cli/usageerror.h"

#include "ip/itemreader.h"

#include <QString>

// How tavrel-plan names an item of an address set in its messages, in both languages.
namespace cli::texts {

// Where the item is: its argument's number, or its line of standard input.
UsageError itemPlace(const ip::ItemPlace& place, bool fromInput);

// An item's or an address's text as a message shows it: control characters written as \xHH, so
// that no text read can act on the terminal, and a long text cut to its start and "…".
QString shownText(const QString& text);

} // namespace cli::texts
