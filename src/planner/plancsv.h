#pragma once

#include "resultlist/savedtext.h"

#include <memory>

namespace planning {
class BlockPlan;
}

namespace planner {

// The CSV file of a plan the window shows: a UTF-8 byte-order mark, so that spreadsheet
// programs read the names as UTF-8, then the bytes tavrel-plan --csv writes for the same plan.
// Saved with the result list's rules (resultlist::saveDocument).
class PlanCsv : public resultlist::SavedText {
public:
    explicit PlanCsv(std::shared_ptr<const planning::BlockPlan> plan) : m_plan(std::move(plan)) {}

    // The bytes, estimated from the first and last rows.
    qint64 textSizeEstimate() const override;
    bool writeText(QIODevice& device) const override;

private:
    std::shared_ptr<const planning::BlockPlan> m_plan;
};

} // namespace planner
