#pragma once

#include "planning/blockplan.h"
#include "planning/entrykind.h"

#include <QByteArrayView>

#include <optional>

// The plan file, .tavrelplan: UTF-8 JSON, written by writePlanFile, read by readPlanFile.
//
//   {
//     "format": "tavrel-plan",
//     "version": 1,
//     "block": "10.0.0.0/16",
//     "way": "needs",
//     "needs": [
//       {"name": "LAN1", "hosts": 500},
//       {"hosts": 60}
//     ],
//     "growth": 20,
//     "nibble": false,
//     "existing": [
//       {"name": "core", "block": "10.0.0.0/24"}
//     ],
//     "entries": [
//       {"block": "10.0.4.0/22", "kind": "allocated", "split": 24},
//       {"block": "10.0.8.0/26", "kind": "allocated", "name": "LAN1", "note": "2nd floor", "hosts":
//       50},
//       {"block": "10.0.9.0/24", "kind": "free"}
//     ]
//   }
//
// - "format" and "version" come first. "block" is the plan's block. "way" is "count", "hosts",
//   "prefix" or "needs", and the key of that name follows with its value: the count of subnets,
//   the hosts per subnet, the subnets' prefix length, or the needs, one a line, each its hosts
//   and an optional name. "growth" is the percentage of room to grow, "nibble" the IPv6 nibble
//   option, "existing" the existing subnets, one a line, each its block and an optional name.
// - "entries" lists, one a line in address order, where the plan differs from what the recipe
//   above alone makes (entriesBeyondRecipe): a block, its kind ("allocated", "existing" or
//   "free"), and "split" (the prefix of the equal subnets an allocated block is divided into)
//   or the details: "name", "note" and, for allocated entries, "hosts" (what it was sized for).
//   An unchanged plan has none; a split of millions of rows with a few edits, a few.
// - Counts (subnets, hosts) are JSON numbers up to 2^53 - 1 and strings of decimal digits above,
//   so that every reader keeps them exact; the reader takes either form at any size.
// - Keys come in the order above, empty names and notes are left out, two blanks indent, and the
//   file ends with a line feed: two saves of one plan are the same bytes, and a change to one
//   entry changes one line of a diff.
//
// The reader is strict: keys may come in any order, but no key twice and none it does not know
// (a newer program writes a newer version); "growth", "nibble", "existing" and "entries" may be
// left out (0, false, none, none), the others not.
namespace planning::planfile {

constexpr char Format[] = "tavrel-plan";
constexpr int Version = 1;
// The file name's extension, without the dot.
constexpr char Extension[] = "tavrelplan";

// The file's names of the ways and kinds.
const char* wayName(PlanMode mode);
std::optional<PlanMode> wayNamed(QByteArrayView name);
const char* kindName(EntryKind kind);
std::optional<EntryKind> kindNamed(QByteArrayView name);

} // namespace planning::planfile
