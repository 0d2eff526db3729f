// Prints how long the largest listing takes to produce: every range line written as bytes, and
// as QString, plus single lines picked anywhere in it.
#include "classplan/plan.h"

#include <QElapsedTimer>

#include <cstdio>

// Builds one plan and walks its range lines three times, timing each walk alone: as bytes into a
// reused buffer, as a new QString per line, and as QStrings over a stretch starting far into the
// listing. The results are printed after the last walk, so output is not timed.
int main() {
    const classplan::Plan plan = classplan::planRequest({"010", "000", "000", "4194304"});
    using classplan::SubnetPosition;
    const qint64 count = plan.ranges.count();
    char buffer[classplan::RangeListing::MaxLineBytes];

    QElapsedTimer timer;
    timer.start();
    // The lengths are summed and printed so that the loop's results are used and the optimizer has
    // no reason to drop the calls. Positions count from 1, so the loop includes count itself.
    qint64 bytes = 0;
    for (qint64 k = 1; k <= count; ++k)
        bytes += plan.ranges.writeLine(SubnetPosition(k), buffer);
    const qint64 writeNs = timer.nsecsElapsed();

    timer.restart();
    qint64 chars = 0;
    for (qint64 k = 1; k <= count; ++k)
        chars += plan.ranges.line(SubnetPosition(k)).size();
    const qint64 lineNs = timer.nsecsElapsed();

    timer.restart();
    qint64 picked = 0;
    for (qint64 k = 3000000; k < 3000000 + 100000; ++k)
        picked += plan.ranges.line(SubnetPosition(k)).size();
    const qint64 pickNs = timer.nsecsElapsed();

    std::printf("lines: %lld\n", static_cast<long long>(count));
    std::printf("writeLine, all lines: %.1f ms (%.1f ns/line, %lld bytes)\n", writeNs / 1e6,
                double(writeNs) / count, static_cast<long long>(bytes));
    std::printf("line(), all lines: %.1f ms (%.1f ns/line, %lld chars)\n", lineNs / 1e6,
                double(lineNs) / count, static_cast<long long>(chars));
    std::printf("line() from line 3000000, 100000 lines: %.1f ms (%lld chars)\n", pickNs / 1e6,
                static_cast<long long>(picked));
    return 0;
}
