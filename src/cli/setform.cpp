/*
 * Runs one set operation from its arguments to its exit status. Whatever can refuse the command
 * comes first: the block to exclude, then the items, then the search for a supernet. Notes follow,
 * and only then is a result written, so a refused command leaves standard output empty. The items
 * are moved into the range set that consumes them, so each operation may use them once.
 */
#include "cli/setform.h"

#include "cli/itemrefusals.h"
#include "cli/notetexts.h"
#include "cli/overlapreport.h"
#include "cli/programstatus.h"
#include "cli/refusals.h"
#include "cli/setinput.h"
#include "cli/setrecords.h"

#include "ip/blocklist.h"
#include "ip/blockparser.h"
#include "ip/overlaps.h"
#include "ip/rangeset.h"
#include "ip/supernet.h"

#include <optional>
#include <utility>

namespace cli {

int runSetOperation(const CommandLine& line, ProgramInput& in, ProgramOutput& out,
                    const MessageWriter& messages) {
    const SetArguments& arguments = line.set;
    // --exclude's BLOCK is read first: a bad one refuses the command before any input is read.
    std::optional<ip::ParsedBlock> block;
    if (arguments.operation == SetOperation::Exclude) {
        const QString text = arguments.block.trimmed();
        const ip::Outcome<ip::ParsedBlock, ip::BlockTextRefusal> read = ip::parseBlock(text);
        // The refusal quotes the trimmed text, the same string its fault position was counted in.
        if (read.isRefused())
            return refuse(messages, texts::badBlock(text, read.refusal()));
        block = read.value();
    }
    ip::Outcome<SetItems, int> read = readSetItems(arguments, in, messages);
    // The reader has already written its message, so only the status is passed on.
    if (read.isRefused())
        return read.refusal();
    SetItems& set = read.value();

    std::optional<ip::Supernet> supernet;
    if (arguments.operation == SetOperation::Supernet) {
        // This uses up set.items; the Supernet case below works from the stored result alone. The
        // host part count and note are separate members and can still be read afterwards.
        const ip::Outcome<ip::Supernet, ip::SupernetProblem> found =
            ip::supernetOf(ip::RangeSet::unionOf(std::move(set.items)));
        if (found.isRefused())
            return refuse(messages, texts::noSupernet(found.refusal()));
        supernet = found.value();
    }
    // Notes only once the command is known to be answered.
    if (block && block->hostPartSet())
        note(messages, texts::excludedBlockHostPartNote(block->text, block->block));
    if (set.firstHostPart)
        note(messages,
             texts::itemHostPartNote(*set.firstHostPart, set.hostParts, arguments.fromInput));

    bool found = false;
    switch (arguments.operation) {
    case SetOperation::Summarize:
        writeBlocks(ip::BlockList(ip::RangeSet::unionOf(std::move(set.items))), line.output, out);
        break;
    case SetOperation::Ranges:
        writeRanges(ip::RangeSet::unionOf(std::move(set.items)), line.output, out);
        break;
    case SetOperation::Supernet:
        writeSupernet(*supernet, line.output, out);
        break;
    case SetOperation::Exclude:
        writeBlocks(ip::BlockList(ip::RangeSet::remainderOf(block->block, std::move(set.items))),
                    line.output, out);
        break;
    case SetOperation::Overlaps: {
        // Overlaps borrows the items instead of moving them, because writeOverlaps() needs them
        // again next to the pairs found.
        const std::vector<ip::Overlap> overlaps = ip::findOverlaps(set.items);
        found = !overlaps.empty();
        writeOverlaps(set.items, overlaps, line.output, out);
        break;
    }
    }
    const int status = finish(out, messages);
    // An overlap turns only a successful end into exitFailedOrFound, and does so as well when the
    // reader stopped early; a failed output keeps the status finish() gave it.
    return status == 0 && found ? exitFailedOrFound : status;
}

} // namespace cli
