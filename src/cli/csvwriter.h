#pragma once

#include "planning/bytesink.h"
#include "planning/plan.h"

// A header row, then one row per subnet: number, network, first host, last host and broadcast
// address in plain dotted decimal. LF line ends.
void writeCsv(const planning::Plan& plan, planning::ByteSink& out);
