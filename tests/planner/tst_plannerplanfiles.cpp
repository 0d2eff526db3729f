// Plan files through the 划分 page, offscreen, with scripted dialogs in temporary folders: a plan
// saved with Ctrl+S and opened with Ctrl+O in another window shows the same rows, and saved
// again is the same bytes; the title names the file and marks changes; closing, New and Open ask
// before changes go, and each answer does what it says; a file refused is named with its place
// in the message line and the plan shown stays.
#include "plannerfixture.h"

#include "planning/planfilewriter.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using planner::UnsavedAnswer;

Q_DECLARE_METATYPE(planner::UnsavedAnswer)

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

QStringList shownRows(const PlannerFixture& fx) {
    QStringList rows;
    for (int row = 0; row < fx.rowCount(); ++row)
        rows << fx.shownRow(row);
    return rows;
}

// The title as the window shows it: Qt's mark where "[*]" stands when there are changes.
QString shownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    return title.replace(QLatin1String("[*]"),
                         window.isWindowModified() ? QLatin1String("*") : QLatin1String(""));
}

} // namespace

class PlannerPlanFilesTest : public QObject {
    Q_OBJECT
private slots:
    void saveThenOpen();
    void closeAsks_data();
    void closeAsks();
    void refusedFileKeepsThePlan();
};

void PlannerPlanFilesTest::saveThenOpen() {
    QTemporaryDir folder;
    PlannerFixture fx;
    QCOMPARE(shownTitle(fx.window()), QStringLiteral("子网规划"));
    fx.requestNeeds(QStringLiteral("10.20.0.0/22"), QStringLiteral("销售=200,研发=100,WAN=2"));
    QVERIFY(fx.window().document());
    QCOMPARE(shownTitle(fx.window()), QStringLiteral("未命名* — 子网规划"));

    // Ctrl+S with no file yet asks where; the name gets its extension.
    fx.planFileDialogs.paths.push_back(folder.filePath(QStringLiteral("site")));
    QTest::keyClick(fx.block(), Qt::Key_S, Qt::ControlModifier);
    const QString path = folder.filePath(QStringLiteral("site.tavrelplan"));
    QCOMPARE(fx.planFileDialogs.asked, QStringList{"save 子网规划.tavrelplan"});
    const QByteArray saved = readFile(path);
    QCOMPARE(saved, planning::planFileBytes(fx.window().document()->plan()));
    QCOMPARE(fx.window().planFilePath(), path);
    QCOMPARE(shownTitle(fx.window()), QStringLiteral("site.tavrelplan — 子网规划"));
    QCOMPARE(fx.message(), "已保存到 " + QDir::toNativeSeparators(path) + "。");

    // Another window opens it with Ctrl+O: the same rows, and the same bytes saved again.
    PlannerFixture other;
    other.planFileDialogs.paths.push_back(path);
    QTest::keyClick(other.block(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(other.planFileDialogs.asked, QStringList{"open"});
    QCOMPARE(shownRows(other), shownRows(fx));
    QCOMPARE(other.block()->text(), QStringLiteral("10.20.0.0/22"));
    QCOMPARE(shownTitle(other.window()), QStringLiteral("site.tavrelplan — 子网规划"));
    const QString again = folder.filePath(QStringLiteral("again.tavrelplan"));
    other.planFileDialogs.paths.push_back(again);
    QTest::keyClick(other.block(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(readFile(again), saved);

    // A change marks the title; Ctrl+S then writes the plan's own file without a question.
    fx.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&fx.window()));
    fx.requestNeeds(QStringLiteral("10.20.0.0/22"),
                    QStringLiteral("销售=200,研发=100,WAN=2,DMZ=6"));
    QCOMPARE(shownTitle(fx.window()), QStringLiteral("site.tavrelplan* — 子网规划"));
    fx.planFileDialogs.asked.clear();
    QTest::keyClick(fx.block(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fx.planFileDialogs.asked, QStringList());
    QCOMPARE(readFile(path), planning::planFileBytes(fx.window().document()->plan()));
    QVERIFY(readFile(path).contains("DMZ"));
    QCOMPARE(shownTitle(fx.window()), QStringLiteral("site.tavrelplan — 子网规划"));

    // New with nothing to lose asks nothing and empties the page.
    QTest::keyClick(fx.block(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(fx.planFileDialogs.asked, QStringList());
    QVERIFY(!fx.window().document());
    QCOMPARE(fx.rowCount(), 0);
    QCOMPARE(fx.block()->text(), QString());
    QCOMPARE(shownTitle(fx.window()), QStringLiteral("子网规划"));
}

void PlannerPlanFilesTest::closeAsks_data() {
    QTest::addColumn<UnsavedAnswer>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("written");
    QTest::newRow("cancel keeps the window") << UnsavedAnswer::Cancel << false << false;
    QTest::newRow("don't save closes") << UnsavedAnswer::Discard << true << false;
    QTest::newRow("save writes, then closes") << UnsavedAnswer::Save << true << true;
}

// Closing a window whose plan has changes asks first.
void PlannerPlanFilesTest::closeAsks() {
    QFETCH(UnsavedAnswer, answer);
    QFETCH(bool, closed);
    QFETCH(bool, written);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.tavrelplan"));
    PlannerFixture fx;
    fx.request(QStringLiteral("192.168.1.0/24"), planning::PlanMode::Count, QStringLiteral("4"));
    fx.planFileDialogs.paths.push_back(path);
    QTest::keyClick(fx.block(), Qt::Key_S, Qt::ControlModifier);
    const QByteArray before = readFile(path);
    fx.type(fx.value(), QStringLiteral("8"));
    fx.pressPlan();
    const QByteArray changed = planning::planFileBytes(fx.window().document()->plan());
    QVERIFY(changed != before);

    fx.planFileDialogs.asked.clear();
    fx.planFileDialogs.unsaved.push_back(answer);
    QCOMPARE(fx.window().close(), closed);
    QCOMPARE(fx.window().isVisible(), !closed);
    QCOMPARE(fx.planFileDialogs.asked, QStringList{"unsaved plan.tavrelplan"});
    QCOMPARE(readFile(path), written ? changed : before);
    if (!closed)
        QCOMPARE(fx.rowCount(), 8);
}

// A file that is no plan is refused with its place; the plan shown, its file and its changes stay.
void PlannerPlanFilesTest::refusedFileKeepsThePlan() {
    QTemporaryDir folder;
    const QString bad = folder.filePath(QStringLiteral("bad.tavrelplan"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        "{\n  \"format\": \"tavrel-plan\",\n  \"version\": 1,\n  \"block\": \"10.0.0.0/24\",\n"
        "  \"way\": \"count\",\n  \"count\": 4,\n  \"nibble\": \"yes\"\n}\n");
    file.close();
    PlannerFixture fx;
    fx.request(QStringLiteral("192.168.1.0/24"), planning::PlanMode::Count, QStringLiteral("4"));
    const QStringList rows = shownRows(fx);

    fx.planFileDialogs.unsaved.push_back(UnsavedAnswer::Discard);
    fx.planFileDialogs.paths.push_back(bad);
    QTest::keyClick(fx.block(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(fx.planFileDialogs.asked, QStringList({"unsaved 未命名", "open"}));
    QCOMPARE(fx.message(), "无法打开计划文件 " + QDir::toNativeSeparators(bad) +
                               "（第 7 行的 \"nibble\"）：值的类型不对，应为true 或 false");
    QCOMPARE(shownRows(fx), rows);
    QCOMPARE(fx.block()->text(), QStringLiteral("192.168.1.0/24"));
    QCOMPARE(shownTitle(fx.window()), QStringLiteral("未命名* — 子网规划"));
    QCOMPARE(fx.window().planFilePath(), QString());

    // The command line's file is opened without a question, and refused alike.
    fx.planFileDialogs.asked.clear();
    QVERIFY(!fx.window().openPlanFile(folder.filePath(QStringLiteral("missing.tavrelplan"))));
    QCOMPARE(fx.planFileDialogs.asked, QStringList());
    QVERIFY(fx.message().endsWith(QStringLiteral("missing.tavrelplan：No such file or directory")));
    QCOMPARE(shownRows(fx), rows);
}

QTEST_MAIN(PlannerPlanFilesTest)
#include "tst_plannerplanfiles.moc"
