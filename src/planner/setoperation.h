#pragma once

#include "ip/addressitems.h"
#include "ip/blocklist.h"
#include "ip/blockparser.h"
#include "ip/itemreader.h"
#include "ip/outcome.h"
#include "ip/overlaps.h"
#include "ip/parsedblock.h"
#include "ip/rangeset.h"
#include "ip/resultlines.h"
#include "ip/supernet.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace planner {

// The operations of the 汇总 page, in the order its box lists them.
enum class SetOperation { Summarize, Ranges, Supernet, Exclude, Overlaps };

// What the page asks: the items as typed, and for Exclude the block they are taken out of.
struct SetRequest {
    SetOperation operation = SetOperation::Summarize;
    QString items;
    QString block;
};

// The result of an operation as values; its lines are worked out one at a time, when asked for,
// in the form tavrel-plan writes them (ip/resultlines.h).
class SetResult {
public:
    SetOperation operation() const { return m_operation; }
    qint64 lineCount() const;
    // Line k (0 to lineCount() - 1) into `out` (ip::MaxResultLineBytes), without its line end;
    // returns its byte count.
    int writeLine(qint64 k, char* out) const;
    QString lineText(qint64 k) const;
    // Calls visit(const char* line, int size) for every line in order while it returns true:
    // quicker than asking for each line by its number.
    template <class Visit> bool forEachLine(Visit&& visit) const {
        char buffer[ip::MaxResultLineBytes];
        switch (m_operation) {
        case SetOperation::Summarize:
        case SetOperation::Exclude:
            return m_blocks.forEach([&](const ip::Block& block) {
                return visit(static_cast<const char*>(buffer), ip::writeBlockLine(block, buffer));
            });
        default:
            break;
        }
        const qint64 lines = lineCount();
        for (qint64 k = 0; k < lines; ++k) {
            if (!visit(static_cast<const char*>(buffer), writeLine(k, buffer)))
                return false;
        }
        return true;
    }

    // Items given as blocks with host bits set, taken as their networks: how many, the first.
    qint64 hostPartCount() const { return m_hostParts; }
    const std::optional<ip::HostPartNote>& firstHostPart() const { return m_firstHostPart; }
    // Exclude: the block as typed (its host part may be set).
    const std::optional<ip::ParsedBlock>& excludedBlock() const { return m_block; }
    // Supernet: the addresses of the block that no item covers.
    const std::optional<ip::Supernet>& supernet() const { return m_supernet; }

private:
    friend class SetComputation;

    SetOperation m_operation = SetOperation::Summarize;
    ip::BlockList m_blocks;
    ip::RangeSet m_ranges;
    std::optional<ip::Supernet> m_supernet;
    ip::AddressItems m_items;
    std::vector<ip::Overlap> m_overlaps;
    qint64 m_hostParts = 0;
    std::optional<ip::HostPartNote> m_firstHostPart;
    std::optional<ip::ParsedBlock> m_block;
};

// Why an operation has no result: an item that cannot be read, the excluded block that cannot be
// read, or items that have no one supernet.
struct SetRefusal {
    enum class Kind { Item, Block, Supernet };
    Kind kind = Kind::Item;
    ip::ItemRefusal item;
    ip::BlockTextRefusal block;
    ip::SupernetProblem supernet = ip::SupernetProblem::NoItems;
};

// An operation worked out from its items read in pieces: the block first, then the items' lines,
// then the result. Touches no widget, so that it may run on a worker thread.
class SetComputation {
public:
    explicit SetComputation(SetOperation operation);

    // Exclude: the block the items are taken out of, read before any item, as tavrel-plan does.
    std::optional<SetRefusal> readBlock(QStringView text);
    // The next lines of the list, ending at a line end or at the list's end; line numbers go on
    // from the last call's. After a refusal, nothing more is to be read.
    std::optional<SetRefusal> readLines(QStringView lines);
    // The result of the items read.
    ip::Outcome<SetResult, SetRefusal> finish();

private:
    SetResult m_result;
    ip::ItemReader m_reader;
};

// The whole request at once: what tavrel-plan answers for the same items on its standard input.
ip::Outcome<SetResult, SetRefusal> computeSetOperation(const SetRequest& request);

} // namespace planner
