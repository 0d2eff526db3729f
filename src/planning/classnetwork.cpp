#include "planning/classnetwork.h"

#include "planning/plan.h"

namespace planning {

std::optional<Block> classNetwork(RequestTexts octets) {
    // One subnet: a count every check passes, which splits the class network into itself.
    octets.willSubNo = QStringLiteral("1");
    if (checkRequest(octets))
        return std::nullopt;
    const Plan plan = planRequest(octets);
    if (!plan.split)
        return std::nullopt;
    return plan.split->block();
}

} // namespace planning
