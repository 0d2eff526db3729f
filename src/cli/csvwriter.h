#pragma once

#include "classplan/plan.h"
#include "planning/bytesink.h"

namespace cli {

// A header row, then one row per subnet: number, network, first host, last host and broadcast
// address in plain dotted decimal. LF line ends.
void writeCsv(const classplan::Plan& plan, planning::ByteSink& out);

} // namespace cli
