// Prints what the planner window costs with the split of 10.0.0.0/8 into /30s (4,194,304 rows):
// planning and showing it, scrolling to its last row, copying every row (until the clipboard
// holds it, and until the text another program asks for is made), and saving its CSV against one
// plain write loop of the same bytes, measured in the same run. Then the needs table with a
// million needs: pasted, planned, emptied, its rows removed, each taken back, with the memory
// the table takes against the pasted text's. Run with QT_QPA_PLATFORM=offscreen.
#include "planner/needstable.h"
#include "planner/plancsv.h"
#include "planner/plannerwindow.h"
#include "planner/plantablemodel.h"
#include "planner/plantableview.h"

#include "ip/blockparser.h"
#include "planning/blockplan.h"
#include "planning/columnwidths.h"
#include "resultlist/resultfile.h"
#include "resultlist/savedialog.h"

#include "processmemory.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <vector>

using bench::resetPeak;
using bench::statusKb;

namespace {

// Cancels, or answers the path it is given.
class NoSaveDialog : public resultlist::SaveDialog {
public:
    std::optional<QString> choose(QWidget*, const QString&) override { return answer; }
    std::optional<QString> answer;
};

double ms(qint64 ns) {
    return ns / 1e6;
}

double mb(qint64 kb) {
    return kb / 1024.0;
}

// The median of `runs` runs of `work`, in nanoseconds.
template <typename Work> qint64 median(int runs, Work work) {
    std::vector<qint64> times;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Writes `bytes` to `path` in blocks of 1 MiB, as a plain program writes a file it holds;
// `synced`: then has the system put it on the disk.
bool plainWrite(const QByteArray& bytes, const QString& path, bool synced) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    constexpr qsizetype block = qsizetype(1) << 20;
    for (qsizetype at = 0; at < bytes.size(); at += block) {
        const qsizetype n = std::min(block, bytes.size() - at);
        if (file.write(bytes.constData() + at, n) != n)
            return false;
    }
    return file.flush() && (!synced || ::fdatasync(file.handle()) == 0);
}

// A key as the needs table gets it from the keyboard.
void press(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

void pressKeys(QWidget* target, const QKeySequence& keys) {
    const QKeyCombination combination = keys[0];
    press(target, combination.key(), combination.keyboardModifiers());
}

// A million needs: pasted into the table, planned, every cell emptied by Delete and taken back,
// every row removed by Ctrl+- and taken back; each drawn. The figures before the table
// held its rows compactly: 29.5 s and 612 MB to paste, about 21 minutes to delete.
bool needsTable(planner::PlannerWindow& window) {
    constexpr int needs = 1000000;
    auto* table = window.findChild<planner::NeedsTable*>(QStringLiteral("NeedsTable"));
    auto* results = window.findChild<planner::PlanTableView*>(QStringLiteral("ResultTable"));
    window.findChild<QLineEdit*>(QStringLiteral("BlockEdit"))
        ->setText(QStringLiteral("10.0.0.0/8"));
    window.findChild<QComboBox*>(QStringLiteral("ModeBox"))->setCurrentIndex(3);
    QString text;
    for (int i = 1; i <= needs; ++i)
        text += QStringLiteral("LAN%1\t%2\n").arg(i).arg(i % 5 + 1);
    QApplication::clipboard()->setText(text);
    const qint64 textKb = text.size() * 2 / 1024;
    table->setFocus();
    table->clearSelection();
    QApplication::processEvents();

    QElapsedTimer timer;
    auto step = [&](const char* what, auto work) {
        resetPeak();
        const qint64 before = statusKb("VmRSS");
        timer.restart();
        work();
        window.repaint();
        const qint64 ns = timer.nsecsElapsed();
        std::printf("%s: %.1f ms (goal < 1000 ms), memory added %.1f MB\n", what, ms(ns),
                    mb(statusKb("VmHWM") - before));
    };

    const qint64 empty = statusKb("VmRSS");
    step("paste 1,000,000 needs", [&] { pressKeys(table, QKeySequence::Paste); });
    const qint64 held = statusKb("VmRSS") - empty;
    if (table->rowCount() != needs) {
        std::fprintf(stderr, "the table holds %d rows, not %d\n", table->rowCount(), needs);
        return false;
    }
    std::printf("the table's memory with them: %.1f MB for %.1f MB of pasted text (UTF-16): "
                "ratio %.2f\n",
                mb(held), mb(textKb), double(held) / double(textKb));
    timer.restart();
    step("plan them", [&] { window.plan(); });
    const qint64 planNs = timer.nsecsElapsed();
    std::printf("  rows planned: %d\n", results->model()->rowCount());
    {
        // The baseline: the same needs placed as a block plan and measured for the table, what
        // the window did before it kept the plan as a document of entries that can be edited.
        std::vector<planning::Need> read;
        for (int row = 0; row < table->needs().size(); ++row)
            read.push_back({table->needs().name(row).toString(),
                            ip::parseCount(table->needs().hosts(row)).value()});
        timer.restart();
        const auto plan = planning::planBlock(ip::parseBlock(QStringLiteral("10.0.0.0/8")).value(),
                                              planning::PlanRequest::byNeeds(std::move(read)));
        const planning::ColumnWidths widths = planning::columnWidths(plan.value());
        const qint64 blockNs = timer.nsecsElapsed();
        std::printf("  the same needs placed as a block plan and measured (no document; widest "
                    "network %d characters): %.1f ms: ratio %.2f\n",
                    widths[planning::RowColumn::Network].characters, ms(blockNs),
                    double(planNs) / double(blockNs));
    }
    table->setFocus();
    step("select all and Delete (every cell emptied)", [&] {
        pressKeys(table, QKeySequence::SelectAll);
        press(table, Qt::Key_Delete);
    });
    step("Ctrl+Z", [&] { press(table, Qt::Key_Z, Qt::ControlModifier); });
    step("select all and Ctrl+- (every row removed)", [&] {
        pressKeys(table, QKeySequence::SelectAll);
        press(table, Qt::Key_Minus, Qt::ControlModifier);
    });
    if (table->rowCount() != 1) {
        std::fprintf(stderr, "%d rows stay, not 1\n", table->rowCount());
        return false;
    }
    step("Ctrl+Z", [&] { press(table, Qt::Key_Z, Qt::ControlModifier); });
    return table->rowCount() == needs;
}

// One need named by 10 MB of text: pasted, planned and saved, each drawn. The figures
// before long cells were drawn cut: 16 s, 20 s and 39 s.
bool longName(planner::PlannerWindow& window, NoSaveDialog& dialog, const QString& path) {
    auto* table = window.findChild<planner::NeedsTable*>(QStringLiteral("NeedsTable"));
    window.findChild<QLineEdit*>(QStringLiteral("BlockEdit"))
        ->setText(QStringLiteral("10.0.0.0/24"));
    table->setNeedLines({});
    QApplication::clipboard()->setText(QStringLiteral("n").repeated(10 << 20) +
                                       QStringLiteral("\t5"));
    table->setFocus();
    table->clearSelection();
    QElapsedTimer timer;
    auto step = [&](const char* what, auto work) {
        timer.restart();
        work();
        window.repaint();
        std::printf("%s: %.1f ms\n", what, ms(timer.nsecsElapsed()));
    };
    step("paste a need named by 10 MB of text", [&] { pressKeys(table, QKeySequence::Paste); });
    step("plan it", [&] { window.plan(); });
    dialog.answer = path;
    step("save its CSV", [&] { window.saveCsv(); });
    QFile saved(path);
    return table->needs().name(0).size() == (10 << 20) && saved.size() > (10 << 20);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    NoSaveDialog dialog;
    planner::PlannerWindow window(dialog);
    window.resize(900, 600);
    window.show();
    QApplication::processEvents();
    auto* table = window.findChild<planner::PlanTableView*>(QStringLiteral("ResultTable"));
    window.findChild<QLineEdit*>(QStringLiteral("BlockEdit"))
        ->setText(QStringLiteral("10.0.0.0/8"));
    window.findChild<QComboBox*>(QStringLiteral("ModeBox"))->setCurrentIndex(2);
    window.findChild<QLineEdit*>(QStringLiteral("ValueEdit"))->setText(QStringLiteral("30"));
    QApplication::processEvents();

    // 1. Plan and show.
    resetPeak();
    const qint64 before = statusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    window.plan();
    window.repaint();
    const qint64 showNs = timer.nsecsElapsed();
    const qint64 showAdded = statusKb("VmHWM") - before;
    const int rows = table->model()->rowCount();
    if (rows != 4194304) {
        std::fprintf(stderr, "the plan has %d rows, not 4194304\n", rows);
        return 1;
    }
    std::printf("plan and show 10.0.0.0/8 by /30 (%d rows): %.2f ms (goal < 50 ms)\n", rows,
                ms(showNs));
    std::printf("plan and show, memory added: %.2f MB (goal < 20 MB)\n", mb(showAdded));

    // 2. To the last row and back, each drawn.
    table->setFocus();
    bool atEnd = false;
    const qint64 endNs = median(7, [&] {
        table->scrollTo(table->model()->index(atEnd ? 0 : rows - 1, 0));
        table->viewport()->repaint();
        atEnd = !atEnd;
    });
    std::printf("scroll to the last (or first) row and draw it: %.3f ms (goal < 16 ms)\n",
                ms(endNs));
    const qint64 pageNs = median(7, [&] {
        table->verticalScrollBar()->triggerAction(QScrollBar::SliderPageStepSub);
        table->viewport()->repaint();
    });
    std::printf("one page up, drawn: %.3f ms\n", ms(pageNs));

    // 3. Copy of every row.
    QClipboard* clipboard = QApplication::clipboard();
    table->selectAll();
    resetPeak();
    const qint64 beforeCopy = statusKb("VmRSS");
    timer.restart();
    window.copySelectedRows();
    const QStringList formats = clipboard->mimeData()->formats();
    const qint64 copyNs = timer.nsecsElapsed();
    const qint64 copyAdded = statusKb("VmHWM") - beforeCopy;
    std::printf("copy of every row, until the clipboard answers (%lld formats): %.3f ms (goal "
                "< 50 ms), memory added %.2f MB\n",
                static_cast<long long>(formats.size()), ms(copyNs), mb(copyAdded));
    timer.restart();
    QByteArray text = clipboard->mimeData()->data(QStringLiteral("text/plain;charset=utf-8"));
    const qint64 textNs = timer.nsecsElapsed();
    std::printf("the copy as UTF-8 for another program (%lld bytes): %.1f ms (goal <= 1000 ms)\n",
                static_cast<long long>(text.size()), ms(textNs));
    // What no maker of that text can go below: filling fresh memory of its size.
    const qsizetype size = text.size();
    text = QByteArray();
    timer.restart();
    {
        QByteArray filled(size, Qt::Uninitialized);
        std::memset(filled.data(), '1', size_t(size));
    }
    const qint64 fillNs = timer.nsecsElapsed();
    std::printf("filling fresh memory of the same size: %.1f ms: ratio %.2f\n", ms(fillNs),
                double(textNs) / fillNs);
    clipboard->clear();

    // 4. Save of the CSV, against one plain write loop of the same bytes (and the same loop
    // that then has the system put the file on the disk, as a save does to see that it got there).
    QTemporaryDir folder;
    const auto* model = qobject_cast<const planner::PlanTableModel*>(table->model());
    const planner::PlanCsv csv(*model->plan(), ip::ParsedBlock(model->plan()->block()), false);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        csv.writeText(buffer);
    }
    const QString plainPath = folder.filePath(QStringLiteral("plain.csv"));
    const QString savedPath = folder.filePath(QStringLiteral("saved.csv"));
    bool ok = true;
    const qint64 plainNs = median(5, [&] { ok = plainWrite(bytes, plainPath, false) && ok; });
    const qint64 syncedNs = median(5, [&] { ok = plainWrite(bytes, plainPath, true) && ok; });
    const qint64 saveNs = median(5, [&] {
        ok =
            resultlist::saveDocument(csv, savedPath).kind == resultlist::SaveOutcome::Kind::Saved &&
            ok;
    });
    QFile saved(savedPath);
    if (!ok || !saved.open(QIODevice::ReadOnly) || saved.readAll() != bytes) {
        std::fprintf(stderr, "the CSV was not saved whole\n");
        return 1;
    }
    std::printf("save the CSV (%lld bytes): %.1f ms; one plain write loop of the same bytes "
                "%.1f ms: ratio %.2f (goal <= 2)\n",
                static_cast<long long>(bytes.size()), ms(saveNs), ms(plainNs),
                double(saveNs) / plainNs);
    std::printf(
        "the same loop with the file put on the disk, as a save does: %.1f ms: ratio %.2f\n",
        ms(syncedNs), double(saveNs) / syncedNs);
    if (!needsTable(window))
        return 1;
    return longName(window, dialog, folder.filePath(QStringLiteral("long.csv"))) ? 0 : 1;
}
