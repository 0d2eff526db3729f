// The block planner's figures: placing 10,000 needs in a /8 (goal: under 50 ms), and reading
// every row of a 4,194,304-row IPv4 split and of a 16,777,216-row IPv6 split, against a plain
// loop of the same address arithmetic measured in the same run; then peak memory.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/allocation.h"
#include "planning/equalsplit.h"

#include "processmemory.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace ip;
using namespace planning;

namespace {

constexpr int allocationRuns = 15;

double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void allocationFigures() {
    std::mt19937 random(18);
    std::uniform_int_distribution<int> hosts(1, 1000);
    std::vector<Need> needs;
    for (int i = 0; i < 10000; ++i)
        needs.push_back({QStringLiteral("LAN%1").arg(i), Count(quint64(hosts(random)))});
    const Block block = parseBlock(u"10.0.0.0/8").value().block;

    std::vector<double> ms;
    quint64 check = 0;
    for (int run = 0; run < allocationRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const Outcome<Allocation, PlanRefusal> placed = Allocation::place(block, needs);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        check += placed.ok() ? placed.value().freeBlocks().size() : 0;
    }
    const double median = medianOf(ms);
    std::printf("allocation, 10000 needs of 1 to 1000 hosts in 10.0.0.0/8: median %.2f ms of %d "
                "runs, best %.2f ms (goal 50 ms: %.0fx under it; %llu free blocks)\n",
                median, allocationRuns, *std::min_element(ms.begin(), ms.end()), 50.0 / median,
                static_cast<unsigned long long>(check / allocationRuns));
}

// Every row of the split read as a value and its network address written as text, against a
// loop that does the same arithmetic and writing with the address kept as a plain integer.
void splitFigures(const char16_t* blockText, int prefix) {
    const Block block = parseBlock(blockText).value().block;
    const EqualSplit split = EqualSplit::byPrefix(block, PrefixLength(prefix)).value();
    const quint64 rows = split.rowCount().lowUint64();
    char text[MaxAddressBytes];

    QElapsedTimer timer;
    timer.start();
    quint64 bytes = 0;
    Uint128 hosts = 0;
    for (RowNumber k; split.contains(k); ++k) {
        const SubnetRow row = split.row(k);
        bytes += quint64(writeAddress(row.block.network(), text));
        hosts += row.hosts.count.lowUint128();
    }
    const qint64 rowNs = timer.nsecsElapsed();

    timer.restart();
    quint64 baselineBytes = 0;
    const Uint128 step = Uint128(1) << (block.width() - prefix);
    for (quint64 k = 0; k < rows; ++k) {
        const Address network = block.network().plus(Uint128(k) * step);
        baselineBytes += quint64(writeAddress(network, text));
    }
    const qint64 baselineNs = timer.nsecsElapsed();

    timer.restart();
    quint64 valueOnly = 0;
    for (RowNumber k; split.contains(k); ++k)
        valueOnly += quint64(split.row(k).hosts.last.bits());
    const qint64 valueNs = timer.nsecsElapsed();

    const QString name = QString::fromUtf16(blockText);
    std::printf("%s by /%d, %llu rows: rows read and networks written %.1f ms (%.1f ns/row); "
                "the same writing from a plain integer %.1f ms (%.1f ns/row), ratio %.2f; rows "
                "read alone %.1f ns/row (%llu bytes, checks %llu %llu)\n",
                qPrintable(name), prefix, static_cast<unsigned long long>(rows), rowNs / 1e6,
                double(rowNs) / double(rows), baselineNs / 1e6, double(baselineNs) / double(rows),
                double(rowNs) / double(baselineNs), double(valueNs) / double(rows),
                static_cast<unsigned long long>(bytes),
                static_cast<unsigned long long>(quint64(hosts) + baselineBytes),
                static_cast<unsigned long long>(valueOnly & 0xFF));
}

} // namespace

int main() {
    bench::resetPeak();
    allocationFigures();
    splitFigures(u"10.0.0.0/8", 30);
    splitFigures(u"2001:db8::/40", 64);
    std::printf("peak memory: %lld kB\n", static_cast<long long>(bench::statusKb("VmHWM")));
    return 0;
}
