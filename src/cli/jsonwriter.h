#pragma once

#include "classplan/checks.h"
#include "classplan/plan.h"
#include "planning/bytesink.h"

namespace cli {

// One JSON object: the request, the class, network, mask, bit counts and subnet counts, then
// "subnets", an array with one object per subnet (number, network, first host, last host,
// broadcast address in plain dotted decimal), one per line. Streamed as it is produced. The
// numbers are the plan's values (plan.split, set for every plan that lists).
void writeJson(const classplan::Plan& plan, const classplan::RequestTexts& request,
               planning::ByteSink& out);

} // namespace cli
