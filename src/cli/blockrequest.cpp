/*
 * Turns the block form's arguments into a BlockRequest or the first usage error met. The block is
 * parsed first, so a bad block is reported even if the mode's value is bad too. Needs then come
 * from the list text if one is given, and everything else from the argument through readMode. The
 * parsers only say what is wrong with a text; the code here adds the option, item or position that
 * the message names.
 */
#include "cli/blockrequest.h"

#include "cli/refusals.h"
#include "cli/usageerrors.h"

#include "ip/blockparser.h"

#include <optional>

namespace cli {

using ip::Outcome;

namespace {

Outcome<ip::Count, UsageError> readCount(const QString& option, const QString& text) {
    const Outcome<ip::Count, ip::CountTextProblem> count = ip::parseCount(text);
    if (count.isRefused())
        return texts::badCount(option, text, count.refusal());
    return count.value();
}

// LIST: needs joined by ",", each HOSTS or NAME=HOSTS. An empty LIST has no needs, which the
// planner refuses.
Outcome<std::vector<planning::Need>, UsageError> readNeeds(const QString& list) {
    std::vector<planning::Need> needs;
    if (list.trimmed().isEmpty())
        return needs;
    // Empty items are kept, so the positions in messages, counted from 1, match the list as typed:
    // in "50,,20" the 20 is item 3.
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        const QStringList parts = item.split(QLatin1Char('='));
        if (parts.size() > 2)
            return texts::needWithTwoNames(i + 1, item);
        // Without "=" the single part is the host count and the name stays empty; "web=50" gives
        // the count 50 and the name "web".
        const QString hosts = parts.back().trimmed();
        const Outcome<ip::Count, ip::CountTextProblem> count = ip::parseCount(hosts);
        if (count.isRefused())
            return texts::badNeed(i + 1, item, hosts, count.refusal());
        needs.push_back({parts.size() == 2 ? parts.front().trimmed() : QString(), count.value()});
    }
    return needs;
}

Outcome<planning::PlanRequest, UsageError> readMode(const BlockArguments& arguments) {
    const QString value = arguments.value.trimmed();
    switch (arguments.mode) {
    case planning::PlanMode::Count:
    case planning::PlanMode::Hosts: {
        const Outcome<ip::Count, UsageError> count = readCount(arguments.option, value);
        if (count.isRefused())
            return count.refusal();
        return arguments.mode == planning::PlanMode::Count
                   ? planning::PlanRequest::subnets(count.value())
                   : planning::PlanRequest::hostsPerSubnet(count.value());
    }
    case planning::PlanMode::Prefix: {
        const std::optional<ip::PrefixLength> prefix = ip::parsePrefixLength(value);
        if (!prefix)
            return texts::badPrefixLength(value);
        return planning::PlanRequest::subnetPrefix(*prefix);
    }
    case planning::PlanMode::Needs:
        break;
    }
    // Takes the untrimmed value, since readNeeds trims each name and count itself.
    Outcome<std::vector<planning::Need>, UsageError> needs = readNeeds(arguments.value);
    if (needs.isRefused())
        return needs.refusal();
    return planning::PlanRequest::byNeeds(std::move(needs.value()));
}

} // namespace

Outcome<BlockRequest, UsageError> readBlockRequest(const BlockArguments& arguments,
                                                   const ListText* listText) {
    const QString blockText = arguments.block.trimmed();
    const Outcome<ip::ParsedBlock, ip::BlockTextRefusal> block = ip::parseBlock(blockText);
    if (block.isRefused())
        return texts::badBlock(blockText, block.refusal());
    // In the other modes a list text is ignored and the argument's own value is read.
    if (listText && arguments.mode == planning::PlanMode::Needs) {
        Outcome<NeedLines, UsageError> lines = readNeedLines(*listText);
        if (lines.isRefused())
            return lines.refusal();
        // Needs and line numbers are separate members, so each can be moved out of the same
        // result.
        return BlockRequest{block.value(),
                            planning::PlanRequest::byNeeds(std::move(lines.value().needs)),
                            listText->source, std::move(lines.value().lines)};
    }
    Outcome<planning::PlanRequest, UsageError> request = readMode(arguments);
    if (request.isRefused())
        return request.refusal();
    // Needs typed on the command line have no source and no lines, so both stay empty.
    return BlockRequest{block.value(), std::move(request.value()), std::nullopt, {}};
}

} // namespace cli
