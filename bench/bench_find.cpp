// Prints what finding costs in the largest listing (class A, 4,194,304 subnets, with its four
// header lines): a text that is nowhere (down with and without case, and up), a text on the
// last line, and an address answered by the listing's arithmetic; each the best of three runs,
// against the budget of 300 ms, and the miss against a baseline that builds the list's whole
// text and searches that, measured in the same run.
#include "app/rangelinesource.h"
#include "classplan/plan.h"
#include "resultlist/finder.h"
#include "resultlist/resultdocument.h"

#include "processmemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

using bench::resetPeak;
using bench::statusKb;

namespace {

constexpr double BudgetMs = 300;

struct Timed {
    double ms = 0;
    double peakMb = 0;
    resultlist::Finder::Result result;
};

// The best of a few runs, so one slow start does not stand for the search.
Timed timeFind(const resultlist::ResultDocument& doc, const QString& query, Qt::CaseSensitivity cs,
               bool up = false) {
    Timed best;
    for (int run = 0; run < 3; ++run) {
        resetPeak();
        const qint64 before = statusKb("VmRSS");
        QElapsedTimer timer;
        timer.start();
        const resultlist::Finder finder(query, cs);
        const resultlist::Finder::Result result = finder.find(doc, {}, doc.endPosition(), up);
        const double ms = timer.nsecsElapsed() / 1e6;
        if (run == 0 || ms < best.ms)
            best = {ms, (statusKb("VmHWM") - before) / 1024.0, result};
    }
    return best;
}

void print(const char* what, const Timed& t) {
    if (t.ms >= 1)
        std::printf("%s: %.1f ms", what, t.ms);
    else
        std::printf("%s: %.1f us", what, t.ms * 1000);
    std::printf(" (%.4f of the %.0f ms budget), added peak memory %.2f MB", t.ms / BudgetMs,
                BudgetMs, t.peakMb);
    if (t.result.status == resultlist::Finder::Status::Found)
        std::printf(", found on line %lld\n",
                    static_cast<long long>(t.result.match.start.line.get() + 1));
    else
        std::printf(", not found\n");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    resultlist::ResultDocument doc;
    const classplan::Plan plan = classplan::planRequest({"010", "000", "000", "4194304"});
    for (const QString& header : plan.headerLines)
        doc.appendLine(header);
    doc.appendLines(std::make_shared<app::RangeLineSource>(plan.ranges), resultlist::LineNumber(),
                    resultlist::LineCount(plan.ranges.count()));
    std::printf("list: %lld lines\n", static_cast<long long>(doc.lineCount().get()));

    const Timed miss = timeFind(doc, QStringLiteral("TO\t011."), Qt::CaseSensitive);
    print("1. miss, \"TO<TAB>011.\" with case", miss);
    print("2. miss, \"to 010\" without case",
          timeFind(doc, QStringLiteral("to 010"), Qt::CaseInsensitive));
    print("3. miss, \"TO<TAB>011.\" with case, up from the end",
          timeFind(doc, QStringLiteral("TO\t011."), Qt::CaseSensitive, true));
    print("4. hit on the last line, \"4194304>\"",
          timeFind(doc, QStringLiteral("4194304>"), Qt::CaseSensitive));
    print("5. address 10.255.255.254 (the last subnet)",
          timeFind(doc, QStringLiteral("10.255.255.254"), Qt::CaseSensitive));

    // Baseline: the whole text built as one string, then searched.
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    const QString text = doc.text();
    const qsizetype at = text.indexOf(QStringLiteral("TO\t011."));
    const double baseMs = timer.nsecsElapsed() / 1e6;
    const double basePeak = (statusKb("VmHWM") - before) / 1024.0;
    std::printf("6. baseline, the whole text built and searched: %.1f ms, added peak memory "
                "%.2f MB (%s); the miss of 1 takes %.2f of its time\n",
                baseMs, basePeak, at < 0 ? "not found" : "found", miss.ms / baseMs);
    return 0;
}
