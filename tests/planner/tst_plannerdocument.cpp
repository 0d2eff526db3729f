// The 划分 page's plan as a document: what 规划 starts and re-plans, a document shown from
// elsewhere (as opened from a file), and the signal that tells of every change.
#include "plannerfixture.h"
#include "planrunner.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include "ip/blockparser.h"
#include "planning/addressplan.h"
#include "planning/plandocument.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using planning::PlanMode;

// Test tables carry the mode as a column, and addColumn and QFETCH pass such values through Qt's
// meta-type system. The macro has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(planning::PlanMode)

namespace {

// Makes the plan afresh from its recipe, so the document handed to a window is separate from the
// one the recipe was read from.
planning::PlanDocument documentOf(const planning::PlanRecipe& recipe) {
    auto made = planning::AddressPlan::make(recipe);
    // The value may be taken only from a plan that was made. QVERIFY cannot guard it here, since
    // it returns nothing from the function it fails in, so a refusal ends the whole run.
    if (made.isRefused())
        qFatal("the recipe makes no plan");
    return planning::PlanDocument(made.value());
}

} // namespace

// Each test drives a real window through PlannerFixture: it fills the fields, presses 规划, then
// compares the rows shown, the fields and the document behind them. Expected values come from
// three places: worked prefixes in the data tables, a second window given the same request, and
// the output of tavrel-plan itself. Every test builds its own fixture, so none depends on another
// having run.
class PlannerDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void planStartsThenReplans();
    // Qt Test does not run a slot ending in _data as a test: it calls it to fill the table for the
    // slot of the same name without the ending, which then runs once for each row.
    void shownDocumentFillsTheFields_data();
    void shownDocumentFillsTheFields();
    void aroundExistingAsTavrelPlan_data();
    void aroundExistingAsTavrelPlan();
    void growthAndNibbleSizeTheNeeds_data();
    void growthAndNibbleSizeTheNeeds();
    void nibbleGoesWithIpv6();
    void refusalsOfTheNewFields_data();
    void refusalsOfTheNewFields();
    void undoOfReplanBringsBackTheFields();
};

// The first 规划 starts a document; the next re-plans it as one step that undo takes back; each
// tells of the change once.
void PlannerDocumentTest::planStartsThenReplans() {
    PlannerFixture fx;
    QVERIFY(!fx.window().document());
    // Listens from before the first request and is never cleared, so the counts below add up: 1
    // after the first plan, 2 after the second.
    QSignalSpy changed(&fx.window(), &planner::PlannerWindow::documentChanged);
    fx.request(QStringLiteral("10.0.0.0/24"), PlanMode::Count, QStringLiteral("4"));
    QVERIFY(fx.window().document());
    QCOMPARE(changed.count(), 1);
    // The first plan is where the document starts, so there is no earlier state to go back to.
    QVERIFY(!fx.window().document()->canUndo());

    fx.request(QStringLiteral("10.0.0.0/24"), PlanMode::Count, QStringLiteral("8"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(fx.rowCount(), 8);
    QVERIFY(fx.window().document()->canUndo());
    // Only asks which edit an undo would take back; nothing is undone, so the plan still has its 8
    // rows on the next line.
    QCOMPARE(fx.window().document()->undoEdit(), planning::PlanEdit::Replan);
    QCOMPARE(fx.window().document()->plan().rowCount(), ip::Count(8));
}

void PlannerDocumentTest::shownDocumentFillsTheFields_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<PlanMode>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::newRow("count") << QStringLiteral("192.168.1.0/24") << PlanMode::Count
                           << QStringLiteral("4") << 4;
    // 1000 hosts need a /22, with 1022 usable addresses, and a /16 holds 2^(22-16) = 64 of them.
    QTest::newRow("hosts") << QStringLiteral("10.0.0.0/16") << PlanMode::Hosts
                           << QStringLiteral("1000") << 64;
    // From /48 to /52 is 4 bits, so 16 rows.
    QTest::newRow("prefix") << QStringLiteral("2001:db8::/48") << PlanMode::Prefix
                            << QStringLiteral("52") << 16;
    // 100 hosts take a /25 and 50 a /26; the /26 left of the /24 is the third row, shown as free
    // space.
    QTest::newRow("needs") << QStringLiteral("10.0.0.0/24") << PlanMode::Needs
                           << QStringLiteral("a=100,b=50") << 3;
}

// A document shown from elsewhere fills the fields with its request and is up to date with
// them: 规划 at once makes the same rows again.
void PlannerDocumentTest::shownDocumentFillsTheFields() {
    QFETCH(QString, block);
    QFETCH(PlanMode, mode);
    QFETCH(QString, value);
    QFETCH(int, rows);

    // The same request typed into another window, whose document is then shown here.
    PlannerFixture typed;
    if (mode == PlanMode::Needs)
        typed.requestNeeds(block, value);
    else
        typed.request(block, mode, value);
    QCOMPARE(typed.rowCount(), rows);

    PlannerFixture fx;
    // Starts from another request, a /8 cut into /9s, so that the fields hold values setDocument
    // has to replace. With an empty window, leftovers from an earlier request would go unnoticed.
    fx.request(QStringLiteral("10.0.0.0/8"), PlanMode::Prefix, QStringLiteral("9"));
    // Made after the request above, so that only the change from setDocument is counted.
    QSignalSpy changed(&fx.window(), &planner::PlannerWindow::documentChanged);
    fx.window().setDocument(documentOf(typed.window().document()->plan().recipe()));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!fx.window().isOutOfDate());
    QCOMPARE(fx.block()->text(), block);
    // Holds only while the entries of the mode box stand in the order of the PlanMode values.
    QCOMPARE(fx.mode()->currentIndex(), int(mode));
    if (mode == PlanMode::Needs) {
        // Two needs though three rows are shown: the free space is a result, not part of the
        // request.
        QCOMPARE(fx.needs()->needLines().size(), size_t(2));
        QCOMPARE(fx.needs()->needLines()[0].name, QStringLiteral("a"));
        QCOMPARE(fx.needs()->needLines()[1].hosts, QStringLiteral("50"));
    } else {
        QCOMPARE(fx.value()->text(), value);
    }
    QCOMPARE(fx.rowCount(), rows);
    QCOMPARE(fx.summary(), typed.summary());
    for (int row = 0; row < rows; ++row)
        QCOMPARE(fx.shownRow(row), typed.shownRow(row));

    // The fields make that very plan: 规划 re-plans it unchanged.
    fx.pressPlan();
    QVERIFY(fx.window().document()->plan().hasSameEntries(typed.window().document()->plan()));
}

void PlannerDocumentTest::aroundExistingAsTavrelPlan_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("needs");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("growth");
    QTest::addColumn<bool>("nibble");
    QTest::newRow("IPv4 around two existing") << "10.1.0.0/16"
                                              << "LAN1=500,LAN2=200,WAN=2,200"
                                              << "core=10.1.0.0/24,dmz=10.1.4.0/23"
                                              << "" << false;
    // 60 hosts need a /26, and the room before the first existing subnet is only .0 to .31, a /27.
    // That room still suits b, whose 20 hosts need a /27.
    QTest::newRow("the first free room too small") << "192.168.0.0/24"
                                                   << "a=60,b=20,c=2"
                                                   << "192.168.0.32/27,x=192.168.0.128/26"
                                                   << "" << false;
    // With 20% more, 500 hosts become 600 and move from a /23 to a /22, while 200 become 240 and
    // still fit a /24.
    QTest::newRow("growth around existing") << "10.1.0.0/16"
                                            << "LAN1=500,LAN2=200"
                                            << "core=10.1.0.0/24"
                                            << "20" << false;
    // Doubling moves both needs up one size: 50 becomes 100, a /25, and 20 becomes 40, a /26.
    QTest::newRow("growth, no existing: no kind column") << "10.0.0.0/24"
                                                         << "a=50,b=20"
                                                         << ""
                                                         << "100" << false;
    QTest::newRow("IPv6 nibble around existing") << "2001:db8::/48"
                                                 << "a=100,b=1000,c=2"
                                                 << "2001:db8:0:1::/64"
                                                 << "" << true;
    // Half as much again makes 3 hosts 4.5, rounded up to 5.
    QTest::newRow("IPv6 nibble and growth") << "2001:db8::/56"
                                            << "a=100,b=3"
                                            << ""
                                            << "50" << true;
}

// A plan around existing subnets, with room to grow and on nibble boundaries, saves the bytes
// tavrel-plan writes for the same request: the window and tavrel-plan make one plan.
void PlannerDocumentTest::aroundExistingAsTavrelPlan() {
    QFETCH(QString, block);
    QFETCH(QString, needs);
    QFETCH(QString, existing);
    QFETCH(QString, growth);
    QFETCH(bool, nibble);

    QStringList arguments{block, QStringLiteral("--needs"), needs};
    if (!existing.isEmpty())
        arguments << QStringLiteral("--existing") << existing;
    if (!growth.isEmpty())
        arguments << QStringLiteral("--growth") << growth;
    if (nibble)
        arguments << QStringLiteral("--nibble");
    arguments << QStringLiteral("--csv");
    const PlanRun run = runPlan(arguments);
    QVERIFY2(run.finished && run.exitCode == 0, run.err.constData());

    PlannerFixture fx;
    fx.requestAround(block, needs, existing, growth, nibble);
    QCOMPARE(fx.message(), QString());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.csv"));
    // The answer must be queued before the click, because the save dialog asks for its path while
    // the click is being handled.
    fx.saveDialog.answers.push_back(path);
    QTest::mouseClick(fx.control<QPushButton>("SaveButton"), Qt::LeftButton);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file differs from the tool's output in one thing: it begins with the UTF-8 byte
    // order mark, which is added here before comparing.
    QCOMPARE(saved.readAll(), QByteArray("\xEF\xBB\xBF") + run.out);

    // Existing rows say so in words, in the number cell tavrel-plan leaves empty.
    const int existingRows = existing.isEmpty() ? 0 : int(existing.count(QLatin1Char(',')) + 1);
    int marked = 0;
    for (int row = 0; row < fx.rowCount(); ++row)
        marked += fx.shownRow(row).startsWith(QStringLiteral("现有|")) ? 1 : 0;
    QCOMPARE(marked, existingRows);
}

// A /25 has 126 usable addresses, so growth 26 (126 hosts) just fits and 27 (127 hosts) needs a
// /24. At 1000 the need is eleven times as large, 1,100 hosts: too many for the 1022 of a /22. For
// IPv6, 100 hosts take a /121, which the nibble option widens to /120; growth 200 makes them 300,
// a /119, widened to /116.
void PlannerDocumentTest::growthAndNibbleSizeTheNeeds_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("growth");
    QTest::addColumn<bool>("nibble");
    QTest::addColumn<QString>("prefix");
    // A need of 100 hosts.
    QTest::newRow("IPv4, no growth") << "10.0.0.0/16"
                                     << "" << false << "25";
    QTest::newRow("IPv4, growth 0") << "10.0.0.0/16"
                                    << " 0 " << false << "25";
    QTest::newRow("IPv4, growth 26: 126 hosts") << "10.0.0.0/16"
                                                << "26" << false << "25";
    QTest::newRow("IPv4, growth 27: 127 hosts") << "10.0.0.0/16"
                                                << "27" << false << "24";
    QTest::newRow("IPv4, growth 1000: 1,100 hosts") << "10.0.0.0/16"
                                                    << "1000" << false << "21";
    QTest::newRow("IPv6") << "2001:db8::/48"
                          << "" << false << "121";
    QTest::newRow("IPv6, nibble") << "2001:db8::/48"
                                  << "" << true << "120";
    QTest::newRow("IPv6, growth 200, nibble") << "2001:db8::/48"
                                              << "200" << true << "116";
}

// The growth field and the nibble option size each need as tavrel-plan's options do: hosts
// times (100 + G)%, rounded up, and IPv6 prefixes a multiple of 4.
void PlannerDocumentTest::growthAndNibbleSizeTheNeeds() {
    QFETCH(QString, block);
    QFETCH(QString, growth);
    QFETCH(bool, nibble);
    QFETCH(QString, prefix);

    PlannerFixture fx;
    fx.requestAround(block, QStringLiteral("a=100"), QString(), growth, nibble);
    QCOMPARE(fx.message(), QString());
    QCOMPARE(fx.table()->model()->index(0, 4).data().toString(), prefix);
    // The hosts column keeps the number asked for; growth changes only the size of the subnet.
    QCOMPARE(fx.table()->model()->index(0, 2).data().toString(), QStringLiteral("100"));
}

// The nibble option is offered for IPv6 blocks only, and an option left checked from an IPv6
// block does not apply to an IPv4 one.
void PlannerDocumentTest::nibbleGoesWithIpv6() {
    PlannerFixture fx;
    auto* nibble = fx.control<QCheckBox>("NibbleBox");
    fx.requestAround(QStringLiteral("2001:db8::/48"), QStringLiteral("100"), QString(), QString(),
                     true);
    QVERIFY(nibble->isEnabled());
    QVERIFY(fx.window().document()->plan().recipe().sizing.nibble);
    fx.type(fx.block(), QStringLiteral("10.0.0.0/16"));
    // The box follows the block as it is typed, before 规划 is pressed.
    QVERIFY(!nibble->isEnabled());
    fx.pressPlan();
    QCOMPARE(fx.message(), QString());
    QVERIFY(!fx.window().document()->plan().recipe().sizing.nibble);
    // The prefix tells the two cases apart: 100 hosts take a /25, which a nibble boundary would
    // have widened to a /24.
    QCOMPARE(fx.table()->model()->index(0, 4).data().toString(), QStringLiteral("25"));
}

// Messages are compared only at their start, so some rows give just the part before the detail.
// The row counts from 0 while the message counts from 1, and -1 means the fault is in a plain
// field.
void PlannerDocumentTest::refusalsOfTheNewFields_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("growth");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("row");
    QTest::newRow("growth not a number")
        << ""
        << "ten"
        << "增长余量应为 0 到 1000 之间的整数（百分比），而不是 ten。"
        << "GrowthEdit" << -1;
    QTest::newRow("growth above 1000")
        << ""
        << "1001"
        << "增长余量应为 0 到 1000 之间的整数（百分比），而不是 1001。"
        << "GrowthEdit" << -1;
    QTest::newRow("an existing subnet's block unread")
        << "a=10.0.0.0/24,b=10.0.1.0/33"
        << ""
        << "现有子网第 2 行的地址块 10.0.1.0/33 无法识别："
        << "ExistingTable" << 1;
    QTest::newRow("an existing subnet outside the block")
        << "a=10.0.0.0/24,b=10.1.0.0/24"
        << ""
        << "现有子网 b=10.1.0.0/24 不在地址块 10.0.0.0/16 内"
        << "ExistingTable" << 1;
    // The rows are given out of address order on purpose: y is third as typed but second by
    // address, so the row expected, 2, is the place in the table and not in a sorted list.
    QTest::newRow("existing subnets overlap, the caret on the later")
        << "10.0.8.0/21,x=10.0.0.0/24,y=10.0.0.128/25"
        << ""
        << "现有子网 x=10.0.0.0/24 与 y=10.0.0.128/25 重叠"
        << "ExistingTable" << 2;
}

// A field at fault is named, with the row of an existing subnet, and the caret put there.
void PlannerDocumentTest::refusalsOfTheNewFields() {
    QFETCH(QString, existing);
    QFETCH(QString, growth);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, row);

    PlannerFixture fx;
    fx.requestAround(QStringLiteral("10.0.0.0/16"), QStringLiteral("a=100"), existing, growth,
                     false);
    QVERIFY2(fx.message().startsWith(QStringLiteral("无法规划：") + message),
             qPrintable(fx.message()));
    QCOMPARE(fx.focusedName(), focus);
    // A refused first request starts no document at all.
    QVERIFY(!fx.window().document());
    if (row >= 0) {
        auto* table = fx.control<planner::NeedsTable>("ExistingTable");
        QCOMPARE(table->currentRow(), row);
        // Column 1 holds the block, the part of the entry at fault.
        QCOMPARE(table->currentColumn(), 1);
    }
}

// Undoing a re-plan brings back the plan before and the fields that made it; redo the later
// ones. Neither leaves the rows out of date.
void PlannerDocumentTest::undoOfReplanBringsBackTheFields() {
    PlannerFixture fx;
    fx.requestAround(QStringLiteral("10.1.0.0/16"), QStringLiteral("LAN=500,WAN=2"),
                     QStringLiteral("core=10.1.0.0/24"), QStringLiteral("20"), false);
    QStringList before;
    for (int row = 0; row < fx.rowCount(); ++row)
        before << fx.shownRow(row);
    const QString summaryBefore = fx.summary();
    // Drops the existing subnet, the growth and one need, so that undo has each of these fields to
    // bring back.
    fx.requestAround(QStringLiteral("10.1.0.0/16"), QStringLiteral("LAN=100"), QString(), QString(),
                     false);
    QStringList after;
    for (int row = 0; row < fx.rowCount(); ++row)
        after << fx.shownRow(row);
    // Without a difference between the two plans, the comparisons after undo and redo would prove
    // nothing.
    QVERIFY(before != after);

    auto* undo = fx.control<QPushButton>("UndoButton");
    QCOMPARE(undo->text(), QStringLiteral("撤销规划(&Z)"));
    QTest::mouseClick(undo, Qt::LeftButton);
    QStringList shown;
    for (int row = 0; row < fx.rowCount(); ++row)
        shown << fx.shownRow(row);
    QCOMPARE(shown, before);
    QCOMPARE(fx.summary(), summaryBefore);
    QVERIFY(!fx.window().isOutOfDate());
    QCOMPARE(fx.control<QLineEdit>("GrowthEdit")->text(), QStringLiteral("20"));
    QCOMPARE(fx.needs()->needLines().size(), size_t(2));
    const auto existing = fx.control<planner::NeedsTable>("ExistingTable")->needLines();
    QCOMPARE(existing.size(), size_t(1));
    QCOMPARE(existing[0].name, QStringLiteral("core"));
    // The existing subnets use the same table type as the needs, so their block is read from the
    // member called hosts.
    QCOMPARE(existing[0].hosts, QStringLiteral("10.1.0.0/24"));
    QCOMPARE(fx.control<QPushButton>("RedoButton")->text(), QStringLiteral("重做规划(&Y)"));

    // Ctrl+Y is to reach the plan's own redo, so the focus goes to the results and not to a text
    // field.
    fx.table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fx.table(), Qt::Key_Y, Qt::ControlModifier);
    shown.clear();
    for (int row = 0; row < fx.rowCount(); ++row)
        shown << fx.shownRow(row);
    QCOMPARE(shown, after);
    QCOMPARE(fx.control<QLineEdit>("GrowthEdit")->text(), QString());
    QCOMPARE(fx.needs()->needLines().size(), size_t(1));
    QVERIFY(!fx.window().isOutOfDate());
    // 规划 at once makes that plan again: the fields are the request's.
    fx.pressPlan();
    // Gets the plan from before the last 规划 by undoing it, keeps a copy, and redoes so that the
    // document ends where it was. This relies on an unchanged re-plan being a step of its own:
    // otherwise undo would reach the plan with LAN=500 and the entries would differ.
    QVERIFY(fx.window().document()->plan().hasSameEntries([&] {
        fx.window().document()->undo();
        const planning::AddressPlan plan = fx.window().document()->plan();
        fx.window().document()->redo();
        return plan;
    }()));
}

// Supplies main with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(PlannerDocumentTest)
#include "tst_plannerdocument.moc"
