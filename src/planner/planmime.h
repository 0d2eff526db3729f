#pragma once

#include "planner/rowspan.h"

#include "resultlist/lazytextmime.h"

#include <memory>
#include <vector>

namespace planning {
class BlockPlan;
}

namespace planner {

// What the planner puts on the clipboard: the plan and the rows chosen, nothing more; their text
// (see writeRowsAsTable) is made only when a program asks for it.
class PlanMimeData : public resultlist::LazyTextMimeData {
    Q_OBJECT
public:
    // `bytes`: the text's size (tableTextBytes).
    PlanMimeData(std::shared_ptr<const planning::BlockPlan> plan, std::vector<RowSpan> spans,
                 qint64 bytes);

protected:
    qint64 textSizeEstimate() const override;
    QString makeText() const override;
    QByteArray makeUtf8() const override;

private:
    std::shared_ptr<const planning::BlockPlan> m_plan;
    std::vector<RowSpan> m_spans;
    qint64 m_bytes;
};

} // namespace planner
