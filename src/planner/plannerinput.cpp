#include "planner/plannerinput.h"

#include "planner/needlines.h"
#include "planner/refusaltexts.h"

#include "ip/blockparser.h"
#include "planning/blockplan.h"
#include "planning/needlines.h"
#include "planning/texts.h"

#include <algorithm>

namespace planner {

namespace {

using planning::PlanMode;
using planning::PlanRequest;

InputRefusal valueRefusal(const QString& message) {
    return {InputField::Value, message, 0, 0};
}

InputRefusal needRefusal(const QString& message, int row, int column) {
    return {InputField::Needs, message, row, column};
}

// The needs typed, and for each the table row it came from. The names are not copied: they
// point into `names`, the needs table's text as it was read, which the plan keeps.
struct ReadNeeds {
    std::vector<planning::Need> needs;
    std::vector<int> rows;
    QString names;
};

// A plan of needs and the text its names lie in, kept together for as long as the plan is.
struct PlanWithNames {
    QString names;
    planning::BlockPlan plan;
};

ip::Outcome<ReadNeeds, InputRefusal> readNeeds(const NeedList& lines) {
    ReadNeeds read;
    read.names = lines.text();
    read.needs.reserve(size_t(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        const QStringView name = lines.name(row).trimmed();
        const QStringView typed = lines.hosts(row).trimmed();
        if (name.isEmpty() && typed.isEmpty())
            continue;
        if (typed.isEmpty())
            return needRefusal(needHostsMissing(row), row, needHostsColumn);
        // Digit groups are rare: most counts are read where they stand.
        const bool grouped =
            std::any_of(typed.begin(), typed.end(), [](QChar c) { return !c.isDigit(); });
        const auto hosts =
            grouped ? ip::parseCount(planning::withoutDigitGroups(typed)) : ip::parseCount(typed);
        if (hosts.isRefused()) {
            return needRefusal(needHostsProblem(row, typed.toString(), hosts.refusal()), row,
                               needHostsColumn);
        }
        // A million names made into strings of their own take more time and memory than the
        // rest of the plan.
        read.needs.push_back(
            {QString::fromRawData(read.names.constData() + (name.data() - lines.text().constData()),
                                  name.size()),
             hosts.value()});
        read.rows.push_back(row);
    }
    return read;
}

ip::Outcome<PlanRequest, InputRefusal> readValue(PlanMode mode, const QString& value) {
    if (mode == PlanMode::Prefix) {
        if (value.isEmpty())
            return valueRefusal(missingValue(mode));
        const std::optional<ip::PrefixLength> prefix = ip::parsePrefixLength(value);
        if (!prefix)
            return valueRefusal(prefixNotNumber());
        return PlanRequest::subnetPrefix(*prefix);
    }
    const auto amount = ip::parseCount(value);
    if (amount.isRefused())
        return valueRefusal(amount.refusal() == ip::CountTextProblem::Empty
                                ? missingValue(mode)
                                : valueProblem(amount.refusal()));
    return mode == PlanMode::Count ? PlanRequest::subnets(amount.value())
                                   : PlanRequest::hostsPerSubnet(amount.value());
}

QString modeOption(PlanMode mode) {
    switch (mode) {
    case PlanMode::Count:
        return QStringLiteral("--count");
    case PlanMode::Hosts:
        return QStringLiteral("--hosts");
    case PlanMode::Prefix:
        return QStringLiteral("--prefix");
    case PlanMode::Needs:
        break;
    }
    return QStringLiteral("--needs");
}

QString commandFor(const PlannerInput& input, const QString& block, const QString& value) {
    if (input.mode == PlanMode::Needs)
        return QString();
    return QStringLiteral("tavrel-plan %1 %2 %3").arg(block, modeOption(input.mode), value);
}

} // namespace

ip::Outcome<PlannedInput, InputRefusal> planInput(const PlannerInput& input) {
    const QString blockText = input.block.trimmed();
    const auto block = ip::parseBlock(blockText);
    if (block.isRefused()) {
        // The parser counts in the trimmed text; the field holds the blanks before it too.
        int position = int(block.refusal().position);
        for (qsizetype i = 0; i < input.block.size() && input.block[i].isSpace(); ++i)
            ++position;
        return InputRefusal{InputField::Block, blockProblem(block.refusal()), position, 0};
    }

    const QString value = input.value.trimmed();
    PlanRequest request;
    std::vector<int> needRows;
    QString names;
    if (input.mode == PlanMode::Needs) {
        auto needs = readNeeds(input.needs ? *input.needs : NeedList());
        if (needs.isRefused())
            return needs.refusal();
        needRows = std::move(needs.value().rows);
        names = std::move(needs.value().names);
        request = PlanRequest::byNeeds(std::move(needs.value().needs));
    } else {
        auto read = readValue(input.mode, value);
        if (read.isRefused())
            return read.refusal();
        request = std::move(read.value());
    }

    auto planned = planning::planBlock(block.value(), std::move(request));
    if (planned.isRefused()) {
        const planning::PlanRefusal& refusal = planned.refusal();
        const int row = refusal.problem == planning::PlanProblem::NeedWithoutHosts &&
                                refusal.need < needRows.size()
                            ? needRows[refusal.need]
                            : 0;
        const InputField field = planRefusalField(refusal);
        // A prefix length too large to hold is quoted as typed, not as the number it was read
        // as.
        const QString message =
            refusal.problem == planning::PlanProblem::PrefixTooLong
                ? planning::texts::prefixTooLong(
                      typedPiece(value.startsWith(QLatin1Char('/')) ? value.mid(1) : value),
                      refusal.prefixLimit.bits())
                      .sentence
                : planRefusalText(refusal, block.value().block, row);
        return InputRefusal{field, message, field == InputField::Block ? wholeField : row,
                            needHostsColumn};
    }
    auto kept = std::make_shared<const PlanWithNames>(
        PlanWithNames{std::move(names), std::move(planned.value())});
    return PlannedInput{std::shared_ptr<const planning::BlockPlan>(kept, &kept->plan),
                        commandFor(input, blockText, value)};
}

} // namespace planner
