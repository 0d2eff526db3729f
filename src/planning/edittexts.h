#pragma once

#include "ip/wording.h"
#include "planning/editrefusal.h"

// The words of refused hand edits of a plan, written here alone for every program that edits
// plans: why a split, join, name, note or release cannot be made.
namespace planning::texts {

// Why the edit is refused, without the row (the caller names it as its table counts rows).
ip::Wording editRefusal(const EditRefusal& refusal);

} // namespace planning::texts
