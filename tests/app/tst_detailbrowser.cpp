// The subnet detail browser: the scroll bar through every class, the range and position that
// each appended line sets, what a request that lists nothing leaves behind for it, edits of the
// list, and a conversion error in the middle of a step.
#include "windowfixture.h"

#include "resultlist/resultview.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

const char* const allFields[] = {
    "SubNetMask", "MaxPcNo",      "HostMax",      "SubNetBit",    "HostBit",
    "SubNetMax",  "SubNetMaskB1", "SubNetMaskB2", "SubNetMaskB3", "SubNetMaskB4",
    "Ip1NoB",     "IP2NOB",       "IP3NOB",       "IP4NOB",       "SubNetAdd",
    "SubNetAdd1", "SubNetAdd2",   "SubNetAdd3",   "SubNetAdd4",   "BCadd",
    "BCadd1",     "BCadd2",       "BCadd3",       "BCadd4",       "SUBNETNO"};

QStringList snapshot(WindowFixture& fx) {
    QStringList state;
    for (const char* name : allFields)
        state << QString::fromLatin1(name) + QLatin1Char('=') + fx.text(name);
    state << QStringLiteral("range=%1..%2 at %3")
                 .arg(fx.scrollBar()->minimum())
                 .arg(fx.scrollBar()->maximum())
                 .arg(fx.scrollBar()->value());
    state
        << QStringLiteral("lines=%1").arg(fx.result()->toPlainText().count(QStringLiteral("\r\n")));
    return state;
}

} // namespace

class DetailBrowserTest : public QObject {
    Q_OBJECT
private slots:
    void browsing_data();
    void browsing();
    void positionDropsToTheNewMaximum_data();
    void positionDropsToTheNewMaximum();
    void blockAppendLeavesTheStateOfOneRunPerLine();
    void browsingWhatARequestLeftBehind_data();
    void browsingWhatARequestLeftBehind();
    void editingTheListReturnsToSubnet1();
    void conversionErrorKeepsEarlierWrites();
    void conversionErrorInANestedStepStopsTheEdit();
    void keysStepThroughTheSubnets_data();
    void keysStepThroughTheSubnets();
};

void DetailBrowserTest::browsing_data() {
    QTest::addColumn<QStringList>("entries");
    // A first octet typed after the request, before moving (empty: none).
    QTest::addColumn<QString>("laterIp1");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("fields");

    const QStringList c4{"192", "168", "001", "4"};
    const QStringList sameNetwork{"SubNetAdd1=11000000", "SubNetAdd2=10101000",
                                  "SubNetAdd3=00000001", "BCadd1=11000000",
                                  "BCadd2=10101000",     "BCadd3=00000001"};
    QTest::newRow("C 4, p 1") << c4 << "" << 1
                              << QStringList{"SUBNETNO=1", "SubNetAdd=192.168.001.000",
                                             "BCadd=192.168.001.063", "SubNetAdd4=00000000",
                                             "BCadd4=00111111"} +
                                     sameNetwork;
    QTest::newRow("C 4, p 2") << c4 << "" << 2
                              << QStringList{"SUBNETNO=2", "SubNetAdd=192.168.001.064",
                                             "BCadd=192.168.001.127", "SubNetAdd4=01000000",
                                             "BCadd4=01111111"};
    QTest::newRow("C 4, p 3") << c4 << "" << 3
                              << QStringList{"SubNetAdd=192.168.001.128", "BCadd=192.168.001.191",
                                             "SubNetAdd4=10000000", "BCadd4=10111111"};
    QTest::newRow("C 4, p 4") << c4 << "" << 4
                              << QStringList{"SUBNETNO=4", "SubNetAdd=192.168.001.192",
                                             "BCadd=192.168.001.255", "SubNetAdd4=11000000",
                                             "BCadd4=11111111"} +
                                     sameNetwork;
    QTest::newRow("C 128, p 1") << QStringList{"192", "168", "001", "128"} << "" << 1
                                << QStringList{"SubNetAdd=192.168.001.000",
                                               "BCadd=192.168.001.001"};
    QTest::newRow("C 128, p 128") << QStringList{"192", "168", "001", "128"} << "" << 128
                                  << QStringList{"SubNetAdd=192.168.001.254",
                                                 "BCadd=192.168.001.255"};
    QTest::newRow("C 1") << QStringList{"192", "168", "001", "1"} << "" << 1
                         << QStringList{"SubNetAdd=192.168.001.000", "BCadd=192.168.001.255"};

    const QStringList b300{"172", "016", "000", "300"};
    const QList<std::tuple<int, const char*, const char*>> bRows = {
        {1, "172.016.000.000", "172.016.000.127"},
        {2, "172.016.000.128", "172.016.000.255"},
        {255, "172.016.127.000", "172.016.127.127"},
        {256, "172.016.127.128", "172.016.127.255"},
        {512, "172.016.255.128", "172.016.255.255"}};
    for (const auto& [p, subnet, broadcast] : bRows)
        QTest::addRow("B 300, p %d", p) << b300 << "" << p
                                        << QStringList{QStringLiteral("SubNetAdd=") + subnet,
                                                       QStringLiteral("BCadd=") + broadcast};
    QTest::newRow("B 300, p 300") << b300 << "" << 300
                                  << QStringList{
                                         "SubNetAdd=172.016.149.128", "BCadd=172.016.149.255",
                                         "SubNetAdd3=10010101",       "BCadd3=10010101",
                                         "SubNetAdd4=10000000",       "BCadd4=11111111",
                                         "SubNetAdd1=10101100",       "SubNetAdd2=00010000"};
    QTest::newRow("B 1") << QStringList{"172", "016", "000", "1"} << "" << 1
                         << QStringList{"SubNetAdd=172.016.000.000", "BCadd=172.016.255.255"};

    const QStringList a1000{"010", "000", "000", "1000"};
    const QList<std::tuple<int, const char*, const char*>> aRows = {
        {1, "010.000.000.000", "010.000.063.255"},
        {2, "010.000.064.000", "010.000.127.255"},
        {5, "010.001.000.000", "010.001.063.255"},
        {1024, "010.255.192.000", "010.255.255.255"}};
    for (const auto& [p, subnet, broadcast] : aRows)
        QTest::addRow("A 1000, p %d", p) << a1000 << "" << p
                                         << QStringList{QStringLiteral("SubNetAdd=") + subnet,
                                                        QStringLiteral("BCadd=") + broadcast};
    QTest::newRow("A 1000, p 1000")
        << a1000 << "" << 1000
        << QStringList{"SubNetAdd=010.249.192.000", "BCadd=010.249.255.255", "SubNetAdd2=11111001",
                       "SubNetAdd3=11000000", "SubNetAdd1=00001010"};
    QTest::newRow("A 1") << QStringList{"010", "000", "000", "1"} << "" << 1
                         << QStringList{"SubNetAdd=010.000.000.000", "BCadd=010.255.255.255"};
    QTest::newRow("A 4194304, last")
        << QStringList{"010", "000", "000", "4194304"} << "" << 4194304
        << QStringList{"SUBNETNO=4194304", "SubNetAdd=010.255.255.252", "BCadd=010.255.255.255"};

    QTest::newRow("first octet 127 later: only the number")
        << c4 << "127" << 3
        << QStringList{"SUBNETNO=3", "SubNetAdd=192.168.001.000", "BCadd=192.168.001.063"};
    QTest::newRow("first octet 000 later: only the number")
        << c4 << "000" << 2 << QStringList{"SUBNETNO=2", "SubNetAdd=192.168.001.000"};
}

void DetailBrowserTest::browsing() {
    QFETCH(QStringList, entries);
    QFETCH(QString, laterIp1);
    QFETCH(int, position);
    QFETCH(QStringList, fields);

    WindowFixture fx;
    fx.request(entries[0], entries[1], entries[2], entries[3]);
    QVERIFY(fx.boxes.shown.size() <= 1); // the continuation box above 8192
    QCOMPARE(fx.scrollBar()->maximum(), fx.text("SubNetMax").toInt());
    if (!laterIp1.isEmpty()) {
        fx.edit("Ip1No")->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fx.edit("Ip1No"), laterIp1);
    }
    fx.scrollBar()->setValue(position);
    QCOMPARE(fx.scrollBar()->value(), position);
    fx.checkFields(fields);
}

void DetailBrowserTest::positionDropsToTheNewMaximum_data() {
    QTest::addColumn<bool>("keep");
    QTest::newRow("list cleared") << false;
    QTest::newRow("results kept") << true;
}

// Standing at 300 of 512, a request for 4 subnets leaves the position alone while the list is
// cleared, then its first line drops it to 4 and returns it to 1; the plan's own texts stand.
void DetailBrowserTest::positionDropsToTheNewMaximum() {
    QFETCH(bool, keep);
    WindowFixture fx;
    fx.request(QStringLiteral("172"), QStringLiteral("016"), QStringLiteral("000"),
               QStringLiteral("300"));
    fx.scrollBar()->setValue(300);
    fx.setKeepResults(keep);

    QSignalSpy moves(fx.scrollBar(), &QScrollBar::valueChanged);
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));

    QCOMPARE(moves.size(), 2);
    QCOMPARE(moves[0][0].toInt(), 4);
    QCOMPARE(moves[1][0].toInt(), 1);
    QCOMPARE(fx.scrollBar()->maximum(), 4);
    fx.checkFields({"SUBNETNO=1", "SubNetAdd=192.168.001.000", "BCadd=192.168.001.063",
                    "SubNetAdd4=00000000", "BCadd4=00111111"});
}

// The range lines after the first are appended as one block, so the list's change handler runs
// once for them. One run per line would give the same state: each further run finds range,
// number and position already set.
void DetailBrowserTest::blockAppendLeavesTheStateOfOneRunPerLine() {
    WindowFixture fx;
    fx.request(QStringLiteral("172"), QStringLiteral("016"), QStringLiteral("000"),
               QStringLiteral("300"));
    fx.scrollBar()->setValue(300);
    fx.request(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
               QStringLiteral("1000"));
    const QStringList afterBlock = snapshot(fx);
    QVERIFY(afterBlock.contains(QStringLiteral("range=1..1024 at 1")));

    QSignalSpy moves(fx.scrollBar(), &QScrollBar::valueChanged);
    for (int line = 2; line <= 1024; ++line)
        fx.window().rewindBrowser();
    QCOMPARE(moves.size(), 0);
    QCOMPARE(snapshot(fx), afterBlock);
}

void DetailBrowserTest::browsingWhatARequestLeftBehind_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<int>("firstPosition");
    // The second request, and the answer at the continuation box if it asks.
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<bool>("answer");
    // A first octet typed after the second request (empty: none).
    QTest::addColumn<QString>("laterIp1");
    // The range's maximum and the position after the second request.
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("positionAfter");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("fields");

    const QStringList b300{"172", "016", "000", "300"};
    const QStringList a1000{"010", "000", "000", "1000"};

    // Class B leaves the offsets 0 and 127; the class C plan writes none. Browsing its block of
    // 64 under a class B first octet adds the old offsets.
    QTest::newRow("offsets kept through a class C plan")
        << b300 << 1 << QStringList{"192", "168", "001", "4"} << true << "172" << 4 << 1 << 2
        << QStringList{"SUBNETNO=2", "SubNetAdd=172.168.000.064", "BCadd=172.168.000.191",
                       "BCadd4=10111111"};
    // A refused count resets the outputs: the host count reads 0, a block of 2, under the old
    // range and the old offsets.
    QTest::newRow("offsets kept through the reset of the outputs")
        << b300 << 1 << QStringList{"172", "016", "000", "0"} << true << "" << 512 << 1 << 3
        << QStringList{"MaxPcNo=0", "SUBNETNO=3", "SubNetAdd=172.016.000.004",
                       "BCadd=172.016.000.131", "BCadd4=10000011"};
    QTest::newRow("refused check, class C: a block of 2")
        << QStringList{"192", "168", "001", "4"} << 3 << QStringList{"192", "168", "001", "abc"}
        << true << "" << 4 << 3 << 4
        << QStringList{"SUBNETNO=4", "SubNetAdd=192.168.001.006", "BCadd=192.168.001.007",
                       "SubNetAdd4=00000110", "BCadd4=00000111"};
    // Cancelled at the continuation box: the new host count (a block of 4), the old offsets
    // (0, 63, 255) and the old range.
    QTest::newRow("cancelled class B after class A")
        << a1000 << 7 << QStringList{"172", "016", "000", "8193"} << false << "" << 1024 << 7
        << 1024 << QStringList{"MaxPcNo=2",
                               "SubNetMax=16384",
                               "SUBNETNO=1024",
                               "SubNetAdd=172.016.015.252",
                               "SubNetAdd3=00001111",
                               "SubNetAdd4=11111100",
                               "BCadd=172.016.078.507",
                               "BCadd3=01001110",
                               "BCadd4=111111011"};
    QTest::newRow("cancelled class A after class A")
        << a1000 << 1 << QStringList{"010", "000", "000", "8193"} << false << "" << 1024 << 1 << 2
        << QStringList{"MaxPcNo=1022", "SUBNETNO=2", "SubNetAdd=010.000.004.000",
                       "BCadd=010.000.067.255"};
}

// Only appended lines set the browser's range. A request that lists nothing leaves the range
// and the position of the one before, and the offsets of the last class A or B plan; moving
// the scroll bar then reads whatever host count the fields hold.
void DetailBrowserTest::browsingWhatARequestLeftBehind() {
    QFETCH(QStringList, first);
    QFETCH(int, firstPosition);
    QFETCH(QStringList, second);
    QFETCH(bool, answer);
    QFETCH(QString, laterIp1);
    QFETCH(int, maximum);
    QFETCH(int, positionAfter);
    QFETCH(int, position);
    QFETCH(QStringList, fields);

    WindowFixture fx;
    fx.request(first[0], first[1], first[2], first[3]);
    fx.scrollBar()->setValue(firstPosition);
    fx.boxes.shown.clear();
    fx.boxes.warningAnswers = {answer};
    fx.request(second[0], second[1], second[2], second[3]);
    if (!laterIp1.isEmpty()) {
        fx.edit("Ip1No")->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(fx.edit("Ip1No"), laterIp1);
    }
    QCOMPARE(fx.scrollBar()->maximum(), maximum);
    QCOMPARE(fx.scrollBar()->value(), positionAfter);
    const size_t boxesBefore = fx.boxes.shown.size();

    fx.scrollBar()->setValue(position);

    QCOMPARE(fx.scrollBar()->value(), position);
    QCOMPARE(fx.boxes.shown.size(), boxesBefore); // no conversion error on the way
    fx.checkFields(fields);
}

void DetailBrowserTest::editingTheListReturnsToSubnet1() {
    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    resultlist::ResultView* list = fx.result();

    fx.setListEditable(true);
    QVERIFY(!list->isReadOnly());
    for (const char key : {'x', 'y'}) {
        fx.scrollBar()->setValue(3);
        QCOMPARE(fx.text("SUBNETNO"), QStringLiteral("3"));
        list->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(list, key);
        QCOMPARE(fx.scrollBar()->value(), 1);
        fx.checkFields({"SUBNETNO=1", "SubNetAdd=192.168.001.000", "BCadd=192.168.001.063"});
    }
    const QString edited = list->toPlainText();
    QVERIFY(edited.contains(QStringLiteral("xy")));

    fx.setListEditable(false);
    QVERIFY(list->isReadOnly());
    fx.scrollBar()->setValue(2);
    QTest::keyClick(list, 'z');
    QCOMPARE(list->toPlainText(), edited);
    QCOMPARE(fx.text("SUBNETNO"), QStringLiteral("2"));
}

// After a class A plan the first octet becomes 192: position 2 lies far outside the fourth
// octet. The step stops at the first binary text that is no integer; what it wrote before
// stays, what follows keeps its old text, and the message is shown once.
void DetailBrowserTest::conversionErrorKeepsEarlierWrites() {
    WindowFixture fx;
    fx.request(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
               QStringLiteral("4"));
    fx.enterRequest(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
                    QStringLiteral("4"));
    fx.boxes.shown.clear();

    fx.scrollBar()->setValue(2);

    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Error);
    QCOMPARE(fx.boxes.shown[0].text,
             QStringLiteral("'10000000000000000000000' is not a valid integer value"));
    fx.checkFields({"SUBNETNO=2", "SubNetAdd=192.168.001.4194304", "SubNetAdd1=11000000",
                    "SubNetAdd2=10101000", "SubNetAdd3=00000001", "SubNetAdd4=00000000",
                    "BCadd=010.063.255.255", "BCadd4=11111111"});

    // The window goes on: a request for the typed class C network browses normally.
    fx.compute();
    fx.scrollBar()->setValue(2);
    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    fx.checkFields({"SUBNETNO=2", "SubNetAdd=192.168.001.064", "BCadd=192.168.001.127"});
}

// A cancelled class A request leaves 16384 in SubNetMax under the range of 32768 of the plan
// before it, with the browser at its end; the first octet then turns to class C. An edit of the
// list rewinds the browser: the new maximum moves the position, and the step the scroll bar runs
// inside that setter meets a binary text that is no integer. The rewind stops there too: the
// subnet number and the position stay at the new maximum, not at subnet 1, and the message is
// shown once, after both handlers.
void DetailBrowserTest::conversionErrorInANestedStepStopsTheEdit() {
    WindowFixture fx;
    fx.request(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
               QStringLiteral("32768"));
    fx.scrollBar()->setValue(32768);
    fx.enterRequest(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
                    QStringLiteral("8193"));
    fx.boxes.warningAnswers = {false};
    fx.compute();
    QCOMPARE(fx.text("SubNetMax"), QStringLiteral("16384"));
    QCOMPARE(fx.scrollBar()->maximum(), 32768);
    fx.enterRequest(QStringLiteral("192"), QStringLiteral("000"), QStringLiteral("000"),
                    QStringLiteral("8193"));
    const QString oldSubnetAddress4 = fx.text("SubNetAdd4");
    const QString oldBroadcast = fx.text("BCadd");
    fx.boxes.shown.clear();

    fx.setListEditable(true);
    resultlist::ResultView* list = fx.result();
    list->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(list, 'x');

    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Error);
    QCOMPARE(fx.boxes.shown[0].text,
             QStringLiteral("'111111111111110000000000' is not a valid integer value"));
    QCOMPARE(fx.scrollBar()->maximum(), 16384);
    QCOMPARE(fx.scrollBar()->value(), 16384);
    fx.checkFields({"SUBNETNO=16384", "SubNetAdd=192.000.000.16776192", "SubNetAdd1=11000000",
                    "SubNetAdd3=00000000", "SubNetAdd4=" + oldSubnetAddress4,
                    "BCadd=" + oldBroadcast});
}

void DetailBrowserTest::keysStepThroughTheSubnets_data() {
    QTest::addColumn<int>("key");
    // The subnet shown after the key, from subnet 2 of 4.
    QTest::addColumn<int>("position");

    QTest::newRow("Right: next") << int(Qt::Key_Right) << 3;
    QTest::newRow("Down: next") << int(Qt::Key_Down) << 3;
    QTest::newRow("Left: previous") << int(Qt::Key_Left) << 1;
    QTest::newRow("Up: previous") << int(Qt::Key_Up) << 1;
    QTest::newRow("Page Down: next") << int(Qt::Key_PageDown) << 3;
    QTest::newRow("Page Up: previous") << int(Qt::Key_PageUp) << 1;
    QTest::newRow("End: last") << int(Qt::Key_End) << 4;
    QTest::newRow("Home: first") << int(Qt::Key_Home) << 1;
}

void DetailBrowserTest::keysStepThroughTheSubnets() {
    QFETCH(int, key);
    QFETCH(int, position);

    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    QScrollBar* bar = fx.scrollBar();
    bar->setFocus(Qt::TabFocusReason);
    bar->setValue(2);
    QTest::keyClick(bar, Qt::Key(key));
    QCOMPARE(bar->value(), position);
    QCOMPARE(fx.text("SUBNETNO"), QString::number(position));
}

QTEST_MAIN(DetailBrowserTest)
#include "tst_detailbrowser.moc"
