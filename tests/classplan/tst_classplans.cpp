/*
 * Tests the subnet plans for class A, B and C requests from the typed strings to the finished
 * result. Most slots are paired with a _data slot that supplies rows; each test passes four
 * strings to planRequest() and inspects the returned Plan. The field writes are checked twice, by
 * final text in completedPlans() and by sequence in writeOrder(), because the first collects them
 * in a map that loses the order. Range listings are checked as text through line() and as numbers
 * through span(). Expected values follow from rounding the count up to a power of two and dividing
 * the class's host bits accordingly.
 */
#include "classplan/checks.h"
#include "classplan/plan.h"

#include <QMap>
#include <QTest>

using namespace ip;
using namespace classplan;

namespace {

// The texts the output fields hold once a completed plan has been applied.
QMap<QString, QString> finalFields(const Plan& plan) {
    // The two write lists are applied in this order, and a later write to the same field replaces
    // the earlier text, as it would in a real output field.
    QMap<QString, QString> fields;
    for (const FieldWrite& w : plan.countAndMaskWrites)
        fields[classplan::objectName(w.field)] = w.text;
    for (const FieldWrite& w : plan.firstSubnetDetails)
        fields[classplan::objectName(w.field)] = w.text;
    return fields;
}

// Keeps sequence and duplicates, which the map above drops, so the order of writes can be
// compared.
QStringList names(const std::vector<FieldWrite>& writes) {
    QStringList out;
    for (const FieldWrite& w : writes)
        out << classplan::objectName(w.field);
    return out;
}

// A dash stands for an offset the plan leaves unset, which keeps it apart from a real offset of 0.
QString offsetText(const std::optional<qint32>& v) {
    return v ? QString::number(*v) : "-";
}

// Builds the exact listing text, tabs included: position 1 gives "1>", a tab, the first host, a
// tab, "TO", a tab and the last host.
QString rangeLine(const QString& k, const QString& first, const QString& last) {
    return k + QStringLiteral(">\t") + first + QStringLiteral("\tTO\t") + last;
}

} // namespace

// Each _data slot is matched by name to the test that runs over its rows. A slot without such a
// partner runs once.
class TestClassPlans : public QObject {
    Q_OBJECT

private slots:
    void completedPlans_data();
    void completedPlans();
    void limits_data();
    void limits();
    void writeOrder_data();
    void writeOrder();
    void headerLines_data();
    void headerLines();
    void dispatch_data();
    void dispatch();
    void octetThatIsNoIntegerStopsTheDetails();
    void subnetAddresses_data();
    void subnetAddresses();
};

// The rows sit mostly at powers of two and just above them, where the mask, the listing length or
// the output format changes. Octets copied from the request keep their typed zeros in range lines,
// while computed octets have no padding: 172.016.0.1.
void TestClassPlans::completedPlans_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<QString>("count");
    // A row may name just some of the fields; those it leaves out are not compared.
    QTest::addColumn<QStringList>("fields"); // "Name=text" after the plan is applied
    QTest::addColumn<QStringList>("lines");  // "k first last"
    QTest::addColumn<qint64>("lineCount");
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("emptyLineAtEnd");
    QTest::addColumn<QString>("offsets"); // bc2,bc3,bc4 with "-" where the plan leaves it

    // A request as typed, then what the completed plan holds.
    const auto row = [](const char* name, const QStringList& request, const QStringList& fields,
                        const QStringList& lines, qint64 count, bool ask, bool ending,
                        const char* offsets) {
        // The order here must follow the columns above. The request list is spread over the first
        // four columns and must therefore have four entries.
        QTest::newRow(name) << request[0] << request[1] << request[2] << request[3] << fields
                            << lines << count << ask << ending << QString(offsets);
    };

    // These texts hold for each 192.168.001 row whatever the count, as class C subnetting changes
    // the fourth octet alone. 192 is 11000000, 168 is 10101000 and 1 is 00000001.
    const QStringList cOctets = {
        "SubNetMaskB1=11111111",     "SubNetMaskB2=11111111", "SubNetMaskB3=11111111",
        "SubNetAdd=192.168.001.000", "SubNetAdd1=11000000",   "SubNetAdd2=10101000",
        "SubNetAdd3=00000001",       "SubNetAdd4=00000000",   "BCadd1=11000000",
        "BCadd2=10101000",           "BCadd3=00000001"};
    // Class C rows share three expectations: no question to continue, an empty line at the end and
    // no broadcast offsets set.
    auto c = [&](const char* name, const char* n, const QStringList& fields,
                 const QStringList& lines, qint64 count) {
        row(name, {"192", "168", "001", n}, fields + cOctets, lines, count, false, true, "-,-,-");
    };
    // With one subnet all 8 host bits stay, giving 2^8 - 2 = 254 hosts; the network and broadcast
    // addresses are taken off.
    c("C 1", "1",
      {"SubNetMask=255.255.255.000", "MaxPcNo=254", "HostMax=254", "SubNetBit=0", "HostBit=8",
       "SubNetMax=1", "SubNetMaskB4=00000000", "BCadd=192.168.001.255", "BCadd4=11111111"},
      {"1 192.168.001.1 192.168.001.254"}, 1);
    // One borrowed bit leaves 7 host bits: 2^7 - 2 = 126 hosts and blocks of 128, so the second
    // subnet starts at 128 and its first host is 129.
    c("C 2", "2",
      {"SubNetMask=255.255.255.128", "MaxPcNo=126", "HostMax=126", "SubNetBit=1", "HostBit=7",
       "SubNetMax=2", "SubNetMaskB4=10000000", "BCadd=192.168.001.127", "BCadd4=01111111"},
      {"1 192.168.001.1 192.168.001.126", "2 192.168.001.129 192.168.001.254"}, 2);
    // A count between powers of two is rounded up: 3 needs 2 bits just as 4 does, and both list 4
    // subnets.
    for (const char* n : {"3", "4"}) {
        c(qPrintable(QStringLiteral("C %1").arg(n)), n,
          {"SubNetMask=255.255.255.192", "MaxPcNo=62", "HostMax=62", "SubNetBit=2", "HostBit=6",
           "SubNetMax=4", "SubNetMaskB4=11000000", "BCadd=192.168.001.063", "BCadd4=00111111"},
          {"1 192.168.001.1 192.168.001.62", "2 192.168.001.65 192.168.001.126",
           "3 192.168.001.129 192.168.001.190", "4 192.168.001.193 192.168.001.254"},
          4);
    }
    // 6 rounds up to 8, so blocks are 256 / 8 = 32 wide. The eighth starts at 7 * 32 = 224, which
    // gives hosts 225 to 254.
    c("C 6", "6",
      {"SubNetMask=255.255.255.224", "MaxPcNo=30", "HostMax=30", "SubNetBit=3", "HostBit=5",
       "SubNetMax=8", "SubNetMaskB4=11100000", "BCadd=192.168.001.031", "BCadd4=00011111"},
      {"1 192.168.001.1 192.168.001.30", "2 192.168.001.33 192.168.001.62",
       "8 192.168.001.225 192.168.001.254"},
      8);
    // 44 and 64 both need 6 bits. Blocks of 4 leave 2 hosts each, and block 64 starts at 63 * 4 =
    // 252.
    for (const char* n : {"44", "64"}) {
        c(qPrintable(QStringLiteral("C %1").arg(n)), n,
          {"SubNetMask=255.255.255.252", "MaxPcNo=2", "HostMax=2", "SubNetBit=6", "HostBit=2",
           "SubNetMax=64", "SubNetMaskB4=11111100", "BCadd=192.168.001.003", "BCadd4=00000011"},
          {"1 192.168.001.1 192.168.001.2", "2 192.168.001.5 192.168.001.6",
           "64 192.168.001.253 192.168.001.254"},
          64);
    }
    // One host bit: every range names a first host one above its last.
    c("C 128", "128",
      {"SubNetMask=255.255.255.254", "MaxPcNo=0", "HostMax=0", "SubNetBit=7", "HostBit=1",
       "SubNetMax=128", "SubNetMaskB4=11111110", "BCadd=192.168.001.001", "BCadd4=00000001"},
      {"1 192.168.001.1 192.168.001.0", "2 192.168.001.3 192.168.001.2",
       "128 192.168.001.255 192.168.001.254"},
      128);
    // The expected address keeps the typed form 200.000.000, and 4 subnets put the first broadcast
    // at 63.
    row("C only 2 typed", {"200", "000", "000", "4"},
        {"SubNetAdd=200.000.000.000", "SubNetAdd1=11001000", "BCadd=200.000.000.063"},
        {"1 200.000.000.1 200.000.000.62"}, 4, false, true, "-,-,-");
    // A third octet other than 1 shows that its binary text comes from the request: 100 is
    // 01100100.
    row("C third octet 100", {"192", "168", "100", "6"},
        {"SubNetAdd3=01100100", "BCadd3=01100100", "BCadd=192.168.100.031"},
        {"8 192.168.100.225 192.168.100.254"}, 8, false, true, "-,-,-");

    // Class B rows set the question, the closing empty line and the offsets one by one, because
    // all three vary with the count.
    auto b = [&](const char* name, const char* n, const QStringList& fields,
                 const QStringList& lines, qint64 count, bool ask, bool ending,
                 const char* offsets) {
        row(name, {"172", "016", "000", n}, fields, lines, count, ask, ending, offsets);
    };
    // 16 host bits give 65536 - 2 = 65534 hosts. The second offset stays unset because a class B
    // plan leaves the second octet to the request; the third and fourth are both 255.
    b("B 1", "1",
      {"SubNetMask=255.255.000.000",
       "MaxPcNo=65534",
       "HostMax=65534",
       "SubNetBit=0",
       "HostBit=16",
       "SubNetMax=1",
       "SubNetMaskB1=11111111",
       "SubNetMaskB2=11111111",
       "SubNetMaskB3=00000000",
       "SubNetMaskB4=00000000",
       "SubNetAdd=172.016.000.000",
       "SubNetAdd1=10101100",
       "SubNetAdd2=00010000",
       "SubNetAdd3=00000000",
       "SubNetAdd4=00000000",
       "BCadd=172.016.255.255",
       "BCadd1=10101100",
       "BCadd2=00010000",
       "BCadd3=11111111",
       "BCadd4=11111111"},
      {"1 172.016.0.1 172.016.255.254"}, 1, false, true, "-,255,255");
    // The borrowed bit is the top bit of the third octet, so the subnets start at 0 and 128 there,
    // and the first broadcast has 127 in the third octet and 255 in the fourth.
    b("B 2", "2",
      {"SubNetMask=255.255.128.000", "SubNetMaskB3=10000000", "SubNetMaskB4=00000000",
       "MaxPcNo=32766", "HostMax=32766", "SubNetBit=1", "HostBit=15", "SubNetMax=2",
       "BCadd=172.016.127.255", "BCadd3=01111111", "BCadd4=11111111"},
      {"1 172.016.0.1 172.016.127.254", "2 172.016.128.1 172.016.255.254"}, 2, false, true,
      "-,127,255");
    // Two bits split the third octet into steps of 64, which is why the first broadcast offset is
    // 63.
    for (const char* n : {"3", "4"}) {
        b(qPrintable(QStringLiteral("B %1").arg(n)), n,
          {"SubNetMask=255.255.192.000", "MaxPcNo=16382", "SubNetMax=4", "BCadd=172.016.063.255"},
          {"1 172.016.0.1 172.016.63.254", "2 172.016.64.1 172.016.127.254",
           "3 172.016.128.1 172.016.191.254", "4 172.016.192.1 172.016.255.254"},
          4, false, true, "-,63,255");
    }
    // 5 rounds up to 8 and the step is 32: the eighth subnet covers third octets 224 to 255.
    b("B 5", "5", {"SubNetMask=255.255.224.000", "MaxPcNo=8190", "SubNetMax=8"},
      {"8 172.016.224.1 172.016.255.254"}, 8, false, true, "-,31,255");
    // Seven bits leave the third octet a step of 2, so one subnet spans two of its values and has
    // 2^9 - 2 = 510 hosts. This is the largest class B count here whose plan still ends with an
    // empty line.
    b("B 128", "128",
      {"SubNetMask=255.255.254.000", "SubNetMaskB3=11111110", "MaxPcNo=510", "HostBit=9",
       "BCadd=172.016.001.255"},
      {"1 172.016.0.1 172.016.1.254", "2 172.016.2.1 172.016.3.254",
       "128 172.016.254.1 172.016.255.254"},
      128, false, true, "-,1,255");
    // With 8 bits the whole third octet numbers the subnets, and subnet k has k - 1 there. Two
    // details of the output change at this point: the mask text ends in a single 0 instead of 000,
    // and the closing empty line is gone.
    for (const char* n : {"129", "200", "256"}) {
        b(qPrintable(QStringLiteral("B %1").arg(n)), n,
          {"SubNetMask=255.255.255.0", "SubNetMaskB3=11111111", "SubNetMaskB4=00000000",
           "MaxPcNo=254", "HostMax=254", "HostBit=8", "SubNetMax=256", "BCadd=172.016.000.255"},
          {"1 172.016.0.1 172.016.0.254", "2 172.016.1.1 172.016.1.254",
           "256 172.016.255.1 172.016.255.254"},
          256, false, false, "-,0,255");
    }
    // From 9 bits on the subnet number reaches into the fourth octet. 257 rounds up to 512, so two
    // subnets share each third octet: subnet 3 is the first with 1 there, and subnet 512 is the
    // upper half of 255.
    for (const char* n : {"257", "300"}) {
        b(qPrintable(QStringLiteral("B %1").arg(n)), n,
          {"SubNetMask=255.255.255.128", "SubNetMaskB4=10000000", "MaxPcNo=126", "SubNetMax=512",
           "BCadd=172.016.000.127", "BCadd4=01111111"},
          {"1 172.016.0.1 172.016.0.126", "2 172.016.0.129 172.016.0.254",
           "3 172.016.1.1 172.016.1.126", "512 172.016.255.129 172.016.255.254"},
          512, false, false, "-,0,127");
    }
    // Ten bits put four subnets of 64 addresses into each third octet, so subnet 5 is the first to
    // move on to 1.
    b("B 1000", "1000", {"SubNetMask=255.255.255.192", "MaxPcNo=62", "SubNetMax=1024"},
      {"1 172.016.0.1 172.016.0.62", "2 172.016.0.65 172.016.0.126",
       "3 172.016.0.129 172.016.0.190", "4 172.016.0.193 172.016.0.254",
       "5 172.016.1.1 172.016.1.62", "1024 172.016.255.193 172.016.255.254"},
      1024, false, false, "-,0,63");
    // Thirteen bits give blocks of 8 and 32 subnets per third octet: number 32 starts at 248 and
    // number 33 opens the next octet. A listing of 8192 ranges is still made without asking.
    b("B 8192", "8192", {"SubNetMask=255.255.255.248", "MaxPcNo=6"},
      {"32 172.016.0.249 172.016.0.254", "33 172.016.1.1 172.016.1.6",
       "8192 172.016.255.249 172.016.255.254"},
      8192, false, false, "-,0,7");
    // 8193 rounds up to 16384, and at that length the plan asks before going on. Blocks of 4 put
    // 64 subnets into each third octet, so the change comes between 64 and 65.
    for (const char* n : {"8193", "16384"}) {
        b(qPrintable(QStringLiteral("B %1").arg(n)), n,
          {"SubNetMask=255.255.255.252", "SubNetMaskB4=11111100", "MaxPcNo=2", "HostMax=2",
           "HostBit=2", "SubNetMax=16384", "BCadd=172.016.000.003"},
          {"1 172.016.0.1 172.016.0.2", "2 172.016.0.5 172.016.0.6",
           "64 172.016.0.253 172.016.0.254", "65 172.016.1.1 172.016.1.2",
           "16384 172.016.255.253 172.016.255.254"},
          16384, true, false, "-,0,3");
    }
    // The highest class B address, 191.255, checks the binary texts of both octets taken from the
    // request.
    row("B highest octets", {"191", "255", "000", "2"},
        {"SubNetAdd1=10111111", "SubNetAdd2=11111111"},
        {"1 191.255.0.1 191.255.127.254", "2 191.255.128.1 191.255.255.254"}, 2, false, true,
        "-,127,255");

    // Class A rows all expect no closing empty line, and all three broadcast offsets are set
    // because the last three octets are computed.
    auto a = [&](const char* name, const char* n, const QStringList& fields,
                 const QStringList& lines, qint64 count, bool ask, const char* offsets) {
        row(name, {"010", "000", "000", n}, fields, lines, count, ask, false, offsets);
    };
    // 24 host bits give 16777216 - 2 = 16777214 hosts, and the first broadcast fills the last
    // three octets with 255.
    a("A 1", "1",
      {"SubNetMask=255.000.000.000", "MaxPcNo=16777214", "HostMax=16777214", "SubNetBit=0",
       "HostBit=24", "SubNetMax=1", "SubNetMaskB1=11111111", "SubNetMaskB2=00000000",
       "SubNetMaskB3=00000000", "SubNetMaskB4=00000000", "SubNetAdd=010.000.000.000",
       "SubNetAdd1=00001010", "SubNetAdd2=00000000", "BCadd1=00001010", "BCadd=010.255.255.255",
       "BCadd2=11111111", "BCadd3=11111111", "BCadd4=11111111"},
      {"1 010.0.0.1 010.255.255.254"}, 1, false, "255,255,255");
    // Here the split falls in the second octet, at 128. The other two octets of each range run
    // from 0.1 to 255.254.
    a("A 2", "2",
      {"SubNetMask=255.128.000.000", "SubNetMaskB2=10000000", "MaxPcNo=8388606", "HostMax=8388606",
       "HostBit=23", "SubNetMax=2", "BCadd=010.127.255.255", "BCadd2=01111111"},
      {"1 010.0.0.1 010.127.255.254", "2 010.128.0.1 010.255.255.254"}, 2, false, "127,255,255");
    // Both counts take 2 bits, so the second octet moves in steps of 64.
    for (const char* n : {"3", "4"}) {
        a(qPrintable(QStringLiteral("A %1").arg(n)), n,
          {"SubNetMask=255.192.000.000", "MaxPcNo=4194302"},
          {"1 010.0.0.1 010.63.255.254", "2 010.64.0.1 010.127.255.254",
           "3 010.128.0.1 010.191.255.254", "4 010.192.0.1 010.255.255.254"},
          4, false, "63,255,255");
    }
    // Seven bits leave 17 host bits, 2^17 - 2 = 131070 hosts. Each subnet spans two second octets,
    // and the last one covers 254 and 255.
    a("A 128", "128",
      {"SubNetMask=255.254.000.000", "SubNetMaskB2=11111110", "MaxPcNo=131070",
       "BCadd=010.001.255.255"},
      {"128 010.254.0.1 010.255.255.254"}, 128, false, "1,255,255");
    // Eight bits use up the second octet exactly. The mask text then shows a single 0 for the
    // third octet but keeps 000 for the fourth.
    for (const char* n : {"129", "130", "256"}) {
        a(qPrintable(QStringLiteral("A %1").arg(n)), n,
          {"SubNetMask=255.255.0.000", "SubNetMaskB1=11111111", "SubNetMaskB2=11111111",
           "SubNetMaskB3=00000000", "SubNetMaskB4=00000000", "MaxPcNo=65534", "SubNetMax=256",
           "BCadd=010.000.255.255"},
          {"1 010.0.0.1 010.0.255.254", "256 010.255.0.1 010.255.255.254"}, 256, false,
          "0,255,255");
    }
    // 300 rounds up to 512, so the ninth bit halves the third octet and the second octet moves on
    // after every two subnets.
    a("A 300", "300", {"SubNetMask=255.255.128.000", "MaxPcNo=32766", "SubNetMax=512"},
      {"1 010.0.0.1 010.0.127.254", "2 010.0.128.1 010.0.255.254", "3 010.1.0.1 010.1.127.254",
       "512 010.255.128.1 010.255.255.254"},
      512, false, "0,127,255");
    // Rows with an empty line list check the mask, the listing length and the offsets. Here 13
    // bits leave a third octet step of 8, hence the offset 7.
    a("A 8192", "8192", {"SubNetMask=255.255.248.000"}, {}, 8192, false, "0,7,255");
    // One more than 8192 doubles the listing to 16384 ranges, and the question to continue
    // appears, as it does for class B at that length.
    a("A 8193", "8193", {"SubNetMask=255.255.252.000"}, {}, 16384, true, "0,3,255");
    // Fifteen bits give third octets in pairs, mask 254 and offset 1.
    a("A 32768", "32768", {"SubNetMask=255.255.254.000", "SubNetMaskB3=11111110"}, {}, 32768, true,
      "0,1,255");
    // 32769 needs 16 bits and fills the second and third octets, so the fourth mask octet is a
    // single 0 and each subnet has 254 hosts.
    a("A 32769", "32769", {"SubNetMask=255.255.255.0", "SubNetMaskB4=00000000", "MaxPcNo=254"}, {},
      65536, true, "0,0,255");
    // The third octet runs through 0 to 255 before the second moves: subnet 256 ends the first run
    // and subnet 257 starts at 010.1.0.
    a("A 65536", "65536", {},
      {"256 010.0.255.1 010.0.255.254", "257 010.1.0.1 010.1.0.254",
       "65536 010.255.255.1 010.255.255.254"},
      65536, true, "0,0,255");
    // 70000 rounds up to 131072, or 17 bits. Two subnets share each third octet and 512 share each
    // second one, so 512 and 513 lie on either side of the carry into the second octet.
    a("A 70000", "70000",
      {"SubNetMask=255.255.255.128", "MaxPcNo=126", "SubNetMax=131072", "BCadd=010.000.000.127"},
      {"1 010.0.0.1 010.0.0.126", "2 010.0.0.129 010.0.0.254", "3 010.0.1.1 010.0.1.126",
       "511 010.0.255.1 010.0.255.126", "512 010.0.255.129 010.0.255.254",
       "513 010.1.0.1 010.1.0.126", "131072 010.255.255.129 010.255.255.254"},
      131072, true, "0,0,127");
    // The largest class A count takes 22 bits. With 64 subnets per third octet, number 16321 is at
    // index 16320 = 255 * 64 and opens third octet 255; 64 * 256 = 16384 subnets fill one second
    // octet, so 16385 moves on to 010.1.0.
    a("A 4194304", "4194304",
      {"SubNetMask=255.255.255.252", "SubNetMaskB4=11111100", "MaxPcNo=2", "HostMax=2", "HostBit=2",
       "SubNetMax=4194304", "BCadd=010.000.000.003"},
      {"1 010.0.0.1 010.0.0.2", "2 010.0.0.5 010.0.0.6", "64 010.0.0.253 010.0.0.254",
       "65 010.0.1.1 010.0.1.2", "16321 010.0.255.1 010.0.255.2", "16322 010.0.255.5 010.0.255.6",
       "16385 010.1.0.1 010.1.0.2", "4194304 010.255.255.253 010.255.255.254"},
      4194304, true, "0,0,3");
    // 126 is the highest class A octet that is not loopback, and its binary text is 01111110.
    row("A highest octet", {"126", "000", "000", "2"}, {"SubNetAdd1=01111110"},
        {"1 126.0.0.1 126.127.255.254", "2 126.128.0.1 126.255.255.254"}, 2, false, false,
        "127,255,255");
    // The count is read leniently: hex and leading blanks count.
    row("A count in hex", {"010", "000", "000", "$FF"}, {"SubNetMax=256"}, {}, 256, false, false,
        "0,255,255");
}

void TestClassPlans::completedPlans() {
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(QString, count);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, lines);
    QFETCH(qint64, lineCount);
    QFETCH(bool, ask);
    QFETCH(bool, emptyLineAtEnd);
    QFETCH(QString, offsets);

    const Plan plan = planRequest({ip1, ip2, ip3, count});
    // A completed plan has none of these three outcomes, so they are ruled out before its contents
    // are read.
    QVERIFY(!plan.nothing);
    QVERIFY(!plan.refusal);
    QVERIFY(!plan.detailsError);

    const QMap<QString, QString> actual = finalFields(plan);
    for (const QString& expected : fields) {
        // Splitting at the equals sign gives the field name; the whole "Name=text" string is
        // compared later, so a mismatch shows the field too.
        const QString name = expected.section('=', 0, 0);
        // Looking up an absent name would just yield an empty text, so presence is checked first
        // and the failure names the field.
        QVERIFY2(actual.contains(name), qPrintable(name));
        QCOMPARE(name + '=' + actual.value(name), expected);
    }
    // Every range line lies in what SubNetMax announces.
    QCOMPARE(plan.ranges.count(), lineCount);
    // The field and the listing must agree on the rounded number, not on the typed one: a count of
    // 3 has to give 4 in both.
    QCOMPARE(actual.value("SubNetMax"), QString::number(lineCount));
    // Each entry is "k first last", and k serves both as the position to ask for and as the number
    // printed in the line.
    for (const QString& line : lines) {
        const QStringList parts = line.split(' ');
        QCOMPARE(plan.ranges.line(SubnetPosition(parts[0].toLongLong())),
                 rangeLine(parts[0], parts[1], parts[2]));
    }
    QCOMPARE(plan.askToContinue, ask);
    QCOMPARE(plan.endsWithEmptyLine, emptyLineAtEnd);
    // Joining the three offsets into one text compares their values and which of them are set in a
    // single step.
    QCOMPARE(offsetText(plan.broadcastOffset2) + ',' + offsetText(plan.broadcastOffset3) + ',' +
                 offsetText(plan.broadcastOffset4),
             offsets);
    if (ask)
        QCOMPARE(Plan::continuationText(),
                 QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？"));
}

// Each class is tried at its largest accepted count and one above it. The limits are 2^7, 2^14 and
// 2^22, which leave one host bit in class C and two in the others.
void TestClassPlans::limits_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("refusal"); // empty when accepted

    const QString c = QStringLiteral(
        "C类IP地址最多有256个子网，但实际应用中最多有128个子网，您的输入有误，请检查!");
    const QString b = QStringLiteral("B类IP地址最多有2的16次方(65536)个子网，但实际应用中最多有2"
                                     "的14次方(16384)个子网，您的输入有误，请检查!");
    // Unlike the other two messages, the class A text is split over three lines by newline
    // characters.
    const QString a = QStringLiteral("A类IP地址最多有2的24次方(16777216)个子网") + "\n" +
                      QStringLiteral("但实际应用中最多有2的22次方(4194304)个子网") + "\n" +
                      QStringLiteral("您的输入有误，请检查!");
    const auto row = [](const char* tag, const char* ip1, const char* count,
                        const QString& refusal) {
        QTest::newRow(tag) << QString(ip1) << QString(count) << refusal;
    };
    row("C 128", "192", "128", {});
    row("C 129", "192", "129", c);
    // The largest signed 32-bit value must meet the ordinary limit message and not overflow while
    // the bits are being searched.
    row("C huge", "223", "2147483647", c);
    row("B 16384", "128", "16384", {});
    row("B 16385", "191", "16385", b);
    row("A 4194304", "001", "4194304", {});
    row("A 4194305", "126", "4194305", a);
    // 0x400001 is 4194305, so the limit applies to the value read and not to the form in which it
    // was typed.
    row("A hex above limit", "010", "0x400001", a);
}

void TestClassPlans::limits() {
    QFETCH(QString, ip1);
    QFETCH(QString, count);
    QFETCH(QString, refusal);
    const Plan plan = planRequest({ip1, "000", "000", count});
    // An empty text marks an accepted row. The check for writes makes sure the plan was really
    // worked out and is not just lacking a refusal.
    if (refusal.isEmpty()) {
        QVERIFY(!plan.refusal);
        QVERIFY(!plan.countAndMaskWrites.empty());
        return;
    }
    // With value_or, an absent refusal becomes an empty text and fails the comparison, so the
    // optional needs no separate test.
    QCOMPARE(plan.refusal.value_or(QString()), refusal);
    // A refused plan writes nothing and lists nothing.
    QVERIFY(plan.countAndMaskWrites.empty());
    QVERIFY(plan.firstSubnetDetails.empty());
    QCOMPARE(plan.ranges.count(), qint64(0));
    QVERIFY(!plan.broadcastOffset2 && !plan.broadcastOffset3 && !plan.broadcastOffset4);
}

void TestClassPlans::writeOrder_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QStringList>("order");

    // For a single subnet the three classes write in the same order, with the dotted mask first
    // and its binary octets last.
    const QStringList single = {"SubNetMask",   "MaxPcNo",     "HostMax",      "SubNetBit",
                                "HostBit",      "SubNetMax",   "SubNetMaskB1", "SubNetMaskB2",
                                "SubNetMaskB3", "SubNetMaskB4"};
    // When the bits have to be searched for, the mask fields come together at the end, after
    // SubNetMax, in each class.
    const QStringList mask = {"SubNetMask", "SubNetMaskB1", "SubNetMaskB2", "SubNetMaskB3",
                              "SubNetMaskB4"};
    const auto row = [](const char* tag, const char* ip1, const char* count,
                        const QStringList& order) {
        QTest::newRow(tag) << QString(ip1) << QString(count) << order;
    };
    row("C one subnet", "192", "1", single);
    row("B one subnet", "172", "1", single);
    row("A one subnet", "010", "1", single);
    // The classes differ in how they order the first four fields. Class C writes the bit counts
    // before the host counts, class B does the reverse, and class A puts the bit counts between
    // MaxPcNo and HostMax.
    row("C searched", "192", "4",
        QStringList{"SubNetBit", "HostBit", "MaxPcNo", "HostMax", "SubNetMax"} + mask);
    row("B searched", "172", "4",
        QStringList{"MaxPcNo", "HostMax", "SubNetBit", "HostBit", "SubNetMax"} + mask);
    row("A searched", "010", "4",
        QStringList{"MaxPcNo", "SubNetBit", "HostBit", "HostMax", "SubNetMax"} + mask);
}

void TestClassPlans::writeOrder() {
    QFETCH(QString, ip1);
    QFETCH(QString, count);
    QFETCH(QStringList, order);
    const Plan plan = planRequest({ip1, "000", "000", count});
    QCOMPARE(names(plan.countAndMaskWrites), order);
    // The details have one order for all rows: the network address with its four binary octets,
    // then the broadcast address with its four.
    QCOMPARE(names(plan.firstSubnetDetails),
             (QStringList{"SubNetAdd", "SubNetAdd1", "SubNetAdd2", "SubNetAdd3", "SubNetAdd4",
                          "BCadd", "BCadd1", "BCadd2", "BCadd3", "BCadd4"}));
}

void TestClassPlans::headerLines_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");

    const QString lead = QStringLiteral("您要划分的IP地址是：");
    const QString countLead = QStringLiteral("您要划分的子网数量是 ");
    const QString maskLead = QStringLiteral(" 个，子网掩码是：");
    // The class A and B texts end in a blank and the class C text does not; the comparison is
    // exact, so this difference must stay.
    const QString classA = QStringLiteral("  是 A 类IP地址 ");
    const QString classB = QStringLiteral("  是 B 类IP地址 ");
    const QString classC = QStringLiteral("  是 C 类IP地址");
    // The request as typed; the address line's address and class; the mask.
    const auto row = [&](const char* tag, const QStringList& request, const char* address,
                         const QString& classText, const char* mask) {
        // The second header is built from request[3] unchanged, so the user sees the count as
        // typed and not the rounded one.
        QTest::newRow(tag) << request[0] << request[1] << request[2] << request[3]
                           << lead + address + classText
                           << countLead + request[3] + maskLead + mask;
    };
    row("C one subnet", {"192", "168", "001", "1"}, "192.168.001.000", classC, "255.255.255.000");
    // The leading blank of the count stays visible in the header, although the mask shows that it
    // was read as 4.
    row("C count typed with a blank", {"192", "168", "001", " 4"}, "192.168.001.000", classC,
        "255.255.255.192");
    // The header says 3 while the mask belongs to 4 subnets.
    row("C count 3 as typed", {"192", "168", "001", "3"}, "192.168.001.000", classC,
        "255.255.255.192");
    // The address line shows the third octet 005 even though a class B network does not include
    // it.
    row("B third octet shown", {"172", "016", "005", "1"}, "172.016.005.000", classB,
        "255.255.000.000");
    // 0x10 is 16 subnets, which takes 4 bits and gives 240 in the third mask octet; the header
    // still prints the hex form.
    row("B count in hex as typed", {"172", "016", "000", "0x10"}, "172.016.000.000", classB,
        "255.255.240.000");
    row("A other octets shown", {"010", "020", "030", "1"}, "010.020.030.000", classA,
        "255.000.000.000");
    // The header repeats the mask text of the 8-bit case, with its single 0 in the third place.
    row("A 8 bits", {"010", "000", "000", "129"}, "010.000.000.000", classA, "255.255.0.000");
}

void TestClassPlans::headerLines() {
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(QString, count);
    QFETCH(QString, first);
    QFETCH(QString, second);
    const Plan plan = planRequest({ip1, ip2, ip3, count});
    QCOMPARE(plan.headerLines[0], first);
    QCOMPARE(plan.headerLines[1], second);
    // The last two header texts are the same for every class and count: they explain how to get
    // the network and broadcast addresses from a range.
    QCOMPARE(plan.headerLines[2], QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"));
    QCOMPARE(plan.headerLines[3], QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"));
    // Octet fields outside the class never reach an address.
    const QString firstLine = plan.ranges.line(SubnetPosition::first());
    // The range must start with the typed first octet, zeros included. The check after it matters
    // for the class A row with 020 as second octet, which its header shows but its ranges must
    // not.
    QVERIFY(firstLine.startsWith(QStringLiteral("1>\t") + ip1 + '.'));
    QVERIFY(!firstLine.contains(QStringLiteral(".020.")));
}

void TestClassPlans::dispatch_data() {
    QTest::addColumn<QString>("ip1");
    // The class is stored as int so that the column can also hold -1, which is not a NetClass
    // value.
    QTest::addColumn<int>("netClass"); // -1: no plan
    // The rows take both ends of each class: 1 to 126 is A, 128 to 191 is B and 192 to 223 is C.
    QTest::newRow("1") << "001" << int(NetClass::A);
    QTest::newRow("126") << "126" << int(NetClass::A);
    QTest::newRow("128") << "128" << int(NetClass::B);
    QTest::newRow("191") << "191" << int(NetClass::B);
    QTest::newRow("192") << "192" << int(NetClass::C);
    QTest::newRow("223") << "223" << int(NetClass::C);
    // 127 and 000 belong to no class. planRequest() is called here without checkRequest() before
    // it, so it must cope with them itself and return an empty plan.
    QTest::newRow("127") << "127" << -1;
    QTest::newRow("000") << "000" << -1;
}

void TestClassPlans::dispatch() {
    QFETCH(QString, ip1);
    QFETCH(int, netClass);
    const Plan plan = planRequest({ip1, "000", "000", "4"});
    QCOMPARE(plan.nothing, netClass < 0);
    // netClass is compared for real plans alone; a plan marked as nothing is judged by its missing
    // writes and its empty listing.
    if (netClass < 0) {
        QVERIFY(plan.countAndMaskWrites.empty());
        QCOMPARE(plan.ranges.count(), qint64(0));
        return;
    }
    QCOMPARE(int(plan.netClass), netClass);
}

void TestClassPlans::octetThatIsNoIntegerStopsTheDetails() {
    // The checks read octets leniently, so "abc" passes as 0; the binary detail field is the
    // first strict read of it. The window never has such a text, but the plan must not throw.
    const Plan plan = planRequest({"172", "abc", "000", "2"});
    // The failure is reported as a value in the plan, with the offending text quoted in the
    // message.
    QCOMPARE(plan.detailsError.value_or(QString()),
             QStringLiteral("'abc' is not a valid integer value"));
    // Writes made before the failure are kept: the dotted address and the first binary octet are
    // there, and the list stops where "abc" would have to become binary.
    QCOMPARE(names(plan.firstSubnetDetails), (QStringList{"SubNetAdd", "SubNetAdd1"}));
    // The dotted address takes the typed octet over as text, which is why it can still hold "abc".
    QCOMPARE(plan.firstSubnetDetails[0].text, QStringLiteral("172.abc.000.000"));
}

QTEST_APPLESS_MAIN(TestClassPlans)
#include "tst_classplans.moc"

void TestClassPlans::subnetAddresses_data() {
    // The four typed strings travel in one list here and are taken apart again in the test.
    QTest::addColumn<QStringList>("request");
    QTest::addColumn<qint64>("k");
    // Subnet k's address, first host, last host and broadcast address, dotted.
    QTest::addColumn<QStringList>("expected");
    // Blocks of 64 put the second subnet at 64, with hosts 65 to 126 and broadcast 127.
    QTest::newRow("C second of four")
        << QStringList{"192", "168", "001", "4"} << qint64(2)
        << QStringList{"192.168.1.64", "192.168.1.65", "192.168.1.126", "192.168.1.127"};
    // Blocks of 2 put subnet 128 at 127 * 2 = 254. Its first host equals its broadcast, 255, and
    // its last host equals its own address, 254.
    QTest::newRow("C one host bit, first above last")
        << QStringList{"223", "255", "255", "128"} << qint64(128)
        << QStringList{"223.255.255.254", "223.255.255.255", "223.255.255.254", "223.255.255.255"};
    // 300 rounds up to 512 blocks of 128 addresses. The last starts at 511 * 128 = 65408, which is
    // 255.128 in the lower two octets; the typed 005 has no part in it.
    QTest::newRow("B third octet not part of the network")
        << QStringList{"172", "016", "005", "300"} << qint64(512)
        << QStringList{"172.16.255.128", "172.16.255.129", "172.16.255.254", "172.16.255.255"};
    QTest::newRow("B one subnet") << QStringList{"191", "255", "000", "1"} << qint64(1)
                                  << QStringList{"191.255.0.0", "191.255.0.1", "191.255.255.254",
                                                 "191.255.255.255"};
    // The last of 4194304 blocks starts at 4194303 * 4 = 16777212, or 255.255.252 below the first
    // octet. The typed 020 and 030 do not count towards the network.
    QTest::newRow("A last of the largest listing")
        << QStringList{"010", "020", "030", "4194304"} << qint64(4194304)
        << QStringList{"10.255.255.252", "10.255.255.253", "10.255.255.254", "10.255.255.255"};
    // Positions start at 1, so subnet 200 has 199 as its second octet.
    QTest::newRow("A 8 bits, middle")
        << QStringList{"126", "000", "000", "256"} << qint64(200)
        << QStringList{"126.199.0.0", "126.199.0.1", "126.199.255.254", "126.199.255.255"};
}

void TestClassPlans::subnetAddresses() {
    QFETCH(QStringList, request);
    QFETCH(qint64, k);
    QFETCH(QStringList, expected);
    const Plan plan = planRequest({request[0], request[1], request[2], request[3]});
    // The span holds numbers relative to the network and not whole addresses, so each has to be
    // added to plan.network before it can be shown.
    const RangeListing::Span span = plan.ranges.span(SubnetPosition(k));
    const auto dotted = [&](quint32 offset) {
        const quint32 a = plan.network + offset;
        // Shifts bind tighter than &, so a >> 16 & 255 first moves the octet down and then cuts
        // off what lies above it. The octets come out without padding, unlike the texts in the
        // output fields.
        return QStringLiteral("%1.%2.%3.%4")
            .arg(a >> 24)
            .arg(a >> 16 & 255)
            .arg(a >> 8 & 255)
            .arg(a & 255);
    };
    QCOMPARE((QStringList{dotted(span.address), dotted(span.firstHost), dotted(span.lastHost),
                          dotted(span.broadcast)}),
             expected);
}
