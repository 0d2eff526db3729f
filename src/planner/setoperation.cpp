#include "planner/setoperation.h"

#include "ip/resultlines.h"

#include <utility>

namespace planner {

struct SetComputation {
    static ip::Outcome<SetResult, SetRefusal> run(const SetRequest& request);
};

qint64 SetResult::lineCount() const {
    switch (m_operation) {
    case SetOperation::Summarize:
    case SetOperation::Exclude:
        return m_blocks.size();
    case SetOperation::Ranges:
        return m_ranges.size();
    case SetOperation::Supernet:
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
    const ip::Overlap& overlap = m_overlaps[size_t(k)];
    return ip::writeOverlapLine(m_items.item(overlap.itemIndex()),
                                m_items.item(overlap.earlierIndex()), out);
}

QString SetResult::lineText(qint64 k) const {
    char line[ip::MaxResultLineBytes];
    const int size = writeLine(k, line);
    return ip::resultLineText(line, size);
}

ip::Outcome<SetResult, SetRefusal> SetComputation::run(const SetRequest& request) {
    SetResult result;
    result.m_operation = request.operation;
    // The block first, as tavrel-plan reads it before any item.
    if (request.operation == SetOperation::Exclude) {
        const ip::Outcome<ip::ParsedBlock, ip::BlockTextRefusal> block =
            ip::parseBlock(QStringView(request.block).trimmed());
        if (block.isRefused()) {
            SetRefusal refusal;
            refusal.kind = SetRefusal::Kind::Block;
            refusal.block = block.refusal();
            return refusal;
        }
        result.m_block = block.value();
    }

    // Only the overlaps need each item as given; the rest need only their union.
    const bool overlaps = request.operation == SetOperation::Overlaps;
    ip::ItemReader reader(overlaps ? ip::AddressItems::Kept::AsGiven
                                   : ip::AddressItems::Kept::ForUnion);
    if (std::optional<ip::ItemRefusal> refused = reader.readLines(request.items)) {
        SetRefusal refusal;
        refusal.item = std::move(*refused);
        return refusal;
    }
    result.m_hostParts = reader.hostPartCount();
    result.m_firstHostPart = reader.firstHostPart();
    ip::AddressItems items = reader.takeItems();

    switch (request.operation) {
    case SetOperation::Summarize:
        result.m_blocks = ip::BlockList(ip::RangeSet::unionOf(std::move(items)));
        break;
    case SetOperation::Ranges:
        result.m_ranges = ip::RangeSet::unionOf(std::move(items));
        break;
    case SetOperation::Supernet: {
        const ip::Outcome<ip::Supernet, ip::SupernetProblem> found =
            ip::supernetOf(ip::RangeSet::unionOf(std::move(items)));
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
        result.m_overlaps = ip::findOverlaps(items);
        result.m_items = std::move(items);
        break;
    }
    return result;
}

ip::Outcome<SetResult, SetRefusal> computeSetOperation(const SetRequest& request) {
    return SetComputation::run(request);
}

} // namespace planner
