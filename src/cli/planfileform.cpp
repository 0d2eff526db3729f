/*
 * Carries out the three ways of working with plan files: listing a saved plan, checking a file for
 * faults, and making a plan that may be saved. The first two share readFileBytes(), which settles
 * file errors and the size limit before the planning library sees the bytes. Making a plan gathers
 * a recipe from the request and options, has AddressPlan::make() judge it, then writes notes, the
 * file and the listing in that order. Refusals go through refuse(), and each way that reaches its
 * output ends in finish(), which gives the exit status.
 */
#include "cli/planfileform.h"

#include "cli/blockjson.h"
#include "cli/blocktable.h"
#include "cli/existingsource.h"
#include "cli/freedmemory.h"
#include "cli/messageforms.h"
#include "cli/notetexts.h"
#include "cli/planfileerrors.h"
#include "cli/programstatus.h"
#include "cli/refusals.h"

#include "ip/addresstext.h"
#include "planning/addressplan.h"
#include "planning/growth.h"
#include "planning/plancsv.h"
#include "planning/planfilereader.h"
#include "planning/planfiletexts.h"
#include "planning/planfilewriter.h"
#include "planning/planlisting.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace cli {

namespace {

// A plan file of some 25,000 needs.
constexpr qsizetype largePlanFileBytes = qsizetype(1) << 20;

// The file's bytes, or why they cannot be had. A file above the reader's limit is refused as
// the reader refuses it, before it is read into memory.
ip::Outcome<QByteArray, UsageError> readFileBytes(const QString& path) {
    QFile file(path);
    // A directory gets this fixed reason before open() is tried.
    if (QFileInfo(path).isDir())
        return texts::cannotReadPlanFile(path, QStringLiteral("Is a directory"));
    if (!file.open(QIODevice::ReadOnly))
        return texts::cannotReadPlanFile(path, file.errorString());
    // One byte past the limit tells a file that is too large, whatever its kind (a pipe).
    const QByteArray bytes = file.read(planning::MaxPlanFileBytes + 1);
    // A failed read can leave fewer bytes than the file has, so the error is looked at before the
    // size.
    if (file.error() != QFileDevice::NoError)
        return texts::cannotReadPlanFile(path, file.errorString());
    // A file of exactly MaxPlanFileBytes passes; one byte more makes the read return limit + 1
    // bytes and is refused.
    if (bytes.size() > planning::MaxPlanFileBytes) {
        planning::PlanFileRefusal refusal;
        refusal.problem = planning::PlanFileProblem::FileTooLarge;
        return texts::planFileRefused(path, refusal);
    }
    // A file of thousands of entries is read faster so.
    if (bytes.size() >= largePlanFileBytes)
        keepFreedMemory();
    return bytes;
}

// Any kind other than Csv and Json gets the table.
void writeListing(const planning::PlanListing& listing, OutputKind kind, ProgramOutput& out) {
    switch (kind) {
    case OutputKind::Csv:
        planning::writePlanCsv(listing, out);
        break;
    case OutputKind::Json:
        writeBlockJson(listing, out);
        break;
    default:
        writeBlockTable(listing, out);
        break;
    }
}

// --existing's ITEMS: blocks joined by ",", each BLOCK or NAME=BLOCK. A block with host bits
// set is kept as its network, with a note in `notes`.
ip::Outcome<std::vector<planning::ExistingSubnet>, UsageError>
readExisting(const QString& list, std::vector<UsageError>* notes) {
    std::vector<planning::ExistingSubnet> existing;
    // A blank list means no existing subnets. Without this, split() would yield one blank item and
    // that would go to parseBlock().
    if (list.trimmed().isEmpty())
        return existing;
    const QStringList items = list.split(QLatin1Char(','));
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString& item = items[i];
        const QStringList parts = item.split(QLatin1Char('='));
        if (parts.size() > 2)
            return texts::existingWithTwoNames(i + 1, item);
        const QString text = parts.back().trimmed();
        const ip::Outcome<ip::ParsedBlock, ip::BlockTextRefusal> block = ip::parseBlock(text);
        if (block.isRefused())
            return texts::badExisting(i + 1, item, text, block.refusal());
        // The note is only collected here. A later item may still be refused, and then the caller
        // drops the notes with the rest.
        if (block.value().hostPartSet()) {
            const ip::Wording note =
                planning::texts::existingHostPartSet(text, block.value().block);
            notes->push_back({note.sentence, note.english});
        }
        existing.push_back(
            {parts.size() == 2 ? parts.front().trimmed() : QString(), block.value().block});
    }
    return existing;
}

// Writes the plan file through a file of its own beside FILE, moved over it once written whole,
// so that a failed save leaves the old file as it was; a link is followed to the file it names.
std::optional<QString> savePlanFile(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    const QString name = info.isSymLink() ? info.symLinkTarget() : path;
    QSaveFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // A short write counts as a failure, and flush() brings out errors still held back by
    // buffering while the save can yet be cancelled. The reason is copied before cancelWriting(),
    // so that it is the write's own.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    // No value means the file was saved; a value is the reason it was not.
    return std::nullopt;
}

} // namespace

int openPlanFile(const CommandLine& line, ProgramOutput& out, const MessageWriter& messages) {
    const QString& path = line.planFile.open;
    const ip::Outcome<QByteArray, UsageError> bytes = readFileBytes(path);
    if (bytes.isRefused())
        return refuse(messages, bytes.refusal());
    const ip::Outcome<planning::AddressPlan, planning::PlanFileRefusal> plan =
        planning::readPlanFile(bytes.value());
    if (plan.isRefused())
        return refuse(messages, texts::planFileRefused(path, plan.refusal()));
    const ip::Block& block = plan.value().block();
    // A plan file brings no typed block, so its text is made from the block, and the network is
    // passed as the address, which leaves no host bits to show.
    planning::PlanListing listing(plan.value(),
                                  ip::ParsedBlock(block, block.network(), ip::blockText(block)));
    // Kinds are shown for each opened file, whereas planBlockAsFile() shows them only when
    // --existing was given.
    listing.setKinds(true);
    writeListing(listing, line.output, out);
    return finish(out, messages);
}

int checkPlanFile(const CommandLine& line, ProgramOutput& out, const MessageWriter& messages) {
    const QString& path = line.planFile.check;
    const ip::Outcome<QByteArray, UsageError> bytes = readFileBytes(path);
    if (bytes.isRefused())
        return refuse(messages, bytes.refusal());
    const ip::Outcome<std::vector<planning::PlanFault>, planning::PlanFileRefusal> faults =
        planning::checkPlanFile(bytes.value());
    // A refusal means that the file could not be checked at all; faults are what a check that ran
    // has found, and they go to the output.
    if (faults.isRefused())
        return refuse(messages, texts::planFileRefused(path, faults.refusal()));
    for (const planning::PlanFault& fault : faults.value())
        out.write(texts::planFaultLine(path, fault));
    const int status = finish(out, messages);
    // A failed output keeps its own status. Otherwise faults turn the 0 into exitFailedOrFound, so
    // a script can tell a file with faults from one without.
    return status != 0 || faults.value().empty() ? status : exitFailedOrFound;
}

// Nothing reaches the output or the saved file until the plan is made, so a refused request leaves
// both untouched.
int planBlockAsFile(const CommandLine& line, const BlockRequest& request, ProgramInput& in,
                    ProgramOutput& out, const MessageWriter& messages) {
    const PlanFileArguments& options = line.planFile;
    planning::PlanRecipe recipe;
    recipe.block = request.block.block;
    recipe.request = request.request;
    recipe.sizing.nibble = options.nibble;
    // Without --growth the recipe keeps its default; a text that does not parse is refused rather
    // than ignored.
    if (options.growth) {
        const std::optional<planning::GrowthPercent> growth =
            planning::parseGrowthPercent(*options.growth);
        if (!growth)
            return refuse(messages, texts::badGrowth(*options.growth));
        recipe.sizing.growth = *growth;
    }
    std::vector<UsageError> notes;
    // Where the existing subnets came from, and their lines, when read from a file or input.
    std::optional<UsageError> existingSource;
    // Stays empty when the items were typed in place, and the lookups by line further down rely on
    // that.
    std::vector<qsizetype> existingLines;
    if (options.existing && namesListSource(*options.existing)) {
        ip::Outcome<ListText, int> text =
            readListText(*options.existing, ListFile::Existing, in, messages);
        // readListText() has already written its message, so the status is passed on as it is;
        // going through refuse() would report twice.
        if (text.isRefused())
            return text.refusal();
        ip::Outcome<ExistingLines, UsageError> existing = readExistingLines(text.value(), &notes);
        if (existing.isRefused())
            return refuse(messages, existing.refusal());
        // Subnets and lines are moved out as a pair with matching indexes, so the recipe's list
        // must not be reordered: a refusal's index is used to look up the line.
        recipe.existing = std::move(existing.value().subnets);
        existingLines = std::move(existing.value().lines);
        existingSource = text.value().source;
    } else if (options.existing) {
        ip::Outcome<std::vector<planning::ExistingSubnet>, UsageError> existing =
            readExisting(*options.existing, &notes);
        if (existing.isRefused())
            return refuse(messages, existing.refusal());
        recipe.existing = std::move(existing.value());
    }
    const ip::Outcome<planning::AddressPlan, planning::RecipeRefusal> made =
        planning::AddressPlan::make(recipe);
    if (made.isRefused()) {
        const planning::RecipeRefusal& refusal = made.refusal();
        // A refusal of the plan itself is worded from the needs and the block as typed. The other
        // problems concern the recipe and are worded by recipeRefused().
        if (refusal.problem == planning::RecipeProblem::Plan) {
            return refuse(messages,
                          texts::planRefused(refusal.plan, request.block.block,
                                             request.request.needs, line.block.value.trimmed()));
        }
        UsageError refused = texts::recipeRefused(refusal, recipe);
        // Subnets read from lines are named by their lines too.
        if (existingSource && refusal.first < existingLines.size()) {
            UsageError place;
            if (refusal.problem == planning::RecipeProblem::ExistingOutsideBlock) {
                place = linePlace(*existingSource, existingLines[refusal.first]);
            } else if (refusal.problem == planning::RecipeProblem::ExistingOverlap &&
                       refusal.second < existingLines.size()) {
                place = linesPlace(*existingSource, existingLines[refusal.first],
                                   existingLines[refusal.second]);
            }
            refused = {place.chinese + refused.chinese, place.english + refused.english};
        }
        return refuse(messages, refused);
    }
    // Notes wait until the plan is made, so a refused request shows its refusal without notes
    // beside it.
    if (request.block.hostPartSet()) {
        messages(texts::noteMessage(texts::hostPartNote(request.block.text, request.block.block))
                     .toUtf8());
    }
    for (const UsageError& note : notes)
        messages(texts::noteMessage(note).toUtf8());
    // Saving comes before the listing: if it fails, the program ends with a message and no listing
    // that could pass for success.
    if (options.save) {
        if (const std::optional<QString> failed =
                savePlanFile(*options.save, planning::planFileBytes(made.value()))) {
            messages(texts::cannotSavePlanFileMessage(*options.save, *failed).toUtf8());
            return exitFailedOrFound;
        }
    }
    planning::PlanListing listing(made.value(), request.block);
    // Kinds depend on the option being given, not on its content, so a blank --existing list shows
    // them too.
    listing.setKinds(options.existing.has_value());
    writeListing(listing, line.output, out);
    return finish(out, messages);
}

} // namespace cli
