/*
 * Turns a request into one of two kinds of plan with a common summary in front. planBlock() runs
 * Allocation for needs and EqualSplit otherwise, copies the figures into the summary and keeps the
 * plan beside it. Range checks then read the summary alone, while rows come from the plan.
 */
#include "planning/blockplan.h"

namespace planning {

namespace {

ip::Outcome<EqualSplit, PlanRefusal> splitAsAsked(const ip::Block& block,
                                                  const PlanRequest& request) {
    switch (request.mode) {
    case PlanMode::Hosts:
        return EqualSplit::byHosts(block, request.amount);
    case PlanMode::Prefix:
        return EqualSplit::byPrefix(block, request.prefix);
    case PlanMode::Count:
    case PlanMode::Needs:
        break;
    }
    return EqualSplit::byCount(block, request.amount);
}

} // namespace

// The index counts from 0, so the comparison is strict: of 4 subnets, row number 4 has index 3 and
// is the last.
bool BlockPlan::contains(RowNumber row) const {
    return ip::Count::fromUint128(row.index()) < m_summary.subnetCount;
}

bool BlockPlan::containsFree(RowNumber row) const {
    return ip::Count::fromUint128(row.index()) < m_summary.freeBlockCount;
}

SubnetRow BlockPlan::row(RowNumber row) const {
    if (const EqualSplit* equal = split())
        return equal->row(row);
    return allocation()->row(row);
}

// allocation() is null for a split, so containsFree() must hold before this is called.
SubnetRow BlockPlan::freeRow(RowNumber row) const {
    return allocation()->freeRow(row);
}

ip::Outcome<BlockPlan, PlanRefusal> planBlock(const ip::ParsedBlock& block, PlanRequest request) {
    PlanSummary summary;
    summary.block = block;
    summary.mode = request.mode;
    if (request.mode == PlanMode::Needs) {
        ip::Outcome<Allocation, PlanRefusal> placed =
            Allocation::place(block.block, std::move(request.needs));
        if (placed.isRefused())
            return placed.refusal();
        // This refers into placed, so the figures must be read before the return moves the plan
        // out.
        const Allocation& allocation = placed.value();
        summary.subnetCount = allocation.rowCount();
        summary.allocatedAddresses = allocation.allocatedAddresses();
        summary.freeAddresses = allocation.freeAddresses();
        summary.freeBlockCount = allocation.freeRowCount();
        summary.neededHosts = allocation.neededHosts();
        summary.utilisation = allocation.utilisation();
        return BlockPlan(std::move(summary), std::move(placed.value()));
    }

    const ip::Outcome<EqualSplit, PlanRefusal> split = splitAsAsked(block.block, request);
    if (split.isRefused())
        return split.refusal();
    if (request.mode != PlanMode::Prefix)
        summary.requested = request.amount;
    summary.subnetPrefix = split.value().subnetPrefix();
    summary.subnetCount = split.value().rowCount();
    // An equal split leaves nothing over, so the whole block counts as allocated.
    summary.allocatedAddresses = block.block.size();
    return BlockPlan(std::move(summary), split.value());
}

} // namespace planning
