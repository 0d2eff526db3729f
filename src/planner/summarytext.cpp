/*
 * Puts the summary line together piece by piece from a plan's totals: the block, one of four
 * wordings for the subnets, the existing subnets if there are some, and a note on rows not shown.
 */
#include "planner/summarytext.h"

#include "planner/groupeddigits.h"
#include "planner/plannertexts.h"
#include "planner/refusaltexts.h"
#include "planner/tablerows.h"

#include "ip/addresstext.h"
#include "ip/texts.h"
#include "planning/addressplan.h"
#include "planning/planlisting.h"
#include "planning/texts.h"

namespace planner {

namespace {

QString grouped(ip::Count count) {
    return groupedDigits(ip::countText(count));
}

} // namespace

QString summaryText(const planning::AddressPlan& plan, const ip::ParsedBlock& given,
                    const QString& command) {
    const planning::PlanListing listing(plan, given);
    const planning::PlanSummary& summary = listing.summary();
    const QString planned = ip::blockText(summary.block.block);
    QString text = texts::plannedBlock().arg(planned);
    if (summary.block.hostPartSet())
        text += texts::blockRemark().arg(
            ip::texts::hostPartSet(typedPiece(summary.block.text), summary.block.block).sentence);
    text += texts::summarySeparator();
    // The 0 stands for no common prefix; only the last two wordings below print this value.
    const int prefix = summary.subnetPrefix ? summary.subnetPrefix->bits() : 0;
    // The order of these cases matters. Needs come first with their utilisation, and a split
    // edited by hand is caught before the two wordings that name a single prefix. A count of 5
    // answered with 8 subnets takes the third case, which mentions the 3 extra.
    if (summary.mode == planning::PlanMode::Needs) {
        // The utilisation is a fraction, so 0.756 is printed as 75.6; without one, 0.0 is shown.
        const double percent = summary.utilisation ? summary.utilisation->value() * 100 : 0.0;
        text += texts::allocationSummary()
                    .arg(grouped(summary.subnetCount), grouped(summary.allocatedAddresses),
                         grouped(summary.freeAddresses))
                    .arg(percent, 0, 'f', 1);
    } else if (!listing.blockPlan()) {
        // Split by hand: no longer one prefix.
        text += texts::editedSplitSummary().arg(grouped(summary.subnetCount),
                                                grouped(summary.allocatedAddresses),
                                                grouped(summary.freeAddresses));
    } else if (summary.mode == planning::PlanMode::Count && summary.requested &&
               summary.subnetCount > *summary.requested) {
        // Every subnet of the prefix is listed, more than were asked for.
        text += texts::splitSummaryMore()
                    .arg(grouped(summary.subnetCount),
                         planning::texts::moreThanAsked(
                             grouped(*summary.requested),
                             grouped(summary.subnetCount - *summary.requested)))
                    .arg(prefix);
    } else {
        // Remaining splits, including a count met exactly: the number of subnets and their prefix
        // say it all.
        text += texts::splitSummary().arg(grouped(summary.subnetCount)).arg(prefix);
    }
    const planning::PlanTotals totals = plan.totals();
    // A plan without existing subnets gets no words about them, rather than a zero.
    if (!totals.existingRows.isZero())
        text += texts::existingSummary().arg(grouped(totals.existingRows),
                                             grouped(totals.existingAddresses));
    text += texts::summaryEnd();
    // A plan of exactly maxShownRows rows is shown whole and gets no note; one row more brings in
    // the command.
    if (plan.rowCount() > ip::Count(quint64(maxShownRows))) {
        text += texts::firstRowsOnly().arg(grouped(ip::Count(quint64(maxShownRows))),
                                           grouped(summary.subnetCount), command);
    }
    return text;
}

} // namespace planner
