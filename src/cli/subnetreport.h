#pragma once

#include "cli/commandline.h"

#include "classplan/checks.h"
#include "classplan/plan.h"

#include <QString>

#include <optional>

namespace cli {

// Subnet k as the detail browser shows it at that position, with the plan's mask, as four
// tab-separated lines (UTF-8, LF): the number, then mask, subnet address and broadcast address,
// each dotted as the window shows it and as binary octets joined by ".". nullopt when k is not
// a subnet of the plan.
std::optional<QByteArray> subnetReport(const classplan::Plan& plan,
                                       const classplan::RequestTexts& request,
                                       classplan::SubnetPosition k);

} // namespace cli
