// Prints what saving costs beyond writing the bytes: the largest listing (class A, 4,194,304
// subnets) saved as a new file and saved in place over a file with a second name (where the
// text is measured first, to see that it fits, and the old text is kept), and a long Chinese
// text typed or pasted into the list, encoded for the file against the system's GBK codec alone
// on the same lines (the old way, which wrote a question mark for what GBK lacks).
#include "app/rangelinesource.h"
#include "classplan/plan.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>
#include <unistd.h>

namespace {

double ms(qint64 ns) {
    return ns / 1e6;
}

// Discards what is written, as a device that takes everything.
class Discard : public QIODevice {
public:
    Discard() { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override { return size; }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QElapsedTimer timer;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // 1. The class A listing as a new file, then in place over a file with a second name.
    resultlist::ResultDocument listing;
    const classplan::Plan plan = classplan::planRequest({"010", "000", "000", "4194304"});
    for (const QString& header : plan.headerLines)
        listing.appendLine(header);
    listing.appendLines(std::make_shared<app::RangeLineSource>(plan.ranges),
                        resultlist::LineNumber(0), resultlist::LineCount(plan.ranges.count()));
    const QString path = dir.filePath(QStringLiteral("Result.txt"));
    timer.start();
    if (resultlist::saveDocument(listing, path).kind != resultlist::SaveOutcome::Kind::Saved)
        return 1;
    const qint64 newNs = timer.nsecsElapsed();
    const qint64 bytes = QFile(path).size();
    if (::link(QFile::encodeName(path).constData(),
               QFile::encodeName(dir.filePath(QStringLiteral("Other.txt"))).constData()) != 0)
        return 1;
    timer.restart();
    if (resultlist::saveDocument(listing, path).kind != resultlist::SaveOutcome::Kind::Saved)
        return 1;
    const qint64 inPlaceNs = timer.nsecsElapsed();
    std::printf("1. save %lld bytes as a new file: %.1f ms; in place over a file with a second "
                "name: %.1f ms: ratio %.2f\n",
                static_cast<long long>(bytes), ms(newNs), ms(inPlaceNs), double(inPlaceNs) / newNs);

    // 2. 500,000 typed lines of Chinese text, one emoji among them.
    constexpr int Lines = 500000;
    resultlist::ResultDocument typed;
    for (int i = 0; i < Lines; ++i)
        typed.appendLine(plan.headerLines.at(i % plan.headerLines.size()));
    typed.appendLine(QStringLiteral("\U0001F600"));
    Discard discard;
    timer.restart();
    if (!typed.writeText(discard))
        return 1;
    const qint64 encodeNs = timer.nsecsElapsed();
    QStringEncoder gbk("GBK");
    QByteArray out(1 << 16, Qt::Uninitialized);
    qint64 gbkBytes = 0;
    timer.restart();
    for (int i = 0; i <= Lines; ++i) {
        const QString& line =
            i < Lines ? plan.headerLines.at(i % plan.headerLines.size()) : QString();
        gbkBytes += gbk.appendToBuffer(out.data(), line) - out.data();
    }
    const qint64 gbkNs = timer.nsecsElapsed();
    std::printf("2. encode %d typed Chinese lines: %.1f ms; the GBK codec alone on the same "
                "lines (%lld bytes) %.1f ms: ratio %.2f\n",
                Lines, ms(encodeNs), static_cast<long long>(gbkBytes), ms(gbkNs),
                double(encodeNs) / gbkNs);
    return 0;
}
