#pragma once

#include "planning/planrefusal.h"
#include "planning/rowcells.h"

#include "ip/block.h"
#include "ip/blockparser.h"
#include "ip/wording.h"

#include <QString>
#include <QStringList>

// The words of block plans, each written here alone for the planner window and tavrel-plan both:
// the titles of a plan's columns, why a need's host count cannot be read and why a block cannot
// have the plan asked of it.
namespace planning::texts {

// The column's title, as the window's table and tavrel-plan's table head it.
QString columnTitle(RowColumn column);

// An equal split by count lists every subnet of its prefix, which may be more than were asked
// for: `asked` subnets, `more` over them, as the window's summary and tavrel-plan's say it.
QString moreThanAsked(const QString& asked, const QString& more);

// The titles a table's needs columns may have: a first line of pasted or read needs that holds
// these is left out.
QStringList needColumnTitles();

// A need's host count that cannot be read. `number` counts the needs from 1 as the user sees
// them (the window: the needs table's row; tavrel-plan: the place in LIST); `hosts` is the count
// as typed, `need` the whole need as typed.
ip::Wording needHostsProblem(ip::CountTextProblem problem, qsizetype number, const QString& hosts,
                             const QString& need);

// A subnet prefix longer than the address's `addressBits`; `prefix` is its length as the
// message quotes it, without the "/".
ip::Wording prefixTooLong(const QString& prefix, int addressBits);

// A plan of `block` refused. `needNumber` and `needName` say which need a NeedWithoutHosts
// refusal names, its number counted as above.
ip::Wording planRefusal(const PlanRefusal& refusal, const ip::Block& block, qsizetype needNumber,
                        const QString& needName);

} // namespace planning::texts
