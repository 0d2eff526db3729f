#pragma once

#include "planner/setoperation.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace planner {

// Works a set operation out on a thread of its own while the list's lines are still being read
// on the window's: each slice of lines handed over is read as soon as the thread is free, and
// the result is made once the last has come. finished() (QThread's) says the outcome is ready.
class SetWorker : public QThread {
    Q_OBJECT
public:
    // `block`: the block the items are taken out of (Exclude alone).
    SetWorker(SetOperation operation, QString block, QObject* parent = nullptr);
    ~SetWorker() override;

    // The next lines of the list (whole lines; the last slice may end without a line end).
    void addLines(QString lines);
    // Every line has been handed over.
    void endLines();
    // False once an item or the block has been refused: no more lines are needed.
    bool wantsLines() const { return !m_refused.load(); }

    // Once finished.
    ip::Outcome<SetResult, SetRefusal> takeOutcome();

protected:
    void run() override;

private:
    // The next slice, or nothing once the lines have ended.
    std::optional<QString> nextSlice();

    SetOperation m_operation;
    QString m_block;
    std::mutex m_mutex;
    std::condition_variable m_waiting;
    std::deque<QString> m_slices;
    bool m_ended = false;
    std::atomic<bool> m_refused{false};
    std::optional<ip::Outcome<SetResult, SetRefusal>> m_outcome;
};

} // namespace planner
