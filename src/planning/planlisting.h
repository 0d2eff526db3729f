#pragma once

#include "ip/parsedblock.h"
#include "planning/addressplan.h"
#include "planning/blockplan.h"
#include "planning/equalsplit.h"
#include "planning/plansummary.h"
#include "planning/splitstretch.h"
#include "planning/subnetrow.h"

#include <functional>
#include <optional>

namespace planning {

// A plan's rows as the listings write them (tavrel-plan's table, CSV and JSON): the summary,
// the rows that are not free (subnets, placed needs, existing subnets) in order, then the free
// space's blocks. Made from a block plan, or from a plan as a value, which may hold existing
// subnets and hand edits and whose rows come in address order. Rows are worked out as they are
// visited, so a listing costs memory in the plan's pieces, never in its rows; a plan that is
// one equal split is that split, which the writers stream.
class PlanListing {
public:
    explicit PlanListing(const BlockPlan& plan);
    // `given` is the block as the user gave it (the summary shows it). A plan that is still the
    // equal split its recipe makes is listed as that block plan.
    PlanListing(const AddressPlan& plan, const ip::ParsedBlock& given);
    PlanListing(const PlanListing&) = delete;
    PlanListing& operator=(const PlanListing&) = delete;

    // The block plan listed, when the listing is one.
    const BlockPlan* blockPlan() const { return m_blockPlan; }

    const PlanSummary& summary() const { return m_summary; }
    // Whether the rows have the name and needed columns: allocations, and plans edited by hand.
    bool named() const { return m_named; }
    // Every row is a row of this split, when the plan is one equal split (with no free rows).
    const EqualSplit* split() const { return m_split ? &*m_split : nullptr; }

    // Whether each row says its kind (allocated, existing, free): an extra CSV column and JSON
    // key, which today's block forms leave out.
    bool kinds() const { return m_kinds; }
    void setKinds(bool kinds) { m_kinds = kinds; }

    using RowVisit = std::function<bool(const SubnetRow&)>;
    using StretchVisit = std::function<bool(const SplitStretch&)>;
    // Each row that is not free, in order, until a visit returns false. With `stretch`, runs of
    // equal subnets with nothing else to them (what is left of an equal split once edited) go
    // to it as stretches of a split, for writers to stream; every other row goes to `visit`.
    void forEachPlaced(const RowVisit& visit, const StretchVisit& stretch = {}) const;
    // Each block of free space, in order, until `visit` returns false.
    void forEachFree(const RowVisit& visit) const;

private:
    void forEachOf(bool free, const RowVisit& visit, const StretchVisit& stretch) const;

    PlanSummary m_summary;
    std::optional<BlockPlan> m_ownBlockPlan;
    const BlockPlan* m_blockPlan = nullptr;
    const AddressPlan* m_addressPlan = nullptr;
    std::optional<EqualSplit> m_split;
    bool m_named = false;
    bool m_kinds = false;
};

// The name of a row's kind in the kind column and key: "allocated" (subnets of a split too),
// "existing" or "free", as the plan file names them.
const char* rowKindName(RowKind kind);

} // namespace planning
