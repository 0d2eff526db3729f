#pragma once

#include "resultlist/savedtext.h"

#include <memory>

namespace planner {

class SetResult;

// The text file of a set operation's result: every line as tavrel-plan writes it, in UTF-8 (the
// lines are ASCII) with LF line ends, however many the list shows.
class SetResultText : public resultlist::SavedText {
public:
    explicit SetResultText(std::shared_ptr<const SetResult> result) : m_result(std::move(result)) {}

    qint64 textSizeEstimate() const override;
    bool writeText(QIODevice& device) const override;
    // The same bytes, in memory.
    QByteArray bytes() const;

private:
    std::shared_ptr<const SetResult> m_result;
};

} // namespace planner
