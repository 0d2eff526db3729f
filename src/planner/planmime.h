#pragma once

#include "planner/rowspan.h"

#include <QMimeData>

#include <memory>
#include <vector>

namespace planning {
class BlockPlan;
}

namespace planner {

// What the planner puts on the clipboard: the plan and the rows chosen, nothing more. The text
// (see writeRowsAsTable) is made only when a program asks for it: UTF-16 inside this process,
// UTF-8 for the others.
class PlanMimeData : public QMimeData {
    Q_OBJECT
public:
    PlanMimeData(std::shared_ptr<const planning::BlockPlan> plan, std::vector<RowSpan> spans);

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The text as UTF-8.
    QByteArray utf8() const;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    std::shared_ptr<const planning::BlockPlan> m_plan;
    std::vector<RowSpan> m_spans;
};

} // namespace planner
