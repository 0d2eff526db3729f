#pragma once

#include "ip/block.h"
#include "ip/blockparser.h"
#include "ip/wording.h"

#include <QString>

// Why a block, a count or a prefix length cannot be read from its text, and the note on a block
// typed with its host bits set: each worded here alone, for the planner window and tavrel-plan
// both.
namespace ip::texts {

Wording blockTextProblem(const BlockTextRefusal& refusal);

// A count typed for a way of dividing: `option` names it in tavrel-plan's words (--count,
// --hosts); the window's sentence speaks of its value field. Each program asks for a missing
// value in words of its own first; an empty text here reads as no decimal integer.
Wording countTextProblem(CountTextProblem problem, const QString& option);

// A prefix length that is no number; `option` as above (--prefix).
Wording prefixLengthNotNumber(const QString& option);

// `given`, a block with host bits set, is planned as its network `planned`.
Wording hostPartSet(const QString& given, const Block& planned);

} // namespace ip::texts
