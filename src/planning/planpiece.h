#pragma once

#include "ip/address.h"
#include "ip/block.h"
#include "ip/count.h"
#include "ip/prefixlength.h"
#include "planning/entrykind.h"

#include <QString>

#include <optional>
#include <vector>

namespace planning {

// A stretch of a plan's entries, as the plan keeps them: an entry with its details, a run of
// equal allocated subnets with nothing else to them (an equal split of millions of rows is one
// run until edited), or a gap, whose entries are the fewest aligned blocks covering it. Pieces
// follow each other in address order and cover the plan's block; two gaps never meet, nor two
// runs of one prefix, so the same entries are always kept as the same pieces.
struct PlanPiece {
    ip::Address first;
    ip::Address last;
    // Details of a single entry: allocated pieces with any of them hold one entry; existing
    // pieces always hold one. Free pieces have none.
    std::optional<ip::Count> neededHosts;
    QString name;
    QString note;
    // The prefix of each entry (allocated and existing pieces).
    ip::PrefixLength prefix;
    EntryKind kind = EntryKind::Free;

    // first to last, free.
    static PlanPiece gap(ip::Address first, ip::Address last);
    // first to last (aligned to `prefix` at both ends) as allocated subnets of `prefix`.
    static PlanPiece run(ip::Address first, ip::Address last, ip::PrefixLength prefix);
    // One entry.
    static PlanPiece entry(EntryKind kind, const ip::Block& block, QString name = QString(),
                           QString note = QString(),
                           std::optional<ip::Count> neededHosts = std::nullopt);

    bool hasDetails() const { return !name.isEmpty() || !note.isEmpty() || neededHosts; }
    // Allocated subnets with no details: what may be one run with its neighbours.
    bool isRun() const { return kind == EntryKind::Allocated && !hasDetails(); }

    // Entries in the piece (a gap's: at most twice the address width).
    ip::Count rowCount() const;
    // Addresses from first to last.
    ip::Count addressCount() const;
    // Entry `index` (below rowCount()) as a block.
    ip::Block entryBlock(ip::Uint128 index) const;

    friend bool operator==(const PlanPiece& a, const PlanPiece& b);
    friend bool operator!=(const PlanPiece& a, const PlanPiece& b) { return !(a == b); }
};

// Whether b, coming right after a, joins it into one piece (two gaps, or two runs of one prefix).
bool joinsWith(const PlanPiece& a, const PlanPiece& b);

// Joins each piece with the ones after it that joinsWith allows, in place.
void joinNeighbours(std::vector<PlanPiece>& pieces);

} // namespace planning
