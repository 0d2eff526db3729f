// The 划分 page's plan as a document: what 规划 starts and re-plans, a document shown from
// elsewhere (as opened from a file), and the signal that tells of every change.
#include "plannerfixture.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include "ip/blockparser.h"
#include "planning/addressplan.h"
#include "planning/plandocument.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using planning::PlanMode;

Q_DECLARE_METATYPE(planning::PlanMode)

namespace {

planning::PlanDocument documentOf(const planning::PlanRecipe& recipe) {
    auto made = planning::AddressPlan::make(recipe);
    if (made.isRefused())
        qFatal("the recipe makes no plan");
    return planning::PlanDocument(made.value());
}

} // namespace

class PlannerDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void planStartsThenReplans();
    void shownDocumentFillsTheFields_data();
    void shownDocumentFillsTheFields();
};

// The first 规划 starts a document; the next re-plans it as one step that undo takes back; each
// tells of the change once.
void PlannerDocumentTest::planStartsThenReplans() {
    PlannerFixture fx;
    QVERIFY(!fx.window().document());
    QSignalSpy changed(&fx.window(), &planner::PlannerWindow::documentChanged);
    fx.request(QStringLiteral("10.0.0.0/24"), PlanMode::Count, QStringLiteral("4"));
    QVERIFY(fx.window().document());
    QCOMPARE(changed.count(), 1);
    QVERIFY(!fx.window().document()->canUndo());

    fx.request(QStringLiteral("10.0.0.0/24"), PlanMode::Count, QStringLiteral("8"));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(fx.rowCount(), 8);
    QVERIFY(fx.window().document()->canUndo());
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
    QTest::newRow("hosts") << QStringLiteral("10.0.0.0/16") << PlanMode::Hosts
                           << QStringLiteral("1000") << 64;
    QTest::newRow("prefix") << QStringLiteral("2001:db8::/48") << PlanMode::Prefix
                            << QStringLiteral("52") << 16;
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
    fx.request(QStringLiteral("10.0.0.0/8"), PlanMode::Prefix, QStringLiteral("9"));
    QSignalSpy changed(&fx.window(), &planner::PlannerWindow::documentChanged);
    fx.window().setDocument(documentOf(typed.window().document()->plan().recipe()));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!fx.window().isOutOfDate());
    QCOMPARE(fx.block()->text(), block);
    QCOMPARE(fx.mode()->currentIndex(), int(mode));
    if (mode == PlanMode::Needs) {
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

QTEST_MAIN(PlannerDocumentTest)
#include "tst_plannerdocument.moc"
