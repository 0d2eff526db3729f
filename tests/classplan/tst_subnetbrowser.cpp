/*
 * Calls browseSubnet with field texts, broadcast offsets and a subnet number, and checks the field
 * writes it returns. The first test covers steps that succeed and compares the order of the writes
 * and the texts the fields end up with. The second covers steps that end early: the writes made up
 * to that point have to be kept, and the error, if there is one, has to quote the text that could
 * not be read. Expected values are literal texts, so nothing here repeats the browser's
 * arithmetic.
 */
#include "classplan/subnetbrowser.h"

#include <QMap>
#include <QTest>

using namespace classplan;

namespace {

// Needs three comma-separated parts, since they are indexed without a check. The offsets are what
// the broadcast adds to the subnet's second, third and fourth octet.
BroadcastOffsets offsetsFrom(const QString& text) {
    const QStringList parts = text.split(',');
    return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
}

// Turns the writes into name=text entries in their order, so comparing two lists checks fields,
// texts, order and number of writes at once.
QStringList described(const std::vector<FieldWrite>& writes) {
    QStringList out;
    for (const FieldWrite& w : writes)
        out << classplan::objectName(w.field) + '=' + w.text;
    return out;
}

} // namespace

class TestSubnetBrowser : public QObject {
    Q_OBJECT

private slots:
    void positions_data();
    void positions();
    void stopsAtTheFailingField_data();
    void stopsAtTheFailingField();
};

void TestSubnetBrowser::positions_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<QString>("maxPcNo");
    QTest::addColumn<QString>("offsets");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("fields"); // texts the fields hold afterwards

    // What the browser reads: the octet texts, the hosts text and the offsets "bc2,bc3,bc4".
    struct Inputs {
        const char* firstOctet;
        const char* secondOctet;
        const char* thirdOctet;
        const char* hostsPerSubnet;
        const char* offsets;
    };
    const auto row = [](const QByteArray& tag, const Inputs& in, int p, const QStringList& fields) {
        QTest::newRow(tag.constData())
            << QString(in.firstOctet) << QString(in.secondOctet) << QString(in.thirdOctet)
            << QString(in.hostsPerSubnet) << QString(in.offsets) << p << fields;
    };
    const auto addresses = [](const char* add, const char* bc) {
        return QStringList{QStringLiteral("SubNetAdd=") + add, QStringLiteral("BCadd=") + bc};
    };

    const QStringList cFixed = {"SubNetAdd1=11000000", "SubNetAdd2=10101000", "SubNetAdd3=00000001",
                                "BCadd1=11000000",     "BCadd2=10101000",     "BCadd3=00000001"};
    // 62 hosts make a block of 64. Position 3 starts at 2 * 64 = 128, and its broadcast is 128 +
    // 62 + 1 = 191; the offsets are zero because class C works without them.
    auto c = [&](int p, const char* add, const char* bc, const char* add4, const char* bc4) {
        row("C 4 subnets p=" + QByteArray::number(p), {"192", "168", "001", "62", "0,0,0"}, p,
            addresses(add, bc) +
                QStringList{QStringLiteral("SubNetAdd4=") + add4, QStringLiteral("BCadd4=") + bc4} +
                cFixed);
    };
    c(1, "192.168.001.000", "192.168.001.063", "00000000", "00111111");
    c(2, "192.168.001.064", "192.168.001.127", "01000000", "01111111");
    c(3, "192.168.001.128", "192.168.001.191", "10000000", "10111111");
    c(4, "192.168.001.192", "192.168.001.255", "11000000", "11111111");

    // 126 hosts make a block of 128, so two subnets share a third octet. Position 300 has the
    // offset 299 * 128 = 38272 = 149 * 256 + 128, and adding 0 and 127 to the octets gives the
    // broadcast 149.255.
    auto b = [&](int p, const char* add, const char* bc, const QStringList& more = {}) {
        row("B 512 subnets p=" + QByteArray::number(p), {"172", "016", "000", "126", "0,0,127"}, p,
            addresses(add, bc) +
                QStringList{"SubNetAdd1=10101100", "SubNetAdd2=00010000", "BCadd1=10101100",
                            "BCadd2=00010000"} +
                more);
    };
    b(1, "172.016.000.000", "172.016.000.127");
    b(2, "172.016.000.128", "172.016.000.255");
    b(255, "172.016.127.000", "172.016.127.127");
    b(256, "172.016.127.128", "172.016.127.255");
    b(300, "172.016.149.128", "172.016.149.255",
      {"SubNetAdd3=10010101", "BCadd3=10010101", "SubNetAdd4=10000000", "BCadd4=11111111"});
    b(512, "172.016.255.128", "172.016.255.255");

    // 16382 hosts make a block of 16384, which is 64 steps of the third octet. Position 1000 lies
    // 999 * 64 = 63936 such steps in, and 63936 = 249 * 256 + 192; the offsets 63 and 255 lead to
    // 249.255.255.
    auto a = [&](int p, const char* add, const char* bc, const QStringList& more = {}) {
        row("A 1024 subnets p=" + QByteArray::number(p), {"010", "000", "000", "16382", "0,63,255"},
            p, addresses(add, bc) + QStringList{"SubNetAdd1=00001010", "BCadd1=00001010"} + more);
    };
    a(1, "010.000.000.000", "010.000.063.255");
    a(2, "010.000.064.000", "010.000.127.255");
    a(5, "010.001.000.000", "010.001.063.255");
    a(1000, "010.249.192.000", "010.249.255.255",
      {"SubNetAdd2=11111001", "SubNetAdd3=11000000", "SubNetAdd4=00000000", "BCadd2=11111001",
       "BCadd3=11111111", "BCadd4=11111111"});
    a(1024, "010.255.192.000", "010.255.255.255");

    // With 0 hosts the block still has two addresses, network and broadcast, so position 128
    // starts at 127 * 2 = 254.
    row("C 128 subnets first", {"192", "168", "001", "0", "0,0,0"}, 1,
        addresses("192.168.001.000", "192.168.001.001") + QStringList{"BCadd4=00000001"});
    row("C 128 subnets last", {"192", "168", "001", "0", "0,0,0"}, 128,
        addresses("192.168.001.254", "192.168.001.255") + QStringList{"SubNetAdd4=11111110"});
    row("C one subnet", {"192", "168", "001", "254", "0,0,0"}, 1,
        addresses("192.168.001.000", "192.168.001.255"));
    row("B one subnet", {"172", "016", "000", "65534", "0,255,255"}, 1,
        addresses("172.016.000.000", "172.016.255.255"));
    row("A one subnet", {"010", "000", "000", "16777214", "255,255,255"}, 1,
        addresses("010.000.000.000", "010.255.255.255"));
    // The offset is 4194303 * 4 = 16777212, four below 2^24, so the last subnet ends exactly on
    // 255.255.255.
    row("A last of 4194304", {"010", "000", "000", "2", "0,0,3"}, 4194304,
        QStringList{"SUBNETNO=4194304"} + addresses("010.255.255.252", "010.255.255.255") +
            QStringList{"SubNetAdd4=11111100", "BCadd4=11111111"});
    // Class C ignores the offsets; class B ignores the second one.
    row("C ignores offsets", {"192", "168", "001", "62", "9,9,9"}, 2, {"BCadd=192.168.001.127"});
    row("B ignores bc2", {"172", "016", "000", "126", "9,0,127"}, 2, {"BCadd=172.016.000.255"});
}

void TestSubnetBrowser::positions() {
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(QString, maxPcNo);
    QFETCH(QString, offsets);
    QFETCH(int, position);
    QFETCH(QStringList, fields);

    const BrowserStep step =
        browseSubnet({ip1, ip2, ip3, maxPcNo, offsetsFrom(offsets)}, SubnetPosition(position));
    QVERIFY(!step.error);
    // Always SUBNETNO first, then the ten detail fields in their fixed order.
    const QStringList expectedOrder = {"SUBNETNO",   "SubNetAdd",  "SubNetAdd1", "SubNetAdd2",
                                       "SubNetAdd3", "SubNetAdd4", "BCadd",      "BCadd1",
                                       "BCadd2",     "BCadd3",     "BCadd4"};
    QStringList order;
    // Holds the last text written to a field, as a form would show it, while order keeps repeated
    // writes visible.
    QMap<QString, QString> final;
    for (const FieldWrite& w : step.writes) {
        order << classplan::objectName(w.field);
        final[classplan::objectName(w.field)] = w.text;
    }
    QCOMPARE(order, expectedOrder);
    QCOMPARE(final.value("SUBNETNO"), QString::number(position));
    // Rows list just the fields they care about. The name before the equals sign selects the
    // field, and a field that was not written reads as empty and fails the comparison.
    for (const QString& expected : fields) {
        const QString name = expected.section('=', 0, 0);
        QCOMPARE(name + '=' + final.value(name), expected);
    }
}

void TestSubnetBrowser::stopsAtTheFailingField_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("maxPcNo");
    QTest::addColumn<QString>("offsets");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("writes"); // every write, in order
    QTest::addColumn<QString>("error");      // empty: no error

    const auto row = [](const char* tag, const char* ip1, const char* ip2, const char* maxPcNo,
                        const char* offsets, int p, const QStringList& writes,
                        const QString& error) {
        QTest::newRow(tag) << QString(ip1) << QString(ip2) << QString(maxPcNo) << QString(offsets)
                           << p << writes << error;
    };
    // The placeholder takes the exact text that failed to read, which for a binary octet is its
    // digit string and not the octet's value.
    const QString notInteger = QStringLiteral("'%1' is not a valid integer value");
    // No class for these first octets: only the subnet number changes.
    row("loopback octet", "127", "000", "62", "0,0,0", 3, {"SUBNETNO=3"}, {});
    row("zero octet", "000", "000", "62", "0,0,0", 3, {"SUBNETNO=3"}, {});
    // A class A plan for 4 subnets, then the first octet changed to class C.
    row("class A block under class C", "192", "168", "4194302", "63,255,255", 2,
        {"SUBNETNO=2", "SubNetAdd=192.168.001.4194304", "SubNetAdd1=11000000",
         "SubNetAdd2=10101000", "SubNetAdd3=00000001"},
        notInteger.arg("10000000000000000000000"));
    // A class A plan for 8193..16384 subnets cancelled under the range of one for 4194304:
    // the subnet offset passes 2^31 and must neither wrap nor crash.
    row("offset past 32 bits", "010", "000", "1022", "0,0,3", 2097153,
        {"SUBNETNO=2097153", "SubNetAdd=010.32768.000.000", "SubNetAdd1=00001010"},
        notInteger.arg("1000000000000000"));
    // The offset is 4194303 * 1024 = 4294966272, just under 2^32. Split into octets it is 65535,
    // 252 and 0, with the second octet not reduced to 255. The full address is written before the
    // sixteen binary digits of 65535 turn out too long to read as an integer.
    row("offset past 32 bits, last position", "010", "000", "1022", "0,0,3", 4194304,
        {"SUBNETNO=4194304", "SubNetAdd=010.65535.252.000", "SubNetAdd1=00001010"},
        notInteger.arg("1111111111111111"));
    // The fourth octet is (2147483647 - 1) * (2147483647 + 2) = 4611686016279904254, which needs
    // 64-bit arithmetic. Its binary text is refused, after the three fixed octets have been
    // written.
    row("largest field values", "192", "168", "2147483647", "0,0,0", 2147483647,
        {"SUBNETNO=2147483647", "SubNetAdd=192.168.001.4611686016279904254", "SubNetAdd1=11000000",
         "SubNetAdd2=10101000", "SubNetAdd3=00000001"},
        notInteger.arg("11111111111111111111111111111101111111111111111111111111111110"));
    // Texts the window never holds still stop cleanly at the read that fails.
    row("hosts text no integer", "192", "168", "6 2", "0,0,0", 1, {"SUBNETNO=1"},
        notInteger.arg("6 2"));
    // The dotted address takes the octet's text as it is, so it is written with 1x6 in it. The
    // number is needed later, for the binary form, and that is where the step ends. A bad hosts
    // text ends it sooner, before the address.
    row("second octet no integer", "172", "1x6", "126", "0,0,127", 1,
        {"SUBNETNO=1", "SubNetAdd=172.1x6.000.000", "SubNetAdd1=10101100"}, notInteger.arg("1x6"));
}

void TestSubnetBrowser::stopsAtTheFailingField() {
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, maxPcNo);
    QFETCH(QString, offsets);
    QFETCH(int, position);
    QFETCH(QStringList, writes);
    QFETCH(QString, error);

    const BrowserStep step = browseSubnet(
        {ip1, ip2, QStringLiteral("001"), maxPcNo, offsetsFrom(offsets)}, SubnetPosition(position));
    // The writes are compared even when an error is expected, since those made before the failure
    // have to be returned with it. An absent error counts as an empty text.
    QCOMPARE(described(step.writes), writes);
    QCOMPARE(step.error.value_or(QString()), error);
}

QTEST_APPLESS_MAIN(TestSubnetBrowser)
#include "tst_subnetbrowser.moc"
