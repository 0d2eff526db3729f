// The planner from the keyboard alone: every control reached by its key and by Tab, Enter that
// plans from the fields, and the table's keys for selecting, copying and saving.
#include "plannerfixture.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using planning::PlanMode;

// addColumn and QFETCH carry a PlanMode through Qt's metatype system, so the type is declared
// here, at global scope, ahead of the data functions that use it.
Q_DECLARE_METATYPE(PlanMode)

class PlannerKeyboardTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests, except those ending in _data, which fill the table
    // for the slot of the same name. A test with a table is called once per row, and builds a new
    // PlannerFixture each time, so no state passes from one row to the next.
    void keysReachTheirControls_data();
    void keysReachTheirControls();
    void tabWalksEveryControl_data();
    void tabWalksEveryControl();
    void enterPlansFromTheFields_data();
    void enterPlansFromTheFields();
    void tableKeysSelectCopyAndSave();
    void shiftF10OpensTheTablesMenu();
    void menuOpensAtTheCurrentRow_data();
    void menuOpensAtTheCurrentRow();
};

void PlannerKeyboardTest::keysReachTheirControls_data() {
    // The mode must be one that shows the control: ValueEdit is in the Tab walk of a split, while
    // NeedsTable, ExistingTable and GrowthEdit are in that of needs.
    QTest::addColumn<PlanMode>("mode");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");

    QTest::newRow("Alt+B: block") << PlanMode::Count << int(Qt::Key_B) << "BlockEdit";
    QTest::newRow("Alt+M: way") << PlanMode::Count << int(Qt::Key_M) << "ModeBox";
    QTest::newRow("Alt+N: value") << PlanMode::Hosts << int(Qt::Key_N) << "ValueEdit";
    QTest::newRow("Alt+D: needs") << PlanMode::Needs << int(Qt::Key_D) << "NeedsTable";
    QTest::newRow("Alt+R: result") << PlanMode::Prefix << int(Qt::Key_R) << "ResultTable";
    QTest::newRow("Alt+X: existing subnets")
        << PlanMode::Needs << int(Qt::Key_X) << "ExistingTable";
    QTest::newRow("Alt+G: growth") << PlanMode::Needs << int(Qt::Key_G) << "GrowthEdit";
}

void PlannerKeyboardTest::keysReachTheirControls() {
    QFETCH(PlanMode, mode);
    QFETCH(int, key);
    QFETCH(QString, focus);

    PlannerFixture fx;
    fx.choose(mode);
    // Focus starts on a control other than the expected one, or the comparison would pass even if
    // the key did nothing. The block field serves for every row but its own, which starts from the
    // mode box.
    fx.block()->setFocus(Qt::TabFocusReason);
    if (focus == QLatin1String("BlockEdit"))
        fx.mode()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
    QCOMPARE(fx.focusedName(), focus);
}

void PlannerKeyboardTest::tabWalksEveryControl_data() {
    QTest::addColumn<PlanMode>("mode");
    QTest::addColumn<QStringList>("walk");

    QTest::newRow("a split, planned")
        << PlanMode::Count
        << QStringList{"BlockEdit",   "ModeBox", "ValueEdit",      "PlanButton", "ShowMapBox",
                       "ResultTable", "PlanMap", "PlanFileButton", "SaveButton"};
    QTest::newRow("needs, planned")
        << PlanMode::Needs
        << QStringList{
               "BlockEdit",         "ModeBox",        "NeedsTable",        "AddNeedButton",
               "RemoveNeedsButton", "ExistingTable",  "AddExistingButton", "RemoveExistingButton",
               "GrowthEdit",        "PlanButton",     "ShowMapBox",        "ResultTable",
               "PlanMap",           "PlanFileButton", "SaveButton"};
    // The nibble option goes with IPv6 blocks; Undo once there is a step to take back.
    QTest::newRow("IPv6 needs, edited")
        << PlanMode::Needs
        << QStringList{
               "BlockEdit",         "ModeBox",       "NeedsTable",        "AddNeedButton",
               "RemoveNeedsButton", "ExistingTable", "AddExistingButton", "RemoveExistingButton",
               "GrowthEdit",        "NibbleBox",     "PlanButton",        "ShowMapBox",
               "ResultTable",       "PlanMap",       "PlanFileButton",    "UndoButton",
               "SaveButton"};
}

void PlannerKeyboardTest::tabWalksEveryControl() {
    QFETCH(PlanMode, mode);
    QFETCH(QStringList, walk);

    PlannerFixture fx;
    // The row's tag decides what is done: "edited" picks the IPv6 block and makes the edit below.
    // Renaming that row without the word would leave NibbleBox and UndoButton out of the walk.
    const bool edited = QByteArray(QTest::currentDataTag()).contains("edited");
    if (mode == PlanMode::Needs)
        fx.requestNeeds(edited ? QStringLiteral("2001:db8::/48") : QStringLiteral("10.0.0.0/24"),
                        QStringLiteral("50,20"));
    else
        fx.request(QStringLiteral("10.0.0.0/24"), mode, QStringLiteral("4"));
    // The map takes its place in the walk when shown (on a narrow screen it starts hidden).
    fx.control<QCheckBox>("ShowMapBox")->setChecked(true);
    if (edited) {
        fx.table()->setFocus(Qt::TabFocusReason);
        // Home makes the first row current, so that Delete has a row to change. That change is the
        // undo step which brings UndoButton into the walk.
        QTest::keyClick(fx.table(), Qt::Key_Home);
        QTest::keyClick(fx.table(), Qt::Key_Delete);
        QVERIFY(fx.window().document()->canUndo());
    }
    fx.block()->setFocus(Qt::TabFocusReason);
    QStringList walked{fx.focusedName()};
    // The walk ends when Tab comes back to the control it began on, which is not added twice.
    // Should focus stick or circle without reaching it, the size check fails at the twentieth
    // name; the longest list expected has 17.
    for (;;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (fx.focusedName() == walked.first())
            break;
        walked << fx.focusedName();
        QVERIFY(walked.size() < 20);
    }
    QCOMPARE(walked, walk);
}

void PlannerKeyboardTest::enterPlansFromTheFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter in the block") << "BlockEdit" << int(Qt::Key_Return);
    QTest::newRow("keypad Enter in the value") << "ValueEdit" << int(Qt::Key_Enter);
    // Key 0 stands for Alt+P, which the test sends as a case of its own.
    QTest::newRow("Alt+P anywhere") << "ModeBox" << 0;
    // toCombined packs the key and its modifiers into one int, so a single column holds both; the
    // test takes them apart again with KeyboardModifierMask. A plain Qt::Key_Return has no
    // modifier bits and comes out with no modifiers.
    QTest::newRow("Ctrl+Enter in the way")
        << "ModeBox" << (Qt::Key_Return | Qt::ControlModifier).toCombined();
    QTest::newRow("Ctrl+keypad Enter in the result table")
        << "ResultTable" << (Qt::Key_Enter | Qt::ControlModifier).toCombined();
}

void PlannerKeyboardTest::enterPlansFromTheFields() {
    QFETCH(QString, field);
    QFETCH(int, key);

    PlannerFixture fx;
    fx.type(fx.block(), QStringLiteral("192.168.0.0/16"));
    // No mode is chosen, so the fixture's starting one applies. The 1000 asked for is rounded up
    // to a power of two, 1024, which is the row count awaited at the end: ten more prefix bits
    // turn the /16 into /26 blocks.
    fx.type(fx.value(), QStringLiteral("1000"));
    // The temporary Latin-1 bytes live until the end of this statement, long enough for the lookup
    // by name.
    auto* target = fx.control<QWidget>(field.toLatin1().constData());
    target->setFocus(Qt::TabFocusReason);
    if (key == 0)
        QTest::keyClick(target, Qt::Key_P, Qt::AltModifier);
    else
        QTest::keyClick(target, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    // A button's key clicks it as a mouse would, pressed for a moment.
    QTRY_COMPARE(fx.rowCount(), 1024);
}

void PlannerKeyboardTest::tableKeysSelectCopyAndSave() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/28"), PlanMode::Prefix, QStringLiteral("30"));
    planner::PlanTableView* table = fx.table();
    QTest::keyClick(fx.value(), Qt::Key_R, Qt::AltModifier);
    QCOMPARE(fx.focusedName(), QStringLiteral("ResultTable"));

    // Down to the second row, Shift+Down to the third: those two are copied.
    QTest::keyClick(table, Qt::Key_Home);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    // mid(1) leaves out the first line of the text, which is not compared here. The empty string
    // at the end is what split leaves after the last line break, so the copied text must end with
    // one.
    QCOMPARE(QApplication::clipboard()->text().split(QLatin1Char('\n')).mid(1),
             (QStringList{"2\t\t\t10.0.0.4\t30\t255.255.255.252\t10.0.0.5\t10.0.0.6\t10.0.0.7\t2",
                          "3\t\t\t10.0.0.8\t30\t255.255.255.252\t10.0.0.9\t10.0.0.10\t10.0.0.11\t2",
                          ""}));
    // Ctrl+A takes every row.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    // A span holds its first and last row, both included and counted from 0, so {0, 3} is all four
    // rows.
    QCOMPARE(table->selectedRows(), (std::vector<planner::RowSpan>{{0, 3}}));
    // Alt+S exports the CSV; Ctrl+S saves the plan's own file, Ctrl+Shift+S asks where.
    QTest::keyClick(table, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(fx.saveDialog.offered.size(), 1);
    // There is one empty path for each of the two saves below. Both are expected to ask, Ctrl+S
    // too, and to offer the same name.
    fx.planFileDialogs.paths = {QString(), QString()};
    QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(fx.planFileDialogs.asked,
             QStringList({"save 子网规划.tavrelplan", "save 子网规划.tavrelplan"}));
    // The count is still 1, so neither Ctrl+S nor Ctrl+Shift+S has set off another CSV export.
    QCOMPARE(fx.saveDialog.offered.size(), 1);
}

// Shift+F10 in the table opens its menu: copy, select all, the edits, undo and redo, export.
void PlannerKeyboardTest::shiftF10OpensTheTablesMenu() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/28"), PlanMode::Prefix, QStringLiteral("30"));
    fx.table()->setFocus(Qt::TabFocusReason);
    QStringList items;
    auto readMenu = [&items] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (QAction* action : menu->actions())
                items << action->text();
            menu->close();
        }
    };
    // The timer is set before the key is sent, because a menu that runs its own event loop would
    // hold up keyClick until it closes. The timer then fires inside that loop, reads the items and
    // closes the menu.
    QTimer::singleShot(0, &fx.window(), readMenu);
    QTest::keyClick(fx.table(), Qt::Key_F10, Qt::ShiftModifier);
    // If the menu opened without blocking, the timer may not have fired yet, so the menu is read
    // directly.
    if (items.isEmpty())
        readMenu();
    // The empty texts are the separators between the groups.
    QCOMPARE(items, (QStringList{"复制(&C)", "全选(&A)", "", "拆分(&T)...", "合并(&J)",
                                 "重命名(&N)", "备注(&O)...", "释放(&F)", "", "撤销(&Z)",
                                 "重做(&Y)", "", "导出 CSV(&S)..."}));
}

void PlannerKeyboardTest::menuOpensAtTheCurrentRow_data() {
    // The row made current, the view scrolled to it.
    QTest::addColumn<int>("row");
    // Shift+F10, or the menu key, for which the platform sends a menu event from the keyboard
    // at the middle of the focused control.
    QTest::addColumn<bool>("menuKey");

    QTest::newRow("Shift+F10 on the first row") << 0 << false;
    QTest::newRow("Shift+F10 on a row far down") << 500 << false;
    QTest::newRow("the menu key on the first row") << 0 << true;
    QTest::newRow("the menu key on the last row") << 1023 << true;
}

// The menu opens just below the current row's cell, not in the middle of the table.
void PlannerKeyboardTest::menuOpensAtTheCurrentRow() {
    QFETCH(int, row);
    QFETCH(bool, menuKey);

    PlannerFixture fx;
    // Splitting a /22 into /32 gives 2^10 = 1024 rows, so 1023 in the data is the last valid
    // index.
    fx.request(QStringLiteral("10.0.0.0/22"), PlanMode::Prefix, QStringLiteral("32"));
    planner::PlanTableView* table = fx.table();
    table->setFocus(Qt::TabFocusReason);
    const QModelIndex current = table->model()->index(row, 3);
    table->setCurrentIndex(current);
    // Scrolling comes before the cell is measured, since visualRect depends on the scroll position
    // at the time of the call.
    table->scrollTo(current, QAbstractItemView::PositionAtTop);
    const QRect cell = table->visualRect(current);
    // visualRect gives viewport coordinates, so the viewport maps them to the screen; mapping
    // through the table would miss the offset of its headers and frame. For a QRect, bottomLeft is
    // on the cell's last line of pixels: top 40 and height 20 give y = 59.
    const QPoint below = table->viewport()->mapToGlobal(cell.bottomLeft());

    // A negative x means that no menu has been seen yet. If none ever opens, the value stays and
    // the final comparison fails.
    QPoint opened(-1, -1);
    auto readMenu = [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->pos();
            menu->close();
        }
    };
    QTimer::singleShot(0, &fx.window(), readMenu);
    if (menuKey) {
        const QPoint middle = table->rect().center();
        // The event carries the middle of the table as its position, so the test passes only if
        // the menu is placed by the current row instead.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, table->mapToGlobal(middle));
        QApplication::sendEvent(table, &event);
    } else {
        QTest::keyClick(table, Qt::Key_F10, Qt::ShiftModifier);
    }
    if (opened.x() < 0)
        readMenu();
    QCOMPARE(opened, below);
}

// QTEST_MAIN supplies main with the application object and runs the slots. The moc file is
// included after it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(PlannerKeyboardTest)
#include "tst_plannerkeyboard.moc"
