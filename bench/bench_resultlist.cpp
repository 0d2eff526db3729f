// Prints what the result list costs with the largest listing (class A, 4,194,304 subnets):
// appending and painting, a QPlainTextEdit baseline, saving against a plain fwrite loop,
// jumping and typing deep in the list, copying it all, and reading it as a screen reader does.
// Run with QT_QPA_PLATFORM=offscreen.
#include "app/rangelinesource.h"
#include "classplan/plan.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include "processmemory.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <cstdio>

using bench::resetPeak;
using bench::statusKb;

namespace {

double ms(qint64 ns) {
    return ns / 1e6;
}

void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(widget, &release);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QElapsedTimer timer;

    resultlist::ResultView view;
    view.resize(760, 420);
    view.show();
    QApplication::processEvents();
    view.viewport()->repaint();

    // 1. Append the class A listing and paint the view at its last line.
    resetPeak();
    const qint64 rssBefore = statusKb("VmRSS");
    timer.start();
    const classplan::Plan plan = classplan::planRequest({"010", "000", "000", "4194304"});
    for (const QString& header : plan.headerLines)
        view.appendLine(header);
    view.appendLine(plan.ranges.line(classplan::SubnetPosition::first()));
    view.appendLines(std::make_shared<app::RangeLineSource>(plan.ranges), resultlist::LineNumber(1),
                     resultlist::LineCount(plan.ranges.count() - 1));
    view.viewport()->repaint();
    const qint64 appendNs = timer.nsecsElapsed();
    const qint64 peakAdded = statusKb("VmHWM") - rssBefore;
    const qint64 lines = view.document()->lineCount().get();
    std::printf("1. append %lld lines and paint at the end: %.3f ms, added peak memory %.2f MB "
                "(last visible line %lld)\n",
                static_cast<long long>(lines), ms(appendNs), peakAdded / 1024.0,
                static_cast<long long>(view.lastVisibleLine().get()));

    // 4a. Jump to line 3,000,000 and paint.
    timer.restart();
    view.scrollToLine(resultlist::LineNumber(3000000));
    view.viewport()->repaint();
    const qint64 jumpNs = timer.nsecsElapsed();

    // 3. Save the list, against writing the same bytes with one fwrite loop.
    const QString dir = QDir::tempPath();
    const QString ours = dir + "/bench_resultlist_save.txt";
    const QString plain = dir + "/bench_resultlist_fwrite.txt";
    QFile::remove(ours);
    QFile::remove(plain);
    timer.restart();
    {
        QFile file(ours);
        if (!file.open(QIODevice::WriteOnly) || !view.document()->writeText(file)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(file.errorString()));
            return 1;
        }
    }
    const qint64 saveNs = timer.nsecsElapsed();
    QByteArray bytes;
    {
        QFile file(ours);
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }
    timer.restart();
    {
        std::FILE* f = std::fopen(plain.toLocal8Bit().constData(), "wb");
        constexpr qsizetype Chunk = 1 << 20;
        for (qsizetype at = 0; at < bytes.size(); at += Chunk)
            std::fwrite(bytes.constData() + at, 1, std::min(Chunk, bytes.size() - at), f);
        std::fclose(f);
    }
    const qint64 fwriteNs = timer.nsecsElapsed();
    const qsizetype savedBytes = bytes.size();
    // What producing the range lines alone costs, part of every save.
    timer.restart();
    {
        QByteArray chunk(1 << 20, Qt::Uninitialized);
        qint64 produced = 0;
        for (classplan::SubnetPosition k = classplan::SubnetPosition::first();
             k <= plan.ranges.last();) {
            qint64 chunkBytes = 0;
            k += plan.ranges.writeLines(k, plan.ranges.count(), chunk.data(), chunk.size(),
                                        &chunkBytes);
            produced += chunkBytes;
        }
        if (produced <= 0)
            return 1;
    }
    const qint64 produceNs = timer.nsecsElapsed();
    bytes = QByteArray();
    QFile::remove(ours);
    QFile::remove(plain);

    // 5. Copy the whole list to the clipboard.
    timer.restart();
    view.selectAll();
    view.copy();
    const qint64 copyNs = timer.nsecsElapsed();
    const qsizetype copiedChars = QApplication::clipboard()->text().size();
    QApplication::clipboard()->clear();

    // 6. A screen reader's view: the length in characters (the offset index built from scratch),
    // then lines read at offsets spread over the list, against putting the whole text together.
    QAccessibleTextInterface* reader =
        QAccessible::queryAccessibleInterface(&view)->textInterface();
    timer.restart();
    const int characters = reader->characterCount();
    const qint64 lengthNs = timer.nsecsElapsed();
    constexpr int Reads = 1000;
    qsizetype readChars = 0;
    timer.restart();
    for (int i = 0; i < Reads; ++i) {
        int start = 0;
        int end = 0;
        const int offset = int(qint64(characters) * ((i * 7919) % Reads) / Reads);
        readChars += reader->textAtOffset(offset, QAccessible::LineBoundary, &start, &end).size();
    }
    const qint64 readsNs = timer.nsecsElapsed();
    // Reading on line by line from the middle, as "read all" does.
    timer.restart();
    {
        int start = 0;
        int end = characters / 2;
        for (int i = 0; i < Reads; ++i)
            readChars +=
                reader->textAfterOffset(end, QAccessible::LineBoundary, &start, &end).size();
    }
    const qint64 onwardNs = timer.nsecsElapsed();
    timer.restart();
    const qsizetype wholeChars = view.toPlainText().size();
    const qint64 wholeNs = timer.nsecsElapsed();

    // 4b. One keystroke in edit mode in the middle of the list, with its paint.
    view.setReadOnly(false);
    view.setFocus();
    view.setCaretPosition({resultlist::LineNumber(2097152), 3});
    view.viewport()->repaint();
    timer.restart();
    sendKey(&view, Qt::Key_X, {}, QStringLiteral("x"));
    view.viewport()->repaint();
    const qint64 keyNs = timer.nsecsElapsed();

    // 2. Baseline: the first 262,144 lines of the same text in a QPlainTextEdit, one insert.
    constexpr qint64 BaseLines = 262144;
    QString baseText;
    for (const QString& header : plan.headerLines)
        baseText += header + '\n';
    for (qint64 k = 1; k <= BaseLines - 4; ++k)
        baseText += plan.ranges.line(classplan::SubnetPosition(k)) + '\n';
    QPlainTextEdit edit;
    edit.resize(760, 420);
    edit.show();
    QApplication::processEvents();
    timer.restart();
    edit.insertPlainText(baseText);
    edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum());
    edit.viewport()->repaint();
    const qint64 baseNs = timer.nsecsElapsed();
    const double oursPerLine = double(appendNs) / lines;
    const double basePerLine = double(baseNs) / BaseLines;

    std::printf("2. QPlainTextEdit, %lld lines in one insert and paint: %.1f ms; per line %.1f ns "
                "against ours %.4f ns: ratio %.0f\n",
                static_cast<long long>(BaseLines), ms(baseNs), basePerLine, oursPerLine,
                basePerLine / oursPerLine);
    std::printf("3. save %lld bytes: %.1f ms; one fwrite loop of the same bytes %.1f ms: "
                "ratio %.2f (producing the range lines alone: %.1f ms)\n",
                static_cast<long long>(savedBytes), ms(saveNs), ms(fwriteNs),
                double(saveNs) / fwriteNs, ms(produceNs));
    std::printf("4. jump to line 3,000,000 and paint: %.3f ms; one keystroke mid-list in edit "
                "mode with its paint: %.3f ms\n",
                ms(jumpNs), ms(keyNs));
    std::printf("5. copy the whole list (%lld characters) to the clipboard: %.1f ms\n",
                static_cast<long long>(copiedChars), ms(copyNs));
    std::printf("6. screen reader: length of %d characters from a fresh offset index %.3f ms; "
                "a line at a scattered offset %.1f us on average over %d; the next line %.1f us "
                "on average over %d (%lld characters read); "
                "putting the whole text together (%lld characters) %.1f ms: ratio %.0f\n",
                characters, ms(lengthNs), readsNs / 1e3 / Reads, Reads, onwardNs / 1e3 / Reads,
                Reads, static_cast<long long>(readChars), static_cast<long long>(wholeChars),
                ms(wholeNs), double(wholeNs) / lengthNs);
    return 0;
}
