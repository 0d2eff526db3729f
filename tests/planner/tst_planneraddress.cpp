// The 地址 page: an address's details as the user types it, the same rows tavrel-plan's table
// writes for the same text, a few of them known by hand, an address that cannot be read
// explained where the focus stays, the rows copied as tab-separated text, and the host bits of
// the binary rows apart from the network bits in light and dark palettes.
#include "pagesfixture.h"
#include "paintedtexts.h"
#include "planrunner.h"

#include "planner/addressdetailsmodel.h"
#include "planner/binarybitsdelegate.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTest>

namespace {

using Rows = QList<QPair<QString, QString>>;

Rows shownRows(const PagesFixture& fx) {
    const QAbstractItemModel* model = fx.control<QTableView>("DetailsTable")->model();
    Rows rows;
    for (int row = 0; row < model->rowCount(); ++row)
        rows.append(
            {model->index(row, 0).data().toString(), model->index(row, 1).data().toString()});
    return rows;
}

// tavrel-plan's table: a label, blanks to the value's column, the value.
Rows planTable(const QString& address) {
    const PlanRun run = runPlan({address});
    if (!run.finished || run.exitCode != 0)
        qFatal("tavrel-plan %s failed", qPrintable(address));
    Rows rows;
    for (const QString& line :
         QString::fromUtf8(run.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype gap = line.indexOf(QStringLiteral("  "));
        rows.append({line.left(gap), line.mid(gap).trimmed()});
    }
    return rows;
}

QString valueOf(const Rows& rows, const QString& label) {
    for (const auto& [item, value] : rows) {
        if (item == label)
            return value;
    }
    return QStringLiteral("(no %1)").arg(label);
}

} // namespace

class PlannerAddressTest : public QObject {
    Q_OBJECT
private slots:
    void init() { QApplication::setPalette(QApplication::style()->standardPalette()); }
    void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

    void detailsAsTyped_data();
    void detailsAsTyped();
    void unreadableAddressIsExplained_data();
    void unreadableAddressIsExplained();
    void rowsCopyAsTabSeparated();
    void hostBitsStandApart_data();
    void hostBitsStandApart();
};

void PlannerAddressTest::detailsAsTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("known"); // label=value pairs, worked out by hand
    QTest::addColumn<bool>("note");

    QTest::newRow("IPv4 with a prefix")
        << "192.168.1.77/26"
        << QStringList{"网络=192.168.1.64/26",
                       "子网掩码=255.255.255.192",
                       "通配符掩码=0.0.0.63",
                       "广播地址=192.168.1.127",
                       "第一个主机=192.168.1.65",
                       "最后一个主机=192.168.1.126",
                       "可用主机数=62",
                       "类别=C 类",
                       "二进制地址=11000000.10101000.00000001.01|001101"}
        << false;
    QTest::newRow("IPv4 with a mask after a blank")
        << "10.1.2.3 255.255.0.0"
        << QStringList{"网络=10.1.0.0/16", "广播地址=10.1.255.255", "可用主机数=65534",
                       "反向解析区域=1.10.in-addr.arpa",
                       "二进制掩码=11111111.11111111|00000000.00000000"}
        << false;
    QTest::newRow("IPv4 /31: both addresses hosts")
        << "203.0.113.8/31"
        << QStringList{"广播地址=无", "第一个主机=203.0.113.8", "最后一个主机=203.0.113.9",
                       "可用主机数=2"}
        << false;
    QTest::newRow("IPv4 alone: its class's network")
        << "172.20.5.4" << QStringList{"网络=172.20.0.0/16", "类别=B 类"} << true;
    QTest::newRow("IPv6 with a prefix")
        << "2001:DB8::1/64"
        << QStringList{"地址=2001:db8::1", "完整形式=2001:0db8:0000:0000:0000:0000:0000:0001",
                       "网络=2001:db8::/64", "地址总数=18446744073709551616"}
        << false;
    QTest::newRow("IPv6 alone: the address itself")
        << "fe80::1" << QStringList{"网络=fe80::1/128", "可用主机数=1"} << true;
}

void PlannerAddressTest::detailsAsTyped() {
    QFETCH(QString, typed);
    QFETCH(QStringList, known);
    QFETCH(bool, note);

    PagesFixture fx;
    fx.turnTo(Qt::Key_I);
    auto* field = fx.control<QLineEdit>("AddressEdit");
    QCOMPARE(fx.focusedName(), QStringLiteral("AddressEdit"));
    QTest::keyClicks(field, typed);
    const Rows rows = shownRows(fx);
    QCOMPARE(rows, planTable(typed));
    for (const QString& pair : known) {
        const QString label = pair.section(QLatin1Char('='), 0, 0);
        QCOMPARE(valueOf(rows, label), pair.section(QLatin1Char('='), 1));
    }
    auto* message = fx.control<QLabel>("AddressMessageLabel");
    QCOMPARE(message->isVisibleTo(&fx.window()), note);
    QCOMPARE(fx.focusedName(), QStringLiteral("AddressEdit"));
}

void PlannerAddressTest::unreadableAddressIsExplained_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("place");

    QTest::newRow("an octet over 255") << "192.168.1.300/24"
                                       << "（第 11 个字符处）";
    QTest::newRow("a mask with a hole") << "10.0.0.1 255.0.255.0"
                                        << "（第 10 个字符处）";
    QTest::newRow("a prefix missing at the end") << "2001:db8::/"
                                                 << "（在末尾）";
}

void PlannerAddressTest::unreadableAddressIsExplained() {
    QFETCH(QString, typed);
    QFETCH(QString, place);

    PagesFixture fx;
    fx.turnTo(Qt::Key_I);
    auto* field = fx.control<QLineEdit>("AddressEdit");
    QTest::keyClicks(field, QStringLiteral("10.0.0.1/8"));
    QVERIFY(!shownRows(fx).isEmpty());
    field->clear();
    QTest::keyClicks(field, typed);
    QVERIFY(shownRows(fx).isEmpty());
    const QString message = fx.control<QLabel>("AddressMessageLabel")->text();
    QVERIFY2(message.startsWith(QStringLiteral("无法识别这个地址：")) && message.endsWith(place),
             qPrintable(message));
    QCOMPARE(fx.focusedName(), QStringLiteral("AddressEdit"));
    QCOMPARE(field->cursorPosition(), typed.size());
    // Mended, the details come back and the message goes.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, QStringLiteral("192.168.1.1/24"));
    QCOMPARE(valueOf(shownRows(fx), QStringLiteral("网络")), QStringLiteral("192.168.1.0/24"));
    QVERIFY(!fx.control<QLabel>("AddressMessageLabel")->isVisibleTo(&fx.window()));
}

void PlannerAddressTest::rowsCopyAsTabSeparated() {
    PagesFixture fx;
    fx.turnTo(Qt::Key_I);
    QTest::keyClicks(fx.control<QLineEdit>("AddressEdit"), QStringLiteral("10.0.0.1/30"));
    auto* table = fx.control<QTableView>("DetailsTable");
    table->setFocus(Qt::TabFocusReason);
    QApplication::clipboard()->clear();
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QStringList expected{QStringLiteral("项目\t值")};
    for (const auto& [label, value] : planTable(QStringLiteral("10.0.0.1/30")))
        expected << label + QLatin1Char('\t') + value;
    QCOMPARE(QApplication::clipboard()->text(),
             expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Rows chosen: those alone, in the table's order.
    table->clearSelection();
    table->selectRow(3);
    table->selectionModel()->select(table->model()->index(1, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             QStringList({expected[0], expected[2], expected[4]}).join(QLatin1Char('\n')) +
                 QLatin1Char('\n'));
}

void PlannerAddressTest::hostBitsStandApart_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

// The binary rows keep the "|" tavrel-plan writes, in a font of fixed width, and the host bits'
// colour differs from the network bits' and reads on the table's ground.
void PlannerAddressTest::hostBitsStandApart() {
    QFETCH(bool, dark);
    if (dark)
        QApplication::setPalette(darkPalette());
    PagesFixture fx;
    fx.turnTo(Qt::Key_I);
    QTest::keyClicks(fx.control<QLineEdit>("AddressEdit"), QStringLiteral("192.0.2.130/25"));
    auto* table = fx.control<QTableView>("DetailsTable");
    const QAbstractItemModel* model = table->model();
    const int last = model->rowCount() - 1;
    QCOMPARE(model->index(last - 1, 1).data().toString(),
             QStringLiteral("11000000.00000000.00000010.1|0000010"));
    QVERIFY(model->index(last - 1, 1).data(Qt::FontRole).value<QFont>().fixedPitch() ||
            model->index(last - 1, 1).data(Qt::FontRole).value<QFont>().styleHint() ==
                QFont::TypeWriter ||
            QFontInfo(model->index(last - 1, 1).data(Qt::FontRole).value<QFont>()).fixedPitch());
    const QPalette palette = table->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor host = planner::BinaryBitsDelegate::hostBitColour(palette, group);
        const QColor ground = palette.color(group, QPalette::Base);
        QVERIFY(host != palette.color(group, QPalette::Text));
        QVERIFY2(contrast(host, ground) >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(host.name(), ground.name())));
    }
}

QTEST_MAIN(PlannerAddressTest)
#include "tst_planneraddress.moc"
