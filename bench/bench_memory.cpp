// Memory of the whole window under the heaviest use: fifty class A requests for 4,194,304
// subnets each with SavePreResult ticked (the continuation box answered OK), then a save of the
// whole list. Prints the wall times, the peak resident size (VmHWM) and the saved size, and
// whether the peak kept within the stated bound. Runs offscreen.
//
// BENCH_MEMORY_LISTINGS changes the number of requests; BENCH_MEMORY_FOLDER the folder the
// list is saved to (the file, about 9 GB for fifty listings, is removed afterwards).
#include "windowfixture.h"

#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include "processmemory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using bench::statusKb;

namespace {

constexpr qint64 boundMb = 256;

double mb(qint64 kb) {
    return double(kb) / 1024.0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int listings = qEnvironmentVariableIsSet("BENCH_MEMORY_LISTINGS")
                             ? qEnvironmentVariableIntValue("BENCH_MEMORY_LISTINGS")
                             : 50;

    std::printf("peak resident size at start: %.1f MB\n", mb(statusKb("VmHWM")));
    WindowFixture fx;
    fx.setKeepResults(true);
    fx.enterRequest(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
                    QStringLiteral("4194304"));
    std::printf("peak resident size with the window shown: %.1f MB\n", mb(statusKb("VmHWM")));

    QElapsedTimer all;
    all.start();
    qint64 slowest = 0;
    for (int i = 0; i < listings; ++i) {
        QElapsedTimer one;
        one.start();
        fx.compute();
        slowest = std::max(slowest, one.elapsed());
    }
    const qint64 listingMs = all.elapsed();
    resultlist::ResultDocument* document = fx.result()->document();
    std::printf("%d class A listings of 4194304 lines kept: %lld ms in all, slowest %lld ms\n",
                listings, listingMs, slowest);
    std::printf("list lines: %lld, boxes shown: %zu (one continuation box per request)\n",
                static_cast<long long>(document->lineCount().get()), fx.boxes.shown.size());
    std::printf("peak resident size after the listings: %.1f MB\n", mb(statusKb("VmHWM")));

    const QString folder = qEnvironmentVariable("BENCH_MEMORY_FOLDER", QDir::tempPath());
    QTemporaryDir saveFolder(folder + QStringLiteral("/bench_memory-XXXXXX"));
    const QString path = saveFolder.filePath(QStringLiteral("Result.txt"));
    fx.saveDialog.answers = {path};
    QElapsedTimer save;
    save.start();
    QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);
    const qint64 saveMs = save.elapsed();
    const qint64 savedBytes = QFileInfo(path).size();
    const bool saved = fx.boxes.shown.size() == size_t(listings);
    std::printf("save of the whole list: %lld ms, %lld bytes (%.1f MB/s)%s\n", saveMs, savedBytes,
                saveMs > 0 ? double(savedBytes) / 1048576.0 / (double(saveMs) / 1000.0) : 0.0,
                saved ? "" : ", FAILED with an error box");
    QFile::remove(path);

    const qint64 peakKb = statusKb("VmHWM");
    std::printf("peak resident size (VmHWM) over the whole run: %.1f MB; bound: peak < %lld MB: "
                "%s\n",
                mb(peakKb), boundMb, mb(peakKb) < double(boundMb) ? "held" : "EXCEEDED");
    return saved && mb(peakKb) < double(boundMb) ? 0 : 1;
}
