#pragma once

#include "cli/usageerror.h"

#include "classplan/checks.h"
#include "classplan/plan.h"
#include "ip/block.h"
#include "ip/blockparser.h"
#include "planning/allocation.h"
#include "planning/planrefusal.h"

#include <QString>

#include <vector>

// The refusals of the libraries as tavrel-plan's usage errors: the reasons in their own words
// (the window's for a class plan, with an English line; the block plans' from their one home),
// framed with the text refused and where in it the fault lies.
namespace cli::texts {

// The window's refusal of a class plan, with the same in English.
UsageError classRefusal(const classplan::RequestRefusal& refusal);

// The window's refusal of more subnets than a class is divided into.
UsageError classLimitRefusal(const QString& message, classplan::NetClass netClass);

// BLOCK as given, refused.
UsageError badBlock(const QString& text, const ip::BlockTextRefusal& refusal);

// A count given to --count or --hosts that is no count.
UsageError badCount(const QString& option, const QString& text, ip::CountTextProblem problem);

// A --prefix that is no prefix length.
UsageError badPrefixLength(const QString& text);

// Need `index` of LIST (counted from 1), `item` as written, whose host count `hosts` is refused.
UsageError badNeed(qsizetype index, const QString& item, const QString& hosts,
                   ip::CountTextProblem problem);

// A plan the block cannot have; `value` is the mode's value as typed, which a prefix too long
// quotes.
UsageError planRefused(const planning::PlanRefusal& refusal, const ip::Block& block,
                       const std::vector<planning::Need>& needs, const QString& value);

} // namespace cli::texts
