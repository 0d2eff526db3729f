// The plan map on the 划分 page: it follows every plan the page shows, outlines the rows selected
// in the table and selects in the table the block clicked on it, and its box hides and shows it
// from the keyboard.
#include "plannerfixture.h"

#include "ip/addresstext.h"
#include "planner/planmapview.h"
#include "planner/plantableview.h"
#include "planning/addressplan.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QSplitter>
#include <QTest>

using planning::PlanMode;
using planning::RowNumber;

class PlannerMapTest : public QObject {
    Q_OBJECT
private slots:
    void mapFollowsThePlan();
    void selectionGoesBothWays();
    void boxHidesAndShowsTheMap();
};

namespace {

planner::PlanMapView* mapOf(PlannerFixture& fx) {
    fx.control<QCheckBox>("ShowMapBox")->setChecked(true);
    return fx.control<planner::PlanMapView>("PlanMap");
}

} // namespace

// Each 规划, edit and undo gives the map the page's plan; zoomed into a block, a plan of the
// same block keeps the zoom, one of another block shows all of it. Changed fields fade the map
// with the table.
void PlannerMapTest::mapFollowsThePlan() {
    PlannerFixture fx;
    planner::PlanMapView* map = mapOf(fx);
    QVERIFY(!map->plan());
    fx.request(QStringLiteral("10.0.0.0/24"), PlanMode::Count, QStringLiteral("4"));
    QVERIFY(map->plan());
    QCOMPARE(ip::blockText(map->plan()->block()), QStringLiteral("10.0.0.0/24"));
    QCOMPARE(map->plan()->rowCount(), ip::Count(4));
    QVERIFY(map->plan()->isSameVersion(fx.window().document()->plan()));

    map->zoomTo(fx.window().document()->plan().row(RowNumber(2)).cells.block);
    QCOMPARE(map->zoomPath().size(), std::size_t(2));
    fx.type(fx.value(), QStringLiteral("16"));
    QVERIFY(map->isOutOfDate());
    fx.pressPlan();
    QVERIFY(!map->isOutOfDate());
    QCOMPARE(map->plan()->rowCount(), ip::Count(16));
    QCOMPARE(map->zoomPath().size(), std::size_t(2));

    // An edit (Delete releases the current row) and its undo.
    fx.table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fx.table(), Qt::Key_Home);
    QTest::keyClick(fx.table(), Qt::Key_Delete);
    QVERIFY(map->plan()->isSameVersion(fx.window().document()->plan()));
    QCOMPARE(int(map->plan()->row(RowNumber(1)).kind), int(planning::EntryKind::Free));
    QTest::keyClick(fx.table(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(map->plan()->isSameVersion(fx.window().document()->plan()));
    QCOMPARE(int(map->plan()->row(RowNumber(1)).kind), int(planning::EntryKind::Allocated));
    QCOMPARE(map->zoomPath().size(), std::size_t(2));

    fx.request(QStringLiteral("2001:db8::/48"), PlanMode::Prefix, QStringLiteral("64"));
    QCOMPARE(ip::blockText(map->plan()->block()), QStringLiteral("2001:db8::/48"));
    QCOMPARE(map->plan()->rowCount(), ip::Count(65536));
    QCOMPARE(map->zoomPath().size(), std::size_t(1));
}

// Rows selected in the table are outlined on the map; a click on the map selects the row of the
// block under it in the table, and scrolls to it.
void PlannerMapTest::selectionGoesBothWays() {
    PlannerFixture fx;
    planner::PlanMapView* map = mapOf(fx);
    fx.request(QStringLiteral("10.0.0.0/16"), PlanMode::Prefix, QStringLiteral("24"));
    QCoreApplication::processEvents();
    planner::PlanTableView* table = fx.table();
    table->selectionModel()->select(
        QItemSelection(table->model()->index(5, 0), table->model()->index(7, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    for (quint64 row = 5; row <= 9; ++row)
        QCOMPARE(map->selectedRows().contains(RowNumber(row)), row >= 6 && row <= 8);

    // The last /24, 10.0.255.0: row 256, far below the rows on screen.
    const planning::PlanRow last = fx.window().document()->plan().row(RowNumber(256));
    const QPoint point = map->blockRect(last.cells.block).center().toPoint();
    QTest::mouseClick(map, Qt::LeftButton, Qt::NoModifier, point);
    QCOMPARE(table->currentIndex().row(), 255);
    QCOMPARE(table->selectedRows(), (std::vector<planner::RowSpan>{{255, 255}}));
    QVERIFY(table->firstShownRow() <= 255 && 255 < table->firstShownRow() + table->pageRows());
    QVERIFY(map->selectedRows().contains(RowNumber(256)));
}

// Alt+V hides the map and gives its width to the table, and shows it again.
void PlannerMapTest::boxHidesAndShowsTheMap() {
    PlannerFixture fx;
    planner::PlanMapView* map = mapOf(fx);
    fx.request(QStringLiteral("10.0.0.0/24"), PlanMode::Count, QStringLiteral("4"));
    QCoreApplication::processEvents();
    QVERIFY(map->isVisible());
    const int tableWidth = fx.table()->width();
    // A button's mnemonic clicks it after a moment, as a click shown pressed.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(!map->isVisible());
    QTRY_VERIFY(fx.table()->width() > tableWidth);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
    QTRY_VERIFY(map->isVisible());
}

QTEST_MAIN(PlannerMapTest)
#include "tst_plannermap.moc"
