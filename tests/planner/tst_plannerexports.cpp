// What the planner hands on: the rows copied for a spreadsheet, and the whole plan saved as CSV,
// both byte for byte what tavrel-plan --csv writes for the same request.
#include "plannerfixture.h"
#include "planrunner.h"

#include "planner/planmime.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using planning::PlanMode;

namespace {

struct Request {
    QString block;
    PlanMode mode;
    QString value;

    QStringList planArguments() const {
        const char* options[] = {"--count", "--hosts", "--prefix", "--needs"};
        return {block, QLatin1String(options[int(mode)]), value, QStringLiteral("--csv")};
    }
    void enter(PlannerFixture& fx) const {
        if (mode == PlanMode::Needs)
            fx.requestNeeds(block, value);
        else
            fx.request(block, mode, value);
    }
};

// tavrel-plan's CSV for the request.
QByteArray planCsv(const Request& request) {
    const PlanRun run = runPlan(request.planArguments());
    if (!run.finished || run.exitCode != 0)
        qFatal("tavrel-plan %s failed: %s", qPrintable(request.planArguments().join(' ')),
               run.err.constData());
    return run.out;
}

// A CSV record's fields as written, quotes and all.
QList<QByteArray> csvFields(const QByteArray& record) {
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (char c : record) {
        if (c == '"')
            quoted = !quoted;
        if (c == ',' && !quoted)
            fields << QByteArray();
        else
            fields.last() += c;
    }
    return fields;
}

// The copy a spreadsheet gets of rows `rows` (counted from 0) of tavrel-plan's CSV: the
// window's column titles, then the records' fields joined by tabs.
QByteArray copiedRows(const QByteArray& csv, const QList<int>& rows) {
    const QList<QByteArray> records = csv.split('\n');
    QByteArray text = QStringLiteral("序号\t名称\t需求\t网络地址\t前缀\t子网掩码\t第一个主机\t"
                                     "最后一个主机\t广播地址\t可用主机数\n")
                          .toUtf8();
    for (int row : rows)
        text += csvFields(records.at(row + 1)).join('\t') + '\n';
    return text;
}

void clickRow(planner::PlanTableView* table, int row, Qt::KeyboardModifiers modifiers = {}) {
    table->scrollTo(table->model()->index(row, 0));
    const QRect cell = table->visualRect(table->model()->index(row, 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}

QList<int> rowsFrom(int first, int last) {
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

const Request vlsm{QStringLiteral("192.77.33.0/24"), PlanMode::Needs,
                   QStringLiteral("销售=50,研发=25,行政=10,财务=10,前台=6,WAN1=2,WAN2=2,WAN3=2")};

} // namespace

Q_DECLARE_METATYPE(Request)

class PlannerExportsTest : public QObject {
    Q_OBJECT
private slots:
    void copiesTheRowsSelected_data();
    void copiesTheRowsSelected();
    void copyIsWrittenOnlyWhenAsked();
    void savesWhatTavrelPlanWrites_data();
    void savesWhatTavrelPlanWrites();
    void saveFailureIsToldBesideTheSummary();
};

void PlannerExportsTest::copiesTheRowsSelected_data() {
    QTest::addColumn<Request>("request");
    // The rows clicked: the first plainly, the others with the modifier.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<int>("modifier");
    // Empty: all rows, by Ctrl+A.
    QTest::addColumn<QList<int>>("copied");

    QTest::newRow("all of an allocation, free rows included")
        << vlsm << QList<int>{} << 0 << QList<int>{};
    QTest::newRow("a range of a split, chosen with Shift")
        << Request{QStringLiteral("10.20.0.0/16"), PlanMode::Count, QStringLiteral("64")}
        << QList<int>{60, 5} << int(Qt::ShiftModifier) << rowsFrom(5, 60);
    QTest::newRow("rows picked with Ctrl, copied in table order")
        << Request{QStringLiteral("2001:db8::/56"), PlanMode::Prefix, QStringLiteral("64")}
        << QList<int>{200, 3, 255, 0} << int(Qt::ControlModifier) << QList<int>{0, 3, 200, 255};
    QTest::newRow("a name that needs CSV quotes keeps them")
        << Request{QStringLiteral("10.9.0.0/24"), PlanMode::Needs,
                   QStringLiteral("say \"hi\"=20,b=5")}
        << QList<int>{0, 1} << int(Qt::ShiftModifier) << QList<int>{0, 1};
}

void PlannerExportsTest::copiesTheRowsSelected() {
    QFETCH(Request, request);
    QFETCH(QList<int>, clicks);
    QFETCH(int, modifier);
    QFETCH(QList<int>, copied);

    PlannerFixture fx;
    request.enter(fx);
    planner::PlanTableView* table = fx.table();
    table->setFocus(Qt::TabFocusReason);
    if (clicks.isEmpty()) {
        QTest::keySequence(table, QKeySequence::SelectAll);
        copied = rowsFrom(0, fx.rowCount() - 1);
    } else {
        clickRow(table, clicks.first());
        for (qsizetype i = 1; i < clicks.size(); ++i)
            clickRow(table, clicks[i], Qt::KeyboardModifiers(modifier));
    }
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(table, QKeySequence::Copy);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasText());
    QCOMPARE(data->text().toUtf8(), copiedRows(planCsv(request), copied));
    QCOMPARE(data->data(QStringLiteral("text/plain;charset=utf-8")),
             copiedRows(planCsv(request), copied));
}

// The clipboard holds the plan and the rows, not their text: copying the 4,194,304 rows of
// 10.0.0.0/8 by /30 is done at once, and the text is made when a program asks.
void PlannerExportsTest::copyIsWrittenOnlyWhenAsked() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/8"), PlanMode::Prefix, QStringLiteral("30"));
    planner::PlanTableView* table = fx.table();
    table->setFocus(Qt::TabFocusReason);
    QTest::keySequence(table, QKeySequence::SelectAll);
    QTest::keySequence(table, QKeySequence::Copy);
    const auto* data =
        qobject_cast<const planner::PlanMimeData*>(QApplication::clipboard()->mimeData());
    QVERIFY(data);
    QCOMPARE(data->formats(), (QStringList{QStringLiteral("text/plain"),
                                           QStringLiteral("text/plain;charset=utf-8")}));

    // The last row alone, by keyboard: End, then copied.
    QTest::keyClick(table, Qt::Key_End);
    QTest::keySequence(table, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text().section(QLatin1Char('\n'), 1),
             QStringLiteral("4194304\t\t\t10.255.255.252\t30\t255.255.255.252\t10.255.255.253\t"
                            "10.255.255.254\t10.255.255.255\t2\n"));
}

void PlannerExportsTest::savesWhatTavrelPlanWrites_data() {
    QTest::addColumn<Request>("request");
    QTest::addColumn<bool>("byKey");

    QTest::newRow("VLSM, by the button") << vlsm << false;
    QTest::newRow("IPv4 hosts, by Ctrl+S")
        << Request{QStringLiteral("172.16.0.0/20"), PlanMode::Hosts, QStringLiteral("60")} << true;
    QTest::newRow("IPv6 prefix") << Request{QStringLiteral("2001:db8::/52"), PlanMode::Prefix,
                                            QStringLiteral("/64")}
                                 << true;
    QTest::newRow("IPv6 needs, a name with a quote")
        << Request{QStringLiteral("2001:db8::/120"), PlanMode::Needs,
                   QStringLiteral("say \"hi\"=100,1,甲=3")}
        << false;
}

void PlannerExportsTest::savesWhatTavrelPlanWrites() {
    QFETCH(Request, request);
    QFETCH(bool, byKey);

    QTemporaryDir folder;
    PlannerFixture fx;
    request.enter(fx);
    const QString path = folder.filePath(QStringLiteral("plan.csv"));
    fx.saveDialog.answers.push_back(path);
    if (byKey)
        QTest::keySequence(fx.block(), QKeySequence::Save);
    else
        QTest::mouseClick(fx.control<QPushButton>("SaveButton"), Qt::LeftButton);

    QCOMPARE(fx.saveDialog.offered, QStringList{QStringLiteral("子网规划.csv")});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), QByteArray("\xEF\xBB\xBF") + planCsv(request));
    QVERIFY(fx.message().contains(QStringLiteral("plan.csv")));

    // The dialog offers the file chosen last.
    QTest::keySequence(fx.block(), QKeySequence::Save);
    QCOMPARE(fx.saveDialog.offered.last(), path);
}

void PlannerExportsTest::saveFailureIsToldBesideTheSummary() {
    QTemporaryDir folder;
    PlannerFixture fx;
    vlsm.enter(fx);
    const QString summary = fx.summary();
    const QString path = folder.filePath(QStringLiteral("no such folder/plan.csv"));
    fx.saveDialog.answers.push_back(path);
    QTest::mouseClick(fx.control<QPushButton>("SaveButton"), Qt::LeftButton);
    QVERIFY2(fx.message().startsWith(QStringLiteral("无法保存：不能创建文件 ")),
             qPrintable(fx.message()));
    QVERIFY(fx.control<QLabel>("MessageIcon")->isVisible());
    QCOMPARE(fx.summary(), summary);
    QVERIFY(!QFile::exists(path));
}

QTEST_MAIN(PlannerExportsTest)
#include "tst_plannerexports.moc"
