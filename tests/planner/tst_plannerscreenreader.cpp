// The planner as a screen reader meets it: each field named by its caption, buttons by what
// they do, the result table's columns by their titles and its cells by their texts, also at the
// end of a split of 4,194,304 rows.
#include "plannerfixture.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QLineEdit>

#include <QTest>
#include <functional>

Q_DECLARE_METATYPE(planning::PlanMode)

class PlannerScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAreNamed_data();
    void controlsAreNamed();
    void resultTableReadsItsColumnsAndCells();
    void columnTitlesAreHeaders();
    void everyShownPartHasAName_data();
    void everyShownPartHasAName();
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
    QTest::newRow("export") << "SaveButton" << button << "导出 CSV"
                            << "";
    QTest::newRow("plan files") << "PlanFileButton" << int(QAccessible::ButtonMenu) << "计划文件"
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

// The column titles are header objects, as the needs table's are: the first children of the
// table, and the header each cell names.
void PlannerScreenReaderTest::columnTitlesAreHeaders() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/24"), planning::PlanMode::Count, QStringLiteral("4"));
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(fx.table());
    const QStringList titles{"序号",     "名称",       "需求",         "网络地址", "前缀",
                             "子网掩码", "第一个主机", "最后一个主机", "广播地址", "可用主机数"};
    for (int column = 0; column < titles.size(); ++column) {
        QAccessibleInterface* header = table->child(column);
        QVERIFY(header);
        QCOMPARE(header->role(), QAccessible::ColumnHeader);
        QCOMPARE(header->text(QAccessible::Name), titles[column]);
        QCOMPARE(table->indexOfChild(header), column);
    }
    QAccessibleInterface* cell = table->child(titles.size() + 3);
    QVERIFY(cell && cell->role() == QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("10.0.0.0"));
    const QList<QAccessibleInterface*> headers = cell->tableCellInterface()->columnHeaderCells();
    QCOMPARE(headers.size(), 1);
    QCOMPARE(headers.front()->text(QAccessible::Name), QStringLiteral("网络地址"));
    // The same as the needs table offers.
    QAccessibleInterface* needs = QAccessible::queryAccessibleInterface(fx.needs());
    bool needsHeaders = false;
    for (int i = 0; i < needs->childCount(); ++i)
        needsHeaders = needsHeaders || needs->child(i)->role() == QAccessible::ColumnHeader;
    QVERIFY(needsHeaders);
}

void PlannerScreenReaderTest::everyShownPartHasAName_data() {
    QTest::addColumn<planning::PlanMode>("mode");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("value");

    QTest::newRow("a refusal, its sign beside it") << planning::PlanMode::Count << "10.0.0.0"
                                                   << "4";
    QTest::newRow("a plan") << planning::PlanMode::Count << "10.0.0.0/24"
                            << "4";
    QTest::newRow("needs, planned") << planning::PlanMode::Needs << "10.0.0.0/24"
                                    << "a=5";
}

// Walked as a screen reader walks the window: every label, picture and button it meets names
// itself (the block field's clear button among them); none is an empty label.
void PlannerScreenReaderTest::everyShownPartHasAName() {
    QFETCH(planning::PlanMode, mode);
    QFETCH(QString, block);
    QFETCH(QString, value);

    PlannerFixture fx;
    if (mode == planning::PlanMode::Needs)
        fx.requestNeeds(block, value);
    else
        fx.request(block, mode, value);
    QStringList unnamed;
    bool clearButton = false;
    std::function<void(QAccessibleInterface*, const QString&)> walk =
        [&](QAccessibleInterface* node, const QString& path) {
            if (!node || node->state().invisible)
                return;
            const QAccessible::Role role = node->role();
            const QString name = node->text(QAccessible::Name);
            const bool mustBeNamed = role == QAccessible::StaticText ||
                                     role == QAccessible::Graphic || role == QAccessible::Button ||
                                     role == QAccessible::PushButton;
            if (mustBeNamed && name.trimmed().isEmpty())
                unnamed << path;
            clearButton = clearButton || name == QStringLiteral("清除地址块");
            // Table cells are read by the table's own tests.
            if (role == QAccessible::Table)
                return;
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), path + QLatin1Char('/') + QString::number(i));
        };
    walk(QAccessible::queryAccessibleInterface(&fx.window()), QStringLiteral("window"));
    QCOMPARE(unnamed, QStringList());
    QVERIFY(clearButton);
}

QTEST_MAIN(PlannerScreenReaderTest)
#include "tst_plannerscreenreader.moc"
