// Edits of the result table: split, join, rename in place, note and release, each one step that
// Undo takes back and Redo makes again, from the table's actions and keys; refused edits say why;
// a split of millions of rows edited in the middle.
#include "plannerfixture.h"

#include "planner/plantableview.h"

#include "planning/plandocument.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

using planning::PlanMode;

namespace {

// Every row as shown, with the note a name cell gives as its tip.
QStringList shownRows(const PlannerFixture& fx) {
    QStringList rows;
    const QAbstractItemModel* model = fx.table()->model();
    for (int row = 0; row < fx.rowCount(); ++row)
        rows << fx.shownRow(row) + QLatin1Char('|') +
                    model->index(row, 1).data(Qt::ToolTipRole).toString();
    return rows;
}

void trigger(const PlannerFixture& fx, const char* action) {
    QAction* found = fx.control<QAction>(action);
    QVERIFY(found->isEnabled());
    found->trigger();
}

// Types a name into the editor F2 opened, and ends with Enter: the edit comes after the editor
// has closed.
void typeName(const QString& name) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // As an input method gives Chinese: the text at once.
    editor->selectAll();
    editor->insert(name);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text on once it has closed, the window edits after that.
    QTRY_VERIFY(QApplication::focusWidget() != editor);
    QCoreApplication::processEvents();
}

} // namespace

class PlannerEditsTest : public QObject {
    Q_OBJECT
private slots:
    void randomEditsUndoToTheStart_data();
    void randomEditsUndoToTheStart();
    void f2RenamesInPlace();
    void namingAFreeRowAllocatesIt();
    void refusedEditsSayWhy_data();
    void refusedEditsSayWhy();
    void undoAndRedoKeys();
    void largeSplitEditedInTheMiddle();
};

void PlannerEditsTest::randomEditsUndoToTheStart_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("needs");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u}) {
        QTest::addRow("IPv4 around existing, seed %u", seed) << "10.0.0.0/24"
                                                             << "a=50,b=20,c=2"
                                                             << "core=10.0.0.128/26" << seed;
        QTest::addRow("IPv6 needs, seed %u", seed) << "2001:db8::/120"
                                                   << "a=20,b=10,3"
                                                   << "" << seed;
    }
}

// A short random sequence of edits through the table's actions; each undo brings back the rows
// before its edit, down to the plan as 规划 made it, and redo makes them again.
void PlannerEditsTest::randomEditsUndoToTheStart() {
    QFETCH(QString, block);
    QFETCH(QString, needs);
    QFETCH(QString, existing);
    QFETCH(quint32, seed);

    QRandomGenerator random(seed);
    PlannerFixture fx;
    fx.requestAround(block, needs, existing, QString(), false);
    QCOMPARE(fx.message(), QString());
    fx.window().setSplitChooser([&random](QWidget*, const ip::Block&, int most) {
        return std::optional<int>(1 + int(random.bounded(quint32(std::min(most, 2)))));
    });
    int notes = 0;
    fx.window().setNoteAsker([&notes](QWidget*, const ip::Block&, const QString&) {
        return std::optional<QString>(QStringLiteral("备注 %1").arg(++notes));
    });

    std::vector<QStringList> states{shownRows(fx)};
    planning::PlanDocument& document = *fx.window().document();
    int steps = 0;
    for (int edit = 0; edit < 16; ++edit) {
        const int rows = fx.rowCount();
        const int row = int(random.bounded(quint32(rows)));
        const planning::AddressPlan before = document.plan();
        fx.table()->setFocus(Qt::TabFocusReason);
        switch (random.bounded(5u)) {
        case 0:
            fx.table()->showRows(row, row, 0, 0);
            trigger(fx, "SplitAction");
            break;
        case 1:
            fx.table()->showRows(row, std::min(rows - 1, row + int(random.bounded(1u, 4u))), 0, 0);
            trigger(fx, "JoinAction");
            break;
        case 2:
            fx.table()->showRows(row, row, 0, 0);
            QTest::keyClick(fx.table(), Qt::Key_F2);
            typeName(QStringLiteral("名%1").arg(edit));
            break;
        case 3:
            fx.table()->showRows(row, row, 0, 0);
            trigger(fx, "AnnotateAction");
            break;
        default:
            fx.table()->showRows(row, row, 0, 0);
            QTest::keyClick(fx.table(), Qt::Key_Delete);
            break;
        }
        if (document.plan().isSameVersion(before))
            continue;
        ++steps;
        states.push_back(shownRows(fx));
        // The edited rows stay selected, the current one among them and on the screen.
        const int current = fx.table()->currentIndex().row();
        QVERIFY(fx.table()->selectionModel()->isRowSelected(current, QModelIndex()));
        QVERIFY(current >= fx.table()->firstShownRow());
        QVERIFY(current < fx.table()->firstShownRow() + fx.table()->pageRows());
    }
    QVERIFY2(steps >= 4, qPrintable(QString::number(steps)));

    fx.table()->setFocus(Qt::TabFocusReason);
    for (int step = steps; step > 0; --step) {
        QVERIFY(document.canUndo());
        QTest::keyClick(fx.table(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shownRows(fx), states[size_t(step - 1)]);
    }
    QVERIFY(!document.canUndo());
    QVERIFY(!fx.control<QPushButton>("UndoButton")->isEnabled());
    for (int step = 1; step <= steps; ++step) {
        if (step % 2)
            QTest::keyClick(fx.table(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(fx.table(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(shownRows(fx), states[size_t(step)]);
    }
    QVERIFY(!document.canRedo());
}

// F2 names the current row in place, whichever cell is current, and the name column comes for a
// split's subnets, which have none; Escape leaves the row as it was.
void PlannerEditsTest::f2RenamesInPlace() {
    PlannerFixture fx;
    fx.request(QStringLiteral("192.168.0.0/24"), PlanMode::Count, QStringLiteral("4"));
    QHeaderView* header = fx.table()->header();
    QVERIFY(header->isSectionHidden(1));
    fx.table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fx.table(), Qt::Key_Down);
    QTest::keyClick(fx.table(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QVERIFY(!header->isSectionHidden(1));
    editor->insert(QStringLiteral("丢掉"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QTRY_VERIFY(QApplication::focusWidget() != editor);
    QCoreApplication::processEvents();
    QVERIFY(!fx.window().document()->canUndo());

    QTest::keyClick(fx.table(), Qt::Key_F2);
    typeName(QStringLiteral("办公"));
    QCOMPARE(fx.shownRow(1), QStringLiteral("2|办公||192.168.0.64|26|255.255.255.192|192.168.0.65|"
                                            "192.168.0.126|192.168.0.127|62"));
    QVERIFY(!header->isSectionHidden(1));
    QCOMPARE(fx.table()->currentIndex().row(), 1);
    QCOMPARE(fx.control<QPushButton>("UndoButton")->text(), QStringLiteral("撤销命名(&Z)"));
    QCOMPARE(fx.window().document()->undoEdit(), planning::PlanEdit::Rename);

    // The editor starts from the name there is.
    QTest::keyClick(fx.table(), Qt::Key_F2);
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("办公"));
    QTest::keyClick(editor, Qt::Key_Escape);

    QTest::keyClick(fx.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(fx.table()->model()->index(1, 1).data().toString(), QString());

    // The column fits a long name given, measured with the rows the edit made.
    QTest::keyClick(fx.table(), Qt::Key_F2);
    const QString longName(40, QChar(0x529E));
    typeName(longName);
    QVERIFY(header->sectionSize(1) >= fx.table()->fontMetrics().horizontalAdvance(longName));
}

// A double click on a free row's name names it: the row is allocated, numbered among the
// allocated rows, and the free space is no more.
void PlannerEditsTest::namingAFreeRowAllocatesIt() {
    PlannerFixture fx;
    fx.requestNeeds(QStringLiteral("10.0.0.0/24"), QStringLiteral("a=100"));
    QCOMPARE(fx.rowCount(), 2);
    QCOMPARE(fx.table()->model()->index(1, 1).data().toString(), QStringLiteral("未分配"));
    const QRect cell = fx.table()->visualRect(fx.table()->model()->index(1, 1));
    QTest::mouseDClick(fx.table()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // Its name is none yet, whatever the cell reads.
    QCOMPARE(editor->text(), QString());
    typeName(QStringLiteral("备用"));
    QCOMPARE(fx.shownRow(1), QStringLiteral("2|备用||10.0.0.128|25|255.255.255.128|10.0.0.129|"
                                            "10.0.0.254|10.0.0.255|126"));
    QVERIFY(fx.summary().contains(QStringLiteral("空闲 0 个地址")));
}

void PlannerEditsTest::refusedEditsSayWhy_data() {
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("message");
    // 10.0.0.0/24: a /26 (64 hosts), existing 10.0.0.64/27, b /28 at .96, free .112/28, .128/25.
    const QString existing = QStringLiteral("core=10.0.0.64/27");
    QTest::newRow("join of rows that are no block")
        << existing << 3 << 4 << "JoinAction"
        << "无法合并：第 4 行：选中的行合起来不是一个对齐的地址块，只有连续、大小合起来是 2 "
           "的幂并且起点对齐的行才能合并。";
    QTest::newRow("join of one row") << existing << 0 << 0 << "JoinAction"
                                     << "无法合并：第 1 行：合并要选中两行或更多行。";
    QTest::newRow("join over an existing subnet")
        << existing << 0 << 1 << "JoinAction"
        << "无法合并：第 2 行：现有子网保持原样，不能拆分、合并或释放。";
    QTest::newRow("split of an existing subnet")
        << existing << 1 << 1 << "SplitAction"
        << "无法拆分：第 2 行：现有子网保持原样，不能拆分、合并或释放。";
    QTest::newRow("release of free space") << existing << 3 << 3 << "ReleaseAction"
                                           << "无法释放：第 4 行：这一行已经是空闲地址。";
    QTest::newRow("release of an existing subnet")
        << existing << 1 << 1 << "ReleaseAction"
        << "无法释放：第 2 行：现有子网保持原样，不能拆分、合并或释放。";
    QTest::newRow("note on free space")
        << existing << 4 << 4 << "AnnotateAction"
        << "无法备注：第 5 行：空闲地址块不能加备注：先给它命名，再加备注。";
}

// A refused edit says why, naming the row, and leaves the plan as it was.
void PlannerEditsTest::refusedEditsSayWhy() {
    QFETCH(QString, existing);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, action);
    QFETCH(QString, message);

    PlannerFixture fx;
    fx.requestAround(QStringLiteral("10.0.0.0/24"), QStringLiteral("a=60,b=10"), existing,
                     QString(), false);
    QCOMPARE(fx.rowCount(), 5);
    fx.window().setSplitChooser(
        [](QWidget*, const ip::Block&, int) { return std::optional<int>(1); });
    fx.window().setNoteAsker(
        [](QWidget*, const ip::Block&, const QString&) { return std::optional<QString>("x"); });
    const QStringList before = shownRows(fx);
    fx.table()->showRows(first, last, 0, 0);
    trigger(fx, action.toLatin1().constData());
    QCOMPARE(fx.message(), message);
    QVERIFY(!fx.window().document()->canUndo());
    QCOMPARE(shownRows(fx), before);
}

// Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y undo and redo the plan's edits while the results have the
// focus, the buttons naming the step; in a field, Ctrl+Z is the field's own.
void PlannerEditsTest::undoAndRedoKeys() {
    PlannerFixture fx;
    fx.request(QStringLiteral("192.168.0.0/24"), PlanMode::Count, QStringLiteral("4"));
    const QStringList start = shownRows(fx);
    auto* undo = fx.control<QPushButton>("UndoButton");
    auto* redo = fx.control<QPushButton>("RedoButton");
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("撤销(&Z)"));

    fx.table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fx.table(), Qt::Key_Home);
    QTest::keyClick(fx.table(), Qt::Key_Delete);
    const QStringList released = shownRows(fx);
    QVERIFY(released != start);
    QCOMPARE(fx.table()->model()->index(0, 1).data().toString(), QStringLiteral("未分配"));
    QCOMPARE(undo->text(), QStringLiteral("撤销释放(&Z)"));
    QCOMPARE(undo->accessibleName(), QStringLiteral("撤销释放"));

    fx.type(fx.block(), QStringLiteral("192.168.0.0/25"));
    QTest::keyClick(fx.block(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownRows(fx), released);

    fx.table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fx.table(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shownRows(fx), start);
    QCOMPARE(redo->text(), QStringLiteral("重做释放(&Y)"));
    QTest::keyClick(fx.table(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shownRows(fx), released);
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(shownRows(fx), start);
    // From the button, which keeps the focus, the keys go on.
    QTest::keyClick(undo, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(shownRows(fx), released);
}

// A split of 4,194,304 rows edited in the middle: the rows are worked out as ever, the edit
// shows at its place, and undo brings back the split as it was.
void PlannerEditsTest::largeSplitEditedInTheMiddle() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/8"), PlanMode::Count, QStringLiteral("4194304"));
    QCOMPARE(fx.rowCount(), 4194304);
    fx.window().setSplitChooser(
        [](QWidget*, const ip::Block&, int) { return std::optional<int>(2); });
    const int middle = 2000000;
    const QString next = fx.shownRow(middle + 1);

    fx.table()->showRows(middle, middle, 0, middle - 5);
    trigger(fx, "SplitAction");
    QCOMPARE(fx.rowCount(), 4194304 + 3);
    QCOMPARE(fx.shownRow(middle), QStringLiteral("2,000,001|||10.122.18.0|32|255.255.255.255|"
                                                 "10.122.18.0|10.122.18.0||1"));
    QCOMPARE(fx.shownRow(middle + 3).section(QLatin1Char('|'), 3, 4),
             QStringLiteral("10.122.18.3|32"));
    QCOMPARE(fx.shownRow(middle + 4).section(QLatin1Char('|'), 1),
             next.section(QLatin1Char('|'), 1));
    QCOMPARE(fx.shownRow(middle + 4).section(QLatin1Char('|'), 0, 0), QStringLiteral("2,000,005"));
    QCOMPARE(fx.shownRow(4194304 + 2).section(QLatin1Char('|'), 0, 0), QStringLiteral("4,194,307"));
    QVERIFY(fx.summary().contains(QStringLiteral("4,194,307")));
    // The parts selected, where they were on the screen.
    QCOMPARE(fx.table()->selectedRows().size(), size_t(1));
    QCOMPARE(fx.table()->selectedRows().front().first, middle);
    QCOMPARE(fx.table()->selectedRows().front().last, middle + 3);
    QCOMPARE(fx.table()->firstShownRow(), middle - 5);

    // .1 and .2 are no block; .2 and .3 are a /31.
    fx.table()->showRows(middle + 1, middle + 2, 0, middle - 5);
    trigger(fx, "JoinAction");
    QVERIFY(fx.message().startsWith(QStringLiteral("无法合并：第 2,000,002 行：")));
    QCOMPARE(fx.rowCount(), 4194304 + 3);
    fx.table()->showRows(middle + 2, middle + 3, 0, middle - 5);
    trigger(fx, "JoinAction");
    QCOMPARE(fx.message(), QString());
    QCOMPARE(fx.rowCount(), 4194304 + 2);
    QCOMPARE(fx.shownRow(middle + 2).section(QLatin1Char('|'), 3, 4),
             QStringLiteral("10.122.18.2|31"));

    fx.table()->showRows(3000000, 3000000, 0, 3000000);
    fx.table()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fx.table(), Qt::Key_Delete);
    QCOMPARE(fx.table()->model()->index(3000000, 1).data().toString(), QStringLiteral("未分配"));
    QCOMPARE(fx.table()->model()->index(3000001, 0).data().toString(), QStringLiteral("3,000,001"));

    fx.table()->setFocus(Qt::TabFocusReason);
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(fx.table(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!fx.window().document()->canUndo());
    QCOMPARE(fx.rowCount(), 4194304);
    QCOMPARE(fx.shownRow(middle + 1), next);
    QCOMPARE(fx.table()->model()->index(3000000, 1).data().toString(), QString());
}

QTEST_MAIN(PlannerEditsTest)
#include "tst_planneredits.moc"
