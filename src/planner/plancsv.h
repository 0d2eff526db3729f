#pragma once

#include "resultlist/savedtext.h"

#include "ip/count.h"

#include <memory>

namespace planning {
class BlockPlan;
}

namespace planner {

// The CSV file of a plan the window shows, every row of it however many the window lists: a
// UTF-8 byte-order mark, so that spreadsheet programs read the names as UTF-8, then the bytes
// tavrel-plan --csv writes for the same plan.
// Saved with the result list's rules (resultlist::saveDocument).
class PlanCsv : public resultlist::SavedText {
public:
    explicit PlanCsv(std::shared_ptr<const planning::BlockPlan> plan) : m_plan(std::move(plan)) {}

    // The bytes, worked out from the plan before any is written.
    qint64 textSizeEstimate() const override;
    std::optional<quint64> exactBytes() const override;
    // The same, exact at any size.
    ip::Count bytes() const;
    bool writeText(QIODevice& device) const override;

private:
    std::shared_ptr<const planning::BlockPlan> m_plan;
};

} // namespace planner
