#pragma once

#include "resultlist/savedtext.h"

#include "ip/count.h"
#include "ip/parsedblock.h"
#include "planning/addressplan.h"

namespace planner {

// The CSV file of a plan the window shows, every row of it however many the window lists: a
// UTF-8 byte-order mark, so that spreadsheet programs read the names as UTF-8, then the bytes
// tavrel-plan --csv writes for the same plan (with existing subnets, the kind column its
// --existing adds). Saved with the result list's rules (resultlist::saveDocument).
class PlanCsv : public resultlist::SavedText {
public:
    // `given`: the block as typed; `kinds`: whether each row says its kind.
    PlanCsv(planning::AddressPlan plan, ip::ParsedBlock given, bool kinds)
        : m_plan(std::move(plan)), m_given(std::move(given)), m_kinds(kinds) {}

    // The bytes, worked out from the plan before any is written.
    qint64 textSizeEstimate() const override;
    std::optional<quint64> exactBytes() const override;
    // The same, exact at any size.
    ip::Count bytes() const;
    bool writeText(QIODevice& device) const override;

private:
    planning::AddressPlan m_plan;
    ip::ParsedBlock m_given;
    bool m_kinds;
};

} // namespace planner
