#pragma once

#include "resultlist/resultfile.h"

#include <QtGlobal>

#include <memory>

class QIODevice;
class QString;

namespace planning {
class BlockPlan;
}

namespace planner {

// The CSV file of a plan the window shows: a UTF-8 byte-order mark, so that spreadsheet
// programs read the names as UTF-8, then the bytes tavrel-plan --csv writes for the same plan.
class PlanCsv {
public:
    explicit PlanCsv(std::shared_ptr<const planning::BlockPlan> plan) : m_plan(std::move(plan)) {}

    // The bytes, estimated from the first and last rows.
    qint64 textSizeEstimate() const;
    // Streams the whole file; false when the device refuses a write.
    bool writeText(QIODevice& device) const;

private:
    std::shared_ptr<const planning::BlockPlan> m_plan;
};

// Saves the CSV file at `path`.
resultlist::SaveOutcome savePlanCsv(const PlanCsv& csv, const QString& path);

} // namespace planner
