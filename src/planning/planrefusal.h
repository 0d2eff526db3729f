#pragma once

#include "ip/count.h"
#include "ip/prefixlength.h"

#include <cstddef>

namespace planning {

// Why a block cannot be planned as asked.
enum class PlanProblem {
    // The subnets' prefix is longer than the family's width: prefixAsked, prefixLimit (32/128).
    PrefixTooLong,
    // The subnets' prefix is shorter than the block's own: prefixAsked, prefixLimit (the block's).
    PrefixShorterThanBlock,
    // A count of 0 subnets.
    NoSubnets,
    // More subnets than the block divides into: asked, limit (2^(width - prefix)).
    TooManySubnets,
    // 0 hosts per subnet.
    NoHosts,
    // More hosts per subnet than the block's own largest subnet holds: asked, limit (the block's
    // sizingHosts; 0 for an IPv4 /31 or /32).
    TooManyHosts,
    // An empty list of needs.
    NoNeeds,
    // A need of 0 hosts: need (its index in the list given).
    NeedWithoutHosts,
    // The needs' blocks together are larger than the block: asked (the addresses they need),
    // limit (the addresses the block has).
    NeedsDoNotFit,
};

// A refused plan: the problem and its numbers; the fields a problem does not name keep their
// defaults.
struct PlanRefusal {
    PlanProblem problem = PlanProblem::NoSubnets;
    ip::PrefixLength prefixAsked;
    ip::PrefixLength prefixLimit;
    ip::Count asked;
    ip::Count limit;
    std::size_t need = 0;

    static PlanRefusal ofCounts(PlanProblem problem, ip::Count asked, ip::Count limit) {
        PlanRefusal refusal;
        refusal.problem = problem;
        refusal.asked = asked;
        refusal.limit = limit;
        return refusal;
    }
    static PlanRefusal ofPrefixes(PlanProblem problem, ip::PrefixLength asked,
                                  ip::PrefixLength limit) {
        PlanRefusal refusal;
        refusal.problem = problem;
        refusal.prefixAsked = asked;
        refusal.prefixLimit = limit;
        return refusal;
    }
    static PlanRefusal ofNeed(PlanProblem problem, std::size_t need) {
        PlanRefusal refusal;
        refusal.problem = problem;
        refusal.need = need;
        return refusal;
    }
};

} // namespace planning
