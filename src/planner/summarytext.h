#pragma once

#include "ip/parsedblock.h"

#include <QString>

namespace planning {
class AddressPlan;
}

namespace planner {

// The line below the result table: the block as planned (and the text typed, `given`, when it
// had host bits set), the number of subnets and their prefix or, for allocations and plans
// edited by hand, the addresses allocated and free (and the utilisation of needs), and the
// existing subnets kept; for a plan with more rows than the window shows, the command that lists
// them. Worked out from the plan's totals: no row is read.
QString summaryText(const planning::AddressPlan& plan, const ip::ParsedBlock& given,
                    const QString& command);

} // namespace planner
