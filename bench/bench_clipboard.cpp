// Prints what copying and pasting cost with the largest listing (class A, 4,194,304 subnets), and
// what a keystroke costs on a line of 1,000,000 characters, against QPlainTextEdit where it can do
// the same work (for the listing, a sixteenth of it), measured in the same run; and what a paste of
// 50 MB on one line costs against the same bytes as 1.6 million lines (--one-line: that alone).
// Run with QT_QPA_PLATFORM=offscreen.
#include "app/rangelinesource.h"
#include "classplan/plan.h"
#include "resultlist/listmime.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include "processmemory.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

using bench::resetPeak;
using bench::statusKb;

namespace {

double ms(qint64 ns) {
    return ns / 1e6;
}

double mb(qint64 kb) {
    return kb / 1024.0;
}

void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(widget, &release);
}

// The class A listing as the window writes it: the header lines, then the range lines.
void fill(resultlist::ResultView& view, const classplan::Plan& plan) {
    for (const QString& header : plan.headerLines)
        view.appendLine(header);
    view.appendLines(std::make_shared<app::RangeLineSource>(plan.ranges), resultlist::LineNumber(),
                     resultlist::LineCount(plan.ranges.count()));
}

// Median time of a few runs of `move`, each followed by a paint of `viewport`.
template <typename Move> double medianMs(QWidget* viewport, Move move) {
    std::vector<double> times;
    QElapsedTimer timer;
    for (int i = 0; i < 5; ++i) {
        timer.start();
        move();
        viewport->repaint();
        times.push_back(ms(timer.nsecsElapsed()));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The same for a typed "x".
double keystrokeMs(QWidget* target, QWidget* viewport) {
    return medianMs(viewport, [&] { sendKey(target, Qt::Key_X, {}, QStringLiteral("x")); });
}

// Pastes `bytes` from another program into the empty, editable `view` and paints it; the time
// until the caret stands at the end of the pasted text in sight, and the peak memory added.
struct PasteCost {
    qint64 ns = 0;
    qint64 cpuNs = 0; // of this thread, which a busy machine does not stretch
    qint64 peakKb = 0;
};

qint64 threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

PasteCost pasteForeign(resultlist::ResultView& view, const QByteArray& bytes) {
    view.clear();
    view.setCaretPosition({});
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain"), bytes);
    QApplication::clipboard()->setMimeData(mime);
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    QElapsedTimer timer;
    const qint64 cpuBefore = threadCpuNs();
    timer.start();
    view.paste();
    view.viewport()->repaint();
    const qint64 ns = timer.nsecsElapsed();
    const qint64 cpuNs = threadCpuNs() - cpuBefore;
    const qint64 peak = statusKb("VmHWM") - before;
    QApplication::clipboard()->clear();
    const QRect caret = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    if (view.caretPosition() != view.document()->endPosition() ||
        !view.viewport()->geometry().contains(caret.center())) {
        std::fprintf(stderr, "the caret is not at the end of the pasted text in sight\n");
        std::exit(1);
    }
    return {ns, cpuNs, peak};
}

// 50 MB on one line from another program (range lines joined by tabs), against the same bytes
// with line breaks for the tabs: the paste through to the first paint with the caret at its end,
// then moves and a keystroke on the one line.
void pasteOneLine(resultlist::ResultView& view, const classplan::Plan& plan) {
    constexpr qsizetype Bytes = 50 * 1024 * 1024;
    QByteArray asLines;
    asLines.reserve(Bytes + 64);
    for (qint64 k = 1; asLines.size() < Bytes; ++k)
        asLines += plan.ranges.line(classplan::SubnetPosition(k)).toLatin1() + '\n';
    asLines.truncate(Bytes);
    QByteArray oneLine = asLines;
    oneLine.replace('\n', '\t');
    const PasteCost linesCost = pasteForeign(view, asLines);
    const qint64 lineCount = view.document()->lineCount().get();
    asLines = QByteArray();
    const PasteCost oneLineCost = pasteForeign(view, oneLine);
    oneLine = QByteArray();
    std::printf("paste of %.0f MB as %lld lines, to the first paint with the caret at its end: "
                "%.1f ms (CPU %.1f ms), peak memory added %.1f MB\n",
                Bytes / 1048576.0, static_cast<long long>(lineCount), ms(linesCost.ns),
                ms(linesCost.cpuNs), mb(linesCost.peakKb));
    std::printf("paste of the same %.0f MB on one line: %.1f ms (CPU %.1f ms), peak memory added "
                "%.1f MB\n",
                Bytes / 1048576.0, ms(oneLineCost.ns), ms(oneLineCost.cpuNs),
                mb(oneLineCost.peakKb));
    std::printf("one line to lines, time ratio: %.2f (CPU %.2f)\n",
                double(oneLineCost.ns) / linesCost.ns, double(oneLineCost.cpuNs) / linesCost.cpuNs);
    // Moves on the long line lay out what comes in sight, not the line.
    view.setFocus();
    const double homeMs =
        medianMs(view.viewport(), [&] { sendKey(&view, Qt::Key_Home, Qt::ControlModifier); });
    const double endMs =
        medianMs(view.viewport(), [&] { sendKey(&view, Qt::Key_End, Qt::ControlModifier); });
    const double pageMs = medianMs(view.viewport(), [&] { sendKey(&view, Qt::Key_PageUp); });
    const double keyMs = keystrokeMs(&view, view.viewport());
    std::printf("on the one line: to its start %.2f ms, to its end %.2f ms, a page up %.2f ms, a "
                "keystroke %.2f ms\n",
                homeMs, endMs, pageMs, keyMs);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QElapsedTimer timer;
    QClipboard* clipboard = QApplication::clipboard();
    const classplan::Plan plan = classplan::planRequest({"010", "000", "000", "4194304"});

    resultlist::ResultView view;
    view.resize(361, 153); // the window's list
    view.show();
    QApplication::processEvents();
    // --one-line: the long line alone.
    if (QCoreApplication::arguments().contains(QStringLiteral("--one-line"))) {
        view.setReadOnly(false);
        pasteOneLine(view, plan);
        return 0;
    }
    fill(view, plan);
    view.setReadOnly(false);
    view.viewport()->repaint();
    const qint64 lines = view.document()->lineCount().get();

    // 1. Copy of the whole list.
    resetPeak();
    qint64 before = statusKb("VmRSS");
    timer.start();
    view.selectAll();
    view.copy();
    const qint64 copyNs = timer.nsecsElapsed();
    const qint64 copyAdded = statusKb("VmHWM") - before;
    std::printf("copy of the whole list (%lld lines): %.3f ms\n", static_cast<long long>(lines),
                ms(copyNs));
    std::printf("copy of the whole list, memory added: %.2f MB\n", mb(copyAdded));

    // What another program receives, produced when it asks.
    timer.restart();
    QByteArray received = clipboard->mimeData()->data(QStringLiteral("text/plain"));
    const qint64 renderNs = timer.nsecsElapsed();
    std::printf("the copy as UTF-8 for another program (%lld bytes): %.1f ms\n",
                static_cast<long long>(received.size()), ms(renderNs));

    // 2. Paste of that copy at the end of the list.
    sendKey(&view, Qt::Key_End, Qt::ControlModifier);
    resetPeak();
    before = statusKb("VmRSS");
    timer.restart();
    view.paste();
    view.viewport()->repaint();
    const qint64 pasteNs = timer.nsecsElapsed();
    const qint64 pasteAdded = statusKb("VmHWM") - before;
    std::printf("paste of that copy into the list (now %lld lines): %.3f ms\n",
                static_cast<long long>(view.document()->lineCount().get()), ms(pasteNs));
    std::printf("paste of that copy, memory added: %.2f MB\n", mb(pasteAdded));
    clipboard->clear();
    view.clear();

    // 3. Paste of the same text from another program: its UTF-8 bytes, as the window system
    // hands them over, taken in as text.
    const qint64 characters = QString::fromUtf8(received).size();
    const double utf16Mb = characters * 2 / 1048576.0;
    auto* foreign = new QMimeData;
    foreign->setData(QStringLiteral("text/plain"), received);
    const qint64 receivedKb = received.size() / 1024;
    received = QByteArray();
    clipboard->setMimeData(foreign);
    view.setCaretPosition({});
    resetPeak();
    // Counted from before the bytes arrived: they are part of what a paste costs.
    before = statusKb("VmRSS") - receivedKb;
    timer.restart();
    view.paste();
    view.viewport()->repaint();
    const qint64 foreignNs = timer.nsecsElapsed();
    const qint64 foreignPeak = statusKb("VmHWM") - before;
    clipboard->clear();
    const qint64 foreignKept = statusKb("VmRSS") - before;
    std::printf("paste of the same text from another program (%lld characters, UTF-16 %.1f MB, "
                "%lld lines): %.1f ms\n",
                static_cast<long long>(characters), utf16Mb,
                static_cast<long long>(view.document()->lineCount().get()), ms(foreignNs));
    std::printf("paste from another program, peak memory added: %.1f MB (%.2f x the UTF-16 "
                "size)\n",
                mb(foreignPeak), mb(foreignPeak) / utf16Mb);
    std::printf("paste from another program, memory kept: %.1f MB (%.2f x the UTF-16 size)\n",
                mb(foreignKept), mb(foreignKept) / utf16Mb);
    view.clear();

    // 4. QPlainTextEdit cannot hold the whole listing in reasonable time and memory: the same
    // work on its first 262,144 lines (a sixteenth).
    constexpr qint64 BaseLines = 262144;
    QString baseText;
    for (const QString& header : plan.headerLines)
        baseText += header + QStringLiteral("\r\n");
    for (qint64 k = 1; k <= BaseLines - 4; ++k)
        baseText += plan.ranges.line(classplan::SubnetPosition(k)) + QStringLiteral("\r\n");
    {
        QPlainTextEdit edit;
        edit.resize(view.size());
        edit.show();
        QApplication::processEvents();
        edit.setPlainText(baseText);
        resetPeak();
        before = statusKb("VmRSS");
        timer.restart();
        edit.selectAll();
        edit.copy();
        const qint64 baseCopyNs = timer.nsecsElapsed();
        const qint64 baseCopyAdded = statusKb("VmHWM") - before;
        edit.moveCursor(QTextCursor::End);
        resetPeak();
        before = statusKb("VmRSS");
        timer.restart();
        edit.paste();
        edit.viewport()->repaint();
        const qint64 basePasteNs = timer.nsecsElapsed();
        const qint64 basePasteAdded = statusKb("VmHWM") - before;
        std::printf("QPlainTextEdit, copy of %lld lines: %.1f ms\n",
                    static_cast<long long>(BaseLines), ms(baseCopyNs));
        std::printf("QPlainTextEdit, copy of %lld lines, memory added: %.1f MB\n",
                    static_cast<long long>(BaseLines), mb(baseCopyAdded));
        std::printf("QPlainTextEdit, paste of that copy: %.1f ms\n", ms(basePasteNs));
        std::printf("QPlainTextEdit, paste of that copy, peak memory added: %.1f MB\n",
                    mb(basePasteAdded));
        std::printf("copy time ratio, ours for the whole list to QPlainTextEdit for a "
                    "sixteenth: %.5f\n",
                    double(copyNs) / baseCopyNs);
        std::printf("paste time ratio, ours for the whole list to QPlainTextEdit for a "
                    "sixteenth: %.5f\n",
                    double(pasteNs) / basePasteNs);
        std::printf("paste from another program, time per character: ours %.2f ns, "
                    "QPlainTextEdit %.2f ns, ratio %.4f\n",
                    double(foreignNs) / characters, double(basePasteNs) / baseText.size(),
                    (double(foreignNs) / characters) / (double(basePasteNs) / baseText.size()));
        clipboard->clear();
    }
    baseText = QString();

    // 5. A keystroke in the middle of a line of 1,000,000 characters: range lines joined by tabs.
    QString longLine;
    for (qint64 k = 1; longLine.size() < 1000000; ++k)
        longLine += plan.ranges.line(classplan::SubnetPosition(k)) + QLatin1Char('\t');
    longLine.truncate(1000000);
    constexpr int Column = 500000;

    view.setFocus();
    timer.restart();
    view.appendLine(longLine);
    view.setCaretPosition({resultlist::LineNumber(), Column});
    view.viewport()->repaint();
    const qint64 oursFirstNs = timer.nsecsElapsed();
    const double oursKey = keystrokeMs(&view, view.viewport());

    QPlainTextEdit edit;
    edit.resize(view.size());
    edit.setFont(view.font());
    edit.show();
    QApplication::processEvents();
    timer.restart();
    edit.setPlainText(longLine);
    QTextCursor cursor = edit.textCursor();
    cursor.setPosition(Column);
    edit.setTextCursor(cursor);
    edit.viewport()->repaint();
    const qint64 editFirstNs = timer.nsecsElapsed();
    const double editKey = keystrokeMs(&edit, edit.viewport());
    if (edit.document()->firstBlock().text().size() != longLine.size() + 5 ||
        view.document()->line(resultlist::LineNumber()).size() != longLine.size() + 5) {
        std::fprintf(stderr, "the keystrokes did not reach both lines\n");
        return 1;
    }
    std::printf(
        "first display of the 1,000,000-character line: %.1f ms (QPlainTextEdit: %.1f ms)\n",
        ms(oursFirstNs), ms(editFirstNs));
    std::printf("keystroke on the 1,000,000-character line: %.2f ms\n", oursKey);
    std::printf("keystroke on the same line in QPlainTextEdit: %.2f ms\n", editKey);
    std::printf("keystroke ratio to QPlainTextEdit: %.3f\n", oursKey / editKey);

    pasteOneLine(view, plan);
    return 0;
}
