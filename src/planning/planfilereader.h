#pragma once

#include "ip/outcome.h"
#include "planning/addressplan.h"
#include "planning/planfileproblem.h"

#include <QByteArrayView>

#include <vector>

namespace planning {

// Reads a plan file (planfileformat.h) into the plan it holds, with no edits to undo. Strict and
// safe: whatever the bytes, the outcome is the whole plan or a refusal with its reason and
// place (line and key), in time and memory linear in the file. Refused, in this order:
// - FileTooLarge (above MaxPlanFileBytes, or too many values), NotUtf8, NotJson, NestedTooDeep,
//   DuplicateKey;
// - NotPlanFile, OtherFormat, NewerVersion;
// - MissingKey, UnexpectedKey, WrongType, BadValue, BadBlock, as the keys are read (format,
//   version, block, way and its value, growth, nibble, existing, entries), and FileTooLarge for
//   more than MaxPlanFileItems needs, existing subnets and entries;
// - the first fault by line that checkPlanFile lists;
// - PlanRefused: the recipe makes no plan (needs that do not fit: the place is the need or the
//   way's key; growth, nibble or existing subnets with an equal split: their key).
ip::Outcome<AddressPlan, PlanFileRefusal> readPlanFile(QByteArrayView bytes);

// Every fault of a plan file, in line order: blocks with host bits set (Misaligned), existing
// subnets and entries outside the plan's block (OutsideBlock), sharing addresses with another
// (Overlapping, each named once with the one it overlaps as `other`), entries of kind existing
// that no existing subnet matches (UnlistedExisting), allocated entries sized below their hosts
// (BelowHosts). None when the file reads as a plan. Refused as readPlanFile refuses a file it
// cannot read at all (everything but the faults).
ip::Outcome<std::vector<PlanFault>, PlanFileRefusal> checkPlanFile(QByteArrayView bytes);

} // namespace planning
