// Equal splits by count, hosts and prefix against a model of their own: IPv4 in plain 64-bit
// integer arithmetic, IPv6 as sixteen octets with carries and decimal counts as digit strings.
// Rows are read at the first, second, middle and last place, so splits of 2^32, 2^64 and 2^128
// rows are read at both ends. Then every refusal with its numbers.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/blockplan.h"

#include <QTest>

#include <array>

using namespace ip;
using namespace planning;

// Asks planBlock for equal splits and compares chosen rows with rows computed by separate
// arithmetic. A table row names a block, a mode and an amount; requestFor turns these into a
// request, indicesRead picks the places to look at, and ipv4Row or ipv6Row says what should be
// there. Both sides are then reduced to hex octets or decimal text, so values wider than 64 bits
// compare and print plainly. The refusal table takes the same path up to planBlock and checks the
// reported numbers. Two closing tests use fixed values, for a typed host part and for finding the
// row that holds an address.
Q_DECLARE_METATYPE(planning::PlanMode)
Q_DECLARE_METATYPE(planning::PlanProblem)

namespace {

using Octets = std::array<quint8, 16>;

// ---- the model ----

// A decimal digit string doubled, or with one added or subtracted (no borrow past the front).
QString doubled(const QString& digits) {
    QString out;
    int carry = 0;
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        // A digit doubled plus the carry is at most 19, so the carry is 0 or 1. "75" goes from 5
        // to 10, writing 0, then from 7 to 15, writing 5, and the last carry makes "150".
        const int d = (digits[i].unicode() - '0') * 2 + carry;
        out.prepend(QLatin1Char(char('0' + d % 10)));
        carry = d / 10;
    }
    return carry ? QString::number(carry) + out : out;
}

// Trailing zeros become nines until a digit can give one away: "1000" turns into "0999" and then
// "999". The input needs a digit other than zero, or the search would run past the front.
QString lessOne(const QString& digits) {
    QString out = digits;
    int i = int(out.size()) - 1;
    while (out[i] == QLatin1Char('0'))
        out[i--] = QLatin1Char('9');
    out[i] = QLatin1Char(char(out[i].unicode() - 1));
    // At most one leading zero can arise, from a leading 1 followed by zeros. The size check keeps
    // "1" - 1 as "0" instead of an empty string.
    return out.size() > 1 && out[0] == QLatin1Char('0') ? out.mid(1) : out;
}

// Exponent 0 gives "1". Exponents up to 128 are used, whose 39 digits no 64-bit integer could
// print.
QString powerOfTwoText(int exponent) {
    QString digits = QStringLiteral("1");
    for (int i = 0; i < exponent; ++i)
        digits = doubled(digits);
    return digits;
}

// Bit `bit` (0 the lowest) of sixteen octets, first octet highest.
bool bitOf(const Octets& octets, int bit) {
    // Bit 10, for example, is bit 2 of octet 14, since octet 15 holds bits 0 to 7.
    return (octets[15 - bit / 8] >> (bit % 8)) & 1;
}

void setBit(Octets& octets, int bit, bool on) {
    // The operators below work on int, so the results are cast back to one octet.
    const quint8 mask = quint8(1u << (bit % 8));
    octets[15 - bit / 8] =
        on ? quint8(octets[15 - bit / 8] | mask) : quint8(octets[15 - bit / 8] & ~mask);
}

// Bits pushed past bit 127 are dropped. A shift by 128, which a /0 kept whole asks for, runs no
// loop and gives zero, where a built-in 128-bit shift by 128 would be undefined.
Octets shiftedUp(const Octets& octets, int bits) {
    Octets out{};
    for (int bit = bits; bit < 128; ++bit)
        setBit(out, bit, bitOf(octets, bit - bits));
    return out;
}

Octets sum(const Octets& a, const Octets& b) {
    Octets out{};
    int carry = 0;
    for (int i = 15; i >= 0; --i) {
        // At most 255 + 255 + 1 = 511, so the carry is 0 or 1. A carry out of the first octet is
        // dropped, which makes the sum wrap at 2^128.
        const int s = a[i] + b[i] + carry;
        out[i] = quint8(s & 0xFF);
        carry = s >> 8;
    }
    return out;
}

// The low `bits` bits set.
Octets ones(int bits) {
    Octets out{};
    for (int bit = 0; bit < bits; ++bit)
        setBit(out, bit, true);
    return out;
}

// Clearing the low bits of all ones yields a mask; setting them in a network address yields the
// last address of that subnet.
Octets withLowBits(const Octets& octets, int bits, bool on) {
    Octets out = octets;
    for (int bit = 0; bit < bits; ++bit)
        setBit(out, bit, on);
    return out;
}

// Takes addresses of both families. An IPv4 address fills the last four octets and leaves the
// others zero, which is the layout the model uses.
Octets octetsOf(Address address) {
    Octets out{};
    Uint128 bits = address.bits();
    for (int i = 15; i >= 0; --i) {
        out[i] = quint8(bits & 0xFF);
        bits >>= 8;
    }
    return out;
}

// The reverse of octetsOf: the first octet is shifted up the furthest.
Uint128 bitsOf(const Octets& octets) {
    Uint128 bits = 0;
    for (quint8 octet : octets)
        bits = bits << 8 | octet;
    return bits;
}

// One subnet row as the model sees it. Addresses as octets (IPv4 in the last four).
struct ModelRow {
    Octets network;
    Octets mask;
    Octets first;
    Octets last;
    // The broadcast octets are filled in only when this is true, so they must not be read
    // otherwise.
    bool hasBroadcast;
    Octets broadcast;
    // Decimal text, because an IPv6 subnet can hold up to 2^128 - 1 hosts.
    QString hosts;
};

ModelRow ipv4Row(quint32 base, int prefix, quint64 index) {
    // A /0 has 2^32 addresses, which is why the arithmetic is in 64 bits although each address
    // fits 32.
    const quint64 size = quint64(1) << (32 - prefix);
    const quint64 network = base + index * size;
    const quint64 broadcast = network + size - 1;
    const auto octets = [](quint64 value) {
        Octets out{};
        for (int i = 0; i < 4; ++i)
            out[15 - i] = quint8(value >> (8 * i));
        return out;
    };
    ModelRow row;
    row.network = octets(network);
    // For a /22 the size less one is 1023; inverted and cut to 32 bits, that is 255.255.252.0.
    row.mask = octets(~((quint64(1) << (32 - prefix)) - 1) & 0xFFFFFFFFu);
    // A /31 or /32 has no broadcast address and gives up no addresses, so all 2 or 1 of them count
    // as hosts. From /30 down to /0 the first and last address are set aside.
    row.hasBroadcast = prefix <= 30;
    row.broadcast = octets(broadcast);
    row.first = octets(prefix <= 30 ? network + 1 : network);
    row.last = octets(prefix <= 30 ? broadcast - 1 : broadcast);
    row.hosts = QString::number(prefix <= 30 ? size - 2 : size);
    return row;
}

ModelRow ipv6Row(const Octets& base, int prefix, const Octets& index) {
    const int hostBits = 128 - prefix;
    ModelRow row;
    // The index moves up past the host bits and is added to the base: index 1 of 2001:db8::/32 cut
    // into /48 gives 2001:db8:1::.
    row.network = sum(base, shiftedUp(index, hostBits));
    row.mask = withLowBits(ones(128), hostBits, false);
    row.hasBroadcast = false;
    Octets one{};
    one[15] = 1;
    // From /126 down to /0 the network address itself is not counted as a host. A /127 or /128 has
    // no address to spare, so its hosts start at the network address.
    row.first = hostBits <= 1 ? row.network : sum(row.network, one);
    // IPv6 has no broadcast address, so the address with all host bits set is a usable host.
    row.last = withLowBits(row.network, hostBits, true);
    // A /128 has 1 host and a /127 has 2; otherwise it is one less than the size, so a /126 has 3.
    row.hosts = hostBits == 0   ? QStringLiteral("1")
                : hostBits == 1 ? QStringLiteral("2")
                                : lessOne(powerOfTwoText(hostBits));
    return row;
}

// The row indices read: first, second, middle and last of 2^rowBits.
std::vector<Octets> indicesRead(int rowBits) {
    std::vector<Octets> indices{Octets{}};
    // Without row bits there is one row, index 0. With one row bit the second, middle and last
    // index are all 1; with two they are 1, 2 and 3; with 64 they are 1, 2^63 and 2^64 - 1.
    if (rowBits >= 1) {
        Octets second{};
        second[15] = 1;
        Octets middle{};
        setBit(middle, rowBits - 1, true);
        indices.push_back(second);
        indices.push_back(middle);
        indices.push_back(ones(rowBits));
    }
    return indices;
}

Octets v4Octets(const Octets& octets) {
    Octets out{};
    for (int i = 12; i < 16; ++i)
        out[i] = octets[i];
    return out;
}

// The request a table row names: N, H or Q as text.
PlanRequest requestFor(PlanMode mode, const QString& amount) {
    // PrefixLength is built here without regard to the address family, so lengths such as 33 reach
    // planBlock and can be refused there.
    if (mode == PlanMode::Prefix)
        return PlanRequest::subnetPrefix(PrefixLength(amount.toInt()));
    // Amounts for the other two modes go through parseCount, as they reach 2^128. The text must be
    // a valid count, since value() is read unchecked.
    const Count n = parseCount(amount).value();
    return mode == PlanMode::Count ? PlanRequest::subnets(n) : PlanRequest::hostsPerSubnet(n);
}

// Sixteen octets become 32 hex digits, which QCOMPARE can print when two addresses differ.
QByteArray hexOf(const Octets& octets) {
    return QByteArray(reinterpret_cast<const char*>(octets.data()), 16).toHex();
}

} // namespace

class TestBlockSplits : public QObject {
    Q_OBJECT

private slots:
    void splits_data();
    void splits();
    void refusals_data();
    void refusals();
    void hostPartIsReported();
    void rowHoldingAnAddress();
};

void TestBlockSplits::splits_data() {
    QTest::addColumn<QString>("block");
    // QFETCH must name the same type as the column, so the enum is fetched as PlanMode and not as
    // an int.
    QTest::addColumn<PlanMode>("mode");
    QTest::addColumn<QString>("amount"); // N, H or Q
    QTest::addColumn<int>("subnetPrefix");

    const auto row = [](const char* block, PlanMode mode, const char* amount, int prefix) {
        const char* modeName = mode == PlanMode::Count   ? "count"
                               : mode == PlanMode::Hosts ? "hosts"
                                                         : "prefix";
        // The tag is built from block, mode and amount, so a failing row names its own input. The
        // plain C strings are stored as QString, matching the columns.
        QTest::addRow("%s %s %s", block, modeName, amount) << block << mode << amount << prefix;
    };
    using M = PlanMode;
    // By count: prefix + ceil(log2 N), all 2^s subnets.
    row("10.20.0.0/16", M::Count, "64", 22);
    // 65 needs 7 bits, as 2^6 = 64 is one short, so 16 + 7 = 23.
    row("10.20.0.0/16", M::Count, "65", 23);
    row("192.168.1.0/24", M::Count, "1", 24);
    row("192.168.1.0/24", M::Count, "3", 26);
    row("192.168.1.0/24", M::Count, "256", 32);
    row("0.0.0.0/0", M::Count, "1", 0);
    row("0.0.0.0/0", M::Count, "4294967296", 32);
    row("203.0.113.8/31", M::Count, "2", 32);
    row("2001:db8::/32", M::Count, "65536", 48);
    row("2001:db8::/64", M::Count, "18446744073709551616", 128);
    row("::/0", M::Count, "1", 0);
    // 2^128 subnets need all 128 bits as row bits. This count no longer fits an unsigned 128-bit
    // integer, while the highest index, 2^128 - 1, still does.
    row("::/0", M::Count, "340282366920938463463374607431768211456", 128);
    // By hosts: the longest prefix holding H (IPv4 no longer than /30).
    row("192.168.1.0/24", M::Hosts, "1", 30);
    row("192.168.1.0/24", M::Hosts, "2", 30);
    // 3 + 2 = 5 addresses no longer fit a /30, so the size goes to 8, a /29.
    row("192.168.1.0/24", M::Hosts, "3", 29);
    row("192.168.1.0/24", M::Hosts, "30", 27);
    row("192.168.1.0/24", M::Hosts, "31", 26);
    row("192.168.1.0/24", M::Hosts, "254", 24);
    row("10.0.0.0/8", M::Hosts, "16777214", 8);
    row("0.0.0.0/0", M::Hosts, "4294967294", 0);
    row("2001:db8::/64", M::Hosts, "1", 128);
    row("2001:db8::/64", M::Hosts, "2", 127);
    row("2001:db8::/64", M::Hosts, "3", 126);
    // 4 hosts and the network address make 5, so 8 addresses are needed, a /125. One host less
    // still fits the /126 above.
    row("2001:db8::/64", M::Hosts, "4", 125);
    row("2001:db8::/64", M::Hosts, "65536", 111);
    row("2001:db8::/64", M::Hosts, "18446744073709551615", 64);
    row("::/0", M::Hosts, "340282366920938463463374607431768211455", 0);
    // By prefix: every /Q.
    row("192.168.1.0/24", M::Prefix, "24", 24);
    row("192.168.1.0/24", M::Prefix, "30", 30);
    // Asked for by prefix, IPv4 may go on to /31 and /32, which a split by hosts does not reach.
    row("192.168.1.0/24", M::Prefix, "31", 31);
    row("192.168.1.0/24", M::Prefix, "32", 32);
    row("10.0.0.0/8", M::Prefix, "30", 30);
    row("0.0.0.0/0", M::Prefix, "32", 32);
    row("255.255.255.255/32", M::Prefix, "32", 32);
    row("2001:db8::/48", M::Prefix, "64", 64);
    row("2001:db8::/40", M::Prefix, "64", 64);
    row("2001:db8::/32", M::Prefix, "96", 96);
    row("2001:db8::/126", M::Prefix, "127", 127);
    row("2001:db8:ffff:ffff::/64", M::Prefix, "128", 128);
    row("::/0", M::Prefix, "1", 1);
    row("::/0", M::Prefix, "128", 128);
    // The block ends at the highest IPv6 address, so its last row has to be computed without
    // running over the end.
    row("ffff:ffff:ffff:ffff:ffff:ffff:ffff:ff00/120", M::Prefix, "128", 128);
}

void TestBlockSplits::splits() {
    QFETCH(QString, block);
    QFETCH(PlanMode, mode);
    QFETCH(QString, amount);
    QFETCH(int, subnetPrefix);

    const Outcome<ParsedBlock, BlockTextRefusal> parsed = parseBlock(block);
    QVERIFY(parsed.ok());
    // A reference into parsed, which must stay alive for the whole test.
    const Block& whole = parsed.value().block;
    const Outcome<BlockPlan, PlanRefusal> planned =
        planBlock(parsed.value(), requestFor(mode, amount));
    QVERIFY(planned.ok());
    const BlockPlan& plan = planned.value();
    const PlanSummary& summary = plan.summary();

    // The bits the split adds: /16 into /22 adds 6, so there are 2^6 = 64 rows.
    const int rowBits = subnetPrefix - whole.prefix().bits();
    QCOMPARE(summary.mode, mode);
    QCOMPARE(summary.subnetPrefix->bits(), subnetPrefix);
    // A count or a number of hosts is rounded to a power of two, so the amount asked for is kept
    // beside the result. A prefix is met exactly and leaves nothing to report.
    QCOMPARE(summary.requested.has_value(), mode != PlanMode::Prefix);
    QCOMPARE(countText(summary.subnetCount), powerOfTwoText(rowBits));
    // The subnets of an equal split cover the whole block, so all its addresses are allocated and
    // no free blocks remain.
    QCOMPARE(countText(summary.allocatedAddresses), powerOfTwoText(whole.hostBits()));
    QVERIFY(summary.freeAddresses.isZero());
    QVERIFY(summary.freeBlockCount.isZero());
    QVERIFY(!summary.utilisation);
    QVERIFY(plan.split());
    QCOMPARE(countText(plan.split()->subnetSize()), powerOfTwoText(whole.width() - subnetPrefix));

    const bool v4 = whole.family() == AddressFamily::V4;
    const Octets base = octetsOf(whole.network());
    for (const Octets& index : indicesRead(rowBits)) {
        // Indices start at 0 and row numbers at 1, so index 0 is row 1.
        const RowNumber number = RowNumber::fromIndex(bitsOf(index));
        QVERIFY(plan.contains(number));
        const SubnetRow got = plan.row(number);
        // The narrowing to 64 bits loses nothing, as an IPv4 block has at most 2^32 rows.
        const ModelRow want =
            v4 ? ipv4Row(whole.network().v4Bits(), subnetPrefix, quint64(bitsOf(index)))
               : ipv6Row(base, subnetPrefix, index);
        // Names the index in hex, since the loop reads several rows and a failed check would not
        // otherwise say which one.
        const QByteArray where = "row index " + hexOf(index);
        QVERIFY2(got.kind == RowKind::Subnet, where);
        QCOMPARE(got.number, number);
        QVERIFY2(got.name.isEmpty() && !got.neededHosts, where);
        QCOMPARE(got.block.prefix().bits(), subnetPrefix);
        QCOMPARE(hexOf(octetsOf(got.block.network())), hexOf(want.network));
        QCOMPARE(hexOf(octetsOf(got.hosts.first)), hexOf(want.first));
        QCOMPARE(hexOf(octetsOf(got.hosts.last)), hexOf(want.last));
        QCOMPARE(countText(got.hosts.count), want.hosts);
        QCOMPARE(got.hosts.broadcast.has_value(), want.hasBroadcast);
        if (want.hasBroadcast)
            QCOMPARE(hexOf(octetsOf(*got.hosts.broadcast)), hexOf(want.broadcast));
        // Only IPv4 rows carry a mask of their own; for IPv6 the mask is read from the block
        // instead.
        QCOMPARE(got.mask.has_value(), v4);
        if (v4)
            QCOMPARE(hexOf(octetsOf(*got.mask)), hexOf(v4Octets(want.mask)));
        else
            QCOMPARE(hexOf(octetsOf(got.block.mask())), hexOf(want.mask));
    }
    // One row past the last is no row (2^128 rows leave no number past them).
    if (rowBits < 128)
        QVERIFY(!plan.contains(RowNumber::fromIndex(bitsOf(ones(rowBits))) + 1));
}

void TestBlockSplits::refusals_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<PlanMode>("mode");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<PlanProblem>("problem");
    QTest::addColumn<QString>("asked"); // a count, or a prefix length for prefix problems
    QTest::addColumn<QString>("limit");

    using M = PlanMode;
    using P = PlanProblem;
    // Unlike the splits table, tags are written out by hand here, to say which limit the row is
    // about.
    const auto row = [](const char* tag, const char* block, M mode, const char* amount, P problem,
                        const char* asked, const char* limit) {
        QTest::newRow(tag) << block << mode << amount << problem << asked << limit;
    };
    row("ipv4 prefix above 32", "10.0.0.0/8", M::Prefix, "33", P::PrefixTooLong, "33", "32");
    row("ipv6 prefix above 128", "2001:db8::/32", M::Prefix, "129", P::PrefixTooLong, "129", "128");
    row("prefix shorter than the block", "10.20.0.0/16", M::Prefix, "15", P::PrefixShorterThanBlock,
        "15", "16");
    row("ipv6 prefix shorter", "2001:db8::/48", M::Prefix, "32", P::PrefixShorterThanBlock, "32",
        "48");
    // With nothing asked for there is no limit to exceed, so both numbers are 0.
    row("no subnets", "10.0.0.0/8", M::Count, "0", P::NoSubnets, "0", "0");
    row("one subnet too many", "192.168.1.0/24", M::Count, "257", P::TooManySubnets, "257", "256");
    row("a /32 is one subnet", "192.168.1.1/32", M::Count, "2", P::TooManySubnets, "2", "1");
    // A /64 can be cut into at most 2^64 single addresses, and both numbers lie beyond 64-bit
    // integers.
    row("2^64 + 1 in a /64", "2001:db8::/64", M::Count, "18446744073709551617", P::TooManySubnets,
        "18446744073709551617", "18446744073709551616");
    row("no hosts", "10.0.0.0/8", M::Hosts, "0", P::NoHosts, "0", "0");
    row("one host too many", "192.168.1.0/24", M::Hosts, "255", P::TooManyHosts, "255", "254");
    // By hosts an IPv4 subnet goes no further than /30, so a /31 offers 0 hosts here, although a
    // split by prefix counts 2 in it.
    row("ipv4 /31 by hosts", "192.168.1.0/31", M::Hosts, "1", P::TooManyHosts, "1", "0");
    row("ipv4 /32 by hosts", "192.168.1.1/32", M::Hosts, "1", P::TooManyHosts, "1", "0");
    row("ipv6 /64 one host too many", "2001:db8::/64", M::Hosts, "18446744073709551616",
        P::TooManyHosts, "18446744073709551616", "18446744073709551615");
    // A /128 is a single address, so its limit is 1 and not 0 as for an IPv4 /32.
    row("ipv6 /128 two hosts", "2001:db8::1/128", M::Hosts, "2", P::TooManyHosts, "2", "1");
}

void TestBlockSplits::refusals() {
    QFETCH(QString, block);
    QFETCH(PlanMode, mode);
    QFETCH(QString, amount);
    QFETCH(PlanProblem, problem);
    QFETCH(QString, asked);
    QFETCH(QString, limit);

    const Outcome<ParsedBlock, BlockTextRefusal> parsed = parseBlock(block);
    QVERIFY(parsed.ok());
    const Outcome<BlockPlan, PlanRefusal> planned =
        planBlock(parsed.value(), requestFor(mode, amount));
    QVERIFY(planned.isRefused());
    const PlanRefusal& refusal = planned.refusal();
    QCOMPARE(refusal.problem, problem);
    // Prefix refusals give their numbers as prefix lengths and the others as counts, so the mode
    // decides which pair of fields is read.
    if (mode == PlanMode::Prefix) {
        QCOMPARE(QString::number(refusal.prefixAsked.bits()), asked);
        QCOMPARE(QString::number(refusal.prefixLimit.bits()), limit);
    } else {
        QCOMPARE(countText(refusal.asked), asked);
        QCOMPARE(countText(refusal.limit), limit);
    }
}

void TestBlockSplits::hostPartIsReported() {
    const Outcome<ParsedBlock, BlockTextRefusal> parsed = parseBlock(u"192.168.1.77/24");
    QVERIFY(parsed.ok());
    const Outcome<BlockPlan, PlanRefusal> planned =
        planBlock(parsed.value(), PlanRequest::subnets(Count(4)));
    QVERIFY(planned.ok());
    const PlanSummary& summary = planned.value().summary();
    // The split works on the block with the host bits cleared, while the summary keeps the address
    // and text as typed, so the difference can be reported.
    QVERIFY(summary.block.hostPartSet());
    QCOMPARE(addressText(summary.block.typed), QStringLiteral("192.168.1.77"));
    QCOMPARE(summary.block.text, QStringLiteral("192.168.1.77/24"));
    QCOMPARE(blockText(summary.block.block), QStringLiteral("192.168.1.0/24"));
    // Four subnets of a /24 are /26 blocks of 64 addresses, so row 2 starts at .64 and is not
    // shifted by the typed .77.
    QCOMPARE(addressText(planned.value().row(RowNumber(2)).block.network()),
             QStringLiteral("192.168.1.64"));
    // A ParsedBlock made from a plain block has no typed address that differs from the network, so
    // no host part is reported.
    QVERIFY(!ParsedBlock(summary.block.block).hostPartSet());
}

void TestBlockSplits::rowHoldingAnAddress() {
    const Outcome<ParsedBlock, BlockTextRefusal> parsed = parseBlock(u"2001:db8::/32");
    QVERIFY(parsed.ok());
    const Outcome<EqualSplit, PlanRefusal> split =
        EqualSplit::byPrefix(parsed.value().block, PrefixLength(96));
    QVERIFY(split.ok());
    // An address outside the block gives an empty optional, shown as "none".
    const auto rowOf = [&](const char16_t* text) {
        const std::optional<RowNumber> row = split.value().rowHolding(parseAddress(text).value());
        return row ? countText(row->number()) : QStringLiteral("none");
    };
    QCOMPARE(rowOf(u"2001:db8::"), QStringLiteral("1"));
    // A /96 leaves 32 host bits, so this address, exactly 2^32 above the base, opens the second
    // row.
    QCOMPARE(rowOf(u"2001:db8::1:0:0"), QStringLiteral("2"));
    QCOMPARE(rowOf(u"2001:db8:ffff:ffff:ffff:ffff:ffff:ffff"),
             QStringLiteral("18446744073709551616"));
    // The first address after the block, one past the last row.
    QCOMPARE(rowOf(u"2001:db9::"), QStringLiteral("none"));
    QCOMPARE(rowOf(u"::ffff:32.1.13.184"), QStringLiteral("none"));
}

QTEST_APPLESS_MAIN(TestBlockSplits)
#include "tst_blocksplits.moc"
