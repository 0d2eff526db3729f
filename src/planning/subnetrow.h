#pragma once

#include "ip/address.h"
#include "ip/block.h"
#include "ip/count.h"
#include "ip/hostrules.h"
#include "planning/rownumber.h"

#include <QString>

#include <optional>

namespace planning {

enum class RowKind {
    // A subnet of an equal split.
    Subnet,
    // The block placed for a need.
    Allocated,
    // A block of an allocation's free space.
    Free,
    // A subnet the network already has, kept where it is: a name at most, no number.
    Existing,
};

// One row of a plan's table. Texts are made by the adapters of addresstext.h.
struct SubnetRow {
    RowKind kind = RowKind::Subnet;
    // Counted from 1 within its list: subnets and allocated blocks in their order, free blocks
    // among the free blocks and existing subnets among those (the tables show no number for
    // either).
    RowNumber number;
    // Allocated rows: the need's name (may be empty) and the hosts it asked for; existing rows:
    // their name.
    QString name;
    std::optional<ip::Count> neededHosts;
    // The network address and prefix.
    ip::Block block;
    // IPv4 only.
    std::optional<ip::Address> mask;
    // First and last usable host, their count, and the broadcast address of IPv4 blocks up to /30.
    ip::HostRange hosts;

    // A row of `kind` for `block`, its mask and hosts filled in.
    static SubnetRow of(RowKind kind, RowNumber number, const ip::Block& block) {
        SubnetRow row;
        row.kind = kind;
        row.number = number;
        row.block = block;
        if (block.family() == ip::AddressFamily::V4)
            row.mask = block.mask();
        row.hosts = ip::hostRangeOf(block);
        return row;
    }
};

} // namespace planning
