#pragma once

#include "planner/setoperation.h"

#include "resultlist/textfragment.h"

#include <QString>
#include <QThread>

#include <atomic>
#include <optional>

namespace planner {

// Works a set operation out on a thread of its own: the list's lines are read from a piece of the
// list's text taken when the work began, which holds the list's own storage (a pasted buffer is
// shared, not copied) and which nothing else changes, so the window's thread does no work a
// line. finished() (QThread's) says the outcome is ready.
class SetWorker : public QThread {
    Q_OBJECT
public:
    // `block`: the block the items are taken out of (Exclude alone); `items`: the list's lines.
    SetWorker(SetOperation operation, QString block, resultlist::TextFragment items,
              QObject* parent = nullptr);
    ~SetWorker() override;

    // Once finished.
    ip::Outcome<SetResult, SetRefusal> takeOutcome();

protected:
    void run() override;

private:
    SetOperation m_operation;
    QString m_block;
    resultlist::TextFragment m_items;
    std::atomic<bool> m_stopped{false};
    std::optional<ip::Outcome<SetResult, SetRefusal>> m_outcome;
};

} // namespace planner
