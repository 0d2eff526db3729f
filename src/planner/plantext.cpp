#include "planner/plantext.h"

#include "planner/plannertexts.h"
#include "planner/rowcells.h"
#include "planner/tablerows.h"

#include "planning/blockplan.h"

#include <QByteArray>

namespace planner {

namespace {

constexpr qsizetype chunkBytes = qsizetype(1) << 20;

// Fills a buffer with lines and hands it to the sink whenever it is nearly full.
class ChunkWriter {
public:
    explicit ChunkWriter(const ChunkSink& sink) : m_sink(sink), m_buffer(chunkBytes, '\0') {
        m_at = m_buffer.data();
    }

    bool failed() const { return m_failed; }

    void append(const QByteArray& bytes) {
        room(bytes.size());
        std::copy(bytes.begin(), bytes.end(), m_at);
        m_at += bytes.size();
    }
    void appendRow(const planning::SubnetRow& row, char separator) {
        room(rowCellsRoom(row) + 1);
        m_at = writeRowCells(row, separator, m_at);
        *m_at++ = '\n';
    }
    void appendRows(const planning::BlockPlan& plan, planning::Uint128 first, qint64 count,
                    char separator) {
        for (qint64 i = 0; i < count && !m_failed; ++i)
            appendRow(tableRow(plan, first + planning::Uint128(i)), separator);
    }
    bool finish() {
        flush();
        return !m_failed;
    }

private:
    void room(qsizetype bytes) {
        if (m_at - m_buffer.data() + bytes > m_buffer.size())
            flush();
        // A row longer than a chunk (a name of megabytes) gets a buffer of its own size.
        if (bytes > m_buffer.size()) {
            m_buffer.resize(bytes);
            m_at = m_buffer.data();
        }
    }
    void flush() {
        const qsizetype size = m_at - m_buffer.data();
        if (!m_failed && size > 0)
            m_failed = !m_sink(m_buffer.constData(), size);
        m_at = m_buffer.data();
    }

    const ChunkSink& m_sink;
    QByteArray m_buffer;
    char* m_at = nullptr;
    bool m_failed = false;
};

QByteArray titleLine() {
    return texts::columnTitles().join(QLatin1Char('\t')).toUtf8() + '\n';
}

qsizetype rowBytes(const planning::SubnetRow& row) {
    QByteArray line(rowCellsRoom(row), '\0');
    return writeRowCells(row, '\t', line.data()) - line.data() + 1;
}

} // namespace

bool writePlanCsv(const planning::BlockPlan& plan, const ChunkSink& sink) {
    ChunkWriter out(sink);
    out.append(csvHeader() + '\n');
    out.appendRows(plan, 0, shownRowCount(plan), ',');
    return out.finish();
}

bool writeRowsAsTable(const planning::BlockPlan& plan, const std::vector<RowSpan>& spans,
                      const ChunkSink& sink) {
    ChunkWriter out(sink);
    out.append(titleLine());
    for (const RowSpan& span : joinedSpans(spans))
        out.appendRows(plan, planning::Uint128(span.first), span.count(), '\t');
    return out.finish();
}

qint64 tableTextEstimate(const planning::BlockPlan& plan, const std::vector<RowSpan>& spans) {
    qint64 bytes = titleLine().size();
    for (const RowSpan& span : joinedSpans(spans)) {
        const qsizetype longer = std::max(rowBytes(tableRow(plan, planning::Uint128(span.first))),
                                          rowBytes(tableRow(plan, planning::Uint128(span.last))));
        bytes += qint64(longer) * span.count();
    }
    return bytes;
}

} // namespace planner
