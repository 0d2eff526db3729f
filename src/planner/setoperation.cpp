/*
 * Works out one of five operations on a list of address items and keeps the result as values, from
 * which lines of text are made on request. For Exclude the block is read first; the items may then
 * come in several calls, and finish() moves everything out, so it is called once and last. The
 * operation decides which members of the result are filled, and lineCount() and writeLine() choose
 * by it in the same way. computeSetOperation() runs these steps in order and stops at the first
 * refusal.
 */
#include "planner/setoperation.h"

#include "ip/resultlines.h"

#include <utility>

namespace planner {

qint64 SetResult::lineCount() const {
    switch (m_operation) {
    case SetOperation::Summarize:
    case SetOperation::Exclude:
        return m_blocks.size();
    case SetOperation::Ranges:
        return m_ranges.size();
    case SetOperation::Supernet:
        // Without a supernet there are no lines, so no k is valid and writeLine() has no cause to
        // read the empty optional.
        return m_supernet ? 1 : 0;
    case SetOperation::Overlaps:
        break;
    }
    return qint64(m_overlaps.size());
}

int SetResult::writeLine(qint64 k, char* out) const {
    switch (m_operation) {
    case SetOperation::Summarize:
    case SetOperation::Exclude:
        return ip::writeBlockLine(m_blocks.at(k), out);
    case SetOperation::Ranges: {
        const ip::AddressRange range = m_ranges.at(k);
        return ip::writeRangeLine(range.first, range.last, out);
    }
    case SetOperation::Supernet:
        return ip::writeBlockLine(m_supernet->block, out);
    case SetOperation::Overlaps:
        break;
    }
    // An overlap names its two items by index, which is why the result keeps the item list beside
    // the overlaps.
    const ip::Overlap& overlap = m_overlaps[size_t(k)];
    return ip::writeOverlapLine(m_items.item(overlap.itemIndex()),
                                m_items.item(overlap.earlierIndex()), out);
}

QString SetResult::lineText(qint64 k) const {
    char line[ip::MaxResultLineBytes];
    const int size = writeLine(k, line);
    return ip::resultLineText(line, size);
}

SetComputation::SetComputation(SetOperation operation)
    // Only the overlaps need each item as given; the rest need only their union.
    : m_reader(operation == SetOperation::Overlaps ? ip::AddressItems::Kept::AsGiven
                                                   : ip::AddressItems::Kept::ForUnion) {
    m_result.m_operation = operation;
}

std::optional<SetRefusal> SetComputation::readBlock(QStringView text) {
    // The parser sees the trimmed text, so a position in its refusal counts from the first
    // character that is not a space.
    const ip::Outcome<ip::ParsedBlock, ip::BlockTextRefusal> block = ip::parseBlock(text.trimmed());
    if (block.isRefused()) {
        SetRefusal refusal;
        refusal.kind = SetRefusal::Kind::Block;
        refusal.block = block.refusal();
        return refusal;
    }
    m_result.m_block = block.value();
    return std::nullopt;
}

std::optional<SetRefusal> SetComputation::readLines(QStringView lines) {
    std::optional<ip::ItemRefusal> refused = m_reader.readLines(lines);
    if (!refused)
        return std::nullopt;
    // The kind is left at its default, Item, which tells the caller to read the item member.
    SetRefusal refusal;
    refusal.item = std::move(*refused);
    return refusal;
}

ip::Outcome<SetResult, SetRefusal> SetComputation::finish() {
    SetResult result = std::move(m_result);
    // The notes on host parts are read from the reader before its items are taken out.
    result.m_hostParts = m_reader.hostPartCount();
    result.m_firstHostPart = m_reader.firstHostPart();
    ip::AddressItems items = m_reader.takeItems();
    switch (result.m_operation) {
    case SetOperation::Summarize:
        result.m_blocks = ip::BlockList(ip::RangeSet::unionOf(std::move(items)));
        break;
    case SetOperation::Ranges:
        result.m_ranges = ip::RangeSet::unionOf(std::move(items));
        break;
    case SetOperation::Supernet: {
        const ip::Outcome<ip::Supernet, ip::SupernetProblem> found =
            ip::supernetOf(ip::RangeSet::unionOf(std::move(items)));
        // Items without a single supernet give a refusal, and the partly filled result is dropped.
        if (found.isRefused()) {
            SetRefusal refusal;
            refusal.kind = SetRefusal::Kind::Supernet;
            refusal.supernet = found.refusal();
            return refusal;
        }
        result.m_supernet = found.value();
        break;
    }
    case SetOperation::Exclude:
        result.m_blocks =
            ip::BlockList(ip::RangeSet::remainderOf(result.m_block->block, std::move(items)));
        break;
    case SetOperation::Overlaps:
        // The overlaps are found before the items move into the result; the list must keep its
        // order afterwards, since the overlaps refer to it by index.
        result.m_overlaps = ip::findOverlaps(items);
        result.m_items = std::move(items);
        break;
    }
    return result;
}

ip::Outcome<SetResult, SetRefusal> computeSetOperation(const SetRequest& request) {
    SetComputation computation(request.operation);
    // When both the block and the list are faulty, this order reports the block's fault. The other
    // operations ignore the block's text.
    if (request.operation == SetOperation::Exclude) {
        if (std::optional<SetRefusal> refused = computation.readBlock(request.block))
            return std::move(*refused);
    }
    if (std::optional<SetRefusal> refused = computation.readLines(request.items))
        return std::move(*refused);
    return computation.finish();
}

} // namespace planner
