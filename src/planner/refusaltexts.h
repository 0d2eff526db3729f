#pragma once

#include "planner/plannerinput.h"

#include "ip/block.h"
#include "ip/blockparser.h"
#include "planning/planrefusal.h"
#include "planning/plansummary.h"

#include <QString>

// The reasons the planner window gives for a request it cannot plan, from the readers' and the
// planner's refusals: their sentences come from the one home of their wording (ip/texts.h,
// planning/texts.h); the window adds the place of a fault in the block field, and asks for a
// missing value in the words of the way chosen.
namespace planner {

// What the user typed as a message quotes it: at most a short piece, cut with "…", so that a
// message never grows with the text.
QString typedPiece(QStringView typed);

QString blockProblem(const ip::BlockTextRefusal& refusal);

// The value field left empty, in the words of the way chosen.
QString missingValue(planning::PlanMode mode);
QString valueProblem(ip::CountTextProblem problem);
QString prefixNotNumber();

// A need's host count. `row` counts from 0.
QString needHostsMissing(int row);
QString needHostsProblem(int row, const QString& typed, ip::CountTextProblem problem);

// An existing subnet's row with a name but no block, and a block that cannot be read. `row`
// counts from 0.
QString existingBlockMissing(int row);
QString existingBlockProblem(int row, const QString& typed, const ip::BlockTextRefusal& refusal);
// The growth field holds no percentage from 0 to 1000.
QString growthProblem(const QString& typed);

// The planner's refusal of a plan of `block`, and the field that can put it right. `needRow` is
// the table row of the need a NeedWithoutHosts refusal names, counted from 0.
QString planRefusalText(const planning::PlanRefusal& refusal, const ip::Block& block, int needRow);
InputField planRefusalField(const planning::PlanRefusal& refusal);

} // namespace planner
