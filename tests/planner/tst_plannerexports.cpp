// What the planner hands on: the rows copied for a spreadsheet, and the whole plan saved as CSV,
// both byte for byte what tavrel-plan --csv writes for the same request.
#include "plannerfixture.h"
#include "planrunner.h"

#include "smalldisk.h"

#include "planner/csvsavedialog.h"
#include "planner/groupeddigits.h"
#include "planner/planmime.h"
#include "planner/plantableview.h"

#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/blockplan.h"
#include "planning/recordbytes.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using planning::PlanMode;

namespace {

// One subnet request that can be put to both sides of a comparison: as arguments for tavrel-plan
// and as fields typed into the planner. Tests build one value and use it for both, so the expected
// CSV and the window's plan cannot come from different inputs.
struct Request {
    QString block;
    PlanMode mode;
    QString value;

    QStringList planArguments() const {
        // Indexed by the numeric value of the mode, so the options must stand in the order of
        // PlanMode's enumerators. A mode added or moved there without the same change here picks
        // the wrong option or reads past the end of the array.
        const char* options[] = {"--count", "--hosts", "--prefix", "--needs"};
        return {block, QLatin1String(options[int(mode)]), value, QStringLiteral("--csv")};
    }
    // Needs go in by a call of their own that takes no mode; the other three modes share one call
    // and differ only in the mode passed.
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
    // qFatal ends the whole test program, so no test goes on to compare the window with empty or
    // partial output from a failed run. The exit code is looked at only when the run finished.
    if (!run.finished || run.exitCode != 0)
        qFatal("tavrel-plan %s failed: %s", qPrintable(request.planArguments().join(' ')),
               run.err.constData());
    return run.out;
}

// A CSV record's fields as written, quotes and all.
QList<QByteArray> csvFields(const QByteArray& record) {
    // Starting with one empty field keeps last() valid from the first character on, and makes an
    // empty record give one empty field, not none.
    QList<QByteArray> fields{QByteArray()};
    bool quoted = false;
    for (char c : record) {
        // A doubled quote flips the flag twice and so leaves it unchanged: 1,"say ""hi""",20 has
        // six quotes, the flag is false again at the last comma, and the fields are 1, "say
        // ""hi""" and 20. The quote itself is not dropped; it goes on to the else branch below and
        // is kept.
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
    // Cutting at every line feed holds only while no field has a line break inside its quotes. The
    // needs used in these tests have none.
    const QList<QByteArray> records = csv.split('\n');
    QByteArray text = QStringLiteral("序号\t名称\t需求\t网络地址\t前缀\t子网掩码\t第一个主机\t"
                                     "最后一个主机\t广播地址\t可用主机数\n")
                          .toUtf8();
    // Record 0 is the CSV's own header, which the titles above replace, so row 0 is record 1. Rows
    // are written in the order given: the caller must pass them in table order, and each must
    // exist in the CSV.
    for (int row : rows)
        text += csvFields(records.at(row + 1)).join('\t') + '\n';
    return text;
}

// Clicks a row as a user would, with the mouse on one of its cells. The row is scrolled into view
// first, because a click at a point outside the viewport would not land on it.
void clickRow(planner::PlanTableView* table, int row, Qt::KeyboardModifiers modifiers = {}) {
    table->scrollTo(table->model()->index(row, 0));
    // Taken after the scroll, since visualRect gives viewport coordinates and these change when
    // the table scrolls.
    const QRect cell = table->visualRect(table->model()->index(row, 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, cell.center());
}

// Both ends are included: rowsFrom(5, 60) gives 56 rows. A last row below the first gives an empty
// list.
QList<int> rowsFrom(int first, int last) {
    QList<int> rows;
    for (int row = first; row <= last; ++row)
        rows << row;
    return rows;
}

// Needs of several sizes, with equal ones among them. With two addresses of each subnet not usable
// by hosts, they take 64+32+16+16+8+4+4+4 = 148 of the block's 256 addresses, so the plan also has
// free space to show.
const Request vlsm{QStringLiteral("192.77.33.0/24"), PlanMode::Needs,
                   QStringLiteral("销售=50,研发=25,行政=10,财务=10,前台=6,WAN1=2,WAN2=2,WAN3=2")};

} // namespace

// Lets a Request be stored in a QVariant, which is how test data columns hold their values. It
// must stand at global scope, after the complete type and before the first addColumn or QFETCH
// that uses it.
Q_DECLARE_METATYPE(Request)

class PlannerExportsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row it made, so the two names must stay in step. The clipboard is shared by all tests
    // in the program, unlike the fixture, which each test builds anew.
    void copiesTheRowsSelected_data();
    void copiesTheRowsSelected();
    void copyIsWrittenOnlyWhenAsked();
    void savesWhatTavrelPlanWrites_data();
    void savesWhatTavrelPlanWrites();
    void saveFailureIsToldBesideTheSummary();
    void csvDialogAsksAndAddsTheExtension_data();
    void csvDialogAsksAndAddsTheExtension();
    void outOfDatePlanIsSavedOncePlannedAgain();
    void copiesAboveAGibAreRefused();
    void failedSavesSayWhatHappened_data();
    void failedSavesSayWhatHappened();
};

void PlannerExportsTest::copiesTheRowsSelected_data() {
    QTest::addColumn<Request>("request");
    // The rows clicked: the first plainly, the others with the modifier.
    QTest::addColumn<QList<int>>("clicks");
    // Kept as an int and turned back into Qt::KeyboardModifiers by the test; 0 is no modifier.
    QTest::addColumn<int>("modifier");
    // Empty: all rows, by Ctrl+A.
    QTest::addColumn<QList<int>>("copied");

    QTest::newRow("all of an allocation, free rows included")
        << vlsm << QList<int>{} << 0 << QList<int>{};
    // The block has 64 rows, 0 to 63. Clicking row 60 and then row 5 with Shift selects upwards,
    // yet the copy must run from 5 to 60.
    QTest::newRow("a range of a split, chosen with Shift")
        << Request{QStringLiteral("10.20.0.0/16"), PlanMode::Count, QStringLiteral("64")}
        << QList<int>{60, 5} << int(Qt::ShiftModifier) << rowsFrom(5, 60);
    // A /56 cut into /64s gives 2^(64-56) = 256 rows, so rows 0 and 255 are the first and the
    // last. The clicks are out of order on purpose: the copy follows the table, not the order of
    // clicking.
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
    // No clicks means Ctrl+A. The expected rows are filled in here because the number of rows,
    // free ones included, is known only once the request is planned.
    if (clicks.isEmpty()) {
        QTest::keySequence(table, QKeySequence::SelectAll);
        copied = rowsFrom(0, fx.rowCount() - 1);
    } else {
        // The plain click drops any earlier selection and sets the row from which a Shift click
        // extends.
        clickRow(table, clicks.first());
        for (qsizetype i = 1; i < clicks.size(); ++i)
            clickRow(table, clicks[i], Qt::KeyboardModifiers(modifier));
    }
    // Known text goes in first, so a copy that does nothing fails here and cannot pass on text
    // left by an earlier row.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(table, QKeySequence::Copy);

    const QMimeData* data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasText());
    // The same bytes are read in two ways, as text and as the raw UTF-8 format. The titles are not
    // ASCII, so a wrong encoding in either one shows.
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
    // The cast succeeds only while the clipboard holds the planner's own object; text written out
    // beforehand would sit in a plain QMimeData. The clipboard owns the object, so the pointer
    // must not be used after the next copy.
    const auto* data =
        qobject_cast<const planner::PlanMimeData*>(QApplication::clipboard()->mimeData());
    QVERIFY(data);
    QCOMPARE(data->formats(), (QStringList{QStringLiteral("text/plain"),
                                           QStringLiteral("text/plain;charset=utf-8")}));

    // The last row alone, by keyboard: End, then copied.
    QTest::keyClick(table, Qt::Key_End);
    QTest::keySequence(table, QKeySequence::Copy);
    // section() from index 1 drops the title line and keeps all that follows, so a second copied
    // row would fail too. The number counts from 1: 2^(30-8) = 4194304 is the last /30, which
    // starts at 10.255.255.252. Name and need are empty in a plain split, hence the three tabs in
    // a row.
    QCOMPARE(QApplication::clipboard()->text().section(QLatin1Char('\n'), 1),
             QStringLiteral("4194304\t\t\t10.255.255.252\t30\t255.255.255.252\t10.255.255.253\t"
                            "10.255.255.254\t10.255.255.255\t2\n"));
}

void PlannerExportsTest::savesWhatTavrelPlanWrites_data() {
    QTest::addColumn<Request>("request");
    QTest::addColumn<bool>("byKey");

    QTest::newRow("VLSM, by the button") << vlsm << false;
    QTest::newRow("IPv4 hosts, by Alt+S")
        << Request{QStringLiteral("172.16.0.0/20"), PlanMode::Hosts, QStringLiteral("60")} << true;
    // The prefix is typed with its slash here and without it in other tests; window and
    // tavrel-plan both get it as written and must agree.
    QTest::newRow("IPv6 prefix") << Request{QStringLiteral("2001:db8::/52"), PlanMode::Prefix,
                                            QStringLiteral("/64")}
                                 << true;
    // Covers three forms of need in one list: a name with quotes, a bare number without a name,
    // and a name outside ASCII.
    QTest::newRow("IPv6 needs, a name with a quote")
        << Request{QStringLiteral("2001:db8::/120"), PlanMode::Needs,
                   QStringLiteral("say \"hi\"=100,1,甲=3")}
        << false;
}

void PlannerExportsTest::savesWhatTavrelPlanWrites() {
    QFETCH(Request, request);
    QFETCH(bool, byKey);

    // Declared before the fixture, so it is destroyed after it and the folder is still there for
    // as long as the window is.
    QTemporaryDir folder;
    PlannerFixture fx;
    request.enter(fx);
    const QString path = folder.filePath(QStringLiteral("plan.csv"));
    // The path must be queued before the save starts, since the fixture's dialog answers from this
    // list and notes in offered each name it was given.
    fx.saveDialog.answers.push_back(path);
    if (byKey)
        QTest::keyClick(fx.block(), Qt::Key_S, Qt::AltModifier);
    else
        QTest::mouseClick(fx.control<QPushButton>("SaveButton"), Qt::LeftButton);

    // A button's key clicks it a moment later, as a click shows.
    QTRY_COMPARE(fx.saveDialog.offered, QStringList{QStringLiteral("子网规划.csv")});
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The saved file starts with the three bytes of the UTF-8 byte-order mark. tavrel-plan's
    // output is expected without them, so they are put in front here.
    QCOMPARE(saved.readAll(), QByteArray("\xEF\xBB\xBF") + planCsv(request));
    QVERIFY(fx.message().contains(QStringLiteral("plan.csv")));

    // The dialog offers the file chosen last.
    QTest::keyClick(fx.block(), Qt::Key_S, Qt::AltModifier);
    // Until the second save reaches the dialog, the last name offered is still the default one, so
    // the comparison is retried until the full path appears.
    QTRY_COMPARE(fx.saveDialog.offered.last(), path);
}

void PlannerExportsTest::saveFailureIsToldBesideTheSummary() {
    QTemporaryDir folder;
    PlannerFixture fx;
    vlsm.enter(fx);
    // Read before the save, to be compared afterwards: the failure is shown in the message and
    // must not replace the summary.
    const QString summary = fx.summary();
    // The folder in this path is not made, so the file cannot be created.
    const QString path = folder.filePath(QStringLiteral("no such folder/plan.csv"));
    fx.saveDialog.answers.push_back(path);
    QTest::mouseClick(fx.control<QPushButton>("SaveButton"), Qt::LeftButton);
    QVERIFY2(fx.message().startsWith(QStringLiteral("无法保存：不能创建文件 ")),
             qPrintable(fx.message()));
    QVERIFY(fx.control<QLabel>("MessageIcon")->isVisible());
    QCOMPARE(fx.summary(), summary);
    QVERIFY(!QFile::exists(path));
}

void PlannerExportsTest::csvDialogAsksAndAddsTheExtension_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("typed");
    // The answer to the question whether to replace the file: "yes", "no", or "" when there is
    // none.
    QTest::addColumn<QString>("answer");
    // The file saved, or "" when nothing is.
    QTest::addColumn<QString>("saved");

    QTest::newRow("a name without an extension gets .csv") << false << "plan"
                                                           << ""
                                                           << "plan.csv";
    QTest::newRow("a name with an extension keeps it") << false << "plan.txt"
                                                       << ""
                                                       << "plan.txt";
    QTest::newRow("an existing file replaced once the user agrees") << true << "plan.csv"
                                                                    << "yes"
                                                                    << "plan.csv";
    // Typed without an extension on purpose: the question comes only if .csv is added before the
    // dialog looks for an existing file, as "plan" alone matches none.
    QTest::newRow("an existing file kept when the user declines") << true << "plan"
                                                                  << "no"
                                                                  << "";
}

// The planner's own save dialog, Qt's file dialog driven as a user drives it.
void PlannerExportsTest::csvDialogAsksAndAddsTheExtension() {
    QFETCH(bool, existing);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, saved);

    QTemporaryDir folder;
    const QString old = folder.filePath(QStringLiteral("plan.csv"));
    // The file object is closed at the end of this block, so "old" is on disk before the dialog
    // looks at the folder.
    if (existing) {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    PlannerFixture fx;
    vlsm.enter(fx);
    bool asked = false;
    // Runs while the fixture's dialog is being asked. It opens the real dialog with the name just
    // offered and hands its result back as the fixture's answer, so the save goes on as it would
    // for a user.
    fx.saveDialog.whileOpen = [&] {
        // Queued before choose() is called below, because choose() blocks in an event loop of its
        // own. The timer fires inside that loop, when the file dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // fileNameEdit is the name field of Qt's own file dialog; a native dialog has no such
            // child. The full path is typed, so the folder the dialog opens in does not matter.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(folder.filePath(typed));
            // Queued before the dialog is accepted, for the same reason: a question about
            // replacing the file blocks inside accept, and only an event already waiting can
            // answer it. When there is no question, no message box is found and asked stays false.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                asked = true;
                box->button(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)
                    ->click();
            });
            // QFileDialog makes accept() protected, so it is called by name. The call returns only
            // after a question, if there is one, has been answered.
            QMetaObject::invokeMethod(dialog, "accept");
            // Declined: the dialog is still open, and the user cancels it.
            if (dialog->isVisible())
                dialog->reject();
        });
        fx.saveDialog.answers = {
            planner::CsvSaveDialog().choose(&fx.window(), fx.saveDialog.offered.constLast())};
    };
    QTest::mouseClick(fx.control<QPushButton>("SaveButton"), Qt::LeftButton);

    // Fails both when an expected question is missing and when one comes that was not expected.
    QCOMPARE(asked, !answer.isEmpty());
    const QByteArray csv = QByteArray("\xEF\xBB\xBF") + planCsv(vlsm);
    if (saved.isEmpty()) {
        // Also shows that no second file, such as one named "plan", was made after the user
        // declined.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"plan.csv"});
    } else {
        QFile file(folder.filePath(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), csv);
    }
    QFile kept(old);
    if (existing && saved.isEmpty()) {
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
    }
}

// Planned 192.168.1.0/24 into 4, then the block changed without 规划: Alt+S saves nothing until
// the fields are planned, and then the rows of the new block.
void PlannerExportsTest::outOfDatePlanIsSavedOncePlannedAgain() {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.csv"));
    PlannerFixture fx;
    fx.request(QStringLiteral("192.168.1.0/24"), PlanMode::Count, QStringLiteral("4"));
    fx.type(fx.block(), QStringLiteral("10.99.0.0/24"));
    // One answer for each press of Alt+S. Both are the same path, so the result does not depend on
    // whether the refused save takes one.
    fx.saveDialog.answers = {path, path};
    QTest::keyClick(fx.block(), Qt::Key_S, Qt::AltModifier);
    // The key takes effect a moment later, so the message is waited for first; checking for the
    // file before that would prove nothing.
    QTRY_COMPARE(fx.message(), QStringLiteral("结果已过期，没有保存：请先按「规划」重新规划。"));
    QVERIFY(!QFile::exists(path));
    fx.pressPlan();
    QTest::keyClick(fx.block(), Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(QFile::exists(path));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(),
             QByteArray("\xEF\xBB\xBF") +
                 planCsv({QStringLiteral("10.99.0.0/24"), PlanMode::Count, QStringLiteral("4")}));
}

// All rows of 0.0.0.0/0 by /30, about 70 GiB of text, are not put on the clipboard; the
// message names the size and the CSV save. The 4,194,304 rows of 10.0.0.0/8 by /30, about
// 340 MiB, are.
void PlannerExportsTest::copiesAboveAGibAreRefused() {
    PlannerFixture fx;
    fx.request(QStringLiteral("0.0.0.0/0"), PlanMode::Prefix, QStringLiteral("30"));
    planner::PlanTableView* table = fx.table();
    table->setFocus(Qt::TabFocusReason);
    QTest::keySequence(table, QKeySequence::SelectAll);
    // Set after the selection and just before the copy, so finding it unchanged shows that the
    // refused copy left the clipboard alone.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(table, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    // The plan is made directly with the planning library, as about 70 GiB of tavrel-plan output
    // cannot be read in to be measured.
    const auto plan =
        planning::planBlock(ip::parseBlock(QStringLiteral("0.0.0.0/0")).value(),
                            planning::PlanRequest::subnetPrefix(ip::PrefixLength(30)));
    // Row numbers run from 0 to 2^30 - 1, both included. The size of a CSV record is also that of
    // the copied row, since each comma between fields becomes one tab. copiedRows with no CSV and
    // no rows gives the title line alone, whose bytes are added.
    const ip::Count bytes = planning::recordBytes(plan.value(), 0, (1u << 30) - 1) +
                            ip::Count(quint64(copiedRows({}, {}).size()));
    QVERIFY2(fx.message().startsWith(QStringLiteral("无法复制：选中的行写成文字有 ") +
                                     planner::groupedDigits(ip::countText(bytes)) +
                                     QStringLiteral(" 字节（约 ")),
             qPrintable(fx.message()));
    QVERIFY(fx.message().endsWith(
        QStringLiteral(" GiB）"
                       "，超过了剪贴板能容纳的 1 GiB。请用「保存」把整个规划存为 CSV 文件。")));

    fx.request(QStringLiteral("10.0.0.0/8"), PlanMode::Prefix, QStringLiteral("30"));
    table->setFocus(Qt::TabFocusReason);
    QTest::keySequence(table, QKeySequence::SelectAll);
    QTest::keySequence(table, QKeySequence::Copy);
    // The refusal from the first copy must be gone, not left standing beside a copy that worked.
    QCOMPARE(fx.message(), QString());
    QVERIFY(qobject_cast<const planner::PlanMimeData*>(QApplication::clipboard()->mimeData()));
}

void PlannerExportsTest::failedSavesSayWhatHappened_data() {
    // "full disk", "full disk, existing file", "pipe", "no disk that large".
    QTest::addColumn<QString>("setup");
    QTest::addColumn<Request>("request");

    // 2^(128-48) = 2^80 rows, too many for any disk and for a 64-bit count.
    const Request huge{QStringLiteral("2001:db8::/48"), PlanMode::Prefix, QStringLiteral("128")};
    QTest::newRow("a full disk, no file before") << "full disk" << vlsm;
    QTest::newRow("a full disk, a file before") << "full disk, existing file" << vlsm;
    QTest::newRow("a pipe no program reads") << "pipe" << vlsm;
    QTest::newRow("a plan larger than any disk") << "no disk that large" << huge;
}

// Nothing is written where the CSV cannot fit, and the message says how large it is, the room
// there is, and whether the chosen name kept its old file or no file was made.
void PlannerExportsTest::failedSavesSayWhatHappened() {
    QFETCH(QString, setup);
    QFETCH(Request, request);

    // Declared before the small disk, so it is destroyed after it: the disk is mounted inside this
    // folder.
    QTemporaryDir top;
    QString folder = top.path();
    std::unique_ptr<SmallDisk> disk;
    if (setup.startsWith(QLatin1String("full disk"))) {
        folder = top.filePath(QStringLiteral("disk"));
        disk = std::make_unique<SmallDisk>(folder);
        // Mounting can need rights the test does not have. Without the skip, the file would go to
        // an ordinary folder with room enough and the save would succeed.
        if (!disk->mounted())
            QSKIP(qPrintable(QStringLiteral("no small file system can be mounted here: ") +
                             disk->error()));
    }
    const QString path = folder + QStringLiteral("/plan.csv");
    const bool existing = setup == QLatin1String("full disk, existing file");
    // The old file is written before the disk is filled; afterwards there would be no room for it.
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // Opening a pipe for writing normally waits until some program opens it for reading. None does
    // here, so a save that simply opened the file would hang the test.
    if (setup == QLatin1String("pipe"))
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    if (disk)
        disk->fill(QStringLiteral("filler"));

    PlannerFixture fx;
    request.enter(fx);
    fx.saveDialog.answers.push_back(path);
    QTest::mouseClick(fx.control<QPushButton>("SaveButton"), Qt::LeftButton);
    const QString shown = QDir::toNativeSeparators(path);
    const QString message = fx.message();
    QVERIFY(fx.control<QLabel>("MessageIcon")->isVisible());
    if (setup == QLatin1String("pipe")) {
        QCOMPARE(
            message,
            QStringLiteral("无法保存：没有程序在读取管道 %1，写入的内容没有去处。").arg(shown));
        // The pipe has a message of its own, without size or room. The checks below would not fit
        // it either: the pipe itself exists under the chosen name.
        return;
    }
    // The size before a byte is written: the byte-order mark and tavrel-plan's CSV, or for a
    // plan too large to write here, what the plan's values give.
    QString size;
    if (setup == QLatin1String("no disk that large")) {
        const auto plan =
            planning::planBlock(ip::parseBlock(request.block).value(),
                                planning::PlanRequest::subnetPrefix(ip::PrefixLength(128)));
        // Worked out from the plan without writing it. The sum stays an ip::Count because the size
        // does not fit in 64 bits; the 3 is the byte-order mark.
        size = planner::groupedDigits(
            ip::countText(ip::Count(3) + planning::planCsvBytes(plan.value())));
    } else {
        size = planner::groupedDigits(QString::number(3 + planCsv(request).size()));
    }
    QVERIFY2(message.startsWith(QStringLiteral("无法保存：CSV 文件有 ") + size + " 字节"),
             qPrintable(message));
    // The room left is not compared, as it depends on the disk; only the words around it are
    // fixed.
    QVERIFY2(message.contains(QStringLiteral("，而磁盘上只剩 ")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("，没有写入任何内容。")), qPrintable(message));
    if (existing) {
        QVERIFY(message.endsWith(QStringLiteral("文件 %1 保持原来的内容。").arg(shown)));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("old"));
    } else {
        QVERIFY(message.endsWith(QStringLiteral("没有创建文件 %1。").arg(shown)));
        QVERIFY(!QFile::exists(path));
    }
}

QTEST_MAIN(PlannerExportsTest)
#include "tst_plannerexports.moc"
