#pragma once

#include "planner/needlist.h"

#include "ip/outcome.h"
#include "planning/plansummary.h"

#include <QString>

#include <memory>
#include <vector>

namespace planning {
class BlockPlan;
}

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
};

// The fields that can be at fault.
enum class InputField { Block, Value, Needs };

constexpr int wholeField = -1;

// Why the fields cannot be planned: the reason in words, the field at fault and where in it.
struct InputRefusal {
    InputField field = InputField::Block;
    QString message;
    // Block: the character of the field as typed where the fault begins, or wholeField when the
    // block as a whole is at fault. Needs: the row, counted from 0.
    int position = 0;
    // Needs: the column at fault.
    int column = 0;
};

struct PlannedInput {
    // A plan of needs names them from the needs table's text as it was planned, which the plan
    // keeps: a name that outlives the plan is copied first (QString(name.constData(), size)).
    std::shared_ptr<const planning::BlockPlan> plan;
    // tavrel-plan with the same request, for equal splits (which can have more rows than a
    // window shows); empty for needs.
    QString command;
};

// Reads the fields (each trimmed; a host count may have its digits in groups, "1,000") and
// plans them.
ip::Outcome<PlannedInput, InputRefusal> planInput(const PlannerInput& input);

} // namespace planner
