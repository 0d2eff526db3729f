#pragma once

#include "ip/address.h"
#include "ip/block.h"

#include <QString>

#include <utility>

namespace ip {

// A block as the user gave it. The planners plan `block`, the network of the address typed; a
// text with host bits set (192.168.1.77/24) keeps that address in `typed`, so the result can say
// that 192.168.1.0/24 was planned instead.
struct ParsedBlock {
    Block block;
    Address typed;
    // The text read, as given; empty for a block made in code.
    QString text;

    ParsedBlock() = default;
    // A block made in code: typed is its network address.
    ParsedBlock(const Block& planned) : block(planned), typed(planned.network()) {}
    ParsedBlock(const Block& planned, Address typedAddress, QString typedText)
        : block(planned), typed(typedAddress), text(std::move(typedText)) {}

    bool hostPartSet() const { return typed != block.network(); }
};

} // namespace ip
