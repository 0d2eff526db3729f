// Fuzzes address texts and sets: an address with its prefix or mask either reads or is refused,
// and its details hold together; items read as UTF-8 bytes cut anywhere either read or are
// refused at a place inside the text; what reads gives a union whose ranges are sorted and apart
// and whose blocks cover them exactly, a remainder of a block that together with the union fills
// it, and overlaps whose two items share an address, the earlier given first.
#include "ip/addressdetails.h"
#include "ip/addressquery.h"
#include "ip/binarytext.h"
#include "ip/blocklist.h"
#include "ip/blockparser.h"
#include "ip/itemreader.h"
#include "ip/overlaps.h"
#include "ip/rangeset.h"
#include "ip/reversedns.h"
#include "ip/supernet.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using namespace ip;

void require(bool condition) {
    if (!condition)
        std::abort();
}

void checkQuery(const QString& text) {
    const Outcome<AddressQuery, AddressTextRefusal> read = parseAddressQuery(text);
    if (read.isRefused()) {
        require(read.refusal().position >= 0 && read.refusal().position <= text.size());
        return;
    }
    const AddressDetails details = AddressDetails::of(read.value());
    require(details.network.contains(details.address));
    require(details.network.contains(details.hosts.first) &&
            details.network.contains(details.hosts.last));
    require(!(details.hosts.last < details.hosts.first));
    const ReverseZones zones(details.network);
    require(zones.count() >= 1 && zones.count() <= 128);
    for (int k = 0; k < zones.count(); ++k)
        require(!zones.zone(k).isEmpty());
    const BinaryText binary = binaryText(details.address, details.network.prefix());
    require(binary.networkEnd <= binary.hostStart && binary.hostStart <= binary.digits.size());
}

// The addresses of the ranges of one family.
Count countOf(const RangeSet& set, AddressFamily family) {
    return set.addressCount(family);
}

void checkSets(AddressItems items, const Block& block) {
    const RangeSet set = RangeSet::unionOf(items);
    for (qint64 k = 1; k < set.size(); ++k) {
        const AddressRange before = set.at(k - 1);
        const AddressRange range = set.at(k);
        if (before.first.family() == range.first.family())
            require(before.last.bits() + 1 < range.first.bits());
    }
    const BlockList blocks(set);
    Count covered;
    qint64 walked = 0;
    blocks.forEach([&](const Block& b) {
        require(b == blocks.at(walked++));
        covered += b.size();
        return true;
    });
    require(walked == blocks.size());
    require(covered == countOf(set, AddressFamily::V4) + countOf(set, AddressFamily::V6));

    // The remainder and the union's part inside the block fill it.
    const RangeSet left = RangeSet::remainderOf(block, items);
    Count inside;
    for (qint64 k = 0; k < set.size(); ++k) {
        const AddressRange range = set.at(k);
        if (range.first.family() != block.family() || range.last < block.network() ||
            block.last() < range.first)
            continue;
        const Address first = std::max(range.first, block.network());
        const Address last = std::min(range.last, block.last());
        inside += AddressRange{first, last}.size();
    }
    require(left.addressCount(block.family()) + inside == block.size());

    const Outcome<Supernet, SupernetProblem> supernet = supernetOf(set);
    if (supernet.ok()) {
        require(supernet.value().block.contains(set.at(0).first));
        require(supernet.value().block.contains(set.at(set.size() - 1).last));
    }

    for (const Overlap& overlap : findOverlaps(items)) {
        require(overlap.earlier < overlap.item);
        const AddressRange a = items.item(overlap.itemIndex()).range;
        const AddressRange b = items.item(overlap.earlierIndex()).range;
        require(!(a.last < b.first) && !(b.last < a.first));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string query = in.ConsumeRandomLengthString(80);
    checkQuery(QString::fromUtf8(query.data(), qsizetype(query.size())));

    const std::string blockText = in.ConsumeRandomLengthString(48);
    const Outcome<ParsedBlock, BlockTextRefusal> parsed =
        parseBlock(QString::fromUtf8(blockText.data(), qsizetype(blockText.size())));
    const Block block = parsed.ok() ? parsed.value().block : Block();

    ItemReader reader;
    std::optional<ItemRefusal> refused;
    while (!refused && in.remaining_bytes() > 0) {
        const std::string piece = in.ConsumeRandomLengthString(64);
        refused = reader.readUtf8(QByteArrayView(piece.data(), qsizetype(piece.size())));
    }
    if (!refused)
        refused = reader.finishUtf8();
    if (refused) {
        require(refused->place.line >= 1 && refused->fault.line >= refused->place.line);
        require(refused->reason.position >= 0 && refused->reason.position <= refused->item.size());
        return 0;
    }
    checkSets(reader.takeItems(), block);
    return 0;
}
