// Fuzzes block texts and block plans: any text either reads or is refused, what reads writes back
// to itself, and a plan's rows stay inside its block, of the size asked for, and, for an
// allocation, packed with the free space after them covering the block exactly.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/blockplan.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

using namespace ip;
using namespace planning;

// The length is a limit in bytes, not characters. Bytes that are not valid UTF-8 become
// replacement characters, so the parsers meet those too.
QString takeText(FuzzedDataProvider& in, size_t length) {
    const std::string bytes = in.ConsumeRandomLengthString(length);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Aborts instead of using assert, so the checks also hold in builds with NDEBUG, and the fuzzer
// reports the input as a crash.
void require(bool condition) {
    if (!condition)
        std::abort();
}

// Text that does not read as a count is replaced by a 64-bit number from the input, so the run
// still goes on to a plan.
Count takeCount(FuzzedDataProvider& in) {
    const Outcome<Count, CountTextProblem> read = parseCount(takeText(in, 42));
    return read.ok() ? read.value() : Count(in.ConsumeIntegral<quint64>());
}

// Checks one row, which must exist in the split, and then the way back: looking up the row's last
// host must give the same row number.
void checkSplit(const EqualSplit& split, RowNumber k) {
    const SubnetRow row = split.row(k);
    require(row.block.prefix() == split.subnetPrefix());
    require(split.block().contains(row.block.network()));
    require(split.block().contains(row.block.last()));
    require(row.block.contains(row.hosts.first) && row.block.contains(row.hosts.last));
    require(!(row.hosts.last < row.hosts.first));
    const std::optional<RowNumber> holding = split.rowHolding(row.hosts.last);
    require(holding && *holding == k);
}

void checkAllocation(const Allocation& allocation) {
    const Block& whole = allocation.block();
    Uint128 next = whole.network().bits();
    Count covered;
    // Below any prefix length, so the first block passes the order check.
    int previousPrefix = -1;
    for (RowNumber k; allocation.contains(k); ++k) {
        const Block placed = allocation.placedBlock(k);
        require(placed.network().bits() == next && placed.prefix().bits() >= previousPrefix);
        // Rows follow the placing order, not the order of the needs, so needIndex leads back to
        // the need a row serves.
        require(allocation.row(k).hosts.count >= allocation.needs()[allocation.needIndex(k)].hosts);
        previousPrefix = placed.prefix().bits();
        next += shiftedLeft(1, placed.hostBits());
        covered += placed.size();
    }
    require(covered == allocation.allocatedAddresses());
    for (const Block& free : allocation.freeBlocks()) {
        require(free.network().bits() == next && whole.contains(free.last()));
        next += shiftedLeft(1, free.hostBits());
        covered += free.size();
    }
    require(covered == whole.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const QString text = takeText(in, 64);
    const Outcome<ParsedBlock, BlockTextRefusal> read = parseBlock(text);
    if (read.isRefused()) {
        // A position equal to the size is allowed: the fault may be at the end of the text.
        require(read.refusal().position >= 0 && read.refusal().position <= text.size());
        return 0;
    }
    const ParsedBlock& parsed = read.value();
    // The block and the typed address are written and read back separately, since the address need
    // only lie inside the block.
    require(parseBlock(blockText(parsed.block)).value().block == parsed.block);
    require(parseAddress(addressText(parsed.typed)).value() == parsed.typed);
    require(parsed.block.contains(parsed.typed));

    PlanRequest request;
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
        request = PlanRequest::subnets(takeCount(in));
        break;
    case 1:
        request = PlanRequest::hostsPerSubnet(takeCount(in));
        break;
    case 2:
        // Reaches past both ends of 0 to 128, so impossible prefixes are tried as well.
        request = PlanRequest::subnetPrefix(PrefixLength(in.ConsumeIntegralInRange(-1, 130)));
        break;
    default: {
        // May be zero, so an empty list of needs is planned too.
        std::vector<Need> needs(in.ConsumeIntegralInRange<size_t>(0, 24));
        for (Need& need : needs)
            need.hosts = takeCount(in);
        request = PlanRequest::byNeeds(std::move(needs));
        break;
    }
    }
    const Outcome<BlockPlan, PlanRefusal> planned = planBlock(parsed, request);
    // A refused plan is a valid answer to an arbitrary request.
    if (planned.isRefused())
        return 0;
    const BlockPlan& plan = planned.value();
    char digits[MaxCountBytes];
    require(writeCount(plan.summary().subnetCount, digits) > 0);
    if (const EqualSplit* split = plan.split()) {
        require(split->rowCount() == plan.rowCount());
        checkSplit(*split, RowNumber::first());
        checkSplit(*split, split->lastRow());
        const Uint128 pick =
            Uint128(in.ConsumeIntegral<quint64>()) << 64 | in.ConsumeIntegral<quint64>();
        // The AND cannot exceed the last index, so the row exists without a division: with last
        // index 5, a pick of 7 gives 5 and a pick of 3 gives 1.
        checkSplit(*split, RowNumber::fromIndex(pick & split->lastRow().index()));
    } else {
        // A plan without a split must hold an allocation.
        checkAllocation(*plan.allocation());
    }
    return 0;
}
