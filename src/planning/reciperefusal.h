#pragma once

#include "ip/count.h"
#include "planning/planrefusal.h"

#include <cstddef>

namespace planning {

// Why a plan cannot be made from a recipe.
enum class RecipeProblem {
    // The way itself is refused, as a block plan would be: see `plan`. With existing subnets,
    // NeedsDoNotFit compares the needs' addresses with the addresses no existing subnet holds.
    Plan,
    // Existing subnet `first` is not inside the block.
    ExistingOutsideBlock,
    // Existing subnets `first` and `second` (first < second) overlap.
    ExistingOverlap,
    // Existing subnets, growth or the nibble option with an equal split: they go with needs.
    ExistingWithoutNeeds,
    GrowthWithoutNeeds,
    NibbleWithoutNeeds,
    // The nibble option on an IPv4 block.
    NibbleOnIpv4,
    // Need `first` (index in the list given) finds no free aligned block of its size, though
    // the needs' addresses together fit: the existing subnets leave the room in pieces too small.
    // `addresses` is the size of the block it needs.
    NeedFindsNoRoom,
};

struct RecipeRefusal {
    RecipeProblem problem = RecipeProblem::Plan;
    PlanRefusal plan;
    std::size_t first = 0;
    std::size_t second = 0;
    ip::Count addresses;

    static RecipeRefusal ofPlan(const PlanRefusal& refusal) {
        RecipeRefusal out;
        out.plan = refusal;
        return out;
    }
    static RecipeRefusal of(RecipeProblem problem, std::size_t first = 0, std::size_t second = 0) {
        RecipeRefusal out;
        out.problem = problem;
        out.first = first;
        out.second = second;
        return out;
    }
};

} // namespace planning
