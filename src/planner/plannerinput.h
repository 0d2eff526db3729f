#pragma once

#include "planner/needlist.h"

#include "ip/outcome.h"
#include "ip/parsedblock.h"
#include "planning/planrecipe.h"
#include "planning/plansummary.h"
#include "planning/reciperefusal.h"

#include <QString>

#include <vector>

namespace planner {

// The planner window's fields as typed.
struct PlannerInput {
    QString block;
    planning::PlanMode mode = planning::PlanMode::Count;
    // The count, hosts or prefix of the first three ways.
    QString value;
    // The needs table's rows, blank ones included; borrowed, not copied: a million of them are
    // read where they are. None when the needs are not asked for.
    const NeedList* needs = nullptr;
    // With needs: the existing subnets' table (a name and a block a row, blank rows included),
    // the growth field (a percentage; empty for none) and the nibble option.
    const NeedList* existing = nullptr;
    QString growth;
    bool nibble = false;
};

// The fields that can be at fault.
enum class InputField { Block, Value, Needs, Existing, Growth };

constexpr int wholeField = -1;

// The existing subnets' table: a name and a block a row.
constexpr int existingNameColumn = needNameColumn;
constexpr int existingBlockColumn = needHostsColumn;

// Why the fields cannot be planned: the reason in words, the field at fault and where in it.
struct InputRefusal {
    InputField field = InputField::Block;
    QString message;
    // Block: the character of the field as typed where the fault begins, or wholeField when the
    // block as a whole is at fault. Needs and Existing: the row, counted from 0.
    int position = 0;
    // Needs and Existing: the column at fault.
    int column = 0;
};

// The fields read: what the plan is made from, the block as typed, and where each need and
// existing subnet came from in its table.
struct ReadRequest {
    planning::PlanRecipe recipe;
    ip::ParsedBlock given;
    // tavrel-plan with the same request, for equal splits (which can have more rows than a
    // window shows); empty for needs.
    QString command;
    // The value field trimmed.
    QString value;
    // The table row of each need and of each existing subnet of the recipe, counted from 0.
    std::vector<int> needRows;
    std::vector<int> existingRows;
};

// Reads the fields (each trimmed; a host count may have its digits in groups, "1,000") into the
// recipe tavrel-plan makes of the same request. The existing subnets, growth and nibble option
// go with needs alone; the nibble option with IPv6 blocks alone.
ip::Outcome<ReadRequest, InputRefusal> readRequest(const PlannerInput& input);

// The plan of a request read refused: the reason and the field, row and column to put right.
InputRefusal recipeRefusal(const planning::RecipeRefusal& refusal, const ReadRequest& read);

} // namespace planner
