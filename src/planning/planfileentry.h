#pragma once

#include "ip/block.h"
#include "ip/count.h"
#include "ip/prefixlength.h"
#include "planning/entrykind.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace planning {

class AddressPlan;

// An entry as a plan file lists it: a block and what the plan holds there, put in place of
// whatever the recipe alone makes at those addresses.
struct PlanFileEntry {
    ip::Block block;
    EntryKind kind = EntryKind::Free;
    // Allocated: the block as equal subnets of this longer prefix, with nothing else to them.
    std::optional<ip::PrefixLength> split;
    // Allocated (without split) and existing entries.
    QString name;
    QString note;
    // Allocated (without split) only.
    std::optional<ip::Count> neededHosts;

    friend bool operator==(const PlanFileEntry& a, const PlanFileEntry& b);
};

// Where the plan differs from what its recipe alone makes, in address order: each stretch of
// changed entries as the fewest aligned blocks (a split as its block and the parts' prefix, an
// entry with details as itself, released space as free blocks). Unchanged stretches are not
// listed, so a 2^32-row split with one row renamed gives one entry. Linear in the pieces.
std::vector<PlanFileEntry> entriesBeyondRecipe(const AddressPlan& plan);
// The same entries handed to `visit` one at a time, without a list of them all.
void forEachEntryBeyondRecipe(const AddressPlan& plan,
                              const std::function<void(const PlanFileEntry&)>& visit);

// The plan with `entries` put in place of what it holds at their addresses. The entries are in
// address order, inside the block and apart, and existing entries are where the recipe has
// existing subnets, and nothing else touches those (the reader checks). An entry of the plan
// that an entry covers only in part gives way, the rest of it free. Linear in the pieces and
// the entries.
AddressPlan withFileEntries(const AddressPlan& plan,
                            const std::vector<const PlanFileEntry*>& entries);

} // namespace planning
