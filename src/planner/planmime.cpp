#include "planner/planmime.h"

#include "planner/plantext.h"

#include "resultlist/busycursor.h"

namespace planner {

namespace {

const QString& plainText() {
    static const QString name = QStringLiteral("text/plain");
    return name;
}

const QString& plainUtf8Text() {
    static const QString name = QStringLiteral("text/plain;charset=utf-8");
    return name;
}

} // namespace

PlanMimeData::PlanMimeData(std::shared_ptr<const planning::BlockPlan> plan,
                           std::vector<RowSpan> spans)
    : m_plan(std::move(plan)), m_spans(joinedSpans(std::move(spans))) {}

QStringList PlanMimeData::formats() const {
    return {plainText(), plainUtf8Text()};
}

bool PlanMimeData::hasFormat(const QString& mimeType) const {
    return mimeType == plainText() || mimeType == plainUtf8Text();
}

QByteArray PlanMimeData::utf8() const {
    const qint64 estimate = tableTextEstimate(*m_plan, m_spans);
    const resultlist::BusyCursor busy(resultlist::BusyCursor::rendering(estimate));
    QByteArray text;
    text.reserve(qsizetype(estimate));
    writeRowsAsTable(*m_plan, m_spans, [&text](const char* bytes, qsizetype size) {
        text.append(bytes, size);
        return true;
    });
    return text;
}

QVariant PlanMimeData::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!hasFormat(mimeType))
        return {};
    if (type.id() == QMetaType::QString)
        return QString::fromUtf8(utf8());
    return utf8();
}

} // namespace planner
