#pragma once

#include "ip/count.h"
#include "ip/outcome.h"
#include "ip/parsedblock.h"
#include "ip/prefixlength.h"
#include "planning/allocation.h"
#include "planning/equalsplit.h"
#include "planning/planrefusal.h"
#include "planning/plansummary.h"
#include "planning/rownumber.h"
#include "planning/subnetrow.h"

#include <variant>
#include <vector>

namespace planning {

// One way of dividing a block, as asked for.
struct PlanRequest {
    PlanMode mode = PlanMode::Count;
    // Subnets (Count) or usable hosts per subnet (Hosts).
    ip::Count amount;
    // The subnets' prefix length (Prefix).
    ip::PrefixLength prefix;
    // Needs.
    std::vector<Need> needs;

    static PlanRequest subnets(ip::Count n) { return {PlanMode::Count, n, {}, {}}; }
    static PlanRequest hostsPerSubnet(ip::Count h) { return {PlanMode::Hosts, h, {}, {}}; }
    static PlanRequest subnetPrefix(ip::PrefixLength q) { return {PlanMode::Prefix, {}, q, {}}; }
    static PlanRequest byNeeds(std::vector<Need> needs) {
        return {PlanMode::Needs, {}, {}, std::move(needs)};
    }
};

// Any of the four plans of a block behind one face: its summary, its rows in order and, for
// allocations, the free space. Rows are worked out when read (EqualSplit, Allocation).
class BlockPlan {
public:
    const PlanSummary& summary() const { return m_summary; }

    // Subnet rows (splits) or placed needs (allocations); row() takes rows in range only.
    ip::Count rowCount() const { return m_summary.subnetCount; }
    bool contains(RowNumber row) const;
    SubnetRow row(RowNumber row) const;

    // The free space's blocks, counted from 1 on their own (allocations; splits have none, so
    // freeRow is never in range for them).
    ip::Count freeRowCount() const { return m_summary.freeBlockCount; }
    bool containsFree(RowNumber row) const;
    SubnetRow freeRow(RowNumber row) const;

    // The plan itself; exactly one of the two is set.
    const EqualSplit* split() const { return std::get_if<EqualSplit>(&m_plan); }
    const Allocation* allocation() const { return std::get_if<Allocation>(&m_plan); }

private:
    friend ip::Outcome<BlockPlan, PlanRefusal> planBlock(const ip::ParsedBlock&, PlanRequest);
    BlockPlan(PlanSummary summary, std::variant<EqualSplit, Allocation> plan)
        : m_summary(std::move(summary)), m_plan(std::move(plan)) {}

    PlanSummary m_summary;
    std::variant<EqualSplit, Allocation> m_plan;
};

// Plans block.block as asked; refused as EqualSplit or Allocation refuse.
ip::Outcome<BlockPlan, PlanRefusal> planBlock(const ip::ParsedBlock& block, PlanRequest request);

} // namespace planning
