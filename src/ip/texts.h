#pragma once

#include "ip/addressquery.h"
#include "ip/addresstextrefusal.h"
#include "ip/block.h"
#include "ip/blockparser.h"
#include "ip/supernet.h"
#include "ip/wording.h"

#include <QString>

// Why a block, a count or a prefix length cannot be read from its text, and the note on a block
// typed with its host bits set; why an address asked about or an item of an address set cannot
// be read, why a set has no supernet, and the notes on what was taken instead of what was typed:
// each worded here alone, for the planner window and tavrel-plan both.
namespace ip::texts {

Wording blockTextProblem(const BlockTextRefusal& refusal);

// A count typed for a way of dividing: `option` names it in tavrel-plan's English line (--count,
// --hosts); the sentence speaks of a value, which each program's framing names. Each program asks
// for a missing value in words of its own first; an empty text here reads as no decimal integer.
Wording countTextProblem(CountTextProblem problem, const QString& option);

// A prefix length that is no number; `option` as above (--prefix).
Wording prefixLengthNotNumber(const QString& option);

// `given`, a block with host bits set, is planned as its network `planned`.
Wording hostPartSet(const QString& given, const Block& planned);

// Why an address with its prefix or mask, or an item of an address set, cannot be read; a text
// the block reader refused is worded as blockTextProblem words it.
Wording addressTextProblem(const AddressTextRefusal& refusal);

// Why a set of addresses has no one block that holds it.
Wording supernetProblem(SupernetProblem problem);

// `given`, an item of an address set with host bits set, stands for its network `taken`.
Wording itemHostPartSet(const QString& given, const Block& taken);

// An address asked about without a prefix length or mask (the query's origin is ClassNetwork or
// AddressAlone): which network its details are of, and why.
Wording networkNotGiven(const AddressQuery& query);

} // namespace ip::texts
