/*
 * Turns the chosen rows of a plan into clipboard text on request: makeUtf8 streams them through a
 * sink into one byte array, and makeText decodes that array.
 */
#include "planner/planmime.h"

#include "planner/plantext.h"

#include "planning/bytesink.h"

namespace planner {

PlanMimeData::PlanMimeData(planning::AddressPlan plan, std::vector<RowSpan> spans, qint64 bytes)
    : m_plan(std::move(plan)), m_spans(std::move(spans)), m_bytes(bytes) {}

qint64 PlanMimeData::textSizeEstimate() const {
    return m_bytes;
}

QString PlanMimeData::makeText() const {
    return QString::fromUtf8(makeUtf8());
}

QByteArray PlanMimeData::makeUtf8() const {
    // The rows written straight into the text another program receives.
    class TextSink : public planning::ByteSink {
    public:
        explicit TextSink(QByteArray& text) : m_text(text) {}

    protected:
        bool deliver(const char* data, qint64 n) override {
            m_text.append(data, qsizetype(n));
            return true;
        }

    private:
        QByteArray& m_text;
    };

    QByteArray text;
    // Only a head start: a longer text still fits, as append grows the array.
    text.reserve(qsizetype(m_bytes));
    TextSink sink(text);
    writeRowsAsTable(m_plan, m_spans, sink);
    // Anything the sink still holds must reach the text before it is returned.
    sink.flush();
    return text;
}

} // namespace planner
