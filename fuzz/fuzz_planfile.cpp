// Fuzzes the plan file reader: whatever the bytes, the outcome is a whole plan or a refusal
// whose line lies in the file; the check agrees with the reader (a plan exactly when it lists
// no fault, the same first fault or refusal otherwise); a plan read writes a file that reads back
// to the same entries and the same bytes; and the plan's rows hold together: the totals add up
// to the block, and a row found by its number is the one found by its address and by its number
// among the rows of its kind.
#include "ip/count.h"
#include "planning/addressplan.h"
#include "planning/planfilereader.h"
#include "planning/planfilewriter.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

using namespace planning;

void require(bool condition) {
    if (!condition)
        std::abort();
}

void checkRow(const AddressPlan& plan, RowNumber k) {
    const PlanRow row = plan.row(k);
    require(plan.block().contains(row.cells.block.network()));
    require(plan.block().contains(row.cells.block.last()));
    require(plan.rowHolding(row.cells.block.network()) == k);
    require(plan.rowHolding(row.cells.block.last()) == k);
    require(plan.rowOf(row.kind, row.cells.number) == k);
    require(row.kind != EntryKind::Free || (row.cells.name.isEmpty() && row.note.isEmpty()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ip::Outcome<AddressPlan, PlanFileRefusal> read = readPlanFile(bytes);
    const ip::Outcome<std::vector<PlanFault>, PlanFileRefusal> checked = checkPlanFile(bytes);
    if (read.isRefused()) {
        const PlanFileRefusal& refusal = read.refusal();
        const int lines = int(bytes.count('\n')) + 1;
        require(refusal.place.line.number() >= 0 && refusal.place.line.number() <= lines);
        require(!refusal.other || refusal.other->line.number() <= lines);
        if (checked.ok()) {
            require(!checked.value().empty());
            require(checked.value().front().problem == refusal.problem);
            require(checked.value().front().place == refusal.place);
        } else {
            require(checked.refusal().problem == refusal.problem);
        }
        return 0;
    }
    require(checked.ok() && checked.value().empty());

    const AddressPlan& plan = read.value();
    const QByteArray saved = planFileBytes(plan);
    const ip::Outcome<AddressPlan, PlanFileRefusal> again = readPlanFile(saved);
    require(again.ok());
    require(again.value().hasSameEntries(plan));
    require(planFileBytes(again.value()) == saved);

    const PlanTotals totals = plan.totals();
    require(totals.allocatedRows + totals.existingRows + totals.freeRows == plan.rowCount());
    require(totals.allocatedAddresses + totals.existingAddresses + totals.freeAddresses ==
            plan.block().size());
    const ip::Uint128 last = (plan.rowCount() - ip::Count(1)).lowUint128();
    checkRow(plan, RowNumber::first());
    checkRow(plan, RowNumber::fromIndex(last));
    ip::Uint128 pick = 0;
    std::memcpy(&pick, data, std::min(size, sizeof pick));
    checkRow(plan, RowNumber::fromIndex(last == ~ip::Uint128(0) ? pick : pick % (last + 1)));
    return 0;
}
