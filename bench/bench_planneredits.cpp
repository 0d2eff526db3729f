// Prints what an edit of the 划分 page's plan costs through the window: a split, a join, a
// rename and a release in the middle of the 4,194,304-row split of 10.0.0.0/8 by /30 and of the
// 2^32-row split of 2001:db8::/32 by /64, each with its undo, table shown and painted again
// (goal: edit and undo under 16 ms). Measured in the same run: the same edit and undo unpainted,
// on the plan document alone, and two repaints of the whole window, the ratio's baseline: what
// showing any change at all costs. A plan of 100,000
// needs is measured too, for the cost that grows with the entries. Then peak memory. Run with
// QT_QPA_PLATFORM=offscreen.
#include "planner/needlist.h"
#include "planner/needstable.h"
#include "planner/plannerwindow.h"
#include "planner/plantableview.h"

#include "resultlist/savedialog.h"

#include "processmemory.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using bench::resetPeak;
using bench::statusKb;

namespace {

class NoSaveDialog : public resultlist::SaveDialog {
public:
    std::optional<QString> choose(QWidget*, const QString&) override { return std::nullopt; }
};

constexpr int runs = 9;

struct Timing {
    double median = 0;
    double slowest = 0;
};

Timing timeOf(const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}

struct Page {
    planner::PlannerWindow& window;
    planner::PlanTableView* table;
};

// One edit at `row` of the window's plan and its undo, through the window, painted; and the
// same on a copy of the document alone.
void measure(Page page, const char* what, int row,
             const std::function<void(planner::PlannerWindow&)>& edit,
             const std::function<void(planning::PlanDocument&)>& alone) {
    planner::PlannerWindow& window = page.window;
    const auto select = [&](int first, int last) { page.table->showRows(first, last, 0, row - 5); };
    select(row, row);
    const Timing through = timeOf([&] {
        select(row, what[0] == 'j' ? row + 1 : row);
        edit(window);
        // What changed painted, as the event loop paints it.
        QApplication::processEvents();
        window.undo();
        QApplication::processEvents();
    });
    planning::PlanDocument document = *window.document();
    const Timing baseline = timeOf([&] {
        alone(document);
        document.undo();
    });
    const Timing painting = timeOf([&] {
        window.repaint();
        window.repaint();
    });
    const Timing bare = timeOf([&] {
        select(row, what[0] == 'j' ? row + 1 : row);
        edit(window);
        window.undo();
    });
    std::printf("  %-8s edit + undo through the window, what changed painted: median %.2f ms, "
                "slowest %.2f ms (goal < 16 ms)\n"
                "           unpainted: median %.2f ms; the document alone: median %.4f ms; two "
                "repaints of the whole window: median %.2f ms: ratio %.2f\n",
                what, through.median, through.slowest, bare.median, baseline.median,
                painting.median, through.median / painting.median);
}

void measureAll(Page page, int row) {
    using planning::RowNumber;
    const RowNumber at = RowNumber::fromIndex(ip::Uint128(row));
    page.window.setSplitChooser([](QWidget*, const ip::Block&, int) { return std::optional(1); });
    measure(
        page, "split", row, [](planner::PlannerWindow& w) { w.splitCurrentRow(); },
        [&](planning::PlanDocument& d) { d.split(at, 1); });
    // Two rows that are one block: the halves of a split made before.
    page.window.document()->split(at, 1);
    page.window.setDocument(*page.window.document());
    measure(
        page, "join", row, [](planner::PlannerWindow& w) { w.joinSelectedRows(); },
        [&](planning::PlanDocument& d) { d.join(at, at + 1); });
    auto* model = page.table->model();
    measure(
        page, "rename", row,
        [&](planner::PlannerWindow&) {
            model->setData(model->index(row, 1), QStringLiteral("办公楼"));
            // The name is handed on once the editor would have closed.
            QApplication::processEvents();
        },
        [&](planning::PlanDocument& d) { d.rename(at, QStringLiteral("办公楼")); });
    measure(
        page, "release", row, [](planner::PlannerWindow& w) { w.releaseCurrentRow(); },
        [&](planning::PlanDocument& d) { d.release(at); });
}

void planSplit(planner::PlannerWindow& window, const QString& block, const QString& prefix) {
    window.findChild<QLineEdit*>(QStringLiteral("BlockEdit"))->setText(block);
    window.findChild<QComboBox*>(QStringLiteral("ModeBox"))->setCurrentIndex(2);
    window.findChild<QLineEdit*>(QStringLiteral("ValueEdit"))->setText(prefix);
    window.plan();
    QApplication::processEvents();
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
    const Page page{window, table};

    resetPeak();
    const qint64 before = statusKb("VmRSS");
    planSplit(window, QStringLiteral("10.0.0.0/8"), QStringLiteral("30"));
    std::printf("10.0.0.0/8 by /30: %d rows\n", table->model()->rowCount());
    if (table->model()->rowCount() != 4194304)
        return 1;
    measureAll(page, 2097152);

    planSplit(window, QStringLiteral("2001:db8::/32"), QStringLiteral("64"));
    std::printf("2001:db8::/32 by /64: 2^32 rows, %d of them listed\n", table->model()->rowCount());
    measureAll(page, 1 << 30);

    // 100,000 needs of 1 to 50 hosts in 10.0.0.0/8.
    window.findChild<QComboBox*>(QStringLiteral("ModeBox"))->setCurrentIndex(3);
    window.findChild<QLineEdit*>(QStringLiteral("BlockEdit"))
        ->setText(QStringLiteral("10.0.0.0/8"));
    std::vector<planner::NeedLine> needs;
    for (int i = 0; i < 100000; ++i)
        needs.push_back({QStringLiteral("n%1").arg(i), QString::number(1 + i % 50)});
    window.findChild<planner::NeedsTable*>(QStringLiteral("NeedsTable"))->setNeedLines(needs);
    QElapsedTimer planned;
    planned.start();
    window.plan();
    QApplication::processEvents();
    std::printf("100,000 needs in 10.0.0.0/8: %d rows, planned and shown in %.1f ms\n",
                table->model()->rowCount(), double(planned.nsecsElapsed()) / 1e6);
    measureAll(page, 50000);

    std::printf("peak memory added: %.1f MB\n", double(statusKb("VmHWM") - before) / 1024.0);
    return 0;
}
