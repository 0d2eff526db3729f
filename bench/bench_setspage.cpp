// Prints what the 子网规划 window's 汇总 page costs with 1,000,000 pasted lines of random IPv4
// blocks (/16 to /32): the paste into the list (Qt's text box's own work), then 汇总 worked out
// and its first lines drawn, against the target of 1 s, with the longest time the event loop
// went without a 5 ms timer's tick while it worked (the window answering), and for comparison
// the list's text read in one go on the window's thread; then the result copied whole and saved.
// Peak memory for each. Run with QT_QPA_PLATFORM=offscreen.
#include "planner/plannerwindow.h"
#include "planner/setresultmodel.h"
#include "planner/setspage.h"

#include "resultlist/savedialog.h"

#include "processmemory.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using bench::resetPeak;
using bench::statusKb;

namespace {

constexpr int pastedLines = 1'000'000;
constexpr double targetMs = 1000.0;

// Answers the path it is given.
class PathSaveDialog : public resultlist::SaveDialog {
public:
    // The answer is read at the time of the call, so it can be set long after the window was
    // built. While nothing is set, the caller gets no path.
    std::optional<QString> choose(QWidget*, const QString&) override { return answer; }
    std::optional<QString> answer;
};

double mb(qint64 kb) {
    return kb / 1024.0;
}

// The fixed seed gives the same text on each run, so timings from different builds can be
// compared.
QString randomBlocks(int lines) {
    QRandomGenerator random(20261218);
    QString text;
    text.reserve(qsizetype(lines) * 18);
    for (int i = 0; i < lines; ++i) {
        const int prefix = 16 + int(random.bounded(17));
        // Clears the host bits, so each line is a true network address: for /20, ~0u >> 20 is
        // 0xFFF and the low 12 bits go. A /32 is handled apart because shifting a 32-bit value by
        // 32 is undefined.
        const quint32 address = random.generate() & ~(prefix == 32 ? 0u : (~0u >> prefix));
        text += QStringLiteral("%1.%2.%3.%4/%5\n")
                    .arg(address >> 24)
                    .arg((address >> 16) & 255)
                    .arg((address >> 8) & 255)
                    .arg(address & 255)
                    .arg(prefix);
    }
    return text;
}

// Measures the longest time between ticks of a 5 ms timer while it runs.
class TickWatch : public QObject {
public:
    TickWatch() {
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this,
                [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // Declared before the window, so both dialogs outlive it.
    PathSaveDialog csvDialog;
    PathSaveDialog listDialog;
    planner::PlannerWindow window(csvDialog, listDialog);
    window.resize(1000, 700);
    window.show();
    // The widgets are looked up by object name, and findChild gives null for a name it does not
    // find, so these strings must match the names the window sets.
    window.findChild<QTabWidget*>(QStringLiteral("PlannerPages"))->setCurrentIndex(2);
    // Handles the events of showing the window and changing the page now, so that they are not
    // timed with the paste.
    QApplication::processEvents();
    auto* page = window.findChild<planner::SetsPage*>(QStringLiteral("SetsPage"));
    auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("AddressListEdit"));
    auto* view = window.findChild<QTableView*>(QStringLiteral("SetResultList"));
    auto* compute = window.findChild<QPushButton*>(QStringLiteral("ComputeButton"));

    const QString text = randomBlocks(pastedLines);
    std::printf("汇总 page, %d pasted lines of random IPv4 blocks (%.1f MB of text)\n", pastedLines,
                text.toUtf8().size() / 1048576.0);

    // The text is built and on the clipboard before the peak is reset and the clock started. Its
    // making is not timed, but memory still resident counts in every peak below.
    QApplication::clipboard()->setText(text);
    resetPeak();
    QElapsedTimer timer;
    timer.start();
    list->setFocus();
    QTest::keySequence(list, QKeySequence::Paste);
    // Work the paste left posted to the event loop belongs to its cost, so it is handled before
    // the clock is read.
    QApplication::processEvents();
    const double pasteMs = timer.nsecsElapsed() / 1e6;
    std::printf("  pasted into the list:      %8.1f ms, peak %.1f MB\n", pasteMs,
                mb(statusKb("VmHWM")));

    {
        QElapsedTimer read;
        read.start();
        // The copy lives only in this block, so it is released before the next peak is measured.
        const QString back = list->toPlainText();
        const double readMs = read.nsecsElapsed() / 1e6;
        read.start();
        list->setReadOnly(true);
        list->setReadOnly(false);
        std::printf(
            "  (for comparison, the list's text read in one go: %.1f ms; read-only set and unset: %.1f ms)\n",
            readMs, read.nsecsElapsed() / 1e6);
    }

    resetPeak();
    QEventLoop waiting;
    // Connected before the click so the signal cannot be missed. It must arrive while exec() runs:
    // a quit() made before exec() has no effect, and without the signal the wait would not end.
    QObject::connect(page, &planner::SetsPage::computed, &waiting, &QEventLoop::quit);
    double computeMs = 0;
    qint64 longestGap = 0;
    {
        // Made just before the click and gone at the end of the block, so its timer ticks only
        // during this measurement.
        TickWatch ticks;
        timer.start();
        QTest::mouseClick(compute, Qt::LeftButton);
        waiting.exec();
        // repaint() draws at once, where update() would only schedule it, so the time includes the
        // first lines on screen.
        view->viewport()->repaint();
        computeMs = timer.nsecsElapsed() / 1e6;
        longestGap = ticks.longestMs();
    }
    const qint64 lines = page->resultModel().lineCount();
    std::printf("  汇总 worked out and shown: %8.1f ms (%lld blocks), %.2f of the 1 s target\n",
                computeMs, static_cast<long long>(lines), computeMs / targetMs);
    std::printf("  longest wait for the event loop meanwhile: %lld ms\n",
                static_cast<long long>(longestGap));
    std::printf("  peak memory while it worked: %.1f MB\n", mb(statusKb("VmHWM")));

    resetPeak();
    view->setFocus();
    timer.start();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // Taken before the clipboard is asked for its text, which would add the cost of fetching it.
    const double copyMs = timer.nsecsElapsed() / 1e6;
    std::printf("  every line copied:         %8.1f ms (%lld characters), peak %.1f MB\n", copyMs,
                static_cast<long long>(QApplication::clipboard()->text().size()),
                mb(statusKb("VmHWM")));

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("summary.txt"));
    // Set before Ctrl+S, which makes the list ask for a path. The file's size is read straight
    // after the key press, so the save must be complete by then. The folder and its file are
    // deleted when main returns.
    listDialog.answer = path;
    timer.start();
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    const double saveMs = timer.nsecsElapsed() / 1e6;
    std::printf("  saved:                     %8.1f ms (%lld bytes)\n", saveMs,
                static_cast<long long>(QFileInfo(path).size()));
    return 0;
}
