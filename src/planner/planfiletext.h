#pragma once

#include "resultlist/savedtext.h"

#include <QByteArray>

namespace planning {
class AddressPlan;
}

namespace planner {

// A plan's file (planning::planFileBytes), to be saved with the result list's rules
// (resultlist::saveDocument): a few lines however many rows the plan has, so it is made whole
// before the save begins and its size is exact.
class PlanFileText : public resultlist::SavedText {
public:
    explicit PlanFileText(const planning::AddressPlan& plan);

    qint64 textSizeEstimate() const override { return m_bytes.size(); }
    std::optional<quint64> exactBytes() const override { return quint64(m_bytes.size()); }
    bool writeText(QIODevice& device) const override;

private:
    QByteArray m_bytes;
};

} // namespace planner
