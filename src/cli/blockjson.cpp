/*
 * Writes a plan as JSON text piece by piece into a byte sink, without building a document in
 * memory. The summary members come first, then the rows of "subnets", then those of "free". Single
 * rows are built by rowObject, while runs of equal subnets go through writeSplitRows, which joins
 * fixed pieces with the cells that change. Both must spell the same members in the same order,
 * since their rows can stand in one list. Between rows the code asks whether the sink has stopped,
 * and then leaves the text unfinished.
 */
#include "cli/blockjson.h"

#include "cli/jsontext.h"

#include "ip/addresstext.h"
#include "planning/rowcells.h"
#include "planning/splitrowtexts.h"

#include <QLocale>

namespace cli {

using planning::RowColumn;
using planning::SplitRowTexts;
using planning::SubnetRow;

namespace {

// Needs leaves the switch for the last return, so the function ends in a return on every path;
// without a default, compilers can warn of a mode that has no case.
const char* modeName(planning::PlanMode mode) {
    switch (mode) {
    case planning::PlanMode::Count:
        return "count";
    case planning::PlanMode::Hosts:
        return "hosts";
    case planning::PlanMode::Prefix:
        return "prefix";
    case planning::PlanMode::Needs:
        break;
    }
    return "needs";
}

// Each member ends in a comma and a line feed, so another member must follow the last one;
// writeBlockJson puts "subnets" there. Values are inserted as they are and must already be JSON,
// with strings quoted.
QByteArray summaryMembers(const planning::PlanSummary& summary) {
    const auto member = [](const char* key, const QByteArray& value) {
        return "  \"" + QByteArray(key) + "\": " + value + ",\n";
    };
    const bool ipv4 = summary.block.block.family() == ip::AddressFamily::V4;
    QByteArray head = member("block", jsonString(ip::blockText(summary.block.block)));
    head += member("block_given", jsonString(summary.block.text));
    head += member("family", ipv4 ? "\"IPv4\"" : "\"IPv6\"");
    head += member("mode", '"' + QByteArray(modeName(summary.mode)) + '"');
    // An optional member without a value is left out altogether, not written as null.
    if (summary.requested)
        head += member("requested", jsonCount(*summary.requested));
    if (summary.subnetPrefix)
        head += member("subnet_prefix", QByteArray::number(summary.subnetPrefix->bits()));
    head += member("subnet_count", jsonCount(summary.subnetCount));
    head += member("allocated_addresses", jsonCount(summary.allocatedAddresses));
    head += member("free_addresses", jsonCount(summary.freeAddresses));
    if (summary.mode == planning::PlanMode::Needs) {
        head += member("free_block_count", jsonCount(summary.freeBlockCount));
        if (summary.neededHosts)
            head += member("needed_hosts", jsonCount(*summary.neededHosts));
        if (summary.utilisation) {
            // Shortest form: the fewest digits that read back as the same number, so a half is 0.5
            // and not a longer expansion.
            head += member("utilisation", QByteArray::number(summary.utilisation->value(), 'g',
                                                             QLocale::FloatingPointShortest));
        }
    }
    return head;
}

// One row's object. Free and existing rows have no number and needed, free rows no name
// either.
QByteArray rowObject(const SubnetRow& row, bool named, bool kinds) {
    const bool ipv4 = row.block.family() == ip::AddressFamily::V4;
    const bool free = row.kind == planning::RowKind::Free;
    const bool existing = row.kind == planning::RowKind::Existing;
    // "network" is in every row. Members before it end in a comma and those after it begin with
    // one, so optional members can be left out on either side without a stray comma.
    QByteArray object("{");
    if (!free && !existing)
        object += "\"number\": " + jsonCount(row.number.number()) + ", ";
    if (named && !free) {
        object += "\"name\": " + jsonString(row.name) + ", ";
        // A block named or split by hand was sized for no need.
        if (!existing)
            object += "\"needed\": " +
                      (row.neededHosts ? jsonCount(*row.neededHosts) : QByteArray("null")) + ", ";
    }
    object += "\"network\": " + jsonAddress(row.block.network()) +
              ", \"prefix\": " + QByteArray::number(row.block.prefix().bits());
    // Dereferenced without a check: an IPv4 row must carry its mask.
    if (ipv4)
        object += ", \"mask\": " + jsonAddress(*row.mask);
    object += ", \"first_host\": " + jsonAddress(row.hosts.first) +
              ", \"last_host\": " + jsonAddress(row.hosts.last);
    if (ipv4)
        object += ", \"broadcast\": " +
                  (row.hosts.broadcast ? jsonAddress(*row.hosts.broadcast) : QByteArray("null"));
    object += ", \"hosts\": " + jsonCount(row.hosts.count);
    if (kinds)
        object += ", \"kind\": \"" + QByteArray(planning::rowKindName(row.kind)) + '"';
    return object + '}';
}

// The rows of a stretch of a split from the cells that follow it row by row; the keys and the
// cells that stay the same on every row are joined into a few fixed pieces. `named` rows have
// an empty name and no needed hosts; `firstInList` says whether the first row opens the list.
void writeSplitRows(const planning::SplitStretch& rows, bool named, bool kinds, bool firstInList,
                    planning::ByteSink& out) {
    const planning::EqualSplit& split = rows.split;
    SplitRowTexts texts(split, rows.first, rows.firstNumber);
    const bool ipv4 = split.block().family() == ip::AddressFamily::V4;
    // The first row speaks for the whole stretch: whether there is a broadcast address, the host
    // count and the kind are taken from it once and go into the fixed pieces.
    const SubnetRow first = split.row(rows.first);
    const SplitRowTexts::Text beforeNumber("\n    {\"number\": ");
    const SplitRowTexts::Text nextRow(",\n    {\"number\": ");
    const SplitRowTexts::Text beforeNetwork(
        named ? QByteArray(", \"name\": \"\", \"needed\": null, \"network\": \"")
              : QByteArray(", \"network\": \""));
    QByteArray afterNetwork = "\", \"prefix\": " + texts.bytes(RowColumn::Prefix);
    if (ipv4)
        afterNetwork += ", \"mask\": \"" + texts.bytes(RowColumn::Mask) + '"';
    const SplitRowTexts::Text beforeFirstHost(afterNetwork + ", \"first_host\": \"");
    const SplitRowTexts::Text beforeLastHost("\", \"last_host\": \"");
    const bool broadcast = first.hosts.broadcast.has_value();
    const SplitRowTexts::Text beforeBroadcast("\", \"broadcast\": \"");
    QByteArray hosts = ", \"hosts\": " + jsonCount(first.hosts.count);
    if (kinds)
        hosts += ", \"kind\": \"" + QByteArray(planning::rowKindName(first.kind)) + '"';
    hosts += '}';
    // Starts with the quote that closes the last address written: the broadcast address if there
    // is one, otherwise last_host. For an IPv4 /31 the row thus goes on from last_host with a
    // closing quote and "broadcast": null.
    const SplitRowTexts::Text rowEnd((broadcast ? "\""
                                      : ipv4    ? "\", \"broadcast\": null"
                                                : "\"") +
                                     hosts);
    // Row numbers past the largest JSON number are strings.
    const ip::Uint128 plainNumbers = largestJsonNumber;
    // A row's number is its index plus this offset plus 1. With firstNumber 5 and a first index of
    // 0 the offset is 4, and index 0 is number 5. The test below therefore uses >=: the largest
    // plain number gives one less than the limit and stays bare, the next one reaches it and is
    // quoted.
    const ip::Uint128 numberOffset = rows.firstNumber.lowUint128() - 1 - rows.first.index();

    bool opening = firstInList;
    while (!out.stopped()) {
        // The row is put together directly at the sink's position, and advance() then reports its
        // length.
        char* const start = out.position();
        const planning::RowNumber row = texts.row();
        char* p = SplitRowTexts::put(start, opening ? beforeNumber.piece() : nextRow.piece());
        opening = false;
        const bool quoted = row.index() + numberOffset >= plainNumbers;
        if (quoted)
            *p++ = '"';
        p = SplitRowTexts::put(p, texts.cell(RowColumn::Number));
        if (quoted)
            *p++ = '"';
        p = SplitRowTexts::put(p, beforeNetwork.piece());
        p = SplitRowTexts::put(p, texts.cell(RowColumn::Network));
        p = SplitRowTexts::put(p, beforeFirstHost.piece());
        p = SplitRowTexts::put(p, texts.cell(RowColumn::FirstHost));
        p = SplitRowTexts::put(p, beforeLastHost.piece());
        p = SplitRowTexts::put(p, texts.cell(RowColumn::LastHost));
        if (broadcast) {
            p = SplitRowTexts::put(p, beforeBroadcast.piece());
            p = SplitRowTexts::put(p, texts.cell(RowColumn::Broadcast));
        }
        p = SplitRowTexts::put(p, rowEnd.piece());
        out.advance(p - start);
        // Tested after writing and before next(), so the last row is included, a stretch of one
        // row works, and the cells are not moved beyond the stretch.
        if (row == rows.last)
            break;
        texts.next();
    }
}

// Rows one per line, as they are visited; runs of equal subnets stream as a split does.
void writeRows(const planning::PlanListing& plan, bool free, planning::ByteSink& out) {
    // Shared by both lambdas, so only the row that opens the list goes without a comma, whether it
    // is a single row or the start of a run.
    bool first = true;
    const auto write = [&](const SubnetRow& row) {
        out.write((first ? "\n    " : ",\n    ") + rowObject(row, plan.named(), plan.kinds()));
        first = false;
        // Tells the visit whether to go on: false once the sink has stopped.
        return !out.stopped();
    };
    const auto writeRun = [&](const planning::SplitStretch& rows) {
        writeSplitRows(rows, plan.named(), plan.kinds(), first, out);
        first = false;
        return !out.stopped();
    };
    if (free)
        plan.forEachFree(write);
    else
        plan.forEachPlaced(write, writeRun);
}

} // namespace

void writeBlockJson(const planning::PlanListing& plan, planning::ByteSink& out) {
    out.write("{\n" + summaryMembers(plan.summary()) + "  \"subnets\": [");
    // A plain split is a single stretch: its rows have no names, and its first row opens the list.
    if (const planning::EqualSplit* split = plan.split()) {
        writeSplitRows(planning::SplitStretch::whole(*split), false, plan.kinds(), true, out);
        out.write(QByteArrayLiteral("\n  ],\n  \"free\": []\n}\n"));
        return;
    }
    writeRows(plan, false, out);
    // Without this, the second list would still be begun after the sink has stopped.
    if (out.stopped())
        return;
    out.write(QByteArrayLiteral("\n  ],\n  \"free\": ["));
    writeRows(plan, true, out);
    // With no free blocks nothing follows the opening bracket, so the list closes on the same line
    // as "free": []. Otherwise the bracket goes on a line of its own after the last row.
    out.write(plan.summary().freeBlockCount.isZero() ? QByteArrayLiteral("]\n}\n")
                                                     : QByteArrayLiteral("\n  ]\n}\n"));
}

void writeBlockJson(const planning::BlockPlan& plan, planning::ByteSink& out) {
    writeBlockJson(planning::PlanListing(plan), out);
}

} // namespace cli
