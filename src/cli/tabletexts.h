#pragma once

#include "ip/count.h"
#include "planning/plansummary.h"

#include <QString>
#include <QStringList>

// The words of tavrel-plan's own reports: the block table's summary and the title of its free
// blocks (its column titles are the planner window's, from planning/texts.h), and the labels of
// --subnet's report.
namespace cli::texts {

QStringList summaryLines(const planning::PlanSummary& summary);

QString freeBlocksTitle(ip::Count count);

QString subnetLabel();
QString maskLabel();
QString subnetAddressLabel();
QString broadcastLabel();

} // namespace cli::texts
