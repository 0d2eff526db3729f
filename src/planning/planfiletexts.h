#pragma once

#include "ip/wording.h"
#include "planning/planfileproblem.h"
#include "planning/planrecipe.h"
#include "planning/reciperefusal.h"

// The words of plan files and of plans made around existing subnets, each written here alone for
// the planner window and tavrel-plan both: why a file is refused or what is wrong in it, where,
// and why a recipe makes no plan.
namespace planning::texts {

// A place in a plan file: its line, and the key there when it has one.
ip::Wording filePlace(const FilePlace& place);

// Why a plan file is refused, without its place.
ip::Wording planFileRefusal(const PlanFileRefusal& refusal);

// A fault of a readable plan file, without its place (an overlap names the other's line).
ip::Wording planFileFault(const PlanFault& fault);

// An existing subnet given as `given` with host bits set, kept as its network `kept`.
ip::Wording existingHostPartSet(const QString& given, const ip::Block& kept);

// Why `recipe` makes no plan, naming the existing subnets and needs concerned.
ip::Wording recipeRefusal(const RecipeRefusal& refusal, const PlanRecipe& recipe);

} // namespace planning::texts
