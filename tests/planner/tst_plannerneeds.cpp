// The needs table as spreadsheet users expect it: pastes written from the selected cell down
// and across, Delete that empties cells, every edit undone by Ctrl+Z and made again by Ctrl+Y,
// typed text that keeps a copied table's columns, counts written with digit groups, cells too
// long to show, and lists of a hundred thousand needs pasted, removed and planned.
#include "plannerfixture.h"

#include "planner/needsmodel.h"
#include "planner/needstable.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using planner::NeedLine;
using planning::PlanMode;

namespace planner {

char* toString(const std::vector<NeedLine>& needs) {
    QStringList lines;
    for (const NeedLine& need : needs)
        lines << need.name + QLatin1Char('=') + need.hosts;
    return QTest::toString(lines.join(QLatin1Char(',')));
}

} // namespace planner

namespace {

enum class Edit {
    TypeName,      // "x" typed into row 1's name
    ClearCells,    // Delete on rows 0 and 1, both columns
    RemoveRows,    // Ctrl+- on rows 1 and 2
    InsertRow,     // Insert on row 0
    PasteAfter,    // "z\t9" pasted with no cell selected
    PasteIntoCell, // "7\n8" pasted into row 2's count
};

// Cells as a spreadsheet selects them: rows first to last of columns left to right.
void selectCells(planner::NeedsTable* table, int first, int left, int last, int right) {
    table->setCurrentCell(first, left);
    table->selectionModel()->select(
        QItemSelection(table->model()->index(first, left), table->model()->index(last, right)),
        QItemSelectionModel::ClearAndSelect);
}

void paste(planner::NeedsTable* table, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keySequence(table, QKeySequence::Paste);
}

const std::vector<NeedLine> abc{{"a", "1"}, {"b", "2"}, {"c", "3"}};

} // namespace

Q_DECLARE_METATYPE(std::vector<NeedLine>)
Q_DECLARE_METATYPE(Edit)

class PlannerNeedsTest : public QObject {
    Q_OBJECT
private slots:
    void pasteWritesFromTheSelectedCell_data();
    void pasteWritesFromTheSelectedCell();
    void deleteEmptiesTheSelectedCells_data();
    void deleteEmptiesTheSelectedCells();
    void editsAreUndoneAndRedone_data();
    void editsAreUndoneAndRedone();
    void typedBreaksBecomeBlanks();
    void countsWithDigitGroups_data();
    void countsWithDigitGroups();
    void longCellsAreShownCut();
    void hundredThousandNeeds();
};

void PlannerNeedsTest::pasteWritesFromTheSelectedCell_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<std::vector<NeedLine>>("after");

    QTest::newRow("counts down the count column, rows added past the last")
        << 1 << 1 << "50\n60\n70"
        << std::vector<NeedLine>{{"a", "1"}, {"b", "50"}, {"c", "60"}, {"", "70"}};
    QTest::newRow("names and counts across from the name column")
        << 0 << 0 << "x\t10\ny\t20" << std::vector<NeedLine>{{"x", "10"}, {"y", "20"}, {"c", "3"}};
    QTest::newRow("names alone into the name column")
        << 1 << 0 << "甲\n乙" << std::vector<NeedLine>{{"a", "1"}, {"甲", "2"}, {"乙", "3"}};
    QTest::newRow("two cells from the count column: the second falls off the table")
        << 2 << 1 << "x\t10" << std::vector<NeedLine>{{"a", "1"}, {"b", "2"}, {"c", "x"}};
    QTest::newRow("name=count lines are two cells")
        << 2 << 0 << "WAN=2\nLAN=50"
        << std::vector<NeedLine>{{"a", "1"}, {"b", "2"}, {"WAN", "2"}, {"LAN", "50"}};
}

void PlannerNeedsTest::pasteWritesFromTheSelectedCell() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, pasted);
    QFETCH(std::vector<NeedLine>, after);

    PlannerFixture fx;
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* table = fx.needs();
    table->setNeedLines(abc);
    table->setFocus(Qt::TabFocusReason);
    selectCells(table, row, column, row, column);
    paste(table, pasted);
    QCOMPARE(table->needLines(), after);
    // One paste, one step back.
    QTest::keySequence(table, QKeySequence::Undo);
    QCOMPARE(table->needLines(), abc);
}

void PlannerNeedsTest::deleteEmptiesTheSelectedCells_data() {
    // Ranges of cells: first row, left column, last row, right column.
    QTest::addColumn<QList<QList<int>>>("ranges");
    QTest::addColumn<std::vector<NeedLine>>("after");

    QTest::newRow("a block of names") << QList<QList<int>>{{0, 0, 1, 0}}
                                      << std::vector<NeedLine>{{"", "1"}, {"", "2"}, {"c", "3"}};
    QTest::newRow("whole rows, which stay")
        << QList<QList<int>>{{1, 0, 2, 1}} << std::vector<NeedLine>{{"a", "1"}, {}, {}};
    QTest::newRow("cells apart") << QList<QList<int>>{{0, 0, 0, 0}, {2, 1, 2, 1}}
                                 << std::vector<NeedLine>{{"", "1"}, {"b", "2"}, {"c", ""}};
    QTest::newRow("no selection: the current cell")
        << QList<QList<int>>{} << std::vector<NeedLine>{{"a", "1"}, {"b", ""}, {"c", "3"}};
}

void PlannerNeedsTest::deleteEmptiesTheSelectedCells() {
    QFETCH(QList<QList<int>>, ranges);
    QFETCH(std::vector<NeedLine>, after);

    PlannerFixture fx;
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* table = fx.needs();
    table->setNeedLines(abc);
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentCell(1, planner::needHostsColumn);
    table->clearSelection();
    for (const QList<int>& range : ranges) {
        table->selectionModel()->select(QItemSelection(table->model()->index(range[0], range[1]),
                                                       table->model()->index(range[2], range[3])),
                                        QItemSelectionModel::Select);
    }
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(table->needLines(), after);
    QCOMPARE(table->rowCount(), 3);
}

void PlannerNeedsTest::editsAreUndoneAndRedone_data() {
    QTest::addColumn<Edit>("edit");
    QTest::addColumn<std::vector<NeedLine>>("after");

    QTest::newRow("a name typed") << Edit::TypeName
                                  << std::vector<NeedLine>{{"a", "1"}, {"x", "2"}, {"c", "3"}};
    QTest::newRow("cells emptied") << Edit::ClearCells << std::vector<NeedLine>{{}, {}, {"c", "3"}};
    QTest::newRow("rows removed") << Edit::RemoveRows << std::vector<NeedLine>{{"a", "1"}};
    QTest::newRow("a row inserted")
        << Edit::InsertRow << std::vector<NeedLine>{{"a", "1"}, {}, {"b", "2"}, {"c", "3"}};
    QTest::newRow("a paste after the rows")
        << Edit::PasteAfter
        << std::vector<NeedLine>{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"z", "9"}};
    QTest::newRow("a paste into a cell")
        << Edit::PasteIntoCell
        << std::vector<NeedLine>{{"a", "1"}, {"b", "2"}, {"c", "7"}, {"", "8"}};
}

void PlannerNeedsTest::editsAreUndoneAndRedone() {
    QFETCH(Edit, edit);
    QFETCH(std::vector<NeedLine>, after);

    PlannerFixture fx;
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* table = fx.needs();
    table->setNeedLines(abc);
    table->setFocus(Qt::TabFocusReason);
    switch (edit) {
    case Edit::TypeName:
        table->setCurrentCell(1, planner::needNameColumn);
        QTest::keyClick(table, Qt::Key_X);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        break;
    case Edit::ClearCells:
        selectCells(table, 0, 0, 1, 1);
        QTest::keyClick(table, Qt::Key_Delete);
        break;
    case Edit::RemoveRows:
        selectCells(table, 1, 1, 2, 1);
        QTest::keyClick(table, Qt::Key_Minus, Qt::ControlModifier);
        break;
    case Edit::InsertRow:
        table->setCurrentCell(0, planner::needNameColumn);
        QTest::keyClick(table, Qt::Key_Insert);
        break;
    case Edit::PasteAfter:
        table->clearSelection();
        paste(table, QStringLiteral("z\t9"));
        break;
    case Edit::PasteIntoCell:
        selectCells(table, 2, 1, 2, 1);
        paste(table, QStringLiteral("7\n8"));
        break;
    }
    QCOMPARE(table->needLines(), after);
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(table->needLines(), abc);
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(table->needLines(), after);
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(table->needLines(), after);
}

// A tab or a line break that comes into a cell (from the input method, or pasted into the
// editor) becomes a blank, so the cells copied from the table keep their rows and columns.
void PlannerNeedsTest::typedBreaksBecomeBlanks() {
    PlannerFixture fx;
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* table = fx.needs();
    table->setNeedLines({{"", "5"}});
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentCell(0, planner::needNameColumn);
    QTest::keyClick(table, Qt::Key_F2);
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("甲\t乙\n丙"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(table->needLines().front(), (NeedLine{"甲 乙 丙", "5"}));

    selectCells(table, 0, 0, 0, 1);
    QTest::keySequence(table, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("甲 乙 丙\t5\n"));
}

void PlannerNeedsTest::countsWithDigitGroups_data() {
    QTest::addColumn<QString>("typed");
    // The needed hosts the plan shows, or the refusal.
    QTest::addColumn<QString>("needed");

    QTest::newRow("commas") << "1,000"
                            << "1,000";
    QTest::newRow("blanks") << "1 000 000"
                            << "1,000,000";
    QTest::newRow("no-break spaces") << QStringLiteral("2\u00A0500") << "2,500";
    QTest::newRow("plain digits") << "700"
                                  << "700";
    QTest::newRow("groups of two are no count")
        << "12,34"
        << "无法规划：第 1 项需求的主机数「12,34」不是一个十进制整数。";
    QTest::newRow("separators of two kinds are no count")
        << "1,000 000"
        << "无法规划：第 1 项需求的主机数「1,000 000」不是一个十进制整数。";
}

void PlannerNeedsTest::countsWithDigitGroups() {
    QFETCH(QString, typed);
    QFETCH(QString, needed);

    PlannerFixture fx;
    fx.type(fx.block(), QStringLiteral("10.0.0.0/8"));
    fx.choose(PlanMode::Needs);
    fx.needs()->setNeedLines({{QStringLiteral("办公"), typed}});
    fx.pressPlan();
    if (fx.rowCount() == 0) {
        QCOMPARE(fx.message(), needed);
        return;
    }
    QCOMPARE(fx.table()->model()->index(0, 2).data().toString(), needed);
}

// A cell of 200,000 characters (a pasted line of "a1" again and again) shows its first
// characters; the refusal quotes a short piece and the window keeps its width, also once the
// message is gone. The cell itself keeps every character.
void PlannerNeedsTest::longCellsAreShownCut() {
    PlannerFixture fx;
    fx.type(fx.block(), QStringLiteral("10.0.0.0/24"));
    fx.choose(PlanMode::Needs);
    const int width = fx.window().width();
    const QString line = QStringLiteral("a1").repeated(100000);
    fx.needs()->setNeedLines({});
    fx.needs()->setFocus(Qt::TabFocusReason);
    paste(fx.needs(), line);
    QCOMPARE(fx.needs()->needs().hosts(0).size(), line.size());
    const QString shown = fx.needs()->model()->index(0, planner::needHostsColumn).data().toString();
    QVERIFY(shown.size() <= planner::NeedsModel::ShownCharacters + 1);
    QVERIFY(shown.endsWith(QStringLiteral("…")));

    fx.pressPlan();
    QCOMPARE(fx.message(),
             QStringLiteral("无法规划：第 1 项需求的主机数「a1a1a1a1a1a1a1a1a1a1a1a1…」"
                            "不是一个十进制整数。"));
    QCoreApplication::processEvents();
    QCOMPARE(fx.window().width(), width);
    // A name as long, planned: the result's cell is cut too, the window as wide.
    fx.needs()->setNeedLines({{line, QStringLiteral("5")}});
    fx.pressPlan();
    QCOMPARE(fx.message(), QString());
    const QString name = fx.table()->model()->index(0, 1).data().toString();
    QVERIFY(name.size() <= 201);
    QVERIFY(name.endsWith(QStringLiteral("…")));
    QCoreApplication::processEvents();
    QCOMPARE(fx.window().width(), width);
}

// A hundred thousand needs pasted, all removed by Ctrl+A and Ctrl+-, brought back by Ctrl+Z and
// planned.
void PlannerNeedsTest::hundredThousandNeeds() {
    PlannerFixture fx;
    fx.type(fx.block(), QStringLiteral("10.0.0.0/8"));
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* table = fx.needs();
    QString text;
    constexpr int needs = 100000;
    for (int i = 1; i <= needs; ++i)
        text += QStringLiteral("LAN%1\t%2\n").arg(i).arg(i % 100 + 1);
    table->setFocus(Qt::TabFocusReason);
    table->clearSelection();
    paste(table, text);
    QCOMPARE(table->rowCount(), needs);
    QCOMPARE(table->needLines().back(), (NeedLine{"LAN100000", "1"}));

    QTest::keySequence(table, QKeySequence::SelectAll);
    QTest::keyClick(table, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(table->needLines(), std::vector<NeedLine>{{}});
    QTest::keySequence(table, QKeySequence::Undo);
    QCOMPARE(table->rowCount(), needs);
    QCOMPARE(table->needLines()[4999], (NeedLine{"LAN5000", "1"}));

    fx.pressPlan();
    QCOMPARE(fx.message(), QString());
    QVERIFY(fx.rowCount() >= needs);
    QVERIFY(fx.summary().contains(QStringLiteral("100,000 项需求")));
}

QTEST_MAIN(PlannerNeedsTest)
#include "tst_plannerneeds.moc"
