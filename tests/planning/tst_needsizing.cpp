// Room to grow and nibble boundaries: grown hosts checked against schoolbook decimal arithmetic
// on digit strings at every size (up to 2^192), the block each need gets with growth and the
// nibble option against the smallest prefix that holds it, and a nibble plan whose every
// allocated prefix is a multiple of 4.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/addressplan.h"
#include "planning/growth.h"
#include "planning/needsizing.h"

#include <QTest>

#include <random>

using namespace ip;
using namespace planning;

namespace {

// Decimal digit strings, most significant first, as a pupil works them out.
QString timesSmall(const QString& digits, quint64 factor) {
    // Works from the last digit to the first, keeping the carry. "50" times 120 gives 0, then 5 x
    // 120 = 600, which writes 0 and carries 60; the loop after the digits writes that out, for
    // "6000". The carry has 128 bits so that a digit times any 64-bit factor fits.
    QString out;
    Uint128 carry = 0;
    for (int i = int(digits.size()) - 1; i >= 0; --i) {
        const Uint128 part = Uint128(digits[i].digitValue()) * factor + carry;
        out.prepend(QChar('0' + int(part % 10)));
        carry = part / 10;
    }
    while (carry > 0) {
        out.prepend(QChar('0' + int(carry % 10)));
        carry /= 10;
    }
    return out;
}

// The whole addend goes onto the last digit and only its carry moves on, so it may have several
// digits: "6000" plus 99 makes 99 at the last digit, writes 9, carries 9, and ends as "6099".
QString plusSmall(const QString& digits, int addend) {
    QString out = digits;
    int carry = addend;
    for (int i = int(out.size()) - 1; i >= 0 && carry > 0; --i) {
        const int sum = out[i].digitValue() + carry;
        out[i] = QChar('0' + sum % 10);
        carry = sum / 10;
    }
    while (carry > 0) {
        out.prepend(QChar('0' + carry % 10));
        carry /= 10;
    }
    return out;
}

// Long division that drops the remainder. Quotient digits are kept only from the first nonzero
// one, so the result has no leading zeros, on which comparing texts relies: "6099" by 100 gives 0,
// 0, 6, 0 and is returned as "60". A quotient of zero comes back as "0".
QString dividedBy(const QString& digits, int divisor) {
    QString out;
    int remainder = 0;
    for (const QChar c : digits) {
        const int part = remainder * 10 + c.digitValue();
        if (!out.isEmpty() || part / divisor != 0)
            out += QChar('0' + part / divisor);
        remainder = part % divisor;
    }
    return out.isEmpty() ? QStringLiteral("0") : out;
}

// ceil(hosts x (100 + growth) / 100) on digit strings.
QString grownModel(const QString& hosts, quint32 growth) {
    // Growth is widened before 100 is added, because the largest growth of 4294967295 would wrap
    // in 32 bits. For 2 hosts and 20% the steps are 240, 339 and 3, so the 2.4 hosts are rounded
    // up.
    return dividedBy(plusSmall(timesSmall(hosts, quint64(growth) + 100), 99), 100);
}

// Any count below 2^192 from its digits (the text reader stops at 2^128).
Count countOf(const QString& digits) {
    Count value;
    for (const QChar c : digits) {
        // Ten times the value is made by adding alone, as eight times plus twice, and then the
        // next digit is added.
        const Count twice = value + value;
        const Count eightTimes = twice + twice + twice + twice;
        value = eightTimes + twice + Count(quint64(c.digitValue()));
    }
    return value;
}

// 2^e in decimal.
QString powerOfTwo(int exponent) {
    QString out = QStringLiteral("1");
    for (int i = 0; i < exponent; ++i)
        out = timesSmall(out, 2);
    return out;
}

// Borrows as on paper: trailing zeros turn into nines and the first other digit goes down by one,
// so "1000" becomes "0999" and then "999". The number must be above zero, as the search for a
// digit to lower ends only at one that is not 0. "1" gives "0", since the last digit is kept.
QString minusOne(const QString& digits) {
    QString out = digits;
    int i = int(out.size()) - 1;
    while (out[i] == '0')
        out[i--] = '9';
    out[i] = QChar('0' + out[i].digitValue() - 1);
    while (out.size() > 1 && out[0] == '0')
        out.remove(0, 1);
    return out;
}

} // namespace

class TestNeedSizing : public QObject {
    Q_OBJECT

private slots:
    void grownHostsExact_data();
    void grownHostsExact();
    void grownHostsRandom();
    void sizedBlocks_data();
    void sizedBlocks();
    void nibblePlan();
};

void TestNeedSizing::grownHostsExact_data() {
    QTest::addColumn<QString>("hosts");
    QTest::addColumn<uint>("growth");

    QTest::newRow("no growth") << "50" << 0u;
    QTest::newRow("20% of 50") << "50" << 20u;
    QTest::newRow("rounds up a fraction") << "2" << 20u;
    // An exact result must not be rounded up: 100 x 101 = 10100, and the added 99 makes 10199,
    // which still divides to 101. In the next row 1 x 101 becomes 200 and gives 2.
    QTest::newRow("exact hundredth") << "100" << 1u;
    QTest::newRow("one host, 1%") << "1" << 1u;
    QTest::newRow("99 hosts, 1%") << "99" << 1u;
    QTest::newRow("zero hosts") << "0" << 50u;
    QTest::newRow("largest growth") << "7" << 4294967295u;
    QTest::newRow("2^64") << powerOfTwo(64) << 33u;
    QTest::newRow("2^128 - 1 doubled") << minusOne(powerOfTwo(128)) << 100u;
    QTest::newRow("2^128, largest growth") << powerOfTwo(128) << 4294967295u;
    QTest::newRow("2^150, 7%") << powerOfTwo(150) << 7u;
    QTest::newRow("2^192 - 1, no growth") << minusOne(powerOfTwo(192)) << 0u;
    // Half of 2^192 - 1 times 1.99 is about 0.995 x 2^192, so the result still fits, while the
    // product before the division by 100 is far above 2^192.
    QTest::newRow("just below 2^192 after growth")
        << dividedBy(minusOne(powerOfTwo(192)), 2) << 99u;
}

void TestNeedSizing::grownHostsExact() {
    QFETCH(QString, hosts);
    QFETCH(uint, growth);
    QCOMPARE(countText(grownHosts(countOf(hosts), GrowthPercent(growth))),
             grownModel(hosts, growth));
}

void TestNeedSizing::grownHostsRandom() {
    // Any count below 2^160 and any growth: the result stays below 2^192.
    std::mt19937_64 random(26);
    for (int i = 0; i < 2000; ++i) {
        const int bits = int(random() % 160) + 1;
        QString hosts = QStringLiteral("0");
        // Builds the number bit by bit, doubling and adding 0 or 1, so that its length varies from
        // 1 to 160 bits. Drawing the digits evenly would give almost only long numbers.
        for (int b = 0; b < bits; ++b)
            hosts = plusSmall(timesSmall(hosts, 2), int(random() & 1));
        hosts = dividedBy(hosts, 1); // no leading zeros
        // A growth drawn from all 32-bit values is seldom small, so two rounds of three take one
        // below 300. Even the largest multiplies the hosts by less than 2^32, which keeps 160 bits
        // within 192.
        const quint32 growth = i % 3 == 0 ? quint32(random()) : quint32(random() % 300);
        QCOMPARE(countText(grownHosts(countOf(hosts), GrowthPercent(growth))),
                 grownModel(hosts, growth));
    }
    // Past 2^192 the count stops at its largest value.
    QCOMPARE(grownHosts(Count::max(), GrowthPercent(1)), Count::max());
}

void TestNeedSizing::sizedBlocks_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("hosts");
    QTest::addColumn<uint>("growth");
    QTest::addColumn<bool>("nibble");

    QTest::newRow("ipv4 50 hosts") << "10.0.0.0/8"
                                   << "50" << 0u << false;
    // 62.5 hosts round up to 63, one more than the 62 that a /26 holds, so the block doubles to a
    // /25. The next row reaches the same 63 from 62 hosts, where 1% adds less than one host.
    QTest::newRow("ipv4 50 hosts and 25%") << "10.0.0.0/8"
                                           << "50" << 25u << false;
    QTest::newRow("ipv4 62 hosts and 1%") << "10.0.0.0/8"
                                          << "62" << 1u << false;
    QTest::newRow("ipv4 1 host and 100%") << "10.0.0.0/8"
                                          << "1" << 100u << false;
    QTest::newRow("ipv4 2 hosts and 100%") << "10.0.0.0/8"
                                           << "2" << 100u << false;
    QTest::newRow("ipv6 1 host") << "2001:db8::/32"
                                 << "1" << 0u << false;
    // A /128 is already on a nibble boundary, so nothing changes. Two hosts would fit in a /127
    // and are moved up to a /124, which is the next row.
    QTest::newRow("ipv6 1 host, nibble") << "2001:db8::/32"
                                         << "1" << 0u << true;
    QTest::newRow("ipv6 2 hosts, nibble") << "2001:db8::/32"
                                          << "2" << 0u << true;
    QTest::newRow("ipv6 15 hosts, nibble") << "2001:db8::/32"
                                           << "15" << 0u << true;
    // One host more than a /124 holds: 5 bits would do, and the next multiple of 4 is 8, a /120.
    // The row after it gets there by growth, 15 hosts and 7% being 16.05 and so 17.
    QTest::newRow("ipv6 16 hosts, nibble") << "2001:db8::/32"
                                           << "16" << 0u << true;
    QTest::newRow("ipv6 15 hosts and 7%, nibble") << "2001:db8::/32"
                                                  << "15" << 7u << true;
    QTest::newRow("ipv6 2^64 - 1 hosts, nibble")
        << "2001:db8::/32" << minusOne(powerOfTwo(64)) << 0u << true;
    // 64 bits hold one host fewer than this, so 65 are needed and the nibble option makes them 68,
    // a /60. The row before it stays at a /64.
    QTest::newRow("ipv6 2^64 hosts, nibble") << "2001:db8::/32" << powerOfTwo(64) << 0u << true;
    QTest::newRow("ipv6 a /0 of hosts, nibble")
        << "::/0" << minusOne(powerOfTwo(128)) << 0u << true;
}

void TestNeedSizing::sizedBlocks() {
    QFETCH(QString, block);
    QFETCH(QString, hosts);
    QFETCH(uint, growth);
    QFETCH(bool, nibble);

    // The model: the longest prefix (a multiple of 4 with nibble) whose usable hosts (IPv4 up to
    // /30: 2^h - 2; IPv6: 2^h - 1, both of a /127, the one of a /128) hold the grown hosts.
    const Block whole = parseBlock(block).value().block;
    const bool v4 = whole.family() == AddressFamily::V4;
    const QString grown = grownModel(hosts, growth);
    const auto holds = [&](int hostBits) {
        QString usable;
        if (v4)
            usable = hostBits < 2 ? QStringLiteral("0") : minusOne(minusOne(powerOfTwo(hostBits)));
        else
            usable = hostBits <= 1 ? powerOfTwo(hostBits) : minusOne(powerOfTwo(hostBits));
        // Digit strings compare as numbers only when they are equally long and have no leading
        // zeros. As text "62" comes before "7", so the lengths have to decide first.
        return usable.size() != grown.size() ? usable.size() > grown.size() : usable >= grown;
    };
    // Counting up from 0 makes the first match the smallest block. Both conditions are tested at
    // each step, so with nibble a size that holds the hosts is passed over until its bits are a
    // multiple of 4.
    int expectedBits = 0;
    while (!holds(expectedBits) || (nibble && expectedBits % 4 != 0))
        ++expectedBits;

    const int bits =
        needAddressBits(whole.family(), countOf(hosts), NeedSizing{GrowthPercent(growth), nibble});
    QCOMPARE(bits, expectedBits);

    // The plan places that block first.
    PlanRecipe recipe;
    recipe.block = whole;
    recipe.request = PlanRequest::byNeeds({{QStringLiteral("n"), countOf(hosts)}});
    recipe.sizing = NeedSizing{GrowthPercent(growth), nibble};
    const Outcome<AddressPlan, RecipeRefusal> plan = AddressPlan::make(recipe);
    QVERIFY(plan.ok());
    const PlanRow row = plan.value().row(RowNumber(1));
    QCOMPARE(row.cells.block.hostBits(), expectedBits);
    QCOMPARE(countText(*row.cells.neededHosts), hosts); // as asked, not grown
}

void TestNeedSizing::nibblePlan() {
    // Needs of every size from 1 to 40 hosts in a /104 with the nibble option: each allocated
    // block is a /128, /124, /120 or /116, and no two overlap.
    PlanRecipe recipe;
    recipe.block = parseBlock(u"2001:db8::/104").value().block;
    std::vector<Need> needs;
    for (quint64 h = 1; h <= 40; ++h)
        needs.push_back({QString::number(h), Count(h)});
    recipe.request = PlanRequest::byNeeds(needs);
    recipe.sizing.nibble = true;
    recipe.sizing.growth = GrowthPercent(10);
    const Outcome<AddressPlan, RecipeRefusal> made = AddressPlan::make(recipe);
    QVERIFY(made.ok());
    const AddressPlan& plan = made.value();
    QCOMPARE(plan.rowCount(EntryKind::Allocated), Count(40));
    // The walk expects each row, free ones included, to start at the address after the last row's
    // end. A gap and an overlap would both break this.
    Address next = recipe.block.network();
    for (RowNumber k; plan.contains(k); ++k) {
        const PlanRow row = plan.row(k);
        QCOMPARE(row.cells.block.network(), next);
        next = row.cells.block.last().plus(1);
        // Free rows take part in the walk but may have any prefix, since the nibble option binds
        // only the blocks given to needs.
        if (row.kind != EntryKind::Allocated)
            continue;
        QCOMPARE(row.cells.block.prefix().bits() % 4, 0);
        // The name is the need's host count, so the grown count can be worked out from the row:
        // "15" gives 1650 + 99 = 1749 and so 17, which the block's usable hosts must reach.
        QVERIFY(Count(quint64(row.cells.name.toULongLong() * 110 + 99) / 100) <=
                row.cells.hosts.count);
    }
    // Together with the walk this shows that the rows cover the block up to its last address, with
    // none missing at the end.
    QCOMPARE(next, recipe.block.last().plus(1));

    // Without the option the same needs take less room.
    recipe.sizing.nibble = false;
    // 2 hosts grown by 10% are 3, which take 4 addresses without the option and 16 with it. The
    // growth stays the same in both plans, so the nibble boundaries alone make the difference.
    QVERIFY(AddressPlan::make(recipe).value().totals().allocatedAddresses <
            plan.totals().allocatedAddresses);
}

QTEST_APPLESS_MAIN(TestNeedSizing)
#include "tst_needsizing.moc"
