/*
 * Checks the listing lines of class A, B and C plans against answers the tests work out
 * separately. Listings come from planRequest or straight from RangeListing, and their text is
 * compared with plain 32-bit arithmetic, with loops that step octet by octet, and with the same
 * lines fetched singly. Rows built in a _data slot reach the slot of the same name through QFETCH,
 * so a column's name and type have to agree in both. Subnets are numbered from 1, and the fixed
 * octets travel as text so that leading zeros survive.
 */
#include "classplan/plan.h"
#include "classplan/rangelisting.h"

#include <QTest>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <string>

using namespace ip;
using namespace classplan;

namespace {

// Limits of one class for the tables below. 8 * fixedOctets + maxSubnetBits is the longest prefix
// tried: 31 for class C, 30 for B and A. Class C thus reaches blocks of two addresses, where the
// first host of a line comes out above the last.
struct ClassEdge {
    NetClass netClass;
    int fixedOctets;
    int maxSubnetBits;
    const char* lowOctet;
    const char* highOctet;
};

const ClassEdge edges[] = {
    {NetClass::C, 3, 7, "192", "223"},
    {NetClass::B, 2, 14, "128", "191"},
    {NetClass::A, 1, 22, "001", "126"},
};

// Returns the first text written under that name. A name that is missing gives a null QString,
// which then fails the comparison with an expected number.
QString writesText(const Plan& plan, const QString& name) {
    for (const FieldWrite& w : plan.countAndMaskWrites) {
        if (classplan::objectName(w.field) == name)
            return w.text;
    }
    return QString();
}

// Line k of a listing from plain 32-bit address arithmetic: subnet k's network address plus 1
// and its broadcast address minus 1, with the octets taken from the fields kept as typed.
QString expectedLine(const QStringList& raw, int subnetBits, qint64 k) {
    const int fixed = int(raw.size());
    quint32 base = 0;
    for (int i = 0; i < fixed; ++i)
        base |= quint32(raw[i].toUInt()) << (24 - 8 * i);
    // With three fixed octets and 2 subnet bits the prefix is 26 and a block holds 64 addresses.
    // Subnet 3 then starts at 128 and has 191 as its broadcast, so its line runs from 129 to 190.
    const int prefixLength = 8 * fixed + subnetBits;
    const quint32 block = quint32(1) << (32 - prefixLength);
    const quint32 network = base + quint32(k - 1) * block;
    const quint32 broadcast = network + block - 1;
    // Fixed octets come from the text and the others from the number, so one address mixes both
    // styles, as in 192.168.001.129.
    auto host = [&](quint32 address) {
        QStringList parts;
        for (int i = 0; i < 4; ++i)
            parts << (i < fixed ? raw[i] : QString::number((address >> (24 - 8 * i)) & 0xFF));
        return parts.join('.');
    };
    return QString::number(k) + ">\t" + host(network + 1) + "\tTO\t" + host(broadcast - 1);
}

// The listing loops as the plans step them, octet by octet from the previous last host.
// onLine(k, first octets, last octets) gets the computed octets only; the result tells
// whether the loop closed with an empty line.
using OnLine = std::function<void(qint64, const int*, const int*)>;

// Going from a last host to the next first host passes a broadcast and a network address, hence
// the step of 3. With 2 bits hosts is 62 and the pairs are 1-62, 65-126, 129-190 and 193-254,
// where the loop ends. With 7 bits hosts is 0, and pairs such as 1-0 and 3-2 are the expected
// output.
bool classCLoop(int subnetBits, const OnLine& onLine) {
    const int hosts = (1 << (8 - subnetBits)) - 2;
    int first = 1, last = hosts;
    qint64 k = 1;
    onLine(k, &first, &last);
    while (last < 253) {
        first = last + 3;
        last = hosts + last + 2;
        ++k;
        onLine(k, &first, &last);
    }
    return true;
}

// Steps the last two octets and carries by hand. The host count is split into h3 whole 256s and
// the rest h4: with 9 bits these are 0 and 126, and the last hosts run 0.126, 0.254, 1.126. n
// selects one of two closing rules, which settle whether an empty line ends the listing.
bool classBLoop(int subnetBits, qint32 n, const OnLine& onLine) {
    const int hosts = (1 << (16 - subnetBits)) - 2;
    const int h3 = hosts / 256, h4 = hosts % 256;
    int f[2] = {0, 1};
    int l[2] = {h3, h4};
    qint64 k = 1;
    onLine(k, f, l);
    auto step = [&] {
        // A last host on 254 has its broadcast on 255, so the next subnet starts at 1 in the next
        // third octet. This reads the previous last host, so it has to run before l is advanced
        // below.
        if (l[1] == 254) {
            f[0] = l[0] + 1;
            f[1] = 1;
        } else {
            f[0] = l[0];
            f[1] = l[1] + 3;
        }
        l[1] = l[1] + h4 + 2;
        l[0] = l[0] + h3;
        // From 0.254 with h4 = 126 the fourth octet sums to 382, which becomes 126 and raises the
        // third octet to 1. One subtraction is enough, since the sum is at most 254 + 254 + 2 =
        // 510.
        if (l[1] > 254 && l[0] < 255) {
            l[1] -= 256;
            l[0] += 1;
        }
        onLine(++k, f, l);
    };
    // Up to 128 subnets, a block spans 512 addresses or more, so a third octet of 255 appears in
    // the final last host alone and can end the loop. With 512 subnets, both 255.126 and 255.254
    // are last hosts, so the second loop runs on until it meets the exact pair 255.254.
    if (n <= 128) {
        while (l[0] < 255 && l[1] < 255)
            step();
        return true;
    }
    while (l[0] < 256 && l[1] < 255) {
        step();
        if (l[0] == 255 && l[1] == 254)
            return false;
    }
    return true;
}

// Works like the class B loop, over three octets. Reaching exactly 255.255.254 ends it without an
// empty line, an octet beyond its range ends it with one. Both tests precede the step, so with 0
// bits, where the first line already ends at 255.255.254, there is a single line.
bool classALoop(int subnetBits, const OnLine& onLine) {
    const int hosts = (1 << (24 - subnetBits)) - 2;
    const int h2 = hosts / 65536, h3 = (hosts / 256) % 256, h4 = hosts % 256;
    int f[3] = {0, 0, 1};
    int l[3] = {h2, h3, h4};
    qint64 k = 1;
    onLine(k, f, l);
    for (;;) {
        if (l[2] > 254 || l[1] > 255 || l[0] > 255)
            return true;
        if (l[0] == 255 && l[1] == 255 && l[2] == 254)
            return false;
        f[0] = l[0];
        f[1] = l[1];
        f[2] = l[2] + 3;
        if (l[2] == 254) {
            f[2] = 1;
            f[1] = l[1] + 1;
            if (f[1] == 256) {
                f[1] = 0;
                f[0] = l[0] + 1;
            }
        }
        l[2] += h4 + 2;
        l[1] += h3;
        l[0] += h2;
        // The order of the carries matters. With 1 bit the step yields the sums 254, 510, 510;
        // this loop turns them into 255, 254, 510 and the next one into 255, 255, 254. Without it
        // the middle octet would stay above 255 and the last octet's carry would be skipped.
        while (l[0] < 255 && l[1] > 255) {
            l[1] -= 256;
            l[0] += 1;
        }
        while (l[2] > 254 && l[1] < 256) {
            l[2] -= 256;
            l[1] += 1;
        }
        // The carry from the last octet can push the middle one to 256: with 22 bits, the step
        // from 0.255.254 passes through 0.256.2 and becomes 1.0.2 here.
        while (l[0] < 255 && l[1] > 255) {
            l[1] -= 256;
            l[0] += 1;
        }
        onLine(++k, f, l);
    }
}

// Appends plain decimal octets joined by "." at out and returns the new end.
char* appendOctets(char* out, const int* octets, int count) {
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            *out++ = '.';
        out = std::to_chars(out, out + 4, octets[i]).ptr;
    }
    return out;
}

} // namespace

class TestListings : public QObject {
    Q_OBJECT

private slots:
    void linesAreSubnetHostRanges_data();
    void linesAreSubnetHostRanges();
    void linesFollowTheSteppedLoop_data();
    void linesFollowTheSteppedLoop();
    void consecutiveLinesMatchSingleLines_data();
    void consecutiveLinesMatchSingleLines();
    void linesOutsideTheFastPath();
    void subnetHoldingAnAddress_data();
    void subnetHoldingAnAddress();
    void textLengthAddsUpTheLines_data();
    void textLengthAddsUpTheLines();
};

void TestListings::linesAreSubnetHostRanges_data() {
    QTest::addColumn<int>("netClass");
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<qint32>("n");
    QTest::addColumn<int>("subnetBits");

    for (const ClassEdge& e : edges) {
        for (int s = 0; s <= e.maxSubnetBits; ++s) {
            // Both ends of the band of counts that need s bits, and one inside it.
            const qint32 high = qint32(1) << s;
            // For s = 3 the counts 5 to 8 need three bits: low is 5, high is 8 and the one inside
            // is 5 + 3 / 3 = 6. For s = 0 and s = 1 both ends coincide and a single count is left.
            const qint32 low = s == 0 ? 1 : (high / 2) + 1;
            QList<qint32> counts{low};
            if (high != low)
                counts << high;
            if (high - low > 1)
                counts << low + (high - low) / 3;
            for (qint32 n : counts) {
                for (const char* ip1 : {e.lowOctet, e.highOctet}) {
                    // Compares pointers, not characters, which works because the loop's list
                    // copies the two pointers held in e. The two middle octets take opposite
                    // extremes, swapped between the low and the high first octet.
                    const bool low1 = ip1 == e.lowOctet;
                    QTest::addRow("%s n=%d", ip1, n)
                        << int(e.netClass) << QString(ip1) << QString(low1 ? "000" : "255")
                        << QString(low1 ? "255" : "000") << n << s;
                }
            }
        }
    }
}

void TestListings::linesAreSubnetHostRanges() {
    QFETCH(int, netClass);
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(qint32, n);
    QFETCH(int, subnetBits);

    const Plan plan = planRequest({ip1, ip2, ip3, QString::number(n)});
    QCOMPARE(int(plan.netClass), netClass);
    // The request is rounded up to a power of two: 6 subnets need 3 bits and yield 8, and both the
    // range count and the SubNetMax text have to say 8.
    QCOMPARE(writesText(plan, "SubNetBit"), QString::number(subnetBits));
    const qint64 count = qint64(1) << subnetBits;
    QCOMPARE(plan.ranges.count(), count);
    QCOMPARE(writesText(plan, "SubNetMax"), QString::number(count));

    const NetClass cls = NetClass(netClass);
    QCOMPARE(plan.endsWithEmptyLine, cls == NetClass::C || (cls == NetClass::B && n <= 128));

    QStringList raw{ip1};
    if (cls != NetClass::A)
        raw << ip2;
    if (cls == NetClass::C)
        raw << ip3;
    // Every line of the smaller listings; the first and last 512 and a spread in between of
    // the larger ones.
    QList<qint64> sample;
    if (count <= 4096) {
        for (qint64 k = 1; k <= count; ++k)
            sample << k;
    } else {
        for (qint64 k = 1; k <= 512; ++k)
            sample << k << count + 1 - k;
        // For 4194304 lines the stride is 2048 + 7 = 2055, about 2040 samples. count / 2048 is a
        // power of two of at least 4 here, so the stride is odd and the samples do not keep
        // hitting the same octet values.
        for (qint64 k = 513; k < count - 512; k += count / 2048 + 7)
            sample << k;
    }
    for (qint64 k : sample)
        QCOMPARE(plan.ranges.line(SubnetPosition(k)), expectedLine(raw, subnetBits, k));
    QVERIFY(plan.ranges.line(SubnetPosition(0)).isEmpty());
    QVERIFY(plan.ranges.line(SubnetPosition(count + 1)).isEmpty());
}

void TestListings::linesFollowTheSteppedLoop_data() {
    QTest::addColumn<int>("netClass");
    QTest::addColumn<int>("subnetBits");
    for (const ClassEdge& e : edges) {
        for (int s = 0; s <= e.maxSubnetBits; ++s)
            QTest::addRow("%s s=%d", e.highOctet, s) << int(e.netClass) << s;
    }
}

void TestListings::linesFollowTheSteppedLoop() {
    QFETCH(int, netClass);
    QFETCH(int, subnetBits);
    const NetClass cls = NetClass(netClass);
    const qint32 n = qint32(1) << subnetBits;
    const RequestTexts texts{cls == NetClass::A   ? "010"
                             : cls == NetClass::B ? "172"
                                                  : "192",
                             "016", "001", QString::number(n)};
    const Plan plan = planRequest(texts);

    const int computed = cls == NetClass::C ? 1 : cls == NetClass::B ? 2 : 3;
    // The prefix ends in a dot and goes before both addresses, so the loops deliver just the
    // computed octets.
    std::string prefix = texts.firstOctet.toStdString() + '.';
    if (cls != NetClass::A)
        prefix += texts.secondOctet.toStdString() + '.';
    if (cls == NetClass::C)
        prefix += texts.thirdOctet.toStdString() + '.';

    qint64 lines = 0;
    qint64 mismatches = 0;
    QString firstMismatch;
    char expected[256];
    char actual[RangeListing::MaxLineBytes];
    // Mismatches are counted here and judged after the loop, because a QCOMPARE inside the lambda
    // would return from the lambda alone. The first expected line that was not met is kept as the
    // failure message.
    const OnLine onLine = [&](qint64 k, const int* f, const int* l) {
        ++lines;
        if (lines > plan.ranges.count() + 1)
            return; // a runaway loop shows up in the count below
        char* end = std::to_chars(expected, expected + 20, k).ptr;
        end = std::copy_n(">\t", 2, end);
        end = std::copy(prefix.begin(), prefix.end(), end);
        end = appendOctets(end, f, computed);
        end = std::copy_n("\tTO\t", 4, end);
        end = std::copy(prefix.begin(), prefix.end(), end);
        end = appendOctets(end, l, computed);
        const int expectedLength = int(end - expected);
        const int len = plan.ranges.writeLine(SubnetPosition(k), actual);
        // The length is tested first: writeLine gives -1 when it cannot write a line, and memcmp
        // would take that as an enormous size.
        if (len != expectedLength || std::memcmp(actual, expected, size_t(len)) != 0) {
            if (mismatches++ == 0)
                firstMismatch = QString::fromLatin1(expected, expectedLength);
        }
    };
    bool emptyLine = false;
    if (cls == NetClass::C)
        emptyLine = classCLoop(subnetBits, onLine);
    else if (cls == NetClass::B)
        emptyLine = classBLoop(subnetBits, n, onLine);
    else
        emptyLine = classALoop(subnetBits, onLine);

    QVERIFY2(mismatches == 0, qPrintable(firstMismatch));
    QCOMPARE(lines, plan.ranges.count());
    QCOMPARE(emptyLine, plan.endsWithEmptyLine);
}

void TestListings::consecutiveLinesMatchSingleLines_data() {
    QTest::addColumn<QStringList>("fixed");
    QTest::addColumn<int>("subnetBits");
    QTest::addColumn<qint64>("from");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("lf"); // LF instead of CR LF after each line

    // Chunk sizes from "room for one line" up; starts and ends where the line number gains a
    // digit, where an upper octet carries, and at the listing's end.
    const QStringList a{"010"}, b{"172", "016"}, c{"192", "168", "001"};
    QTest::newRow("class C, 7 bits, whole") << c << 7 << qint64(1) << qint64(128) << 83 << false;
    QTest::newRow("class C, 0 bits") << c << 0 << qint64(1) << qint64(1) << 4096 << false;
    QTest::newRow("class B, 14 bits, around 9999")
        << b << 14 << qint64(9990) << qint64(20) << 200 << false;
    QTest::newRow("class B, 8 bits, block of 256")
        << b << 8 << qint64(1) << qint64(256) << 1000 << false;
    QTest::newRow("class B, 3 bits, big blocks") << b << 3 << qint64(2) << qint64(7) << 90 << false;
    QTest::newRow("class A, 22 bits, carries")
        << a << 22 << qint64(16300) << qint64(200) << 333 << false;
    // Asks for more than is left: 4194304 - 4194000 + 1 = 305 of the 1000 lines exist.
    QTest::newRow("class A, 22 bits, the end")
        << a << 22 << qint64(4194000) << qint64(1000) << 4096 << false;
    QTest::newRow("class A, 22 bits, past the end")
        << a << 22 << qint64(4194300) << qint64(50) << 4096 << false;
    QTest::newRow("class A, 16 bits, around 99999")
        << a << 16 << qint64(65500) << qint64(36) << 150 << false;
    QTest::newRow("class A, 1 bit") << a << 1 << qint64(1) << qint64(2) << 4096 << false;
    QTest::newRow("LF, class C, 7 bits, whole") << c << 7 << qint64(1) << qint64(128) << 83 << true;
    QTest::newRow("LF, class B, 14 bits, around 9999")
        << b << 14 << qint64(9990) << qint64(20) << 200 << true;
    QTest::newRow("LF, class A, 22 bits, carries")
        << a << 22 << qint64(16300) << qint64(200) << 333 << true;
    QTest::newRow("LF, class A, 22 bits, the end")
        << a << 22 << qint64(4194000) << qint64(1000) << 4096 << true;
}

void TestListings::consecutiveLinesMatchSingleLines() {
    QFETCH(QStringList, fixed);
    QFETCH(int, subnetBits);
    QFETCH(qint64, from);
    QFETCH(qint64, count);
    QFETCH(int, capacity);
    QFETCH(bool, lf);
    const auto lineEnd = lf ? RangeListing::LineEnd::Lf : RangeListing::LineEnd::CrLf;

    const RangeListing listing(fixed, subnetBits);
    const qint64 available = std::min(count, listing.count() - from + 1);
    QByteArray expected;
    char line[RangeListing::MaxLineBytes];
    for (qint64 k = from; k < from + available; ++k)
        expected.append(line, listing.writeLine(SubnetPosition(k), line))
            .append(lf ? "\n" : "\r\n");

    // Called again and again with a buffer of `capacity` bytes, as a save fills its chunks.
    QByteArray actual;
    QByteArray buffer(capacity, Qt::Uninitialized);
    // A call is offered the whole remainder and takes what fits, and bytes tells how much of the
    // buffer it filled. k advances by the lines written, so a result of 0 would loop forever; the
    // check on written ends the test instead.
    for (qint64 k = from; k < from + available;) {
        qint64 bytes = -1;
        const qint64 written = listing.writeLines(SubnetPosition(k), from + available - k,
                                                  buffer.data(), buffer.size(), &bytes, lineEnd);
        QVERIFY2(written > 0, "a buffer with room for a line must take one");
        actual.append(buffer.constData(), bytes);
        k += written;
    }
    QCOMPARE(actual, expected);

    // Two kinds of failure are told apart: -1 for a start past the last line, 0 for a valid start
    // with too little room. A size of MaxLineBytes is enough for writeLine but not here, where a
    // line end comes on top. With 0 lines the byte count is 0 too.
    qint64 bytes = -1;
    QCOMPARE(listing.writeLines(listing.last() + 1, 1, buffer.data(), buffer.size(), &bytes),
             qint64(-1));
    QCOMPARE(listing.writeLines(SubnetPosition::first(), 1, buffer.data(),
                                RangeListing::MaxLineBytes, &bytes),
             qint64(0));
    QCOMPARE(bytes, qint64(0));
}

void TestListings::linesOutsideTheFastPath() {
    // Octet texts the window never produces still give whole lines through line().
    const RangeListing wide({QStringLiteral("1é2"), QStringLiteral("016")}, 1);
    // One non-ASCII character rules out writing bytes: writeLine and writeLines answer -1, while
    // line() still builds the text. With 1 bit after two fixed octets a block is 32768 addresses,
    // so subnet 2 starts at 128.0.
    QVERIFY(!wide.writesAscii());
    char buffer[RangeListing::MaxLineBytes];
    QCOMPARE(wide.writeLine(SubnetPosition(1), buffer), -1);
    qint64 bytes = 0;
    QCOMPARE(wide.writeLines(SubnetPosition(1), 2, buffer, sizeof buffer, &bytes), qint64(-1));
    QCOMPARE(wide.line(SubnetPosition(2)),
             QStringLiteral("2>\t1é2.016.128.1\tTO\t1é2.016.255.254"));

    const QString longText(40, QLatin1Char('9'));
    const RangeListing longer({longText}, 0);
    // The text is pure ASCII, so its length alone makes writesAscii false.
    QVERIFY(!longer.writesAscii());
    QCOMPARE(longer.line(SubnetPosition(1)),
             "1>\t" + longText + ".0.0.1\tTO\t" + longText + ".255.255.254");

    const RangeListing empty;
    QCOMPARE(empty.count(), qint64(0));
    QCOMPARE(empty.writeLine(SubnetPosition(1), buffer), -1);
    QVERIFY(empty.line(SubnetPosition(1)).isEmpty());
}

void TestListings::subnetHoldingAnAddress_data() {
    QTest::addColumn<QStringList>("fixed");
    QTest::addColumn<int>("subnetBits");
    QTest::addColumn<QString>("address");
    QTest::addColumn<qint64>("subnet"); // 0: none
    QTest::addColumn<bool>("locates");

    const QStringList c{"192", "168", "001"};
    const QStringList b{"172", "016"};
    const QStringList a{"010"};
    auto row = [](const char* tag, const QStringList& fixed, int bits, const char* address,
                  qint64 subnet, bool locates = true) {
        QTest::newRow(tag) << fixed << bits << QString(address) << subnet << locates;
    };
    row("C/2 network of the first", c, 2, "192.168.1.0", 1);
    row("C/2 broadcast of the first", c, 2, "192.168.1.63", 1);
    row("C/2 network of the second", c, 2, "192.168.1.64", 2);
    row("C/2 host of the third", c, 2, "192.168.1.130", 3);
    row("C/2 last address", c, 2, "192.168.1.255", 4);
    row("C/2 next network", c, 2, "192.168.2.5", 0);
    row("C/2 other first octet", c, 2, "193.168.1.5", 0);
    row("C/7 blocks of two", c, 7, "192.168.1.1", 1);
    row("C/7 last block", c, 7, "192.168.1.254", 128);
    row("B/9 subnet 300", b, 9, "172.16.149.200", 300);
    row("B/9 last broadcast", b, 9, "172.16.255.255", 512);
    row("B/9 next network", b, 9, "172.17.0.0", 0);
    row("A/22 first network", a, 22, "10.0.0.0", 1);
    row("A/22 inside", a, 22, "10.123.45.67", 2018129);
    row("A/22 last broadcast", a, 22, "10.255.255.255", 4194304);
    row("A/22 below", a, 22, "9.255.255.255", 0);
    row("A/22 above", a, 22, "11.0.0.0", 0);
    row("A/0 one subnet", a, 0, "10.200.1.1", 1);
    // Fixed octets that are no octet values locate nothing, rather than something wrong.
    row("not ASCII digits", {"1é2", "016"}, 1, "1.16.0.1", 0, false);
    // 231 is what remains of 999 when it is cut to eight bits, so a lookup that masked the octet
    // would report a subnet here.
    row("third octet 999", {"192", "168", "999"}, 2, "192.168.231.1", 0, false);
}

void TestListings::subnetHoldingAnAddress() {
    QFETCH(QStringList, fixed);
    QFETCH(int, subnetBits);
    QFETCH(QString, address);
    QFETCH(qint64, subnet);
    QFETCH(bool, locates);

    auto value = [](const QString& dotted) {
        quint32 v = 0;
        for (const QString& octet : dotted.split('.'))
            v = (v << 8) | octet.toUInt();
        return v;
    };
    const RangeListing listing(fixed, subnetBits);
    QCOMPARE(listing.locatesAddresses(), locates);
    // A missing result becomes a default SubnetPosition, whose number is 0, the value the rows use
    // for none.
    QCOMPARE(listing.subnetHolding(value(address)).value_or(SubnetPosition()).number(), subnet);
    if (subnet > 0) {
        // The line's first host follows the subnet's address, its last host precedes the
        // broadcast address: the address lies between those two.
        const QStringList hosts = listing.line(SubnetPosition(subnet)).split('\t');
        // Splitting at tabs gives the number, the first host, TO and the last host, hence indexes
        // 1 and 3. Widening by one on both sides yields network and broadcast, even for blocks of
        // two, where the first host exceeds the last.
        QVERIFY(value(hosts[1]) - 1 <= value(address));
        QVERIFY(value(address) <= value(hosts[3]) + 1);
    }
}

void TestListings::textLengthAddsUpTheLines_data() {
    QTest::addColumn<QStringList>("fixed");

    QTest::newRow("class A") << QStringList{"010"};
    QTest::newRow("class B") << QStringList{"172", "016"};
    QTest::newRow("class C") << QStringList{"192", "168", "001"};
    QTest::newRow("octet texts the window never produces")
        << QStringList{QStringLiteral("1é2"), QStringLiteral("0016")};
}

// For every number of subnet bits: the whole listing, or where it is long its start, its end and
// stretches where the line number gains a digit; ranges that reach past either end.
void TestListings::textLengthAddsUpTheLines() {
    QFETCH(QStringList, fixed);

    // Leaves at least two host bits: the count runs up to 22 with one fixed octet, 14 with two and
    // 6 with three.
    for (int subnetBits = 0; subnetBits < 8 * (4 - int(fixed.size())) - 1; ++subnetBits) {
        const RangeListing listing(fixed, subnetBits);
        const qint64 n = listing.count();
        // Sums characters, not bytes, and without line ends. Positions outside the listing add 0
        // because line() is empty there, and a zero or negative count adds nothing; textLength has
        // to agree in these cases as well.
        auto lineLengths = [&](qint64 from, qint64 count) {
            qint64 sum = 0;
            for (qint64 k = from; k < from + count; ++k)
                sum += listing.line(SubnetPosition(k)).size();
            return sum;
        };
        // The second range ends four lines past the listing and, for small n, also starts before
        // it, so it is cut on both sides.
        const std::pair<qint64, qint64> ranges[] = {{1, std::min<qint64>(n, 70000)},
                                                    {n - 70000, 70005},
                                                    {9990, 20},
                                                    {99985, 30},
                                                    {999990, 20},
                                                    {0, 3},
                                                    {-5, 2},
                                                    {n, 1},
                                                    {n + 1, 4},
                                                    {n / 2 + 1, 777},
                                                    {1, 0},
                                                    {3, -2}};
        for (const auto& [from, count] : ranges) {
            if (listing.textLength(SubnetPosition(from), count) != lineLengths(from, count))
                QFAIL(qPrintable(QStringLiteral("%1 subnet bits, lines %2 to %3: %4, not %5")
                                     .arg(subnetBits)
                                     .arg(from)
                                     .arg(from + count - 1)
                                     .arg(listing.textLength(SubnetPosition(from), count))
                                     .arg(lineLengths(from, count))));
        }
        // The largest listings as a whole, once.
        if (n == qint64(1) << 22 || fixed.size() == 2)
            QCOMPARE(listing.textLength(SubnetPosition::first(), n), lineLengths(1, n));
    }
}

QTEST_APPLESS_MAIN(TestListings)
#include "tst_listings.moc"
