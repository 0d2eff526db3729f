#pragma once

#include "cli/usageerror.h"

#include "ip/blockparser.h"
#include "planning/growth.h"
#include "planning/planfileproblem.h"
#include "planning/planrecipe.h"
#include "planning/reciperefusal.h"

#include <QString>
#include <QtGlobal>

// tavrel-plan's words for plan files and the options that shape a plan as a file holds it, in
// both languages: the reasons come from the planning library's one home of them, framed here
// with the file, the place or the item refused.
namespace cli::texts {

// The largest --growth, in percent: room for eleven times the hosts asked for, more than any
// plan keeps in reserve.
constexpr quint32 maxGrowthPercent = planning::MaxGrowthPercent;

// --existing, --growth or --nibble (`option`) with another way than --needs (`way`).
UsageError needsOnly(const QString& option, const QString& way);
// An operand given with --open or --check (`form`).
UsageError operandWithPlanFile(const QString& form, const QString& operand);
UsageError badGrowth(const QString& text);
// Item `index` (from 1) of --existing, `item` as written, whose block `text` is refused.
UsageError badExisting(qsizetype index, const QString& item, const QString& text,
                       const ip::BlockTextRefusal& refusal);
UsageError existingWithTwoNames(qsizetype index, const QString& item);
// --needs - and --existing - together: standard input holds one list.
UsageError bothFromInput();

// A plan file that cannot be opened or read, for `reason` in the system's words.
UsageError cannotReadPlanFile(const QString& path, const QString& reason);
// A plan file refused, with the place of the fault.
UsageError planFileRefused(const QString& path, const planning::PlanFileRefusal& refusal);
// A plan the recipe cannot make.
UsageError recipeRefused(const planning::RecipeRefusal& refusal,
                         const planning::PlanRecipe& recipe);
// The plan file could not be saved, for `reason` in the system's words: a failed write.
QString cannotSavePlanFileMessage(const QString& path, const QString& reason);

// One line of --check: the file, the fault's place and the fault, then a line feed.
QByteArray planFaultLine(const QString& path, const planning::PlanFault& fault);

} // namespace cli::texts
