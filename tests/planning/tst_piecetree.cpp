// The persistent tree of a plan's pieces against a plain list of the same pieces: after random
// replacements of stretches (inside the tree's nodes and across them), every way of finding a
// piece (by index, row, row of a kind, address, details) and the totals agree with a linear
// look through the list, and every earlier version still holds what it held.
#include "ip/addresstext.h"
#include "ip/alignedcover.h"
#include "planning/piecetree.h"

#include <QTest>

#include <random>

using namespace ip;
using namespace planning;

namespace {

using List = std::vector<PlanPiece>;

// Random pieces covering `first` to `last` (IPv4): each aligned block of the cover is a gap,
// a run of smaller subnets, or an entry with details.
List randomPieces(std::mt19937& random, quint32 first, quint32 last) {
    List out;
    for (const Block& block : alignedCover(Address::v4(first), Address::v4(last))) {
        // Sometimes in halves, for more and smaller pieces.
        std::vector<Block> parts{block};
        if (block.hostBits() > 0 && random() % 2 == 0) {
            const PrefixLength half(block.prefix().bits() + 1);
            parts = {block.subnet(half, 0), block.subnet(half, 1)};
        }
        for (const Block& part : parts) {
            switch (random() % 4) {
            case 0:
                out.push_back(PlanPiece::gap(part.network(), part.last()));
                break;
            case 1: {
                const int longer =
                    part.hostBits() > 0 ? int(random() % uint(part.hostBits() + 1)) : 0;
                out.push_back(PlanPiece::run(part.network(), part.last(),
                                             PrefixLength(part.prefix().bits() + longer)));
                break;
            }
            case 2:
                out.push_back(PlanPiece::entry(EntryKind::Existing, part,
                                               QStringLiteral("e%1").arg(random() % 100)));
                break;
            default:
                out.push_back(PlanPiece::entry(EntryKind::Allocated, part, QString(),
                                               random() % 2 ? QStringLiteral("n") : QString(),
                                               Count(random() % 50 + 1)));
                break;
            }
        }
    }
    return out;
}

// What a linear look through the list expects of each piece. Kept from one check to the next:
// the check runs after every replacement, and new arrays each time were most of its time.
struct Expectations {
    std::vector<Count> firstRow;
    std::vector<std::array<Count, EntryKindCount>> before;
    std::vector<std::array<Count, EntryKindCount>> addressesBefore;
    std::vector<std::size_t> detailedBefore;
    std::vector<std::size_t> detailedIndex;
};

// Checks the tree against the list: every piece in order, the totals, and finding at random
// places.
void compare(const PieceTree& tree, const List& list, std::mt19937& random, Expectations& scratch) {
    QCOMPARE(tree.size(), list.size());
    std::size_t visited = 0;
    tree.forEach([&](const PlanPiece& piece) {
        if (visited >= list.size() || !(piece == list[visited]))
            return false;
        ++visited;
        return true;
    });
    QCOMPARE(visited, list.size());

    // Totals, and each piece's first row and first row of its kind.
    PieceTotals expected;
    std::vector<Count>& firstRow = scratch.firstRow;
    std::vector<std::array<Count, EntryKindCount>>& before = scratch.before;
    std::vector<std::array<Count, EntryKindCount>>& addressesBefore = scratch.addressesBefore;
    std::vector<std::size_t>& detailedBefore = scratch.detailedBefore;
    std::vector<std::size_t>& detailedIndex = scratch.detailedIndex;
    firstRow.clear();
    before.clear();
    addressesBefore.clear();
    detailedBefore.clear();
    detailedIndex.clear();
    std::size_t detailed = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PlanPiece& piece = list[i];
        firstRow.push_back(expected.allRows());
        before.push_back({expected.rows[0], expected.rows[1], expected.rows[2]});
        addressesBefore.push_back(
            {expected.addresses[0], expected.addresses[1], expected.addresses[2]});
        detailedBefore.push_back(detailed);
        if (piece.hasDetails()) {
            detailedIndex.push_back(i);
            ++detailed;
        }
        expected.rows[int(piece.kind)] += piece.rowCount();
        expected.addresses[int(piece.kind)] += piece.addressCount();
        if (piece.kind == EntryKind::Allocated && piece.neededHosts)
            expected.neededHosts += *piece.neededHosts;
    }
    const PieceTotals& totals = tree.totals();
    QCOMPARE(totals.pieces, list.size());
    QCOMPARE(totals.detailed, detailed);
    for (int k = 0; k < EntryKindCount; ++k) {
        QCOMPARE(totals.rows[k], expected.rows[k]);
        QCOMPARE(totals.addresses[k], expected.addresses[k]);
    }
    QCOMPARE(totals.neededHosts, expected.neededHosts);

    for (int probe = 0; probe < 40; ++probe) {
        const std::size_t i = random() % list.size();
        QVERIFY(tree.piece(i) == list[i]);
        QCOMPARE(tree.detailedBefore(i), detailedBefore[i]);
        if (!detailedIndex.empty()) {
            const std::size_t rank = random() % detailedIndex.size();
            QCOMPARE(tree.detailedPiece(rank), detailedIndex[rank]);
        }
        // A random row of piece i, found by number, by number among its kind, and by address.
        const PlanPiece& piece = list[i];
        const Uint128 offset = random() % piece.rowCount().lowUint64();
        const int kind = int(piece.kind);
        const auto check = [&](const PieceTree::Position& at) {
            QCOMPARE(at.piece, i);
            QVERIFY(at.found != nullptr && *at.found == piece);
            QCOMPARE(at.offset, offset);
            for (int k = 0; k < EntryKindCount; ++k)
                QCOMPARE(at.before[k], before[i][size_t(k)]);
        };
        check(tree.findRow(firstRow[i].lowUint128() + offset));
        check(tree.findOfKind(piece.kind, before[i][size_t(kind)].lowUint128() + offset));
        const Block entry = piece.entryBlock(offset);
        check(tree.findAddress(entry.network()));
        check(tree.findAddress(entry.last()));
        // The piece alone, and the addresses of each kind before an address inside it.
        const PieceTree::Position held = tree.findPiece(entry.last());
        QCOMPARE(held.piece, i);
        QVERIFY(held.found != nullptr && *held.found == piece);
        std::array<Count, EntryKindCount> addresses = addressesBefore[i];
        addresses[size_t(kind)] += Count::fromUint128(entry.last().bits() - piece.first.bits());
        QVERIFY(tree.addressesBefore(entry.last()) == addresses);
        QVERIFY(tree.addressesBefore(piece.first) == addressesBefore[i]);
    }
}

} // namespace

class TestPieceTree : public QObject {
    Q_OBJECT

private slots:
    void randomReplacements_data();
    void randomReplacements();
};

void TestPieceTree::randomReplacements_data() {
    QTest::addColumn<uint>("seed");
    QTest::addColumn<int>("steps");

    QTest::newRow("seed 1") << 1u << 200;
    QTest::newRow("seed 2") << 2u << 200;
    QTest::newRow("seed 3") << 3u << 200;
}

void TestPieceTree::randomReplacements() {
    QFETCH(uint, seed);
    QFETCH(int, steps);

    std::mt19937 random(seed);
    // Some thousands of pieces in 10.0.0.0/12: many nodes of many pieces each.
    const quint32 first = 0x0A000000u;
    const quint32 last = 0x0A0FFFFFu;
    List list;
    for (quint32 at = first; at <= last && at >= first;) {
        const quint32 end = std::min(last, quint32(at + random() % 1500));
        const List part = randomPieces(random, at, end);
        list.insert(list.end(), part.begin(), part.end());
        at = end + 1;
    }
    QVERIFY(list.size() > 3000);
    PieceTree tree(list);
    QVERIFY(tree.pieces() == list);
    Expectations scratch;
    compare(tree, list, random, scratch);
    if (QTest::currentTestFailed())
        return;

    std::vector<std::pair<PieceTree, List>> versions;
    for (int step = 0; step < steps; ++step) {
        // A stretch of 1 to 3 pieces, or now and then up to 200, replaced by new pieces
        // covering the same addresses.
        const std::size_t from = random() % list.size();
        const std::size_t span = random() % 8 == 0 ? 1 + random() % 200 : 1 + random() % 3;
        const std::size_t to = std::min(list.size(), from + span);
        const List middle =
            randomPieces(random, list[from].first.v4Bits(), list[to - 1].last.v4Bits());
        tree = tree.replaced(from, to, middle);
        list.erase(list.begin() + std::ptrdiff_t(from), list.begin() + std::ptrdiff_t(to));
        list.insert(list.begin() + std::ptrdiff_t(from), middle.begin(), middle.end());
        compare(tree, list, random, scratch);
        if (QTest::currentTestFailed())
            return;
        if (step % 25 == 0)
            versions.push_back({tree, list});
    }
    // Earlier versions are as they were.
    for (const auto& [old, oldList] : versions) {
        QVERIFY(old.pieces() == oldList);
        compare(old, oldList, random, scratch);
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_APPLESS_MAIN(TestPieceTree)
#include "tst_piecetree.moc"
