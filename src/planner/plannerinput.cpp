/*
 * Turns the text typed into the planner's fields into a plan recipe, and turns refusals back into
 * a field and a place in it. readRequest reads the block first, then either the tables with growth
 * and nibble or the single value, and stops at the first problem. Blank table rows are skipped, so
 * it also records which table row each entry came from. recipeRefusal needs that same result
 * later, when the recipe itself is refused, to find the row to point at.
 */
#include "planner/plannerinput.h"

#include "planner/needlines.h"
#include "planner/refusaltexts.h"

#include "ip/blockparser.h"
#include "planning/blockplan.h"
#include "planning/growth.h"
#include "planning/needlines.h"
#include "planning/planfiletexts.h"
#include "planning/texts.h"

#include <algorithm>

namespace planner {

namespace {

using planning::PlanMode;
using planning::PlanRequest;

// The value is a single field, so row and column stay 0.
InputRefusal valueRefusal(const QString& message) {
    return {InputField::Value, message, 0, 0};
}

InputRefusal needRefusal(const QString& message, int row, int column) {
    return {InputField::Needs, message, row, column};
}

InputRefusal existingRefusal(const QString& message, int row, int column) {
    return {InputField::Existing, message, row, column};
}

// The needs typed, and for each the table row it came from. Each name is a string of its own:
// the plan keeps it for as long as any version of it is kept, for undo, after the table has
// changed.
struct ReadNeeds {
    std::vector<planning::Need> needs;
    std::vector<int> rows;
};

// A row with both cells blank is skipped, a name without a count is refused, and a count without a
// name is kept. With rows 0 and 2 filled, rows becomes {0, 2}, so need 1 is traced back to table
// row 2.
ip::Outcome<ReadNeeds, InputRefusal> readNeeds(const NeedList& lines) {
    ReadNeeds read;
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
            // The message quotes the text as typed, separators included, so it matches what the
            // cell shows.
            return needRefusal(needHostsProblem(row, typed.toString(), hosts.refusal()), row,
                               needHostsColumn);
        }
        read.needs.push_back({name.toString(), hosts.value()});
        read.rows.push_back(row);
    }
    return read;
}

struct ReadExisting {
    std::vector<planning::ExistingSubnet> existing;
    std::vector<int> rows;
};

// The existing subnets typed: a block a row, with or without a name. A block with host bits set
// is kept as its network, as tavrel-plan --existing keeps it.
ip::Outcome<ReadExisting, InputRefusal> readExisting(const NeedList& lines) {
    ReadExisting read;
    for (int row = 0; row < lines.size(); ++row) {
        const QStringView name = lines.name(row).trimmed();
        // The same list type serves both tables: here the hosts cell holds the text of a block.
        const QStringView typed = lines.hosts(row).trimmed();
        if (name.isEmpty() && typed.isEmpty())
            continue;
        if (typed.isEmpty())
            return existingRefusal(existingBlockMissing(row), row, existingBlockColumn);
        const auto block = ip::parseBlock(typed.toString());
        if (block.isRefused()) {
            return existingRefusal(existingBlockProblem(row, typed.toString(), block.refusal()),
                                   row, existingBlockColumn);
        }
        read.existing.push_back({name.toString(), block.value().block});
        read.rows.push_back(row);
    }
    return read;
}

// Expects trimmed text and a mode other than Needs, which would be read here as hosts per subnet.
ip::Outcome<PlanRequest, InputRefusal> readValue(PlanMode mode, const QString& value) {
    if (mode == PlanMode::Prefix) {
        // Tested separately because parsePrefixLength answers only with a value or none;
        // parseCount below names an empty text as a problem of its own.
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
    // The same number means how many subnets in Count mode and how many hosts each must hold
    // otherwise.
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
    // Needs mode has no command and gives an empty string.
    if (input.mode == PlanMode::Needs)
        return QString();
    // All three texts go into one arg call, which fills the places in a single pass. With chained
    // calls, a percent sign and digit in typed text could be taken for a place.
    return QStringLiteral("tavrel-plan %1 %2 %3").arg(block, modeOption(input.mode), value);
}

// An index without a recorded row falls back to row 0, so a refusal still points into the table.
int rowOf(const std::vector<int>& rows, std::size_t index) {
    return index < rows.size() ? rows[index] : 0;
}

} // namespace

ip::Outcome<ReadRequest, InputRefusal> readRequest(const PlannerInput& input) {
    const QString blockText = input.block.trimmed();
    const auto block = ip::parseBlock(blockText);
    if (block.isRefused()) {
        // The parser counts in the trimmed text; the field holds the blanks before it too.
        int position = int(block.refusal().position);
        for (qsizetype i = 0; i < input.block.size() && input.block[i].isSpace(); ++i)
            ++position;
        return InputRefusal{InputField::Block, blockProblem(block.refusal()), position, 0};
    }

    ReadRequest read;
    // The full result of parsing is kept beside the recipe, which takes only the block from it.
    read.given = block.value();
    read.value = input.value.trimmed();
    read.recipe.block = block.value().block;
    if (input.mode == PlanMode::Needs) {
        // A missing list counts as an empty one, and the planning code decides what to say about a
        // plan without needs.
        auto needs = readNeeds(input.needs ? *input.needs : NeedList());
        if (needs.isRefused())
            return needs.refusal();
        // Rows and needs are separate members, so each can be moved out in turn. They must stay
        // equally long and in the same order for rowOf to find the right row.
        read.needRows = std::move(needs.value().rows);
        read.recipe.request = PlanRequest::byNeeds(std::move(needs.value().needs));
        if (input.existing) {
            auto existing = readExisting(*input.existing);
            if (existing.isRefused())
                return existing.refusal();
            read.existingRows = std::move(existing.value().rows);
            read.recipe.existing = std::move(existing.value().existing);
        }
        // A blank field leaves the recipe's growth at its default and is not a refusal.
        if (!input.growth.trimmed().isEmpty()) {
            const std::optional<planning::GrowthPercent> growth =
                planning::parseGrowthPercent(input.growth);
            if (!growth)
                return InputRefusal{InputField::Growth, growthProblem(input.growth), 0, 0};
            read.recipe.sizing.growth = *growth;
        }
        // The option is dropped for IPv4, so a choice left over from an IPv6 block does not get
        // the plan refused.
        read.recipe.sizing.nibble =
            input.nibble && read.recipe.block.family() == ip::AddressFamily::V6;
    } else {
        // The tables, growth and nibble are not looked at in these modes, so text left in them can
        // neither fail nor reach the recipe.
        auto request = readValue(input.mode, read.value);
        if (request.isRefused())
            return request.refusal();
        read.recipe.request = std::move(request.value());
    }
    read.command = commandFor(input, blockText, read.value);
    return read;
}

InputRefusal recipeRefusal(const planning::RecipeRefusal& refusal, const ReadRequest& read) {
    using planning::RecipeProblem;
    // Cases that name an entry give its index in the recipe, which rowOf turns into the table row.
    // The remaining ones point at a field as a whole.
    switch (refusal.problem) {
    case RecipeProblem::Plan: {
        const planning::PlanRefusal& plan = refusal.plan;
        // Only a need without hosts belongs to a certain row; other plan problems use row 0.
        const int row = plan.problem == planning::PlanProblem::NeedWithoutHosts
                            ? rowOf(read.needRows, plan.need)
                            : 0;
        const InputField field = planRefusalField(plan);
        // A prefix length too large to hold is quoted as typed, not as the number it was read
        // as.
        const QString& value = read.value;
        // A leading slash is removed before quoting, so /200 and 200 lead to the same message.
        const QString message =
            plan.problem == planning::PlanProblem::PrefixTooLong
                ? planning::texts::prefixTooLong(
                      typedPiece(value.startsWith(QLatin1Char('/')) ? value.mid(1) : value),
                      plan.prefixLimit.bits())
                      .sentence
                : planRefusalText(plan, read.recipe.block, row);
        // For the block field this slot is a character position, not a row, so the whole field is
        // marked.
        return InputRefusal{field, message, field == InputField::Block ? wholeField : row,
                            needHostsColumn};
    }
    // With existingRows {0, 3}, an overlap of entries 0 and 1 points at table row 3. A block
    // outside the plan's is named by first.
    case RecipeProblem::ExistingOutsideBlock:
    case RecipeProblem::ExistingOverlap:
        // The later of the two is the one to look at: the overlap shows where it is typed.
        return existingRefusal(
            planning::texts::recipeRefusal(refusal, read.recipe).sentence,
            rowOf(read.existingRows, refusal.problem == RecipeProblem::ExistingOverlap
                                         ? refusal.second
                                         : refusal.first),
            existingBlockColumn);
    case RecipeProblem::NeedFindsNoRoom:
        return needRefusal(planning::texts::recipeRefusal(refusal, read.recipe).sentence,
                           rowOf(read.needRows, refusal.first), needHostsColumn);
    // Listed one by one and without a default, so that a compiler can warn when a new problem is
    // not handled here.
    case RecipeProblem::ExistingWithoutNeeds:
    case RecipeProblem::GrowthWithoutNeeds:
    case RecipeProblem::NibbleWithoutNeeds:
    case RecipeProblem::NibbleOnIpv4:
        break;
    }
    // The window asks none of these: its fields for them go with needs on IPv6 alone.
    return InputRefusal{InputField::Block,
                        planning::texts::recipeRefusal(refusal, read.recipe).sentence, wholeField,
                        0};
}

} // namespace planner
