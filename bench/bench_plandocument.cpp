// The plan document's figures: opening and saving plans of 100,000 entries (goal: each under
// 200 ms), the saved size of the 4,194,304-row split (goal: under 1 KB), an edit (split, join,
// rename, release) and its undo on the 4,194,304-row and 2^32-row splits and on a plan of
// 100,000 entries (goal: under 16 ms, memory in the edits), and allocating 10,000 needs around
// 10,000 existing subnets in a /8 (goal: under 100 ms); then peak memory.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/plandocument.h"
#include "planning/planfilereader.h"
#include "planning/planfilewriter.h"

#include "processmemory.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <random>
#include <vector>

using namespace ip;
using namespace planning;

namespace {

constexpr int runs = 9;

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The processor time this process has taken, in milliseconds: on a shared machine the wall
// clock counts the time other programs take too, so both are printed.
double processorMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Milliseconds `work` takes: the median of `runs` runs and the slowest, by the wall clock, and
// the median and least processor time; and the first run's, which finds no memory freed by an
// earlier one and faults in every page it takes, as a program opening a file does.
struct Timing {
    double median;
    double slowest;
    double processor;
    double leastProcessor;
    double first;
    double firstProcessor;
};
Timing timeOf(const std::function<void()>& work, int times = runs) {
    std::vector<double> ms;
    std::vector<double> processor;
    for (int i = 0; i < times; ++i) {
        QElapsedTimer timer;
        const double start = processorMs();
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        processor.push_back(processorMs() - start);
    }
    return {medianOf(ms),        *std::max_element(ms.begin(), ms.end()),
            medianOf(processor), *std::min_element(processor.begin(), processor.end()),
            ms.front(),          processor.front()};
}

AddressPlan splitPlan(const char16_t* block, int prefix) {
    PlanRecipe recipe;
    recipe.block = parseBlock(block).value().block;
    recipe.request = PlanRequest::subnetPrefix(PrefixLength(prefix));
    return AddressPlan::make(recipe).value();
}

void openAndSave(const char* what, const AddressPlan& plan) {
    QByteArray bytes;
    const Timing save = timeOf([&] { bytes = planFileBytes(plan); });
    bool read = true;
    const Timing open = timeOf([&] { read = read && readPlanFile(bytes).ok(); });
    std::printf("%s: %lld bytes\n  save median %.1f ms, slowest %.1f ms; processor median %.1f "
                "ms, least %.1f ms (goal 200 ms: median %.1fx under it)\n  open median %.1f ms, "
                "slowest %.1f ms; processor median %.1f ms, least %.1f ms (goal 200 ms: median "
                "%.1fx under it)%s\n  first open %.1f ms, processor %.1f ms (goal 200 ms: %.1fx "
                "under it)\n",
                what, static_cast<long long>(bytes.size()), save.median, save.slowest,
                save.processor, save.leastProcessor, 200.0 / save.median, open.median, open.slowest,
                open.processor, open.leastProcessor, 200.0 / open.median, read ? "" : " (REFUSED)",
                open.first, open.firstProcessor, 200.0 / open.first);
}

void fileFigures() {
    // 100,000 needs of 1 to 100 hosts in a /8: the recipe's needs, one a line.
    std::mt19937 random(26);
    std::vector<Need> needs;
    for (int i = 0; i < 100000; ++i)
        needs.push_back({QStringLiteral("LAN%1").arg(i), Count(1 + random() % 100)});
    PlanRecipe recipe;
    recipe.block = parseBlock(u"10.0.0.0/8").value().block;
    recipe.request = PlanRequest::byNeeds(needs);
    openAndSave("100,000 needs in 10.0.0.0/8", AddressPlan::make(recipe).value());

    // The 4,194,304-row split with every 41st row renamed and annotated: 100,000 entry lines.
    AddressPlan edited = splitPlan(u"10.0.0.0/8", 30);
    for (quint64 k = 1; k <= 100000; ++k) {
        edited = edited.rename(RowNumber(k * 41), QStringLiteral("host %1").arg(k)).value();
        if (k % 2 == 0)
            edited = edited.annotate(RowNumber(k * 41), QStringLiteral("rack %1").arg(k)).value();
    }
    openAndSave("10.0.0.0/8 by /30 with 100,000 named rows", edited);

    const AddressPlan split = splitPlan(u"10.0.0.0/8", 30);
    const qsizetype unedited = planFileBytes(split).size();
    AddressPlan few = split.rename(RowNumber(2097152), "core").value();
    few = few.split(RowNumber(7), 1).value();
    few = few.release(RowNumber(4194304)).value();
    few = few.join(RowNumber(1), RowNumber(4)).value();
    std::printf("4,194,304-row split saved: %lld bytes as planned, %lld bytes after a rename, a "
                "split, a release and a join (goal 1024 bytes)\n",
                static_cast<long long>(unedited),
                static_cast<long long>(planFileBytes(few).size()));
}

// Bytes the heap has given out and not had back (glibc).
qint64 heapInUse() {
    return qint64(mallinfo2().uordblks);
}

double percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(double(values.size()) * share))];
}

// Each edit and its undo on the document at random rows, `count` of each kind, every one kept
// for undo: median, 99th percentile and slowest by the wall clock, and the heap the kept steps
// take.
void editFigures(const char* what, const AddressPlan& plan) {
    PlanDocument document(plan);
    std::mt19937_64 random(7);
    const Count rows = plan.rowCount();
    const auto randomRow = [&] {
        const Uint128 pick = Uint128(random()) << 64 | random();
        return RowNumber::fromIndex(rows.fitsInUint64() ? Uint128(pick % rows.lowUint64()) : pick);
    };
    const int count = 1000;
    const qint64 before = heapInUse();
    struct Kind {
        const char* name;
        std::function<std::optional<EditRefusal>(RowNumber)> edit;
    };
    const std::vector<Kind> kinds = {
        {"split", [&](RowNumber k) { return document.split(k, 1); }},
        {"join",
         [&](RowNumber k) {
             // The row and the other half of the block of twice its size.
             const Block block = document.plan().row(k).cells.block;
             const Block pair =
                 Block::containing(block.network(), PrefixLength(block.prefix().bits() - 1));
             return document.join(*document.plan().rowHolding(pair.network()),
                                  *document.plan().rowHolding(pair.last()));
         }},
        {"rename", [&](RowNumber k) { return document.rename(k, QStringLiteral("renamed")); }},
        {"release", [&](RowNumber k) { return document.release(k); }},
    };
    std::printf("%s (%llu pieces):\n", what, static_cast<unsigned long long>(plan.pieces().size()));
    int kept = 0;
    for (const Kind& kind : kinds) {
        std::vector<double> editMs;
        std::vector<double> undoMs;
        int refused = 0;
        for (int i = 0; i < count; ++i) {
            const RowNumber k = randomRow();
            QElapsedTimer timer;
            timer.start();
            const bool done = !kind.edit(k);
            editMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (!done) {
                ++refused;
                continue;
            }
            timer.restart();
            document.undo();
            undoMs.push_back(double(timer.nsecsElapsed()) / 1e6);
            document.redo(); // kept, so that the steps pile up
            ++kept;
        }
        const double slowest = std::max(*std::max_element(editMs.begin(), editMs.end()),
                                        *std::max_element(undoMs.begin(), undoMs.end()));
        std::printf("  %-7s median %.3f ms, 99%% within %.3f ms; undo median %.4f ms; slowest of "
                    "both %.2f ms (goal 16 ms: 99%% %.0fx under it; %d of %d refused)\n",
                    kind.name, medianOf(editMs), percentile(editMs, 0.99), medianOf(undoMs),
                    slowest, 16.0 / percentile(editMs, 0.99), refused, count);
    }
    const qint64 grown = heapInUse() - before;
    std::printf("  %d edits kept for undo: %.1f MB of heap, %.1f kB an edit; %llu pieces now\n",
                kept, double(grown) / 1e6, double(grown) / 1e3 / kept,
                static_cast<unsigned long long>(document.plan().pieces().size()));
}

void allocationFigures() {
    // 10,000 existing /24s at random places in 10.0.0.0/8, and 10,000 needs of 1 to 1000 hosts.
    std::mt19937 random(10);
    std::vector<quint32> places(65536);
    for (quint32 i = 0; i < places.size(); ++i)
        places[i] = i;
    std::shuffle(places.begin(), places.end(), random);
    PlanRecipe recipe;
    recipe.block = parseBlock(u"10.0.0.0/8").value().block;
    for (int i = 0; i < 10000; ++i) {
        recipe.existing.push_back(
            {QStringLiteral("site%1").arg(i),
             Block::containing(Address::v4(0x0A000000u | places[size_t(i)] << 8),
                               PrefixLength(24))});
    }
    std::vector<Need> needs;
    for (int i = 0; i < 10000; ++i)
        needs.push_back({QStringLiteral("LAN%1").arg(i), Count(1 + random() % 1000)});
    recipe.request = PlanRequest::byNeeds(needs);
    std::size_t rows = 0;
    const Timing made =
        timeOf([&] { rows = AddressPlan::make(recipe).value().rowCount().lowUint64(); });
    std::printf("allocation, 10,000 needs of 1 to 1000 hosts around 10,000 existing /24s in "
                "10.0.0.0/8: median %.1f ms, slowest %.1f ms, processor %.1f ms (goal 100 ms: "
                "median %.1fx under it; %zu rows)\n",
                made.median, made.slowest, made.processor, 100.0 / made.median, rows);
}

} // namespace

int main() {
    bench::resetPeak();
    fileFigures();
    editFigures("edits on 10.0.0.0/8 by /30 (4,194,304 rows)", splitPlan(u"10.0.0.0/8", 30));
    editFigures("edits on 2001:db8::/32 by /64 (2^32 rows)", splitPlan(u"2001:db8::/32", 64));
    {
        AddressPlan named = splitPlan(u"10.0.0.0/8", 30);
        for (quint64 k = 1; k <= 100000; ++k)
            named = named.rename(RowNumber(k * 41), QStringLiteral("host %1").arg(k)).value();
        editFigures("edits on 10.0.0.0/8 by /30 with 100,000 named rows", named);
    }
    allocationFigures();
    std::printf("peak memory: %lld kB\n", static_cast<long long>(bench::statusKb("VmHWM")));
    return 0;
}
