#pragma once

#include "cli/commandline.h"
#include "cli/messagewriter.h"
#include "cli/programinput.h"

#include "ip/addressitems.h"
#include "ip/itemreader.h"
#include "ip/outcome.h"

#include <optional>

namespace cli {

// The items of a set operation, read.
struct SetItems {
    ip::AddressItems items;
    // How many had host bits set, and the first of them.
    qint64 hostParts = 0;
    std::optional<ip::HostPartNote> firstHostPart;
};

// Reads the items from the arguments or, when there are none, from `in`, a piece of 64 KiB at a
// time, so that memory holds the items and one piece. An item that cannot be read ends the
// reading: its refusal is written, and the exit status comes back instead of the items; so does
// an input that cannot be read.
ip::Outcome<SetItems, int> readSetItems(const SetArguments& arguments, ProgramInput& in,
                                        const MessageWriter& messages);

} // namespace cli
