#include "planner/planmime.h"

#include "planner/plantext.h"

namespace planner {

PlanMimeData::PlanMimeData(std::shared_ptr<const planning::BlockPlan> plan,
                           std::vector<RowSpan> spans)
    : m_plan(std::move(plan)), m_spans(joinedSpans(std::move(spans))) {}

qint64 PlanMimeData::textSizeEstimate() const {
    return tableTextEstimate(*m_plan, m_spans);
}

QString PlanMimeData::makeText() const {
    return QString::fromUtf8(makeUtf8());
}

QByteArray PlanMimeData::makeUtf8() const {
    QByteArray text;
    text.reserve(qsizetype(textSizeEstimate()));
    writeRowsAsTable(*m_plan, m_spans, [&text](const char* bytes, qsizetype size) {
        text.append(bytes, size);
        return true;
    });
    return text;
}

} // namespace planner
