// The 汇总 page: each operation's lines for a small list, known by hand and the same bytes
// tavrel-plan writes for the same items; items refused with their line and the caret on them;
// the result copied and saved; the block field there for 排除 alone.
#include "pagesfixture.h"
#include "planrunner.h"

#include "planner/setspage.h"
#include "planner/textsavedialog.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

namespace {

// tavrel-plan's options for the operations, in the order of the box.
const char* const operationOptions[] = {"--summarize", "--ranges", "--supernet", "--exclude",
                                        "--overlaps"};

// What tavrel-plan writes for the items, given as arguments.
QByteArray planOutput(int operation, const QString& items, const QString& block) {
    // The block goes in front of the operation's option, and the items follow it.
    QStringList arguments;
    if (!block.isEmpty())
        arguments << block;
    arguments << QLatin1String(operationOptions[operation]);
    QString plain = items;
    // Comments are cut from "#" up to the line break, which stays to part the items. In "a # b\nc"
    // the "#" is at 2 and the break at 5, so three characters go and "a \nc" is left. A comment on
    // the last line has no break and is cut to the end of the text.
    for (qsizetype at = plain.indexOf(QLatin1Char('#')); at >= 0;
         at = plain.indexOf(QLatin1Char('#'))) {
        const qsizetype end = plain.indexOf(QLatin1Char('\n'), at);
        plain.remove(at, end < 0 ? plain.size() - at : end - at);
    }
    arguments << plain.split(QRegularExpression(QStringLiteral("[\\s,]+")), Qt::SkipEmptyParts);
    const PlanRun run = runPlan(arguments);
    // --overlaps ends with 1 when it finds any.
    if (!run.finished || (run.exitCode != 0 && run.exitCode != 1))
        qFatal("tavrel-plan %s failed: %s", qPrintable(arguments.join(' ')), run.err.constData());
    return run.out;
}

} // namespace

// Results are held against two references: lines worked out by hand in the rows, and the output of
// tavrel-plan run on the same items. A change to the page's results therefore has to agree with
// both.
class PlannerSetsTest : public QObject {
    Q_OBJECT
private slots:
    void operationsGiveTavrelPlansLines_data();
    void operationsGiveTavrelPlansLines();
    void faultyItemIsPointedAt_data();
    void faultyItemIsPointedAt();
    void longListReadAcrossSlices();
    void badBlockOrNoSupernetIsExplained();
    void blockFieldOnlyForExclude();
    void resultCopiesAndSaves();
    void listDialogAsksAndAddsTheExtension_data();
    void listDialogAsksAndAddsTheExtension();
};

void PlannerSetsTest::operationsGiveTavrelPlansLines_data() {
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    // 12 to 15 share the top six bits of the third octet, and all four values of the last two are
    // there, so 16 + 6 gives /22.
    QTest::newRow("汇总: four /24 as one route")
        << 0 << "172.16.12.0/24\n172.16.13.0/24\n172.16.14.0/24\n172.16.15.0/24"
        << "" << QStringList{"172.16.12.0/22"} << "结果共 1 行。";
    // The lone addresses .0 and .1 make a /31 and the repeated .1 adds nothing; the two /33 halves
    // make the /32. IPv4 comes first in the result, though an IPv6 item was typed first.
    QTest::newRow("汇总: both families, touching and duplicate items, a comment")
        << 0 << "2001:db8:8000::/33, 10.0.0.1 # the second half\n2001:db8::/33\n10.0.0.0 10.0.0.1"
        << "" << QStringList{"10.0.0.0/31", "2001:db8::/32"} << "结果共 2 行。";
    QTest::newRow("汇总: a host part noted")
        << 0 << "10.0.0.0/25\n\n10.0.0.200/25"
        << "" << QStringList{"10.0.0.0/24"} << "结果共 1 行。第 3 行：";
    // The /25 ends at .127 and the range begins at .128, so they join without overlapping. An
    // address alone is still written as a range, with itself at both ends.
    QTest::newRow("合并为范围: blocks and a range that touch, and one alone")
        << 1 << "10.0.0.0/25 10.0.0.128 - 10.0.1.5\n192.168.0.1"
        << "" << QStringList{"10.0.0.0-10.0.1.5", "192.168.0.1-192.168.0.1"} << "结果共 2 行。";
    // The /22 holds 1024 addresses and the two /24 cover 512 of them, which leaves the 512 the
    // message counts.
    QTest::newRow("超网: two /24 three apart")
        << 2 << "10.0.0.0/24\n10.0.3.0/24"
        << "" << QStringList{"10.0.0.0/22"} << "结果共 1 行。超网中有 512 个地址不在列表里。";
    QTest::newRow("排除: a quarter of a /24")
        << 3 << "10.0.0.0/26\n192.168.0.0/16"
        << "10.0.0.0/24" << QStringList{"10.0.0.64/26", "10.0.0.128/25"} << "结果共 2 行。";
    QTest::newRow("排除: all of it")
        << 3 << "::/0"
        << "2001:db8::/32" << QStringList{} << "结果为空：没有剩下任何地址。";
    QTest::newRow("重叠检查: a block in an earlier one, an address in both")
        << 4 << "10.0.0.0/8\n10.1.0.0/16\n192.168.0.0/24\n10.1.2.3\n2001:db8::/32 2001:db8::1"
        << ""
        << QStringList{"10.1.0.0/16\t10.0.0.0/8", "10.1.2.3/32\t10.0.0.0/8",
                       "2001:db8::1/128\t2001:db8::/32"}
        << "结果共 3 行。";
    QTest::newRow("重叠检查: none") << 4 << "10.0.0.0/25 10.0.0.128/25"
                                    << "" << QStringList{} << "没有重叠的项。";
}

void PlannerSetsTest::operationsGiveTavrelPlansLines() {
    QFETCH(int, operation);
    QFETCH(QString, items);
    QFETCH(QString, block);
    QFETCH(QStringList, lines);
    QFETCH(QString, message);

    PagesFixture fx;
    QVERIFY(fx.compute(items, operation, block));
    QCOMPARE(fx.resultLines(), lines);
    QVERIFY2(fx.setMessage().startsWith(message), qPrintable(fx.setMessage()));
    // The tool ends every line with a line break and writes no bytes at all for an empty result,
    // so the last break is added only when there are lines.
    QByteArray expected = lines.join(QLatin1Char('\n')).toUtf8();
    if (!lines.isEmpty())
        expected += '\n';
    QCOMPARE(planOutput(operation, items, block), expected);
    QCOMPARE(fx.control<QPushButton>("SetSaveButton")->isEnabled(), !lines.isEmpty());
}

void PlannerSetsTest::faultyItemIsPointedAt_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("line");   // from 1
    QTest::addColumn<int>("column"); // from 0, the caret's place in the line

    // Two blanks and the seven characters of "10.0.0." put the caret at 9, on the octet at fault
    // and not at the start of the item.
    QTest::newRow("an octet over 255, after blanks") << "10.0.0.0/8\n  10.0.0.300\n" << 2 << 9;
    QTest::newRow("a range backwards, after a comment line")
        << "# ranges\n\n10.0.0.9-10.0.0.1" << 3 << 9;
    // The list is read in slices of many lines: the line is counted across them.
    QTest::newRow("a prefix too long on line 40,000")
        << QStringLiteral("10.0.0.0/24\n").repeated(39999) + QStringLiteral("10.0.0.1/33\n")
        << 40000 << 9;
    // The second item begins at 10, its "/" is at 20 and the length at 21. Each Chinese character
    // takes three bytes in UTF-8, so a place counted in bytes would miss by six.
    QTest::newRow("a prefix too long, second on its line, Chinese before")
        << "# 办公室\n10.0.0.1, 2001:db8::/129" << 2 << 21;
}

void PlannerSetsTest::faultyItemIsPointedAt() {
    QFETCH(QString, items);
    QFETCH(int, line);
    QFETCH(int, column);

    PagesFixture fx;
    // A good list is computed first, so that there is a result the faulty one must clear away.
    QVERIFY(fx.compute(QStringLiteral("10.0.0.0/8"), 0));
    QCOMPARE(fx.resultLines().size(), 1);
    // compute() is true for a refused list as well; the empty result and the message are what show
    // the refusal.
    QVERIFY(fx.compute(items, 0));
    QVERIFY(fx.resultLines().isEmpty());
    QVERIFY(!fx.control<QPushButton>("SetSaveButton")->isEnabled());
    const QString message = fx.setMessage();
    QVERIFY2(message.startsWith(QStringLiteral("第 %1 行").arg(line)), qPrintable(message));
    auto* list = fx.control<QPlainTextEdit>("AddressListEdit");
    QCOMPARE(fx.focusedName(), QStringLiteral("AddressListEdit"));
    const QTextCursor caret = list->textCursor();
    // Text blocks are the lines of the list and are numbered from 0, the message's lines from 1.
    QCOMPARE(caret.blockNumber() + 1, line);
    QCOMPARE(caret.positionInBlock(), column);
    QVERIFY(!caret.hasSelection());
    // The list is left as it was typed.
    QCOMPARE(list->toPlainText(), items);
}

// 70,000 consecutive addresses, one a line, over several of the slices the list is read in.
void PlannerSetsTest::longListReadAcrossSlices() {
    QString items;
    // The index is spread over three octets: the last, 69999, is 65536 + 17 * 256 + 111 and gives
    // 10.1.17.111.
    for (int i = 0; i < 70000; ++i)
        items += QStringLiteral("10.%1.%2.%3\n").arg(i >> 16).arg((i >> 8) & 255).arg(i & 255);
    PagesFixture fx;
    QVERIFY(fx.compute(items, 0));
    // 70,000 is 65536 + 4096 + 256 + 64 + 32 + 16, one block for each term. An address lost or
    // doubled where two slices meet would change these lines.
    QCOMPARE(fx.resultLines(), (QStringList{"10.0.0.0/16", "10.1.0.0/20", "10.1.16.0/24",
                                            "10.1.17.0/26", "10.1.17.64/27", "10.1.17.96/28"}));
    QVERIFY(fx.compute(items, 1));
    QCOMPARE(fx.resultLines(), QStringList{"10.0.0.0-10.1.17.111"});
}

void PlannerSetsTest::badBlockOrNoSupernetIsExplained() {
    PagesFixture fx;
    // Blanks before the block: the caret still lands on the prefix length at fault.
    QVERIFY(fx.compute(QStringLiteral("10.0.0.0/24"), 3, QStringLiteral("  10.0.0.0/33")));
    QVERIFY(fx.resultLines().isEmpty());
    QVERIFY2(fx.setMessage().startsWith(QStringLiteral("无法识别要排除的地址块：")),
             qPrintable(fx.setMessage()));
    QCOMPARE(fx.focusedName(), QStringLiteral("ExcludeBlockEdit"));
    QCOMPARE(fx.control<QLineEdit>("ExcludeBlockEdit")->cursorPosition(), 11);

    // An IPv4 and an IPv6 block have no common supernet, so there is a message in place of a
    // result.
    QVERIFY(fx.compute(QStringLiteral("10.0.0.0/24 2001:db8::/32"), 2));
    QVERIFY(fx.resultLines().isEmpty());
    QVERIFY(!fx.setMessage().isEmpty());
    QVERIFY(fx.control<QLabel>("SetMessageLabel")->isVisibleTo(&fx.window()));
}

void PlannerSetsTest::blockFieldOnlyForExclude() {
    PagesFixture fx;
    fx.turnTo(Qt::Key_U);
    auto* box = fx.control<QComboBox>("OperationBox");
    auto* block = fx.control<QLineEdit>("ExcludeBlockEdit");
    QCOMPARE(box->count(), 5);
    for (int operation = 0; operation < box->count(); ++operation) {
        box->setCurrentIndex(operation);
        // The field is checked against the caption shown, not the index, so reordering the box
        // would not by itself break this loop; the fixed index 3 below would.
        QCOMPARE(block->isEnabled(), box->currentText() == QStringLiteral("排除"));
    }
    // Alt+B reaches it once 排除 is chosen, from the keyboard alone.
    box->setFocus(Qt::TabFocusReason);
    box->setCurrentIndex(3);
    // The key is sent to the box that has the focus and must move it to the block field, which can
    // take it only while enabled.
    QTest::keyClick(box, Qt::Key_B, Qt::AltModifier);
    QCOMPARE(fx.focusedName(), QStringLiteral("ExcludeBlockEdit"));
    // Enter in the field computes.
    auto* page = fx.control<planner::SetsPage>("SetsPage");
    QSignalSpy computed(page, &planner::SetsPage::computed);
    fx.control<QPlainTextEdit>("AddressListEdit")->setPlainText(QStringLiteral("10.0.0.0/25"));
    QTest::keyClicks(block, QStringLiteral("10.0.0.0/24"));
    QTest::keyClick(block, Qt::Key_Return);
    QVERIFY(computed.wait(10000));
    QCOMPARE(fx.resultLines(), QStringList{QStringLiteral("10.0.0.128/25")});
}

void PlannerSetsTest::resultCopiesAndSaves() {
    // The two /26 are not neighbours and stay apart, while the two /24 join into a /23. That gives
    // four lines, enough to choose two that don't touch.
    const QString items =
        QStringLiteral("10.0.0.64/26\n10.0.0.192/26\n10.0.2.0/24\n10.0.3.0/24\n2001:db8::/48");
    PagesFixture fx;
    QVERIFY(fx.compute(items, 0));
    const QByteArray expected = planOutput(0, items, QString());
    QCOMPARE(fx.resultLines(),
             (QStringList{"10.0.0.64/26", "10.0.0.192/26", "10.0.2.0/23", "2001:db8::/48"}));

    auto* view = fx.control<QTableView>("SetResultList");
    view->setFocus(Qt::TabFocusReason);
    // Emptied first, so that text left from before cannot pass for the copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), expected);
    // Two rows chosen apart: those alone, in order.
    view->clearSelection();
    // Row 3 is chosen before row 1, and the Select flag adds to the selection without replacing
    // it. The copy must still follow the order of the list.
    view->selectRow(3);
    view->selectionModel()->select(view->model()->index(1, 0),
                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QList<QByteArray> lines = expected.split('\n');
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), lines[1] + '\n' + lines[3] + '\n');

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("left.txt"));
    // The answer is queued before the key press, because the dialog is asked while the press is
    // being handled.
    fx.listDialog.answers.push_back(path);
    QTest::keyClick(view, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(fx.listDialog.offered, QStringList{QStringLiteral("地址汇总.txt")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), expected);
    QVERIFY2(fx.setMessage().contains(QDir::toNativeSeparators(path)), qPrintable(fx.setMessage()));
    // The next save offers the name chosen.
    fx.listDialog.answers.push_back(std::nullopt);
    // Saved with the button this time. No path is given back, so nothing is written and only the
    // name offered matters.
    QTest::mouseClick(fx.control<QPushButton>("SetSaveButton"), Qt::LeftButton);
    QCOMPARE(fx.listDialog.offered.last(), path);
}

void PlannerSetsTest::listDialogAsksAndAddsTheExtension_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer"); // to the question to replace; empty: none asked
    QTest::addColumn<QString>("saved");  // the file written; empty: none

    QTest::newRow("a new name without .txt") << false << "routes"
                                             << ""
                                             << "routes.txt";
    QTest::newRow("an existing file, replaced") << true << "routes.txt"
                                                << "yes"
                                                << "routes.txt";
    // "routes" is typed without its extension and the question still comes, so the check for an
    // existing file is made on routes.txt.
    QTest::newRow("an existing file, kept") << true << "routes"
                                            << "no"
                                            << "";
}

// The page's own save dialog, Qt's file dialog driven as a user drives it.
void PlannerSetsTest::listDialogAsksAndAddsTheExtension() {
    QFETCH(bool, existing);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, saved);

    QTemporaryDir folder;
    const QString old = folder.filePath(QStringLiteral("routes.txt"));
    if (existing) {
        QFile file(old);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    PagesFixture fx;
    QVERIFY(fx.compute(QStringLiteral("10.0.0.0/25 10.0.0.128/25"), 0));
    bool asked = false;
    // The fixture's scripted dialog runs this when the page asks for a path. It opens the real
    // dialog and hands its answer on, so the page's own save is tested with it.
    fx.listDialog.whileOpen = [&] {
        // choose() blocks until its dialog closes, so the steps that drive it are queued
        // beforehand and run inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // "fileNameEdit" is the name Qt gives the field inside its own file dialog; a native
            // dialog would have no such child.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(folder.filePath(typed));
            // Queued before accept(), since the question to replace blocks there until it is
            // answered. With no question the timer finds no message box and "asked" stays false.
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                asked = true;
                box->button(answer == QLatin1String("yes") ? QMessageBox::Yes : QMessageBox::No)
                    ->click();
            });
            // accept() is protected in QFileDialog, so it is called by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
            // After "no" the file dialog stays open for another name. It is dismissed here, or
            // choose() would never return and the test would hang.
            if (dialog->isVisible())
                dialog->reject();
        });
        fx.listDialog.answers = {
            planner::TextSaveDialog().choose(&fx.window(), fx.listDialog.offered.constLast())};
    };
    QTest::mouseClick(fx.control<QPushButton>("SetSaveButton"), Qt::LeftButton);

    QCOMPARE(asked, !answer.isEmpty());
    if (saved.isEmpty()) {
        // Refusing must leave the folder as it was: no second file under another name, and the old
        // bytes still in the first.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"routes.txt"});
        QFile kept(old);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("old"));
    } else {
        QFile file(folder.filePath(saved));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The exact comparison also shows that a replaced file keeps nothing of its old contents.
        QCOMPARE(file.readAll(), QByteArray("10.0.0.0/24\n"));
    }
}

QTEST_MAIN(PlannerSetsTest)
#include "tst_plannersets.moc"
