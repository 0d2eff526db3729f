// The planner opened from the main window: the last item of its context menu and Ctrl+Shift+P,
// the block taken from the octets typed there, one planner window however often it is opened,
// and none left open once the main window is closed.
#include "windowfixture.h"

#include "planner/plannerwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

class PlannerFromMainTest : public QObject {
    Q_OBJECT
private slots:
    void menuEndsWithThePlanner();
    void blockComesFromTheOctets_data();
    void blockComesFromTheOctets();
    void requestCarriesItsCount_data();
    void requestCarriesItsCount();
    void openingAgainRaisesTheSameWindow();
    void closingTheMainWindowClosesThePlanner();
};

namespace {

// Looks the field up anew on each call. The planner must have been opened before, as the window
// pointer is used without a check.
QLineEdit* plannerBlock(WindowFixture& fx) {
    return fx.window().plannerWindow()->findChild<QLineEdit*>(QStringLiteral("BlockEdit"));
}

// Sends the key to whatever has the focus, as a keyboard does, so a main window field must have
// the focus when this is called. With no active window there is no focus widget to send to.
void pressPlannerKey() {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P,
                    Qt::ControlModifier | Qt::ShiftModifier);
}

} // namespace

// The menu's last item (its items are read in tst_windowextras) opens the planner; its key is
// shown beside it.
void PlannerFromMainTest::menuEndsWithThePlanner() {
    WindowFixture fx;
    auto* menu = fx.window().findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    // The name is compared before the item is triggered, so a menu whose order has changed fails
    // there and does not run some other action.
    QAction* planner = menu->actions().last();
    QCOMPARE(planner->objectName(), QStringLiteral("PlannerItem"));
    QCOMPARE(planner->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    // Runs the item without showing the menu, which would otherwise wait for the user.
    planner->trigger();
    // Checked on its own first: a failed QVERIFY leaves the test, so the next line never uses a
    // null pointer.
    QVERIFY(fx.window().plannerWindow());
    QVERIFY(fx.window().plannerWindow()->isVisible());
}

void PlannerFromMainTest::blockComesFromTheOctets_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<QString>("block");
    // Where the focus goes: the value to fill in next, or the block still to be typed.
    QTest::addColumn<QString>("focus");

    // The first octet decides the class and so the prefix: 192 is class C, hence /24. The fields
    // hold three digits, and 001 becomes 1.
    QTest::newRow("class C") << "192"
                             << "168"
                             << "001"
                             << "192.168.1.0/24"
                             << "ValueEdit";
    // Leading zeros do not make an octet octal: 016 must come out as 16, not 14.
    QTest::newRow("class B") << "172"
                             << "016"
                             << "000"
                             << "172.16.0.0/16"
                             << "ValueEdit";
    QTest::newRow("class A, the octets it does not take left out") << "010"
                                                                   << "020"
                                                                   << "000"
                                                                   << "10.0.0.0/8"
                                                                   << "ValueEdit";
    QTest::newRow("octets not yet typed") << "000"
                                          << "000"
                                          << "000"
                                          << ""
                                          << "BlockEdit";
    // 127 belongs to no class the planner can take a block from, so the field stays empty and gets
    // the focus.
    QTest::newRow("loopback") << "127"
                              << "000"
                              << "001"
                              << ""
                              << "BlockEdit";
    // One bad octet leaves the whole block out; 300 is neither cut down to 255 nor skipped.
    QTest::newRow("an octet above 255") << "192"
                                        << "300"
                                        << "001"
                                        << ""
                                        << "BlockEdit";
}

void PlannerFromMainTest::blockComesFromTheOctets() {
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(QString, block);
    QFETCH(QString, focus);

    WindowFixture fx;
    // Only fills in the fields. The request is not computed, unlike in requestCarriesItsCount.
    fx.enterRequest(ip1, ip2, ip3, QStringLiteral("4"));
    pressPlannerKey();
    planner::PlannerWindow* planner = fx.window().plannerWindow();
    QVERIFY(planner);
    // QApplication::focusWidget() belongs to the active window, so the focus can be read only once
    // the planner has become active.
    QVERIFY(QTest::qWaitForWindowActive(planner));
    QCOMPARE(plannerBlock(fx)->text(), block);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    // The main window's own request is left as it was.
    QCOMPARE(fx.text("WillSubNo"), QStringLiteral("4"));
    // Octets that give no block, such as 300, must not bring up a message box either.
    QVERIFY(fx.boxes.shown.empty());
}

void PlannerFromMainTest::requestCarriesItsCount_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<QString>("count");
    // Typed into the count after the request, without computing it; empty: nothing.
    QTest::addColumn<QString>("changed");
    // The value the planner is given, and the rows it shows.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");

    // The value stays 300 as asked, while the plan has the next power of two, 2^9 = 512 rows.
    QTest::newRow("class B, 300 subnets: planned at once") << "172"
                                                           << "016"
                                                           << "000"
                                                           << "300"
                                                           << ""
                                                           << "300" << 512;
    // $10 is hexadecimal for 16. The planner is given the decimal form, and 16 is already a power
    // of two, so there are 16 rows.
    QTest::newRow("a count in hexadecimal, as the window reads it") << "192"
                                                                    << "168"
                                                                    << "001"
                                                                    << "$10"
                                                                    << ""
                                                                    << "16" << 16;
    // 301 was typed after 300 was computed, so neither count is taken: the value is empty and the
    // table has no rows.
    QTest::newRow("the count changed since: the block alone") << "172"
                                                              << "016"
                                                              << "000"
                                                              << "300"
                                                              << "301"
                                                              << "" << 0;
}

// Opened after a request the list shows, the planner takes its count as well as its block and
// shows the plan; a count typed since, and never computed, is not taken.
void PlannerFromMainTest::requestCarriesItsCount() {
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(QString, count);
    QFETCH(QString, changed);
    QFETCH(QString, value);
    QFETCH(int, rows);

    WindowFixture fx;
    // Fills in the fields and computes them; no message box afterwards means the request was
    // accepted.
    fx.request(ip1, ip2, ip3, count);
    QVERIFY(fx.boxes.shown.empty());
    if (!changed.isEmpty()) {
        // Changes the count without computing it, which makes the list older than the fields. The
        // focus also has to be in the main window for the key pressed next.
        fx.edit("WillSubNo")->setFocus(Qt::TabFocusReason);
        fx.edit("WillSubNo")->setText(changed);
    }
    pressPlannerKey();
    planner::PlannerWindow* planner = fx.window().plannerWindow();
    QVERIFY(QTest::qWaitForWindowActive(planner));
    QCOMPARE(planner->findChild<QLineEdit*>(QStringLiteral("ValueEdit"))->text(), value);
    // Nothing has pressed the plan button, so the rows can only come from opening the planner.
    QCOMPARE(
        planner->findChild<QAbstractItemView*>(QStringLiteral("ResultTable"))->model()->rowCount(),
        rows);
    // Holds for the last data row too, where nothing is planned: an empty planner does not count
    // as out of date.
    QVERIFY(!planner->isOutOfDate());
}

void PlannerFromMainTest::openingAgainRaisesTheSameWindow() {
    WindowFixture fx;
    fx.enterRequest(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
                    QStringLiteral("4"));
    pressPlannerKey();
    planner::PlannerWindow* planner = fx.window().plannerWindow();
    QVERIFY(QTest::qWaitForWindowActive(planner));
    plannerBlock(fx)->setText(QStringLiteral("2001:db8::/48"));

    // The planner has the focus by now. The main window must be active again before the key is
    // pressed, or the key would go to the planner itself.
    fx.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx.window()));
    fx.edit("Ip1No")->setFocus(Qt::TabFocusReason);
    pressPlannerKey();
    QCOMPARE(fx.window().plannerWindow(), planner);
    QVERIFY(QTest::qWaitForWindowActive(planner));
    QCOMPARE(plannerBlock(fx)->text(), QStringLiteral("2001:db8::/48"));
    QCOMPARE(QApplication::topLevelWidgets().count(planner), 1);
}

void PlannerFromMainTest::closingTheMainWindowClosesThePlanner() {
    WindowFixture fx;
    // No octets are typed first: the planner opens without a request as well.
    pressPlannerKey();
    QVERIFY(fx.window().plannerWindow()->isVisible());
    fx.window().close();
    // The window is asked for again after the close, so the planner object has to outlive it: it
    // is hidden at that point, not yet deleted.
    QVERIFY(!fx.window().plannerWindow()->isVisible());
}

QTEST_MAIN(PlannerFromMainTest)
#include "tst_plannerfrommain.moc"
