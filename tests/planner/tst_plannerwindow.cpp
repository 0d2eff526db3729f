// The planner window driven as a user drives it: each way of planning read back from the table
// and the summary, needs typed and pasted from spreadsheets, the refusals with the field they
// put the focus on, and splits far larger than any list could hold.
#include "plannerfixture.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using planner::NeedLine;
using planning::PlanMode;

namespace planner {

// What QCOMPARE shows of the tables' contents when they differ.
char* toString(const std::vector<NeedLine>& needs) {
    QStringList lines;
    for (const NeedLine& need : needs)
        lines << need.name + QLatin1Char('=') + need.hosts;
    return QTest::toString(lines.join(QLatin1Char(',')));
}

char* toString(const std::vector<RowSpan>& spans) {
    QStringList lines;
    for (const RowSpan& span : spans)
        lines << QStringLiteral("%1-%2").arg(span.first).arg(span.last);
    return QTest::toString(lines.join(QLatin1Char(',')));
}

} // namespace planner

Q_DECLARE_METATYPE(PlanMode)
Q_DECLARE_METATYPE(std::vector<NeedLine>)

class PlannerWindowTest : public QObject {
    Q_OBJECT
private slots:
    void plansEachWay_data();
    void plansEachWay();
    void typedNeedsArePlanned();
    void pastedNeedsFillTheTable_data();
    void pastedNeedsFillTheTable();
    void needRowsAreAddedAndRemoved();
    void refusalsNameTheFieldAtFault_data();
    void refusalsNameTheFieldAtFault();
    void waysShowTheirOwnFields();
    void captionsReadAsAsked();
    void largestClassSplitShowsAtOnce();
    void splitBeyondTheTableIsSummedUp_data();
    void splitBeyondTheTableIsSummedUp();
    void changedFieldsPutThePlanOutOfDate_data();
    void changedFieldsPutThePlanOutOfDate();
};

void PlannerWindowTest::plansEachWay_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<PlanMode>("mode");
    // The value, or the needs as tavrel-plan --needs takes them.
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<QString>("summary");

    QTest::newRow("IPv4 by count")
        << "192.168.1.0/24" << PlanMode::Count << "4" << 4
        << "1|||192.168.1.0|26|255.255.255.192|192.168.1.1|192.168.1.62|192.168.1.63|62"
        << "4|||192.168.1.192|26|255.255.255.192|192.168.1.193|192.168.1.254|192.168.1.255|62"
        << "地址块 192.168.1.0/24，共 4 个子网，每个子网 /26。";
    QTest::newRow("a count that is no power of two lists every subnet of its prefix")
        << "10.20.0.0/16" << PlanMode::Count << " 5 " << 8
        << "1|||10.20.0.0|19|255.255.224.0|10.20.0.1|10.20.31.254|10.20.31.255|8,190"
        << "8|||10.20.224.0|19|255.255.224.0|10.20.224.1|10.20.255.254|10.20.255.255|8,190"
        << "地址块 10.20.0.0/16，共 8 个子网（要求 5 个，多出 3 个），每个子网 /19。";
    QTest::newRow("37 asked, 64 made, 27 more")
        << "10.0.0.0/24" << PlanMode::Count << "37" << 64
        << "1|||10.0.0.0|30|255.255.255.252|10.0.0.1|10.0.0.2|10.0.0.3|2"
        << "64|||10.0.0.252|30|255.255.255.252|10.0.0.253|10.0.0.254|10.0.0.255|2"
        << "地址块 10.0.0.0/24，共 64 个子网（要求 37 个，多出 27 个），每个子网 /30。";
    QTest::newRow("a count that is a power of two, as many as asked")
        << "10.0.0.0/24" << PlanMode::Count << "64" << 64
        << "1|||10.0.0.0|30|255.255.255.252|10.0.0.1|10.0.0.2|10.0.0.3|2"
        << "64|||10.0.0.252|30|255.255.255.252|10.0.0.253|10.0.0.254|10.0.0.255|2"
        << "地址块 10.0.0.0/24，共 64 个子网，每个子网 /30。";
    QTest::newRow("IPv4 by hosts")
        << "172.16.0.0/16" << PlanMode::Hosts << "30" << 2048
        << "1|||172.16.0.0|27|255.255.255.224|172.16.0.1|172.16.0.30|172.16.0.31|30"
        << "2,048|||172.16.255.224|27|255.255.255.224|172.16.255.225|172.16.255.254|"
           "172.16.255.255|30"
        << "地址块 172.16.0.0/16，共 2,048 个子网，每个子网 /27。";
    QTest::newRow("IPv4 by prefix, point-to-point links without broadcast")
        << "10.1.1.0/29" << PlanMode::Prefix << "/31" << 4
        << "1|||10.1.1.0|31|255.255.255.254|10.1.1.0|10.1.1.1||2"
        << "4|||10.1.1.6|31|255.255.255.254|10.1.1.6|10.1.1.7||2"
        << "地址块 10.1.1.0/29，共 4 个子网，每个子网 /31。";
    QTest::newRow("IPv6 by prefix: no mask, no broadcast")
        << "2001:db8::/48" << PlanMode::Prefix << "64" << 65536
        << "1|||2001:db8::|64||2001:db8::1|2001:db8::ffff:ffff:ffff:ffff||18,446,744,073,709,551,"
           "615"
        << "65,536|||2001:db8:0:ffff::|64||2001:db8:0:ffff::1|2001:db8:0:ffff:ffff:ffff:ffff:ffff||"
           "18,446,744,073,709,551,615"
        << "地址块 2001:db8::/48，共 65,536 个子网，每个子网 /64。";
    QTest::newRow("a host part: the network planned, and said so")
        << "192.168.1.77/24" << PlanMode::Count << "2" << 2
        << "1|||192.168.1.0|25|255.255.255.128|192.168.1.1|192.168.1.126|192.168.1.127|126"
        << "2|||192.168.1.128|25|255.255.255.128|192.168.1.129|192.168.1.254|192.168.1.255|126"
        << "地址块 192.168.1.0/24（192.168.1.77/24 的主机位不全为 0，已按它所在的网络 "
           "192.168.1.0/24 规划），共 2 个子网，每个子网 /25。";
    // Five LANs and three links: 148 addresses placed, the rest free in four aligned blocks.
    QTest::newRow("VLSM by needs, the free space after the needs")
        << "192.77.33.0/24" << PlanMode::Needs
        << "销售=50,研发=25,行政=10,财务=10,前台=6,WAN1=2,WAN2=2,WAN3=2" << 12
        << "1|销售|50|192.77.33.0|26|255.255.255.192|192.77.33.1|192.77.33.62|192.77.33.63|62"
        << "|未分配||192.77.33.192|26|255.255.255.192|192.77.33.193|192.77.33.254|"
           "192.77.33.255|62"
        << "地址块 192.77.33.0/24，8 项需求；已分配 148 个地址，空闲 108 个地址，利用率 72.3%。";
    QTest::newRow("needs that fill the block leave no free row")
        << "2001:db8::/126" << PlanMode::Needs << "1,1,1,1" << 4
        << "1||1|2001:db8::|128||2001:db8::|2001:db8::||1"
        << "4||1|2001:db8::3|128||2001:db8::3|2001:db8::3||1"
        << "地址块 2001:db8::/126，4 项需求；已分配 4 个地址，空闲 0 个地址，利用率 100.0%。";
}

void PlannerWindowTest::plansEachWay() {
    QFETCH(QString, block);
    QFETCH(PlanMode, mode);
    QFETCH(QString, value);
    QFETCH(int, rows);
    QFETCH(QString, firstRow);
    QFETCH(QString, lastRow);
    QFETCH(QString, summary);

    PlannerFixture fx;
    if (mode == PlanMode::Needs)
        fx.requestNeeds(block, value);
    else
        fx.request(block, mode, value);

    QCOMPARE(fx.message(), QString());
    QCOMPARE(fx.rowCount(), rows);
    QCOMPARE(fx.shownRow(0), firstRow);
    QCOMPARE(fx.shownRow(rows - 1), lastRow);
    QCOMPARE(fx.summary(), summary);
    QVERIFY(fx.control<QPushButton>("SaveButton")->isEnabled());
}

// A need typed cell by cell: the name, Tab to its count, Enter, which moves to a new row for the
// next one, as a spreadsheet's last row grows.
void PlannerWindowTest::typedNeedsArePlanned() {
    PlannerFixture fx;
    fx.type(fx.block(), QStringLiteral("10.0.0.0/24"));
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* needs = fx.needs();
    needs->setFocus(Qt::TabFocusReason);
    needs->setCurrentCell(0, planner::needNameColumn);
    const std::pair<QString, QString> typed[] = {{QStringLiteral("办公"), QStringLiteral("100")},
                                                 {QStringLiteral("WAN"), QStringLiteral("2")}};
    for (const auto& [name, hosts] : typed) {
        // Chinese comes from the input method into the cell's editor.
        QTest::keyClick(needs, Qt::Key_F2);
        QInputMethodEvent commit;
        commit.setCommitString(name);
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), hosts);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor hands its text over and closes from the event loop.
        QCoreApplication::processEvents();
    }
    QCOMPARE(needs->needLines(),
             (std::vector<NeedLine>{{QStringLiteral("办公"), QStringLiteral("100")},
                                    {QStringLiteral("WAN"), QStringLiteral("2")},
                                    {}}));
    QCOMPARE(needs->currentRow(), 2);
    fx.pressPlan();
    QCOMPARE(fx.rowCount(), 2 + 5);
    QCOMPARE(fx.shownRow(0),
             QStringLiteral("1|办公|100|10.0.0.0|25|255.255.255.128|10.0.0.1|10.0.0.126|"
                            "10.0.0.127|126"));
    QCOMPARE(fx.shownRow(1),
             QStringLiteral("2|WAN|2|10.0.0.128|30|255.255.255.252|10.0.0.129|10.0.0.130|"
                            "10.0.0.131|2"));
}

void PlannerWindowTest::pastedNeedsFillTheTable_data() {
    QTest::addColumn<std::vector<NeedLine>>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<std::vector<NeedLine>>("after");

    const std::vector<NeedLine> blank{{}};
    QTest::newRow("a spreadsheet's two columns")
        << blank << QStringLiteral("销售\t50\r\n研发\t25\r\n")
        << std::vector<NeedLine>{{"销售", "50"}, {"研发", "25"}};
    QTest::newRow("a spreadsheet's titles and a notes column are left out")
        << blank << QStringLiteral("名称\t主机数\t备注\n销售\t50\t二楼\n研发\t25\t")
        << std::vector<NeedLine>{{"销售", "50"}, {"研发", "25"}};
    QTest::newRow("names and counts joined by commas or equals signs, blanks around")
        << blank << QStringLiteral(" 销售 , 50 \nWAN1=2\n\nA=B=3\n")
        << std::vector<NeedLine>{{"销售", "50"}, {"WAN1", "2"}, {"A=B", "3"}};
    QTest::newRow("bare counts") << blank << QStringLiteral("50\n25\r10")
                                 << std::vector<NeedLine>{{"", "50"}, {"", "25"}, {"", "10"}};
    QTest::newRow("after the needs already typed, in place of blank rows")
        << std::vector<NeedLine>{{"销售", "50"}, {}, {}} << QStringLiteral("研发\t25")
        << std::vector<NeedLine>{{"销售", "50"}, {"研发", "25"}};
    QTest::newRow("a count that is no number is kept, to be refused by name")
        << blank << QStringLiteral("销售\t50\n研发\t二十五")
        << std::vector<NeedLine>{{"销售", "50"}, {"研发", "二十五"}};
    QTest::newRow("titles in English")
        << blank << QStringLiteral("Name,Hosts\nA,5") << std::vector<NeedLine>{{"A", "5"}};
    QTest::newRow("a first line of letters is no heading: kept, to be refused by its row")
        << blank << QStringLiteral("abcdefabcdef\n销售\t5")
        << std::vector<NeedLine>{{"", "abcdefabcdef"}, {"销售", "5"}};
    QTest::newRow("a later line without a count is kept too")
        << blank << QStringLiteral("销售\t5\n研发")
        << std::vector<NeedLine>{{"销售", "5"}, {"", "研发"}};
}

void PlannerWindowTest::pastedNeedsFillTheTable() {
    QFETCH(std::vector<NeedLine>, before);
    QFETCH(QString, pasted);
    QFETCH(std::vector<NeedLine>, after);

    PlannerFixture fx;
    fx.choose(PlanMode::Needs);
    fx.needs()->setNeedLines(before);
    QApplication::clipboard()->setText(pasted);
    fx.needs()->setFocus(Qt::TabFocusReason);
    QTest::keySequence(fx.needs(), QKeySequence::Paste);
    QCOMPARE(fx.needs()->needLines(), after);
}

// Rows come by the button, Insert and Enter in the last row, and go by the button and Ctrl+-;
// Delete empties cells and leaves the rows.
void PlannerWindowTest::needRowsAreAddedAndRemoved() {
    PlannerFixture fx;
    fx.choose(PlanMode::Needs);
    planner::NeedsTable* needs = fx.needs();
    needs->setNeedLines({{"a", "1"}, {"b", "2"}, {"c", "3"}});
    QTest::mouseClick(fx.control<QPushButton>("AddNeedButton"), Qt::LeftButton);
    QCOMPARE(needs->rowCount(), 4);
    QCOMPARE(fx.focusedName(), QStringLiteral("NeedsTable"));

    needs->setCurrentCell(1, planner::needNameColumn);
    QTest::keyClick(needs, Qt::Key_Delete);
    QCOMPARE(needs->needLines(), (std::vector<NeedLine>{{"a", "1"}, {"", "2"}, {"c", "3"}, {}}));
    QTest::keyClick(needs, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(needs->needLines(), (std::vector<NeedLine>{{"a", "1"}, {"c", "3"}, {}}));
    QTest::keyClick(needs, Qt::Key_Insert);
    QCOMPARE(needs->needLines(), (std::vector<NeedLine>{{"a", "1"}, {"c", "3"}, {}, {}}));
    needs->setCurrentCell(3, planner::needHostsColumn);
    QTest::keyClick(needs, Qt::Key_Return);
    QCOMPARE(needs->rowCount(), 5);
    QCOMPARE(needs->currentRow(), 4);
    needs->selectAll();
    QTest::mouseClick(fx.control<QPushButton>("RemoveNeedsButton"), Qt::LeftButton);
    // One blank row stays to type into.
    QCOMPARE(needs->needLines(), std::vector<NeedLine>{{}});
}

void PlannerWindowTest::refusalsNameTheFieldAtFault_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<PlanMode>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Block: the caret; needs: the row of the current cell.
    QTest::addColumn<int>("position");

    const auto count = PlanMode::Count;
    const auto hosts = PlanMode::Hosts;
    const auto prefix = PlanMode::Prefix;
    const auto needs = PlanMode::Needs;
    QTest::newRow("no block") << "" << count << "4"
                              << "请输入要规划的地址块，例如 192.168.1.0/24 或 2001:db8::/48。"
                              << "BlockEdit" << 0;
    QTest::newRow("no prefix length")
        << "192.168.1.0" << count << "4"
        << "地址块要写出前缀长度：在地址后面加「/」和前缀长度，例如 192.168.1.0/24。"
        << "BlockEdit" << 11;
    QTest::newRow("an octet with a leading zero, the caret on it")
        << "  192.168.01.0/24" << count << "4"
        << "IPv4 地址的一段不能以 0 开头（例如 010）：有的程序把它当作八进制数。请去掉前面的 0，"
           "例如写成 10。（问题在第 9 个字符）"
        << "BlockEdit" << 10;
    QTest::newRow("an IPv4 prefix above 32")
        << "10.0.0.0/33" << count << "4"
        << "IPv4 地址只有 32 位，前缀长度最大是 32。（问题在第 10 个字符）"
        << "BlockEdit" << 9;
    QTest::newRow("two double colons")
        << "2001::db8::/48" << prefix << "64"
        << "IPv6 地址中「::」只能出现一次，否则看不出它代替了几组 0。（问题在第 10 个字符）"
        << "BlockEdit" << 9;
    QTest::newRow("no count") << "10.0.0.0/8" << count << " "
                              << "请输入要划分的子网数量，例如 4。"
                              << "ValueEdit" << 0;
    QTest::newRow("no hosts") << "10.0.0.0/8" << hosts << ""
                              << "请输入每个子网至少要有的主机数，例如 50。"
                              << "ValueEdit" << 0;
    QTest::newRow("a count that is no number")
        << "10.0.0.0/8" << count << "4.5"
        << "数值应是一个十进制整数，例如 4，不能带小数点、字母或空格。"
        << "ValueEdit" << 0;
    QTest::newRow("a negative count") << "10.0.0.0/8" << count << "-4"
                                      << "数值不能是负数。"
                                      << "ValueEdit" << 0;
    QTest::newRow("no subnets") << "10.0.0.0/8" << count << "0"
                                << "子网数量至少是 1。"
                                << "ValueEdit" << 0;
    QTest::newRow("more subnets than the block divides into")
        << "192.168.1.0/24" << count << "300"
        << "这个地址块最多只能划分出 256 个子网，划分不出 300 个。"
        << "ValueEdit" << 0;
    QTest::newRow("more hosts than the block holds")
        << "192.168.1.0/24" << hosts << "300"
        << "这个地址块整个作为一个子网也只能容纳 254 台主机，容纳不下 300 台。"
        << "ValueEdit" << 0;
    QTest::newRow("a block that holds no host: the block is at fault")
        << "10.0.0.0/31" << hosts << "1"
        << "按主机数划分 IPv4 地址块时，子网最长是 /30，而这个地址块是 /31，划分不出这样的子网；"
           "请改按前缀长度划分。"
        << "BlockEdit" << 11;
    QTest::newRow("a prefix shorter than the block's")
        << "192.168.1.0/24" << prefix << "20"
        << "子网前缀 /20 比地址块的前缀 /24 还短：子网不能比要划分的地址块还大。请输入 24 到 32 "
           "之间的前缀长度。"
        << "ValueEdit" << 0;
    QTest::newRow("a prefix longer than the address") << "2001:db8::/32" << prefix << "/129"
                                                      << "子网前缀 /129 太长：地址只有 128 位。"
                                                      << "ValueEdit" << 0;
    QTest::newRow("a prefix too long to hold, quoted as typed")
        << "192.0.2.0/24" << prefix << "99999999999"
        << "子网前缀 /99999999999 太长：地址只有 32 位。"
        << "ValueEdit" << 0;
    QTest::newRow("a prefix too long to hold, quoted in part")
        << "192.0.2.0/24" << prefix << QString(30, QLatin1Char('9'))
        << QString("子网前缀 /" + QString(24, QLatin1Char('9')) + "… 太长：地址只有 32 位。")
        << "ValueEdit" << 0;
    QTest::newRow("a prefix that is no number") << "2001:db8::/32" << prefix << "64a"
                                                << "前缀长度应是一个整数，例如 26 或 /26。"
                                                << "ValueEdit" << 0;
    QTest::newRow("no needs") << "10.0.0.0/24" << needs << ""
                              << "请在需求表中至少填写一项需求的主机数。"
                              << "NeedsTable" << 0;
    QTest::newRow("a need of no hosts, its row current")
        << "10.0.0.0/24" << needs << "a=50,b=0"
        << "第 2 项需求的主机数是 0：每项需求至少要有 1 台主机。"
        << "NeedsTable" << 1;
    QTest::newRow("a need whose count is no number")
        << "10.0.0.0/24" << needs << "a=50,b=五十"
        << "第 2 项需求的主机数「五十」不是一个十进制整数。"
        << "NeedsTable" << 1;
    QTest::newRow("a need without a count") << "10.0.0.0/24" << needs << "a=50,b="
                                            << "第 2 项需求没有填写主机数。"
                                            << "NeedsTable" << 1;
    QTest::newRow("needs that do not fit")
        << "10.0.0.0/24" << needs << "200,100"
        << "这些需求分配到的子网一共要占 384 个地址，而这个地址块只有 256 个地址，放不下。"
           "请换一个更大的地址块，或减少需求。"
        << "NeedsTable" << 0;
}

// Each refusal says why beside the summary and puts the focus where the fault can be put right.
// The plan that stood before stays, greyed as out of date: a field typed wrong must not throw away
// a plan that may hold hand edits; a first request refused shows no rows at all.
void PlannerWindowTest::refusalsNameTheFieldAtFault() {
    QFETCH(QString, block);
    QFETCH(PlanMode, mode);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, position);

    PlannerFixture first;
    if (mode == PlanMode::Needs)
        first.requestNeeds(block, value);
    else
        first.request(block, mode, value);
    QCOMPARE(first.message(), QStringLiteral("无法规划：") + message);
    QCOMPARE(first.rowCount(), 0);
    QCOMPARE(first.summary(), QString());
    QVERIFY(!first.control<QPushButton>("SaveButton")->isEnabled());
    QVERIFY(!first.window().document());

    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/8"), PlanMode::Count, QStringLiteral("4"));
    QCOMPARE(fx.rowCount(), 4);
    const QString summary = fx.summary();
    if (mode == PlanMode::Needs)
        fx.requestNeeds(block, value);
    else
        fx.request(block, mode, value);

    QCOMPARE(fx.message(), QStringLiteral("无法规划：") + message);
    QCOMPARE(fx.focusedName(), focus);
    QCOMPARE(fx.rowCount(), 4);
    QCOMPARE(fx.summary(), summary);
    QVERIFY(fx.window().isOutOfDate());
    QVERIFY(fx.table()->isOutOfDate());
    if (focus == QLatin1String("BlockEdit"))
        QCOMPARE(fx.block()->cursorPosition(), position);
    if (focus == QLatin1String("NeedsTable")) {
        QCOMPARE(fx.needs()->currentRow(), position);
        QCOMPARE(fx.needs()->currentColumn(), planner::needHostsColumn);
    }
}

void PlannerWindowTest::waysShowTheirOwnFields() {
    PlannerFixture fx;
    QCOMPARE(fx.mode()->count(), 4);
    const QStringList ways{QStringLiteral("子网数量"), QStringLiteral("每子网主机数"),
                           QStringLiteral("前缀长度"), QStringLiteral("按需求分配")};
    for (int i = 0; i < ways.size(); ++i) {
        QCOMPARE(fx.mode()->itemText(i), ways[i]);
        fx.mode()->setCurrentIndex(i);
        const bool byNeeds = i == 3;
        QCOMPARE(fx.value()->isVisible(), !byNeeds);
        QCOMPARE(fx.needs()->isVisible(), byNeeds);
    }
    QCOMPARE(fx.block()->placeholderText(), QStringLiteral("192.168.1.0/24 或 2001:db8::/48"));
}

void PlannerWindowTest::captionsReadAsAsked() {
    PlannerFixture fx;
    QCOMPARE(fx.window().windowTitle(), QStringLiteral("子网规划"));
    const std::pair<const char*, QString> captions[] = {{"BlockLabel", "地址块(&B)"},
                                                        {"ModeLabel", "方式(&M)"},
                                                        {"ValueLabel", "数值(&N)"},
                                                        {"NeedsLabel", "需求(&D)"},
                                                        {"ResultLabel", "结果(&R)"}};
    for (const auto& [name, caption] : captions)
        QCOMPARE(fx.control<QLabel>(name)->text(), caption);
    QCOMPARE(fx.control<QPushButton>("PlanButton")->text(), QStringLiteral("规划(&P)"));
    QVERIFY(fx.control<QPushButton>("PlanButton")->isDefault());
    QCOMPARE(fx.control<QPushButton>("SaveButton")->text(), QStringLiteral("导出 CSV(&S)..."));
    const QAbstractItemModel* table = fx.table()->model();
    QStringList titles;
    for (int column = 0; column < table->columnCount(); ++column)
        titles << table->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"序号", "名称", "需求", "网络地址", "前缀", "子网掩码",
                                  "第一个主机", "最后一个主机", "广播地址", "可用主机数"}));
}

// 10.0.0.0/8 by prefix 30: 4,194,304 rows, shown, and gone through to the last with one key.
void PlannerWindowTest::largestClassSplitShowsAtOnce() {
    PlannerFixture fx;
    fx.request(QStringLiteral("10.0.0.0/8"), PlanMode::Prefix, QStringLiteral("30"));
    QCOMPARE(fx.rowCount(), 4194304);
    QCOMPARE(fx.shownRow(0),
             QStringLiteral("1|||10.0.0.0|30|255.255.255.252|10.0.0.1|10.0.0.2|10.0.0.3|2"));
    QCOMPARE(fx.shownRow(4194303),
             QStringLiteral("4,194,304|||10.255.255.252|30|255.255.255.252|"
                            "10.255.255.253|10.255.255.254|10.255.255.255|2"));

    planner::PlanTableView* table = fx.table();
    table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table, Qt::Key_Home);
    QTest::keyClick(table, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(table->currentIndex().row(), 4194303);
    QCOMPARE(table->verticalScrollBar()->value(), 4194304 - table->pageRows());
    QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
    QCOMPARE(table->selectedRows(), (std::vector<planner::RowSpan>{{0, 4194303}}));
    // The last row is drawn where the view says it is.
    const QRect last = table->visualRect(table->currentIndex());
    QVERIFY(table->viewport()->rect().contains(last));
    QCOMPARE(table->indexAt(last.center()), table->currentIndex());
}

void PlannerWindowTest::splitBeyondTheTableIsSummedUp_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("prefix");
    // Rows shown: all, or the first 2,147,483,647 with a line that says so.
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("lastRow");
    QTest::addColumn<QString>("summary");

    QTest::newRow("2^30 rows still show")
        << "0.0.0.0/0"
        << "30" << (1 << 30)
        << "1,073,741,824|||255.255.255.252|30|255.255.255.252|255.255.255.253|255.255.255.254|"
           "255.255.255.255|2"
        << "地址块 0.0.0.0/0，共 1,073,741,824 个子网，每个子网 /30。";
    QTest::newRow("2^31 rows: the first 2^31 - 1 show")
        << "0.0.0.0/0"
        << "31" << 2147483647
        << "2,147,483,647|||255.255.255.252|31|255.255.255.254|255.255.255.252|255.255.255.253||2"
        << "地址块 0.0.0.0/0，共 2,147,483,648 个子网，每个子网 /31。子网太多，窗口只列出前 "
           "2,147,483,647 个；保存为 CSV 文件可以得到全部 2,147,483,648 个子网，在终端中运行 "
           "tavrel-plan 0.0.0.0/0 --prefix 31 也可以列出全部子网。";
    QTest::newRow("every /128 of a /48")
        << "2001:db8::/48"
        << "128" << 2147483647
        << "2,147,483,647|||2001:db8::7fff:fffe|128||2001:db8::7fff:fffe|2001:db8::7fff:fffe||1"
        << "地址块 2001:db8::/48，共 1,208,925,819,614,629,174,706,176 个子网，每个子网 /128。"
           "子网太多，窗口只列出前 2,147,483,647 个；保存为 CSV 文件可以得到全部 "
           "1,208,925,819,614,629,174,706,176 个子网，在终端中运行 tavrel-plan 2001:db8::/48 "
           "--prefix 128 也可以列出全部子网。";
}

void PlannerWindowTest::splitBeyondTheTableIsSummedUp() {
    QFETCH(QString, block);
    QFETCH(QString, prefix);
    QFETCH(int, rows);
    QFETCH(QString, lastRow);
    QFETCH(QString, summary);

    PlannerFixture fx;
    fx.request(block, PlanMode::Prefix, prefix);
    QCOMPARE(fx.summary(), summary);
    QCOMPARE(fx.rowCount(), rows);
    QVERIFY(fx.control<QPushButton>("SaveButton")->isEnabled());
    QCOMPARE(fx.shownRow(rows - 1), lastRow);
    planner::PlanTableView* table = fx.table();
    table->setFocus(Qt::TabFocusReason);
    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(table->verticalScrollBar()->maximum(), rows - table->pageRows());
    QCOMPARE(table->verticalScrollBar()->value(), table->verticalScrollBar()->maximum());
    QCOMPARE(table->indexAt(table->visualRect(table->currentIndex()).center()).row(), rows - 1);
}

void PlannerWindowTest::changedFieldsPutThePlanOutOfDate_data() {
    QTest::addColumn<PlanMode>("mode");
    // What changes after the plan: "block", "value", "way", "need typed", "need pasted",
    // "need removed", "undo".
    QTest::addColumn<QString>("change");

    QTest::newRow("another block typed") << PlanMode::Count << "block";
    QTest::newRow("another count typed") << PlanMode::Count << "value";
    QTest::newRow("another way chosen") << PlanMode::Prefix << "way";
    QTest::newRow("a need typed") << PlanMode::Needs << "need typed";
    QTest::newRow("needs pasted") << PlanMode::Needs << "need pasted";
    QTest::newRow("a need removed") << PlanMode::Needs << "need removed";
    QTest::newRow("an edit of the needs undone") << PlanMode::Needs << "undo";
}

// Once a field differs from what was planned the rows are marked out of date, for the eye and
// for screen readers, and are neither copied nor saved until 规划 plans the fields again.
void PlannerWindowTest::changedFieldsPutThePlanOutOfDate() {
    QFETCH(PlanMode, mode);
    QFETCH(QString, change);

    PlannerFixture fx;
    if (mode == PlanMode::Needs)
        fx.requestNeeds(QStringLiteral("192.168.1.0/24"), QStringLiteral("a=50,b=20"));
    else
        fx.request(QStringLiteral("192.168.1.0/24"), mode, QStringLiteral("26"));
    QVERIFY(!fx.window().isOutOfDate());
    planner::NeedsTable* needs = fx.needs();
    if (change == QLatin1String("undo")) {
        // An edit before the plan, taken back after it.
        needs->setFocus(Qt::TabFocusReason);
        needs->setCurrentCell(0, planner::needNameColumn);
        QTest::keyClick(needs, Qt::Key_Delete);
        fx.pressPlan();
        QVERIFY(!fx.window().isOutOfDate());
    }

    if (change == QLatin1String("block")) {
        fx.type(fx.block(), QStringLiteral("10.99.0.0/24"));
    } else if (change == QLatin1String("value")) {
        fx.type(fx.value(), QStringLiteral("3"));
    } else if (change == QLatin1String("way")) {
        fx.mode()->setCurrentIndex(int(PlanMode::Count));
    } else if (change == QLatin1String("need typed")) {
        needs->setFocus(Qt::TabFocusReason);
        needs->setCurrentCell(1, planner::needHostsColumn);
        QTest::keyClicks(needs, QStringLiteral("9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
    } else if (change == QLatin1String("need pasted")) {
        QApplication::clipboard()->setText(QStringLiteral("c\t5"));
        needs->setFocus(Qt::TabFocusReason);
        needs->clearSelection();
        QTest::keySequence(needs, QKeySequence::Paste);
    } else if (change == QLatin1String("need removed")) {
        needs->setFocus(Qt::TabFocusReason);
        needs->setCurrentCell(0, planner::needNameColumn);
        QTest::keyClick(needs, Qt::Key_Minus, Qt::ControlModifier);
    } else {
        QTest::keySequence(needs, QKeySequence::Undo);
    }

    QVERIFY(fx.window().isOutOfDate());
    QVERIFY(fx.table()->isOutOfDate());
    QCOMPARE(fx.message(),
             QStringLiteral("地址块、方式、数值或需求已经改动，结果还是改动以前的规划。"
                            "请按「规划」按改动后的内容重新规划。"));
    QVERIFY(fx.control<QLabel>("MessageIcon")->isVisible());
    QCOMPARE(QAccessible::queryAccessibleInterface(fx.table())->text(QAccessible::Description),
             QStringLiteral("已过期"));

    // Neither copied nor saved, and told why.
    planner::PlanTableView* table = fx.table();
    table->setFocus(Qt::TabFocusReason);
    QTest::keySequence(table, QKeySequence::SelectAll);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(table, QKeySequence::Copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("before"));
    QCOMPARE(fx.message(), QStringLiteral("结果已过期，没有复制：请先按「规划」重新规划。"));
    fx.saveDialog.answers.push_back(QStringLiteral("/nonexistent/never.csv"));
    QTest::keyClick(table, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(fx.message(), QStringLiteral("结果已过期，没有保存：请先按「规划」重新规划。"));
    QVERIFY(fx.saveDialog.offered.isEmpty());

    fx.pressPlan();
    QVERIFY(!fx.window().isOutOfDate());
    QVERIFY(!fx.table()->isOutOfDate());
    QCOMPARE(QAccessible::queryAccessibleInterface(fx.table())->text(QAccessible::Description),
             QString());
}

QTEST_MAIN(PlannerWindowTest)
#include "tst_plannerwindow.moc"
