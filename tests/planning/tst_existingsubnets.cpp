// Allocation around existing subnets: without any it is today's allocation, row for row;
// with them, every plan matches a first-fit model over a bit set of the block's addresses (each
// need, largest first and ties in the order given, at the lowest aligned address where all its
// addresses are free; free space as the maximal aligned blocks, found top-down); existing
// subnets outside the block or overlapping are refused naming both; the options that go with
// needs alone are refused with an equal split.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/addressplan.h"
#include "planning/allocation.h"

#include <QTest>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>

using namespace ip;
using namespace planning;

// The refusal tables below have columns of these two enums, and QTest::addColumn and QFETCH need a
// metatype for a column's type. The macro has to stand outside any namespace, hence the qualified
// names.
Q_DECLARE_METATYPE(planning::RecipeProblem)
Q_DECLARE_METATYPE(planning::PlanProblem)

namespace {

// Takes the value without looking at the outcome first, so the text must be a block that parses;
// it is meant for the literals of the test tables.
Block blockOf(const QString& text) {
    return parseBlock(text).value().block;
}

// The switch has no default, so a compiler can warn when a new kind is added. Allocated leaves by
// the break, which gives the function a return after the switch on every path.
const char* kindText(EntryKind kind) {
    switch (kind) {
    case EntryKind::Existing:
        return "existing";
    case EntryKind::Free:
        return "free";
    case EntryKind::Allocated:
        break;
    }
    return "allocated";
}

// Every row as "kind block name".
QStringList rowTexts(const AddressPlan& plan) {
    QStringList out;
    for (RowNumber k; plan.contains(k); ++k) {
        const PlanRow row = plan.row(k);
        out << QStringLiteral("%1 %2 %3")
                   .arg(QLatin1String(kindText(row.kind)), blockText(row.cells.block),
                        row.cells.name);
    }
    return out;
}

// Leaves the sizing at its default. A test that wants growth or nibble boundaries sets
// recipe.sizing on the result before planning.
PlanRecipe needsRecipe(const QString& block, std::vector<Need> needs,
                       std::vector<ExistingSubnet> existing = {}) {
    PlanRecipe recipe;
    recipe.block = blockOf(block);
    recipe.request = PlanRequest::byNeeds(std::move(needs));
    recipe.existing = std::move(existing);
    return recipe;
}

// The first-fit model over a block of at most 2^16 addresses.
class FirstFitModel {
public:
    FirstFitModel(const Block& block, int growth, bool nibble)
        : m_block(block), m_size(quint64(1) << block.hostBits()), m_taken(m_size, 0),
          m_growth(growth), m_nibble(nibble) {}

    quint64 size() const { return m_size; }
    // Reads one flag for each address, so at + count must not pass size(). Callers keep to this by
    // using power-of-two counts no larger than the block, at multiples of that count.
    bool allFree(quint64 at, quint64 count) const {
        for (quint64 a = at; a < at + count; ++a) {
            if (m_taken[a])
                return false;
        }
        return true;
    }
    // Marks without checking what was there. Both callers ask allFree for the same stretch first,
    // which is what keeps existing subnets and needs from overlapping in the model.
    void take(quint64 at, quint64 count) { std::fill_n(m_taken.begin() + qsizetype(at), count, 1); }

    // log2 of the block a need gets.
    int needBits(quint64 hosts) const {
        // Adding 99 before the division rounds a fraction up: 30 hosts with growth 35 give 30 x
        // 135 = 4050, then 4149 / 100 = 41. IPv4 then needs 6 bits, since 2^5 - 2 = 30 is too few
        // and 2^6 - 2 = 62 is enough.
        const quint64 grown = (hosts * quint64(100 + m_growth) + 99) / 100;
        const bool v4 = m_block.family() == AddressFamily::V4;
        int bits = 0;
        while (true) {
            // IPv4 gives up two addresses of each block, so nothing below 2 bits holds a host.
            // IPv6 gives up one, except that 0 and 1 bits use all they have: 2 hosts take 1 bit, 3
            // hosts take 2 bits, 4 hosts take 3.
            const quint64 usable = v4 ? (bits < 2 ? 0 : (quint64(1) << bits) - 2)
                                      : (bits <= 1 ? quint64(1) << bits : (quint64(1) << bits) - 1);
            // The test is on host bits, not on the prefix. For IPv6 this is the same thing,
            // because the width of 128 is itself a multiple of 4. 16 hosts fit in 5 bits, and with
            // nibble the search goes on to 8, a /120.
            if (usable >= grown && (!m_nibble || bits % 4 == 0))
                return bits;
            ++bits;
        }
    }

    // The offset counts from the start of the block and must be a multiple of 2^bits; otherwise
    // the block containing that address would start below it.
    Block blockAt(quint64 offset, int bits) const {
        return Block::containing(m_block.network().plus(offset),
                                 PrefixLength(m_block.width() - bits));
    }

    // The free space's maximal aligned blocks, largest sizes first.
    std::vector<Block> freeBlocks() const {
        // With 8 addresses of which 4 and 5 are taken, the whole is not free, the half at 0 is
        // reported, and of the pairs only the one at 6 is left to report. The result is ordered by
        // size and not by address, so a caller that wants rows must sort it.
        std::vector<Block> out;
        std::vector<char> covered(m_size, 0);
        for (int bits = m_block.hostBits(); bits >= 0; --bits) {
            const quint64 step = quint64(1) << bits;
            for (quint64 at = 0; at < m_size; at += step) {
                // Looking at the first address is enough to know whether the stretch was reported
                // already: a larger aligned block holds a smaller one entirely or not at all.
                // Without this test each free block would be reported again as its halves,
                // quarters and so on.
                if (!covered[at] && allFree(at, step)) {
                    out.push_back(blockAt(at, bits));
                    std::fill_n(covered.begin() + qsizetype(at), step, 1);
                }
            }
        }
        return out;
    }

private:
    Block m_block;
    // Must stay declared before m_taken: members are initialised in the order of declaration, and
    // the length of m_taken is read from m_size.
    quint64 m_size;
    std::vector<char> m_taken;
    int m_growth;
    bool m_nibble;
};

} // namespace

class TestExistingSubnets : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the slot ending in _data first and then calls the slot of the same name once
    // for each row it made. The pairing is by name alone, so the two must be renamed together.
    void withoutExistingIsAllocation_data();
    void withoutExistingIsAllocation();
    void againstFirstFitModel_data();
    void againstFirstFitModel();
    void examples_data();
    void examples();
    void existingRefused_data();
    void existingRefused();
    void optionsRefused_data();
    void optionsRefused();
};

void TestExistingSubnets::withoutExistingIsAllocation_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("needCount");
    QTest::addColumn<quint64>("largestNeed");
    QTest::addColumn<uint>("seed");

    QTest::newRow("10,000 needs in a /8") << "10.0.0.0/8" << 10000 << quint64(1000) << 1u;
    QTest::newRow("ties in a /16") << "172.16.0.0/16" << 300 << quint64(20) << 2u;
    QTest::newRow("wide sizes in a /12") << "172.16.0.0/12" << 40 << quint64(60000) << 3u;
    // Nine needs can ask for more than this block has: a need of 15 or 16 hosts takes 32
    // addresses, and 9 x 32 = 288 is above 256. The test therefore accepts a refusal too, as long
    // as both ways of planning refuse alike.
    QTest::newRow("filling a /24") << "192.168.1.0/24" << 9 << quint64(30) << 4u;
    QTest::newRow("ipv6 /48") << "2001:db8::/48" << 500 << (quint64(1) << 62) << 5u;
}

void TestExistingSubnets::withoutExistingIsAllocation() {
    QFETCH(QString, block);
    QFETCH(int, needCount);
    QFETCH(quint64, largestNeed);
    QFETCH(uint, seed);

    // The seed is part of the table row, so a row gives the same needs on each run and a failure
    // can be repeated.
    std::mt19937_64 random(seed);
    std::vector<Need> needs;
    for (int i = 0; i < needCount; ++i) {
        // Sizes spread over every power of two up to the largest.
        const quint64 top = quint64(1) << (random() % (64 - __builtin_clzll(largestNeed)));
        needs.push_back({QString::number(i), Count(std::min(largestNeed, 1 + random() % top))});
    }
    const Outcome<Allocation, PlanRefusal> allocation = Allocation::place(blockOf(block), needs);
    const Outcome<AddressPlan, RecipeRefusal> plan = AddressPlan::make(needsRecipe(block, needs));
    QCOMPARE(plan.ok(), allocation.ok());
    // A refusal by the allocation has to come through the recipe unchanged: wrapped as
    // RecipeProblem::Plan, with the same problem and the same two counts inside. The return keeps
    // the value of a refused outcome from being read below.
    if (!allocation.ok()) {
        QCOMPARE(plan.refusal().problem, RecipeProblem::Plan);
        QCOMPARE(plan.refusal().plan.problem, allocation.refusal().problem);
        QCOMPARE(plan.refusal().plan.asked, allocation.refusal().asked);
        QCOMPARE(plan.refusal().plan.limit, allocation.refusal().limit);
        return;
    }
    const Allocation& placed = allocation.value();
    // Rows are expected with all allocated blocks before all free ones. That holds without
    // existing subnets, because placing the largest first leaves no holes: sizes 64, 64 and 32
    // start at 0, 64 and 128, and free space begins at 160.
    QStringList expected;
    for (RowNumber k; placed.contains(k); ++k) {
        const SubnetRow row = placed.row(k);
        expected << QStringLiteral("allocated %1 %2").arg(blockText(row.block), row.name);
    }
    for (const Block& free : placed.freeBlocks())
        expected << QStringLiteral("free %1 ").arg(blockText(free));
    QCOMPARE(rowTexts(plan.value()), expected);
    const PlanTotals totals = plan.value().totals();
    QCOMPARE(totals.allocatedAddresses, placed.allocatedAddresses());
    QCOMPARE(totals.freeAddresses, placed.freeAddresses());
    QCOMPARE(totals.neededHosts, placed.neededHosts());
}

void TestExistingSubnets::againstFirstFitModel_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("existingCount");
    QTest::addColumn<int>("needCount");
    QTest::addColumn<int>("largestNeed");
    QTest::addColumn<int>("growth");
    QTest::addColumn<bool>("nibble");
    QTest::addColumn<int>("runs");

    // The second column counts attempts at an existing subnet, not subnets, since those that would
    // overlap are dropped. New rows need a block with more than 3 host bits, for the draw of the
    // subnet sizes, and at most 16, for the size of the model.
    QTest::newRow("ipv4 /20, few existing")
        << "172.16.0.0/20" << 4 << 20 << 200 << 0 << false << 60;
    QTest::newRow("ipv4 /20, many existing")
        << "172.16.0.0/20" << 40 << 30 << 60 << 0 << false << 60;
    QTest::newRow("ipv4 /22, growth") << "10.1.0.0/22" << 12 << 15 << 30 << 35 << false << 60;
    QTest::newRow("ipv4 /24, crowded") << "192.168.7.0/24" << 6 << 8 << 12 << 0 << false << 80;
    QTest::newRow("ipv6 /112, nibble") << "2001:db8::/112" << 20 << 30 << 300 << 0 << true << 40;
    QTest::newRow("ipv6 /116, growth and nibble")
        << "2001:db8:1::/116" << 15 << 20 << 8 << 50 << true << 60;
    QTest::newRow("ipv6 /120, no options")
        << "2001:db8:2::/120" << 6 << 10 << 10 << 0 << false << 80;
}

void TestExistingSubnets::againstFirstFitModel() {
    QFETCH(QString, block);
    QFETCH(int, existingCount);
    QFETCH(int, needCount);
    QFETCH(int, largestNeed);
    QFETCH(int, growth);
    QFETCH(bool, nibble);
    QFETCH(int, runs);

    const Block whole = blockOf(block);
    // One generator serves all runs of a row, so each run goes on from where the last one stopped
    // and a failing run is reached again only by repeating those before it. The block's text is
    // the seed, which gives the rows different sequences.
    std::mt19937 random(uint(qHash(block)));
    for (int run = 0; run < runs; ++run) {
        FirstFitModel model(whole, growth, nibble);
        // Existing subnets at random aligned places, kept where they do not overlap.
        std::vector<ExistingSubnet> existing;
        std::vector<std::pair<quint64, int>> existingAt;
        for (int i = 0; i < existingCount; ++i) {
            // Leaves out the largest sizes, so that one subnet cannot fill the block: a /24 has 8
            // host bits, so bits is 0 to 4 and a subnet has at most 16 of the 256 addresses.
            const int bits = int(random() % uint(whole.hostBits() - 3));
            // Draws a slot number and shifts it back, which keeps the place aligned. In a /24 with
            // 4 bits there are 16 slots, and slot 5 starts at offset 80.
            const quint64 at = (random() % (model.size() >> bits)) << bits;
            if (!model.allFree(at, quint64(1) << bits))
                continue;
            model.take(at, quint64(1) << bits);
            existing.push_back({QStringLiteral("e%1").arg(i), model.blockAt(at, bits)});
            // Stays in step with `existing`: the same index means the same subnet in both. The
            // expected rows below take the offset from here and the name and block from there.
            existingAt.push_back({at, bits});
        }
        std::vector<Need> needs;
        std::vector<int> bits;
        quint64 total = 0;
        for (int i = 0; i < needCount; ++i) {
            const quint64 hosts = 1 + random() % uint(largestNeed);
            needs.push_back({QStringLiteral("n%1").arg(i), Count(hosts)});
            bits.push_back(model.needBits(hosts));
            // Adds up the blocks the needs will get, not their hosts, since that is the count a
            // refusal has to name as asked.
            total += quint64(1) << bits.back();
        }
        // The existing subnets were kept only where they do not overlap, so each address is
        // subtracted once and the count cannot fall below zero.
        quint64 freeAddresses = model.size();
        for (const auto& [at, size] : existingAt)
            freeAddresses -= quint64(1) << size;

        const Outcome<AddressPlan, RecipeRefusal> plan = AddressPlan::make([&] {
            PlanRecipe recipe = needsRecipe(block, needs, existing);
            recipe.sizing = NeedSizing{GrowthPercent(quint32(growth)), nibble};
            return recipe;
        }());
        // Only the run number tells the rounds of this loop apart, so it goes with the QVERIFY2
        // checks as their message.
        const QByteArray where = QByteArray::number(run);
        // This case comes before the search for places: needs that add up to more than the free
        // addresses must be refused with both counts, even where a single need would also find no
        // room.
        if (total > freeAddresses) {
            QVERIFY2(plan.isRefused(), where);
            QCOMPARE(plan.refusal().plan.problem, PlanProblem::NeedsDoNotFit);
            QCOMPARE(plan.refusal().plan.asked, Count(total));
            QCOMPARE(plan.refusal().plan.limit, Count(freeAddresses));
            continue;
        }
        // Largest first, ties in the order given; each at the lowest aligned free place.
        std::vector<int> order(needs.size());
        std::iota(order.begin(), order.end(), 0);
        // The sort must be stable, because equal sizes are placed in the order given. Bits 5, 6, 5
        // give the order 1, 0, 2; swapping the two fives would move both their blocks.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return bits[size_t(a)] > bits[size_t(b)]; });
        // Keyed by offset, so that existing, allocated and free rows can be added in three
        // separate passes and still come out in address order, the order the plan's rows must
        // have.
        std::map<quint64, QString> expected;
        for (std::size_t i = 0; i < existing.size(); ++i) {
            expected[existingAt[i].first] =
                QStringLiteral("existing %1 %2")
                    .arg(blockText(existing[i].block), existing[i].name);
        }
        // Enough free addresses in total do not mean enough in one place. If a /24 has one address
        // taken in each half, 254 are free, yet a need for a /25 finds nothing.
        std::optional<int> noRoom;
        for (const int need : order) {
            const quint64 size = quint64(1) << bits[size_t(need)];
            quint64 at = 0;
            // Stepping by the size visits aligned places only, from the lowest up. The total was
            // found to be within the block, so each size divides the block's size and allFree
            // stays inside it.
            while (at < model.size() && !model.allFree(at, size))
                at += size;
            if (at >= model.size()) {
                noRoom = need;
                break;
            }
            model.take(at, size);
            expected[at] = QStringLiteral("allocated %1 n%2")
                               .arg(blockText(model.blockAt(at, bits[size_t(need)])))
                               .arg(need);
        }
        if (noRoom) {
            QVERIFY2(plan.isRefused(), where);
            QCOMPARE(plan.refusal().problem, RecipeProblem::NeedFindsNoRoom);
            // The refusal names the need by its index in the list as given, not by its turn in the
            // largest-first order. Here noRoom holds the first need to fail in that order.
            QCOMPARE(plan.refusal().first, std::size_t(*noRoom));
            continue;
        }
        // Taken only now, with every need marked in the model; an earlier call would report blocks
        // that needs went on to use.
        for (const Block& free : model.freeBlocks()) {
            expected[quint64(free.network().bits() - whole.network().bits())] =
                QStringLiteral("free %1 ").arg(blockText(free));
        }
        QStringList expectedRows;
        for (const auto& [at, text] : expected)
            expectedRows << text;
        QVERIFY2(plan.ok(), where);
        QCOMPARE(rowTexts(plan.value()), expectedRows);
    }
}

void TestExistingSubnets::examples_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("needs");    // name=hosts
    QTest::addColumn<QStringList>("existing"); // name=block
    QTest::addColumn<QStringList>("rows");

    // 50 hosts need 64 addresses, as 32 hold only 30. A goes to offset 0, offset 64 is taken, so B
    // goes to 128. C fits in 32 addresses at 192, and the last 32 stay free.
    QTest::newRow("around one existing /26")
        << "192.168.1.0/24" << QStringList{"A=50", "B=50", "C=20"}
        << QStringList{"core=192.168.1.64/26"}
        << QStringList{"allocated 192.168.1.0/26 A", "existing 192.168.1.64/26 core",
                       "allocated 192.168.1.128/26 B", "allocated 192.168.1.192/27 C",
                       "free 192.168.1.224/27 "};
    // The /25 for 100 hosts is placed first but cannot use the lower half, where both existing
    // subnets lie, and goes to 128. The /30 for 2 hosts then finds offset 0 taken and offset 4
    // free, below the larger need.
    QTest::newRow("a small need fills a hole first")
        << "10.0.0.0/24" << QStringList{"big=100", "small=2"}
        << QStringList{"x=10.0.0.0/30", "y=10.0.0.8/29"}
        << QStringList{"existing 10.0.0.0/30 x",     "allocated 10.0.0.4/30 small",
                       "existing 10.0.0.8/29 y",     "free 10.0.0.16/28 ",
                       "free 10.0.0.32/27 ",         "free 10.0.0.64/26 ",
                       "allocated 10.0.0.128/25 big"};
    // An empty list of needs is accepted as long as there is an existing subnet. This one has no
    // name, so its row ends in a blank too.
    QTest::newRow("existing subnets alone")
        << "10.0.0.0/29" << QStringList{} << QStringList{"=10.0.0.4/31"}
        << QStringList{"free 10.0.0.0/30 ", "existing 10.0.0.4/31 ", "free 10.0.0.6/31 "};
    // No address follows this existing subnet, so stepping to the address after its end would wrap
    // round to zero. The free space between the two subnets is a long series of blocks, of which
    // only the first seven are listed.
    QTest::newRow("existing at the very end of ::/0")
        << "::/0" << QStringList{"a=3"}
        << QStringList{"last=ffff:ffff:ffff:ffff:ffff:ffff:ffff:"
                       "ffff/128"}
        << QStringList{"allocated ::/126 a", "free ::4/126 ",  "free ::8/125 ",  "free ::10/124 ",
                       "free ::20/123 ",     "free ::40/122 ", "free ::80/121 ", "free ::100/120 "};
}

void TestExistingSubnets::examples() {
    QFETCH(QString, block);
    QFETCH(QStringList, needs);
    QFETCH(QStringList, existing);
    QFETCH(QStringList, rows);

    std::vector<Need> needList;
    // The name is what stands before the first "=" and may be empty; everything after it is the
    // count.
    for (const QString& item : needs)
        needList.push_back({item.section('=', 0, 0), parseCount(item.section('=', 1)).value()});
    std::vector<ExistingSubnet> existingList;
    for (const QString& item : existing)
        existingList.push_back({item.section('=', 0, 0), blockOf(item.section('=', 1))});
    const Outcome<AddressPlan, RecipeRefusal> plan =
        AddressPlan::make(needsRecipe(block, needList, existingList));
    QVERIFY(plan.ok());
    const QStringList got = rowTexts(plan.value());
    // A long cover is compared by its first rows.
    QCOMPARE(got.mid(0, rows.size()), rows);
    // The totals also cover the rows that the comparison above cuts off: the three kinds together
    // must give each address of the block exactly once.
    const PlanTotals totals = plan.value().totals();
    QCOMPARE(totals.allocatedAddresses + totals.existingAddresses + totals.freeAddresses,
             blockOf(block).size());
    QCOMPARE(totals.existingRows, Count(quint64(existing.size())));
}

void TestExistingSubnets::existingRefused_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<RecipeProblem>("problem");
    // Both numbers are indexes into the list as given. A subnet outside the block is named by the
    // first alone, and the second is then expected to be 0.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    using P = RecipeProblem;
    QTest::newRow("outside, elsewhere")
        << "10.0.0.0/16" << QStringList{"10.0.1.0/24", "10.1.0.0/24"} << P::ExistingOutsideBlock
        << 1 << 0;
    // Has the same network address as the block, so comparing the starts alone would let it
    // through.
    QTest::newRow("outside, larger than the block")
        << "10.0.0.0/16" << QStringList{"10.0.0.0/15"} << P::ExistingOutsideBlock << 0 << 0;
    QTest::newRow("outside, other family")
        << "10.0.0.0/16" << QStringList{"::/128"} << P::ExistingOutsideBlock << 0 << 0;
    // Subnets 0 and 1 are the same block, but the one outside at index 2 must be reported: the
    // check against the block goes through the whole list before overlaps count.
    QTest::newRow("outside before an overlap")
        << "10.0.0.0/16" << QStringList{"10.0.0.0/24", "10.0.0.0/24", "11.0.0.0/24"}
        << P::ExistingOutsideBlock << 2 << 0;
    QTest::newRow("the same block twice")
        << "10.0.0.0/16" << QStringList{"10.0.5.0/24", "10.0.9.0/24", "10.0.5.0/24"}
        << P::ExistingOverlap << 0 << 2;
    QTest::newRow("one inside another, given first")
        << "10.0.0.0/16" << QStringList{"10.0.3.128/25", "10.0.2.0/23"} << P::ExistingOverlap << 0
        << 1;
    // Neighbours in the list do not overlap here. The /33 reaches up to 2001:db8:7fff and so holds
    // the third subnet, while the second starts just after it.
    QTest::newRow("inside one that reaches far")
        << "2001:db8::/32"
        << QStringList{"2001:db8::/33", "2001:db8:8000::/48", "2001:db8:7000::/36"}
        << P::ExistingOverlap << 0 << 2;
    QTest::newRow("the whole block and a part")
        << "192.168.0.0/24" << QStringList{"192.168.0.77/32", "192.168.0.0/24"}
        << P::ExistingOverlap << 0 << 1;
}

void TestExistingSubnets::existingRefused() {
    QFETCH(QString, block);
    QFETCH(QStringList, existing);
    QFETCH(RecipeProblem, problem);
    QFETCH(int, first);
    QFETCH(int, second);

    std::vector<ExistingSubnet> list;
    for (const QString& text : existing)
        list.push_back({text, blockOf(text)});
    // The recipe asks by needs because an equal split refuses existing subnets for a different
    // reason, whatever their blocks are.
    const Outcome<AddressPlan, RecipeRefusal> plan =
        AddressPlan::make(needsRecipe(block, {{"a", Count(1)}}, list));
    QVERIFY(plan.isRefused());
    QCOMPARE(plan.refusal().problem, problem);
    QCOMPARE(plan.refusal().first, std::size_t(first));
    QCOMPARE(plan.refusal().second, std::size_t(second));
}

void TestExistingSubnets::optionsRefused_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("needs");
    QTest::addColumn<bool>("withExisting");
    QTest::addColumn<uint>("growth");
    QTest::addColumn<bool>("nibble");
    QTest::addColumn<RecipeProblem>("problem");
    QTest::addColumn<PlanProblem>("planProblem");

    using P = RecipeProblem;
    // Only a filler for rows whose problem is not RecipeProblem::Plan; the test does not look at
    // the column for them.
    const PlanProblem none = PlanProblem::NoSubnets;
    QTest::newRow("existing with a count")
        << "10.0.0.0/8" << false << true << 0u << false << P::ExistingWithoutNeeds << none;
    QTest::newRow("growth with a count")
        << "10.0.0.0/8" << false << false << 10u << false << P::GrowthWithoutNeeds << none;
    QTest::newRow("nibble with a count")
        << "2001:db8::/32" << false << false << 0u << true << P::NibbleWithoutNeeds << none;
    // This row is built with an empty list of needs, so it also fixes the order of the checks: the
    // nibble option on IPv4 is reported before the lack of needs.
    QTest::newRow("nibble on ipv4")
        << "10.0.0.0/8" << true << false << 0u << true << P::NibbleOnIpv4 << none;
    QTest::newRow("no needs and no existing")
        << "10.0.0.0/8" << true << false << 0u << false << P::Plan << PlanProblem::NoNeeds;
    // 100 hosts with 400% growth are 500, which takes a /23 of 510 usable addresses, already twice
    // the block. Ungrown, each need takes a /25, and the two fill the /24 exactly.
    QTest::newRow("growth beyond the block")
        << "10.0.0.0/24" << true << false << 400u << false << P::Plan << PlanProblem::NeedsDoNotFit;
    QTest::newRow("nibble beyond a /50")
        << "2001:db8::/50" << true << false << 0u << true << P::Plan << PlanProblem::NeedsDoNotFit;
}

void TestExistingSubnets::optionsRefused() {
    QFETCH(QString, block);
    QFETCH(bool, needs);
    QFETCH(bool, withExisting);
    QFETCH(uint, growth);
    QFETCH(bool, nibble);
    QFETCH(RecipeProblem, problem);
    QFETCH(PlanProblem, planProblem);

    PlanRecipe recipe;
    recipe.block = blockOf(block);
    const bool v4 = recipe.block.family() == AddressFamily::V4;
    if (needs) {
        // Needs that fit without the options and not with them: two halves of a /24 grown to
        // /23s, half a /50 rounded to a /48.
        std::vector<Need> list;
        if (growth != 0)
            list = {{"x", Count(100)}, {"y", Count(100)}};
        else if (nibble && !v4)
            list = {{"x", Count::powerOfTwo(77)}};
        recipe.request = PlanRequest::byNeeds(list);
    } else {
        recipe.request = PlanRequest::subnets(Count(4));
    }
    if (withExisting)
        recipe.existing = {{"e", Block::containing(recipe.block.network(), PrefixLength(30))}};
    recipe.sizing = NeedSizing{GrowthPercent(growth), nibble};
    const Outcome<AddressPlan, RecipeRefusal> plan = AddressPlan::make(recipe);
    QVERIFY(plan.isRefused());
    QCOMPARE(plan.refusal().problem, problem);
    if (problem == RecipeProblem::Plan)
        QCOMPARE(plan.refusal().plan.problem, planProblem);

    // The same recipe without the options is planned.
    recipe.existing.clear();
    recipe.sizing = NeedSizing();
    // Rows built with an empty list would still be refused for having no needs, so they get one
    // host. The others keep their needs, which shows that the option alone was the cause of the
    // refusal.
    if (recipe.request.needs.empty())
        recipe.request.needs = {{"x", Count(1)}};
    QVERIFY(AddressPlan::make(recipe).ok());
}

// Makes a main function without an application object, as nothing here needs an event loop. The
// moc file has to be included after it because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(TestExistingSubnets)
#include "tst_existingsubnets.moc"
