#include "planner/setworker.h"

#include "resultlist/linesource.h"
#include "resultlist/linevisitor.h"

#include <atomic>
#include <utility>

namespace planner {

namespace {

// Some thousands of lines handed to the item reader at a time: long enough that a call costs
// nothing, short enough that the copy stays in the cache.
constexpr qsizetype chunkCharacters = qsizetype(1) << 16;

// Hands the lines it is shown to a computation, a chunk of whole lines at a time, each line
// followed by a line end but the last of the list.
class LineFeeder : public resultlist::LineVisitor {
public:
    LineFeeder(SetComputation& computation, resultlist::LineNumber last,
               const std::atomic<bool>& stopped)
        : m_computation(computation), m_last(last), m_stopped(stopped) {
        m_chunk.reserve(chunkCharacters + 256);
    }

    bool literal(resultlist::LineNumber line, QStringView text) override { return add(line, text); }
    bool generated(resultlist::LineNumber line, const resultlist::LineSource& source,
                   resultlist::LineNumber first, resultlist::LineCount count) override {
        for (qint64 k = 0; k < count.get(); ++k) {
            const resultlist::LineCount offset(k);
            if (!add(line + offset, source.line(first + offset)))
                return false;
        }
        return true;
    }

    // What is left once the walk has ended.
    std::optional<SetRefusal> finish() {
        if (!m_refused && !m_chunk.isEmpty())
            m_refused = m_computation.readLines(m_chunk);
        return std::move(m_refused);
    }

private:
    bool add(resultlist::LineNumber line, QStringView text) {
        m_chunk += text;
        if (line != m_last)
            m_chunk += QLatin1Char('\n');
        if (m_chunk.size() < chunkCharacters)
            return true;
        m_refused = m_computation.readLines(m_chunk);
        m_chunk.clear();
        return !m_refused && !m_stopped.load(std::memory_order_relaxed);
    }

    SetComputation& m_computation;
    resultlist::LineNumber m_last;
    const std::atomic<bool>& m_stopped;
    QString m_chunk;
    std::optional<SetRefusal> m_refused;
};

} // namespace

SetWorker::SetWorker(SetOperation operation, QString block, resultlist::TextFragment items,
                     QObject* parent)
    : QThread(parent), m_operation(operation), m_block(std::move(block)),
      m_items(std::move(items)) {
    setObjectName(QStringLiteral("SetOperationWorker"));
}

SetWorker::~SetWorker() {
    // A window closed while it works: the reading ends at its next chunk, the work with it.
    m_stopped = true;
    wait();
}

ip::Outcome<SetResult, SetRefusal> SetWorker::takeOutcome() {
    return std::move(*m_outcome);
}

void SetWorker::run() {
    SetComputation computation(m_operation);
    std::optional<SetRefusal> refused;
    if (m_operation == SetOperation::Exclude)
        refused = computation.readBlock(m_block);
    if (!refused) {
        LineFeeder feeder(computation,
                          resultlist::LineNumber() + m_items.lineCount() - resultlist::LineCount(1),
                          m_stopped);
        m_items.visit(feeder);
        refused = feeder.finish();
    }
    if (refused)
        m_outcome.emplace(std::move(*refused));
    else if (m_stopped) // the page is gone
        return;
    else
        m_outcome.emplace(computation.finish());
}

} // namespace planner
