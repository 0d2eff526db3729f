// Fuzzes a compute request from arbitrary field texts: the checks, the plan, sampled range lines
// and the detail browser at arbitrary positions must never crash or overflow, and a plan that
// lists must agree with itself (line count, ASCII fast path, detail fields).
#include "classplan/checks.h"
#include "classplan/conversionerror.h"
#include "classplan/intread.h"
#include "classplan/plan.h"
#include "classplan/subnetbrowser.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

QString takeText(FuzzedDataProvider& in) {
    const std::string bytes = in.ConsumeRandomLengthString(12);
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
}

// Line k on its own, and lines k onwards through the sequential writer, agree.
void checkLine(const classplan::RangeListing& ranges, classplan::SubnetPosition k) {
    const QString line = ranges.line(k);
    if (line.isEmpty())
        std::abort();
    char buffer[classplan::RangeListing::MaxLineBytes];
    const int length = ranges.writeLine(k, buffer);
    if (ranges.writesAscii() && QString::fromLatin1(buffer, length) != line)
        std::abort();

    char run[512];
    qint64 bytes = 0;
    const qint64 written = ranges.writeLines(k, 4, run, sizeof run, &bytes);
    if (!ranges.writesAscii()) {
        if (written != -1)
            std::abort();
        return;
    }
    QString expected;
    for (classplan::SubnetPosition i = k; i < k + written; ++i)
        expected += ranges.line(i) + QLatin1String("\r\n");
    if (written < 1 || QString::fromLatin1(run, bytes) != expected)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    classplan::RequestTexts texts;
    texts.firstOctet = takeText(in);
    texts.secondOctet = takeText(in);
    texts.thirdOctet = takeText(in);
    texts.subnetCount = takeText(in);

    if (!classplan::checkRequest(texts)) {
        const classplan::Plan plan = classplan::planRequest(texts);
        if (!plan.nothing && !plan.refusal) {
            const qint64 count = plan.ranges.count();
            qint64 subnetCount = -1;
            for (const auto& write : plan.countAndMaskWrites)
                if (write.field == classplan::Field::MostSubnets)
                    subnetCount = classplan::strictRead(write.text).value();
            if (count < 1 || count != subnetCount)
                std::abort();
            const classplan::SubnetPosition first = classplan::SubnetPosition::first();
            checkLine(plan.ranges, first);
            checkLine(plan.ranges, plan.ranges.last());
            checkLine(plan.ranges, first + in.ConsumeIntegralInRange<qint64>(0, count - 1));
            if (!plan.ranges.line(plan.ranges.last() + 1).isEmpty() ||
                !plan.ranges.line(classplan::SubnetPosition(0)).isEmpty())
                std::abort();
        }
    }

    classplan::BrowserInputs browser;
    browser.firstOctet = texts.firstOctet;
    browser.secondOctet = texts.secondOctet;
    browser.thirdOctet = texts.thirdOctet;
    browser.hostsPerSubnet = takeText(in);
    // The window's offsets only ever hold what a plan wrote: an octet's distance, 0 to 255.
    browser.offsets.octet2 = in.ConsumeIntegralInRange<qint32>(0, 255);
    browser.offsets.octet3 = in.ConsumeIntegralInRange<qint32>(0, 255);
    browser.offsets.octet4 = in.ConsumeIntegralInRange<qint32>(0, 255);
    const classplan::BrowserStep step =
        classplan::browseSubnet(browser, classplan::SubnetPosition(in.ConsumeIntegral<qint32>()));
    if (step.writes.empty() || step.writes.front().field != classplan::Field::ShownSubnet)
        std::abort();
    if (!step.error && step.writes.size() != 1 && step.writes.size() != 11)
        std::abort();
    return 0;
}
