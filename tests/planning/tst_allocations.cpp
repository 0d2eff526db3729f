// Allocation by needs: the VLSM example row by row, the edges (a need of 1, needs that fill the
// block, one address too many, ties, IPv6 beyond 64 bits), every refusal, and large random lists
// against a model written here: sizes by doubling, a stable sort, offsets added up in 64-bit
// integers and the free space read off the set bits of what remains.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/blockplan.h"

#include <QTest>

#include <algorithm>
#include <random>

using namespace ip;
using namespace planning;

// Feeds lists of host needs to the allocator and compares the subnets and free blocks that come
// back, written as text, with fixed tables or with a model worked out in the test. Small helpers
// turn items such as "WAN1=2" into needs and turn allocations back into block texts, so a mismatch
// shows readable addresses. Some tests call Allocation::place directly and others go through
// planBlock, which adds the summary and the numbered rows. Data flows one way, from needs to
// outcome to texts, and an outcome is tested for success or refusal before its value or refusal is
// read. Rows come in the order placed, largest size first, not in the order the needs were given.
Q_DECLARE_METATYPE(planning::PlanProblem)

namespace {

// Reads value() without a check, so the text must be a valid block. The result is the bare block,
// without the text it was parsed from.
Block blockOf(const char16_t* text) {
    return parseBlock(text).value().block;
}

// Needs from "hosts" or "name=hosts" items.
std::vector<Need> needsOf(const QStringList& items) {
    // The needs keep the order of the items. That order matters later, because it settles ties and
    // because refusals and needIndex() report positions in it.
    std::vector<Need> needs;
    for (const QString& item : items) {
        // Section -1 is the last field, which is the whole item when it has no '='. So "10" gives
        // hosts 10 and an empty name, while "WAN1=2" gives 2 and "WAN1".
        const QString hosts = item.section('=', -1);
        needs.push_back(
            {item.contains('=') ? item.section('=', 0, 0) : QString(), parseCount(hosts).value()});
    }
    return needs;
}

// Walks from the first row until contains() says no, so a missing or an extra row shows up as a
// list of another length.
QStringList placedTexts(const Allocation& allocation) {
    QStringList out;
    for (RowNumber k; allocation.contains(k); ++k)
        out << blockText(allocation.row(k).block);
    return out;
}

// Keeps the order of freeBlocks(), so comparing the result checks the order of the free blocks as
// well as their extent.
QStringList freeTexts(const Allocation& allocation) {
    QStringList out;
    for (const Block& block : allocation.freeBlocks())
        out << blockText(block);
    return out;
}

// The shift binds tighter than the mask, so each part is one octet. Callers pass sums of a base
// and an offset in 64 bits; bits above the lowest 32 would not be printed.
QString dotted(quint64 address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24 & 0xFF)
        .arg(address >> 16 & 0xFF)
        .arg(address >> 8 & 0xFF)
        .arg(address & 0xFF);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per table row.
class TestAllocations : public QObject {
    Q_OBJECT

private slots:
    void vlsmExample();
    void edges_data();
    void edges();
    void refusals_data();
    void refusals();
    void ipv6NeedsBeyond64Bits();
    void againstModel_data();
    void againstModel();
};

// Each need takes the smallest power of two that holds its hosts plus the network and broadcast
// addresses: 50 + 2 gives 64, 25 + 2 gives 32, 10 + 2 gives 16, 6 + 2 gives 8 and 2 + 2 gives 4.
// The needs are already in falling order of size, so the rows come out in the order typed.
void TestAllocations::vlsmExample() {
    // 192.77.33.0/24 for LANs of 50, 25, 10, 10 and 6 hosts and three point-to-point links.
    const Outcome<BlockPlan, PlanRefusal> planned =
        planBlock(blockOf(u"192.77.33.0/24"),
                  PlanRequest::byNeeds(needsOf({QString::fromUtf8("销售=50"), "研发=25", "10", "10",
                                                "6", "WAN1=2", "WAN2=2", "WAN3=2"})));
    QVERIFY(planned.ok());
    const BlockPlan& plan = planned.value();

    // number, name, needed, network/prefix, mask, first, last, broadcast, usable
    const QStringList expected = {
        QString::fromUtf8("1 销售 50 192.77.33.0/26 255.255.255.192 192.77.33.1 192.77.33.62 "
                          "192.77.33.63 62"),
        QString::fromUtf8("2 研发 25 192.77.33.64/27 255.255.255.224 192.77.33.65 192.77.33.94 "
                          "192.77.33.95 30"),
        "3  10 192.77.33.96/28 255.255.255.240 192.77.33.97 192.77.33.110 192.77.33.111 14",
        "4  10 192.77.33.112/28 255.255.255.240 192.77.33.113 192.77.33.126 192.77.33.127 14",
        "5  6 192.77.33.128/29 255.255.255.248 192.77.33.129 192.77.33.134 192.77.33.135 6",
        "6 WAN1 2 192.77.33.136/30 255.255.255.252 192.77.33.137 192.77.33.138 192.77.33.139 2",
        "7 WAN2 2 192.77.33.140/30 255.255.255.252 192.77.33.141 192.77.33.142 192.77.33.143 2",
        "8 WAN3 2 192.77.33.144/30 255.255.255.252 192.77.33.145 192.77.33.146 192.77.33.147 2",
    };
    // 256 - 148 = 108 addresses remain, and 108 = 4 + 8 + 32 + 64, which gives a /30, a /29, a /27
    // and a /26. In this order each block starts on a multiple of its own size.
    const QStringList expectedFree = {
        "192.77.33.148/30 255.255.255.252 192.77.33.149 192.77.33.150 192.77.33.151 2",
        "192.77.33.152/29 255.255.255.248 192.77.33.153 192.77.33.158 192.77.33.159 6",
        "192.77.33.160/27 255.255.255.224 192.77.33.161 192.77.33.190 192.77.33.191 30",
        "192.77.33.192/26 255.255.255.192 192.77.33.193 192.77.33.254 192.77.33.255 62",
    };
    // Reads the mask and the broadcast address without asking whether they are set, so it only
    // suits IPv4 rows that have both. The fields follow the order used in both expected lists.
    const auto describe = [](const SubnetRow& row) {
        return blockText(row.block) + ' ' + addressText(*row.mask) + ' ' +
               addressText(row.hosts.first) + ' ' + addressText(row.hosts.last) + ' ' +
               addressText(*row.hosts.broadcast) + ' ' + countText(row.hosts.count);
    };
    QStringList rows;
    for (RowNumber k; plan.contains(k); ++k) {
        const SubnetRow row = plan.row(k);
        QCOMPARE(row.kind, RowKind::Allocated);
        // An unnamed need has an empty name, which leaves two spaces in a row in the text; the
        // expected lines for rows 3 to 5 have them too.
        rows << countText(row.number.number()) + ' ' + row.name + ' ' +
                    countText(*row.neededHosts) + ' ' + describe(row);
    }
    QCOMPARE(rows, expected);
    QStringList free;
    // Free rows have a numbering of their own that starts again at 1, apart from the allocated
    // rows.
    for (RowNumber k; plan.containsFree(k); ++k) {
        const SubnetRow row = plan.freeRow(k);
        QCOMPARE(row.kind, RowKind::Free);
        // A free row belongs to no need, so it must carry neither a name nor a host count.
        QVERIFY(row.name.isEmpty() && !row.neededHosts);
        free << describe(row);
    }
    QCOMPARE(free, expectedFree);

    const PlanSummary& summary = plan.summary();
    QCOMPARE(summary.mode, PlanMode::Needs);
    // With needs the subnets differ in size, so the summary has no single subnet prefix and no
    // single requested amount to give.
    QVERIFY(!summary.subnetPrefix && !summary.requested);
    QCOMPARE(countText(summary.subnetCount), QStringLiteral("8"));
    // 64 + 32 + 16 + 16 + 8 + 4 + 4 + 4 = 148.
    QCOMPARE(countText(summary.allocatedAddresses), QStringLiteral("148"));
    QCOMPARE(countText(summary.freeAddresses), QStringLiteral("108"));
    QCOMPARE(countText(summary.freeBlockCount), QStringLiteral("4"));
    // The hosts asked for, without any rounding: 50 + 25 + 10 + 10 + 6 + 2 + 2 + 2 = 107.
    QCOMPARE(countText(*summary.neededHosts), QStringLiteral("107"));
    QCOMPARE(countText(summary.utilisation->numerator), QStringLiteral("107"));
    QCOMPARE(countText(summary.utilisation->denominator), QStringLiteral("148"));
    // QCOMPARE compares doubles with a small tolerance, so a difference in the last bit would not
    // fail here.
    QCOMPARE(summary.utilisation->value(), 107.0 / 148.0);
}

void TestAllocations::edges_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("needs");
    QTest::addColumn<QStringList>("placed"); // in the order placed
    QTest::addColumn<QStringList>("free");

    // 1 + 2 = 3 addresses round up to 4, so even one IPv4 host takes a /30. The other 252
    // addresses split into 4 + 8 + 16 + 32 + 64 + 128.
    QTest::newRow("ipv4 need of 1")
        << "192.168.1.0/24" << QStringList{"1"} << QStringList{"192.168.1.0/30"}
        << QStringList{"192.168.1.4/30",  "192.168.1.8/29",  "192.168.1.16/28",
                       "192.168.1.32/27", "192.168.1.64/26", "192.168.1.128/25"};
    QTest::newRow("ipv4 need of 2 fills a /30")
        << "10.0.0.0/30" << QStringList{"2"} << QStringList{"10.0.0.0/30"} << QStringList{};
    QTest::newRow("ipv4 needs fill the block")
        << "192.168.0.0/24" << QStringList{"126", "126"}
        << QStringList{"192.168.0.0/25", "192.168.0.128/25"} << QStringList{};
    QTest::newRow("ipv4 one need is the whole /0")
        << "0.0.0.0/0" << QStringList{"4294967294"} << QStringList{"0.0.0.0/0"} << QStringList{};
    // C takes 64 addresses and goes first. A, B and D need 12, 14 and 15 addresses, which all
    // round up to 16, so their different host counts must not reorder them.
    QTest::newRow("ties in the order given")
        << "10.0.0.0/24" << QStringList{"A=10", "B=12", "C=60", "D=13"}
        << QStringList{"10.0.0.0/26", "10.0.0.64/28", "10.0.0.80/28", "10.0.0.96/28"}
        << QStringList{"10.0.0.112/28", "10.0.0.128/25"};
    // IPv6 has no broadcast address, and a single host fits a /128, so nothing is added to a need
    // of 1.
    QTest::newRow("ipv6 need of 1")
        << "2001:db8::/126" << QStringList{"1"} << QStringList{"2001:db8::/128"}
        << QStringList{"2001:db8::1/128", "2001:db8::2/127"};
    QTest::newRow("ipv6 needs of 1 fill a /126")
        << "2001:db8::/126" << QStringList{"1", "1", "1", "1"}
        << QStringList{"2001:db8::/128", "2001:db8::1/128", "2001:db8::2/128", "2001:db8::3/128"}
        << QStringList{};
    // 100 hosts take 128 addresses, 20 take 32, 3 take 4 and 2 take 2, which is 166 or a6 in hex.
    // The remaining 90 are 2 + 8 + 16 + 64.
    QTest::newRow("ipv6 sizes") << "2001:db8::/120" << QStringList{"2", "100", "20", "3"}
                                << QStringList{"2001:db8::/121", "2001:db8::80/123",
                                               "2001:db8::a0/126", "2001:db8::a4/127"}
                                << QStringList{"2001:db8::a6/127", "2001:db8::a8/125",
                                               "2001:db8::b0/124", "2001:db8::c0/122"};
    // 2^127 - 1 hosts and the network address make exactly 2^127, a /1. Two of them add up to
    // 2^128, one more than an unsigned 128-bit integer can hold, so the totals must be carried in
    // something wider.
    QTest::newRow("ipv6 halves fill ::/0") << "::/0"
                                           << QStringList{"170141183460469231731687303715884105727",
                                                          "170141183460469231731687303715884105727"}
                                           << QStringList{"::/1", "8000::/1"} << QStringList{};
}

void TestAllocations::edges() {
    QFETCH(QString, block);
    QFETCH(QStringList, needs);
    QFETCH(QStringList, placed);
    QFETCH(QStringList, free);

    const Outcome<Allocation, PlanRefusal> allocation =
        Allocation::place(parseBlock(block).value().block, needsOf(needs));
    QVERIFY(allocation.ok());
    QCOMPARE(placedTexts(allocation.value()), placed);
    QCOMPARE(freeTexts(allocation.value()), free);
    const Count whole = allocation.value().block().size();
    // Nothing may be lost or counted twice: allocated and free addresses together are the whole
    // block, even when that is 2^128.
    QVERIFY(allocation.value().allocatedAddresses() + allocation.value().freeAddresses() == whole);
    QCOMPARE(allocation.value().freeAddresses().isZero(), free.isEmpty());
}

// The last column is the zero-based position of the need at fault. It is 0 as well where the
// refusal is about the list as a whole.
void TestAllocations::refusals_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("needs");
    QTest::addColumn<PlanProblem>("problem");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("need");

    using P = PlanProblem;
    QTest::newRow("no needs") << "10.0.0.0/8" << QStringList{} << P::NoNeeds << "0"
                              << "0" << 0;
    // Two needs are zero, at positions 1 and 2, and the first of them is the one reported.
    QTest::newRow("a need of 0") << "10.0.0.0/8" << QStringList{"5", "x=0", "0"}
                                 << P::NeedWithoutHosts << "0"
                                 << "0" << 1;
    QTest::newRow("ipv6 one address too many")
        << "2001:db8::/126" << QStringList{"1", "1", "1", "1", "1"} << P::NeedsDoNotFit << "5"
        << "4" << 0;
    // 128 + 64 + 64 fill the 256 addresses exactly, and the last need adds a /30, so 260 are asked
    // for.
    QTest::newRow("ipv4 one /30 too many")
        << "192.168.0.0/24" << QStringList{"126", "62", "62", "1"} << P::NeedsDoNotFit << "260"
        << "256" << 0;
    QTest::newRow("ipv4 /31 holds no need")
        << "10.0.0.0/31" << QStringList{"1"} << P::NeedsDoNotFit << "4"
        << "2" << 0;
    // 4294967295 + 2 is just above 2^32, so it rounds up to 2^33, which is more than the whole
    // IPv4 space.
    QTest::newRow("ipv4 need beyond any block")
        << "0.0.0.0/0" << QStringList{"4294967295"} << P::NeedsDoNotFit << "8589934592"
        << "4294967296" << 0;
    // The two halves already make 2^128, and one more address gives 2^128 + 1, which must be
    // reported in full without wrapping to 1.
    QTest::newRow("ipv6 /0 and one more host")
        << "::/0"
        << QStringList{"170141183460469231731687303715884105727",
                       "170141183460469231731687303715884105727", "1"}
        << P::NeedsDoNotFit << "340282366920938463463374607431768211457"
        << "340282366920938463463374607431768211456" << 0;
}

void TestAllocations::refusals() {
    QFETCH(QString, block);
    QFETCH(QStringList, needs);
    QFETCH(PlanProblem, problem);
    QFETCH(QString, asked);
    QFETCH(QString, limit);
    QFETCH(int, need);

    const Outcome<BlockPlan, PlanRefusal> planned =
        planBlock(parseBlock(block).value(), PlanRequest::byNeeds(needsOf(needs)));
    QVERIFY(planned.isRefused());
    QCOMPARE(planned.refusal().problem, problem);
    QCOMPARE(countText(planned.refusal().asked), asked);
    QCOMPARE(countText(planned.refusal().limit), limit);
    // The table holds the position as an int, while QCOMPARE wants both sides to have the same
    // type, hence the conversion.
    QCOMPARE(planned.refusal().need, std::size_t(need));
}

void TestAllocations::ipv6NeedsBeyond64Bits() {
    // 2^64 hosts take a /63 (2^65 addresses); two more a /127 after it. The rest of the /48 is
    // one block per set bit of what remains: /127 up to /64, then /62 up to /49.
    const Outcome<BlockPlan, PlanRefusal> planned =
        planBlock(blockOf(u"2001:db8::/48"),
                  PlanRequest::byNeeds(needsOf({"WAN=2", "big=18446744073709551616"})));
    QVERIFY(planned.ok());
    const BlockPlan& plan = planned.value();
    // The larger need is placed first although it was given second.
    QCOMPARE(blockText(plan.row(RowNumber(1)).block), QStringLiteral("2001:db8::/63"));
    QCOMPARE(plan.row(RowNumber(1)).name, QStringLiteral("big"));
    QCOMPARE(countText(plan.row(RowNumber(1)).hosts.count), QStringLiteral("36893488147419103231"));
    QCOMPARE(blockText(plan.row(RowNumber(2)).block), QStringLiteral("2001:db8:0:2::/127"));
    // needIndex() leads from a row back to the list as given: row 2 holds WAN, which was at
    // position 0.
    QCOMPARE(plan.allocation()->needIndex(RowNumber(2)), std::size_t(0));

    const std::vector<Block>& free = plan.allocation()->freeBlocks();
    // 2^80 - 2^65 - 2 has bits 1 to 64 set, which gives 64 blocks, and bits 66 to 79, which gives
    // 14 more. Bit 65 is clear, so no /63 is free.
    QCOMPARE(free.size(), std::size_t(64 + 14));
    QCOMPARE(blockText(free.front()), QStringLiteral("2001:db8:0:2::2/127"));
    QCOMPARE(blockText(free[63]), QStringLiteral("2001:db8:0:3::/64"));
    QCOMPARE(blockText(free[64]), QStringLiteral("2001:db8:0:4::/62"));
    QCOMPARE(blockText(free.back()), QStringLiteral("2001:db8:0:8000::/49"));

    const PlanSummary& summary = plan.summary();
    QCOMPARE(countText(summary.allocatedAddresses), QStringLiteral("36893488147419103234"));
    QCOMPARE(countText(*summary.neededHosts), QStringLiteral("18446744073709551618"));
    QCOMPARE(countText(summary.freeAddresses),
             QStringLiteral("1208888926126481755602942")); // 2^80 - 2^65 - 2
}

void TestAllocations::againstModel_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("needCount");
    QTest::addColumn<int>("largestNeed");
    QTest::addColumn<uint>("seed");

    // A need of 1000 takes at most 1024 addresses, so 10,000 needs take at most 10,240,000 of the
    // 16,777,216 in a /8, and this row fits whatever is drawn.
    QTest::newRow("10,000 needs in a /8") << "10.0.0.0/8" << 10000 << 1000 << 1u;
    // Hosts from 1 to 20 give only the sizes 4, 8, 16 and 32, so 300 needs share four sizes and
    // nearly all the order rests on ties.
    QTest::newRow("many ties in a /16") << "172.16.0.0/16" << 300 << 20 << 2u;
    QTest::newRow("wide sizes in a /12") << "172.16.0.0/12" << 40 << 60000 << 3u;
    QTest::newRow("too many for a /20") << "192.168.0.0/20" << 100 << 100 << 4u;
}

void TestAllocations::againstModel() {
    QFETCH(QString, block);
    QFETCH(int, needCount);
    QFETCH(int, largestNeed);
    QFETCH(uint, seed);

    // The engine gives the same sequence everywhere for a given seed, but the standard leaves the
    // distribution's method open, so the drawn hosts may differ between standard libraries. The
    // expected values are therefore computed from the drawn numbers.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> hosts(1, largestNeed);
    std::vector<Need> needs;
    std::vector<quint64> sizes;
    for (int i = 0; i < needCount; ++i) {
        const int h = hosts(random);
        // The name is the position in the list, so a row's name later shows which need was placed
        // there, even among needs of equal size.
        needs.push_back({QString::number(i), Count(quint64(h))});
        // Starts at 4, the least an IPv4 need takes. For 6 hosts 4 - 2 is too small and 8 - 2 is
        // enough, so the size is 8; for 7 hosts it becomes 16.
        quint64 size = 4;
        while (size - 2 < quint64(h))
            size *= 2;
        sizes.push_back(size);
    }
    std::vector<int> order(static_cast<size_t>(needCount));
    for (int i = 0; i < needCount; ++i)
        order[size_t(i)] = i;
    // Sorts positions, not needs, by falling size. The comparison must stay strict, so that equal
    // sizes count as equal and the stable sort keeps them in the order given.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sizes[size_t(a)] > sizes[size_t(b)]; });

    const Block whole = parseBlock(block).value().block;
    // v4Bits() and the 32-bit model below mean that the table may hold IPv4 blocks only.
    const quint64 base = whole.network().v4Bits();
    const quint64 blockSize = quint64(1) << whole.hostBits();
    quint64 total = 0;
    for (quint64 size : sizes)
        total += size;

    const Outcome<Allocation, PlanRefusal> allocation = Allocation::place(whole, needs);
    // Whether the needs fit follows from the drawn sizes, so both outcomes are handled. A refusal
    // must report the sum of the rounded sizes, not of the hosts, and there are then no rows to
    // read.
    if (total > blockSize) {
        QVERIFY(allocation.isRefused());
        QCOMPARE(countText(allocation.refusal().asked), QString::number(total));
        QCOMPARE(countText(allocation.refusal().limit), QString::number(blockSize));
        return;
    }
    QVERIFY(allocation.ok());
    const Allocation& placed = allocation.value();
    QCOMPARE(countText(placed.rowCount()), QString::number(needCount));
    quint64 offset = 0;
    for (int k = 0; k < needCount; ++k) {
        const int need = order[size_t(k)];
        const quint64 size = sizes[size_t(need)];
        const SubnetRow row = placed.row(RowNumber(quint64(k) + 1));
        // Network, first, last, broadcast, usable hosts and name in one string, so one comparison
        // covers the row and a failure shows all of it.
        const QString expected = dotted(base + offset) + ' ' + dotted(base + offset + 1) + ' ' +
                                 dotted(base + offset + size - 2) + ' ' +
                                 dotted(base + offset + size - 1) + ' ' +
                                 QString::number(size - 2) + ' ' + QString::number(need);
        const QString got = addressText(row.block.network()) + ' ' + addressText(row.hosts.first) +
                            ' ' + addressText(row.hosts.last) + ' ' +
                            addressText(*row.hosts.broadcast) + ' ' + countText(row.hosts.count) +
                            ' ' + row.name;
        QCOMPARE(got, expected);
        QCOMPARE(countText(row.block.size()), QString::number(size));
        // Subnets follow each other without gaps. As the sizes are falling powers of two, each
        // offset is a multiple of the size placed there.
        offset += size;
    }

    // The free space: one block per set bit of what remains, smallest first.
    QStringList expectedFree;
    // At least one need was placed, so the rest is below 2^32 and the 32 bits tried below cover
    // it.
    const quint64 rest = blockSize - offset;
    for (int bit = 0; bit < 32; ++bit) {
        if (rest >> bit & 1) {
            // Bit b stands for 2^b addresses, a /(32 - b). With 148 of 256 taken, the rest of 108
            // has bits 2, 3, 5 and 6 set, which gives blocks at .148, .152, .160 and .192.
            expectedFree << dotted(base + offset) + '/' + QString::number(32 - bit);
            offset += quint64(1) << bit;
        }
    }
    QCOMPARE(freeTexts(placed), expectedFree);
    QCOMPARE(countText(placed.freeAddresses()), QString::number(rest));
}

// The APPLESS form runs the tests without creating an application object, so nothing in them may
// depend on one.
QTEST_APPLESS_MAIN(TestAllocations)
#include "tst_allocations.moc"
