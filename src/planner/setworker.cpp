/*
 * Passes slices of text from the window's thread to the computing one through a queue guarded by
 * m_mutex. run() takes slices until endLines() has been called and the queue is empty, then leaves
 * the outcome for takeOutcome().
 */
#include "planner/setworker.h"

#include <utility>

namespace planner {

SetWorker::SetWorker(SetOperation operation, QString block, QObject* parent)
    : QThread(parent), m_operation(operation), m_block(std::move(block)) {
    setObjectName(QStringLiteral("SetOperationWorker"));
}

SetWorker::~SetWorker() {
    // A window closed while it works: the lines end here, and the work with them.
    m_refused = true;
    endLines();
    // The thread uses this object's members, so they may not be destroyed before it has ended.
    wait();
}

void SetWorker::addLines(QString lines) {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_slices.push_back(std::move(lines));
    }
    m_waiting.notify_one();
}

void SetWorker::endLines() {
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
    }
    m_waiting.notify_one();
}

std::optional<QString> SetWorker::nextSlice() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waiting.wait(lock, [this] { return m_ended || !m_slices.empty(); });
    // The queue is tested, not m_ended, so slices added before the end are still handed out.
    if (m_slices.empty())
        return std::nullopt;
    QString slice = std::move(m_slices.front());
    m_slices.pop_front();
    return slice;
}

ip::Outcome<SetResult, SetRefusal> SetWorker::takeOutcome() {
    // Moves the outcome out, so it can be taken only once, and only after run() has stored it.
    return std::move(*m_outcome);
}

void SetWorker::run() {
    SetComputation computation(m_operation);
    std::optional<SetRefusal> refused;
    // Read before any line, so a bad block is refused ahead of a bad item.
    if (m_operation == SetOperation::Exclude)
        refused = computation.readBlock(m_block);
    while (std::optional<QString> slice = nextSlice()) {
        // After a refusal the slices still coming are only let go.
        if (!refused && !m_refused)
            refused = computation.readLines(*slice);
        if (refused)
            m_refused = true;
    }
    if (refused)
        m_outcome.emplace(std::move(*refused));
    else if (m_refused) // the page is gone
        return;
    else
        m_outcome.emplace(computation.finish());
}

} // namespace planner
