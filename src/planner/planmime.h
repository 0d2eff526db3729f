#pragma once

#include "planner/rowspan.h"

#include "planning/addressplan.h"
#include "resultlist/lazytextmime.h"

#include <vector>

namespace planner {

// What the planner puts on the clipboard: the plan and the rows chosen, nothing more; their text
// (see writeRowsAsTable) is made only when a program asks for it.
class PlanMimeData : public resultlist::LazyTextMimeData {
    Q_OBJECT
public:
    // `bytes`: the text's size (tableTextBytes).
    // The plan is a version of its own: later edits leave it as it is.
    PlanMimeData(planning::AddressPlan plan, std::vector<RowSpan> spans, qint64 bytes);

protected:
    qint64 textSizeEstimate() const override;
    QString makeText() const override;
    QByteArray makeUtf8() const override;

private:
    planning::AddressPlan m_plan;
    std::vector<RowSpan> m_spans;
    qint64 m_bytes;
};

} // namespace planner
