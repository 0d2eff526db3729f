// The planner as a screen reader meets it: each field named by its caption, buttons by what
// they do, the result table's columns by their titles and its cells by their texts, also at the
// end of a split of 4,194,304 rows.
#include "plannerfixture.h"

#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QTest>

class PlannerScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAreNamed_data();
    void controlsAreNamed();
    void resultTableReadsItsColumnsAndCells();
};

void PlannerScreenReaderTest::controlsAreNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // The caption that labels it, for readers that take names from labels.
    QTest::addColumn<QString>("label");

    const int edit = int(QAccessible::EditableText);
    const int button = int(QAccessible::Button);
    QTest::newRow("block") << "BlockEdit" << edit << "地址块"
                           << "BlockLabel";
    // Qt names a combo box on Linux by the item shown; its caption labels it.
    QTest::newRow("way") << "ModeBox" << int(QAccessible::ComboBox) << "子网数量"
                         << "ModeLabel";
    QTest::newRow("value") << "ValueEdit" << edit << "数值"
                           << "ValueLabel";
    // Qt's table interface keeps no label relations: the name says it.
    QTest::newRow("needs") << "NeedsTable" << int(QAccessible::Table) << "需求"
                           << "";
    QTest::newRow("result") << "ResultTable" << int(QAccessible::Table) << "结果"
                            << "ResultLabel";
    QTest::newRow("plan") << "PlanButton" << button << "规划"
                          << "";
    QTest::newRow("save") << "SaveButton" << button << "保存"
                          << "";
    QTest::newRow("add a need") << "AddNeedButton" << button << "添加"
                                << "";
    QTest::newRow("remove needs") << "RemoveNeedsButton" << button << "删除"
                                  << "";
}

void PlannerScreenReaderTest::controlsAreNamed() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QFETCH(QString, label);

    PlannerFixture fx;
    fx.choose(planning::PlanMode::Needs);
    fx.choose(planning::PlanMode::Count);
    QAccessibleInterface* iface =
        QAccessible::queryAccessibleInterface(fx.control<QWidget>(control.toLatin1().constData()));
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    if (label.isEmpty())
        return;
    QAccessibleInterface* caption =
        QAccessible::queryAccessibleInterface(fx.control<QWidget>(label.toLatin1().constData()));
    bool labelled = false;
    for (const auto& [other, relation] : iface->relations(QAccessible::Label))
        labelled = labelled || other->object() == caption->object();
    QVERIFY(labelled);
}

void PlannerScreenReaderTest::resultTableReadsItsColumnsAndCells() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/8"), planning::PlanMode::Prefix, QStringLiteral("30"));
    QAccessibleTableInterface* table =
        QAccessible::queryAccessibleInterface(fx.table())->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 4194304);
    QCOMPARE(table->columnCount(), 10);
    const QStringList titles{"序号",     "名称",       "需求",         "网络地址", "前缀",
                             "子网掩码", "第一个主机", "最后一个主机", "广播地址", "可用主机数"};
    for (int column = 0; column < titles.size(); ++column)
        QCOMPARE(table->columnDescription(column), titles[column]);
    QAccessibleInterface* last = table->cellAt(4194303, 3);
    QVERIFY(last);
    QCOMPARE(last->text(QAccessible::Name), QStringLiteral("10.255.255.252"));
}

QTEST_MAIN(PlannerScreenReaderTest)
#include "tst_plannerscreenreader.moc"
