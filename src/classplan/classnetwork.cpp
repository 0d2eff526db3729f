#include "classplan/classnetwork.h"

#include "classplan/plan.h"

namespace classplan {

std::optional<ip::Block> classNetwork(RequestTexts octets) {
    // One subnet: a count every check passes, which splits the class network into itself.
    octets.subnetCount = QStringLiteral("1");
    if (checkRequest(octets))
        return std::nullopt;
    const Plan plan = planRequest(octets);
    if (!plan.split)
        return std::nullopt;
    return plan.split->block();
}

} // namespace classplan
