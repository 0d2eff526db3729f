// A block laid along a Hilbert curve, against a plain recursive model of the curve, and the areas
// a view of a plan draws, against the plan's own rows.
#include "recipetext.h"

#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/addressplan.h"
#include "planning/hilbertlayout.h"
#include "planning/mapframe.h"
#include "planning/planmap.h"

#include <QTest>

#include <random>
#include <set>

using namespace ip;
using namespace planning;

namespace {

struct Cell {
    quint64 x = 0;
    quint64 y = 0;
};

// The textbook conversion of a distance along the Hilbert curve of an n x n square (n a power
// of two) to its cell, built up from the lowest digit.
Cell modelCell(quint64 n, quint64 d) {
    Cell c;
    quint64 t = d;
    for (quint64 s = 1; s < n; s *= 2) {
        const quint64 rx = 1 & (t / 2);
        const quint64 ry = 1 & (t ^ rx);
        if (ry == 0) {
            if (rx == 1) {
                c.x = s - 1 - c.x;
                c.y = s - 1 - c.y;
            }
            std::swap(c.x, c.y);
        }
        c.x += s * rx;
        c.y += s * ry;
        t /= 4;
    }
    return c;
}

// The cell of address `d` of a block of `bits` host bits: an even number on the square of its
// own, an odd one as the first half of the square of one more bit, mirrored across its diagonal
// so that it lies on its side.
Cell modelPlace(int bits, quint64 d) {
    if (bits % 2 == 0)
        return modelCell(quint64(1) << (bits / 2), d);
    const Cell c = modelCell(quint64(1) << ((bits + 1) / 2), d);
    return {c.y, c.x};
}

AddressPlan planOf(const QString& recipe) {
    auto made = AddressPlan::make(planmodel::recipeOf(recipe));
    if (!made.ok())
        qFatal("recipe refused: %s", qPrintable(recipe));
    return made.value();
}

// The rows of a plan in order, read one by one (only for small plans).
std::vector<PlanRow> rowsOf(const AddressPlan& plan) {
    std::vector<PlanRow> rows;
    for (quint64 i = 1; Count(i) <= plan.rowCount(); ++i)
        rows.push_back(plan.row(RowNumber(i)));
    return rows;
}

} // namespace

class TestPlanMap : public QObject {
    Q_OBJECT
private slots:
    void placementFollowsTheModel_data();
    void placementFollowsTheModel();
    void largeBlocksPlaceExactly_data();
    void largeBlocksPlaceExactly();
    void entriesLargeEnoughAreEachDrawn_data();
    void entriesLargeEnoughAreEachDrawn();
    void shadesMixTheKindsBelowAPixel_data();
    void shadesMixTheKindsBelowAPixel();
    void hugeSplitsDrawAsFewAreas_data();
    void hugeSplitsDrawAsFewAreas();
    void pointsFindTheirAddress_data();
    void pointsFindTheirAddress();
};

void TestPlanMap::placementFollowsTheModel_data() {
    QTest::addColumn<QString>("block");
    QTest::newRow("one address") << QStringLiteral("10.0.0.7/32");
    QTest::newRow("/31 lies on its side") << QStringLiteral("10.0.0.0/31");
    QTest::newRow("/30") << QStringLiteral("192.168.1.4/30");
    QTest::newRow("/29") << QStringLiteral("192.168.1.8/29");
    QTest::newRow("/28") << QStringLiteral("192.168.1.16/28");
    QTest::newRow("/27") << QStringLiteral("192.168.1.32/27");
    QTest::newRow("/24") << QStringLiteral("192.168.1.0/24");
    QTest::newRow("/23") << QStringLiteral("172.16.2.0/23");
    QTest::newRow("/20") << QStringLiteral("10.0.16.0/20");
    QTest::newRow("IPv6 /117") << QStringLiteral("2001:db8::800/117");
}

// Every address on the model's cell; every aligned block inside one square or 2:1 rectangle
// holding exactly its own addresses' cells; blocks of one size never overlapping.
void TestPlanMap::placementFollowsTheModel() {
    QFETCH(QString, block);
    const Block whole = parseBlock(block).value().block;
    const HilbertLayout layout(whole);
    const int bits = whole.hostBits();
    const quint64 addresses = quint64(1) << bits;
    QCOMPARE(quint64(layout.fieldWidth()), quint64(1) << ((bits + 1) / 2));
    QCOMPARE(quint64(layout.fieldHeight()), quint64(1) << (bits / 2));

    std::vector<Cell> model(addresses);
    for (quint64 d = 0; d < addresses; ++d) {
        model[d] = modelPlace(bits, d);
        const Block one = Block::containing(whole.network().plus(d), PrefixLength(whole.width()));
        const FieldRect rect = layout.placementOf(one).rect;
        QCOMPARE(quint64(rect.x), model[d].x);
        QCOMPARE(quint64(rect.y), model[d].y);
        QCOMPARE(quint64(rect.width), quint64(1));
        QCOMPARE(layout.addressAt(rect.x, rect.y), one.network());
        // The curve goes from cell to cell side by side.
        if (d > 0) {
            const quint64 dx =
                std::max(model[d].x, model[d - 1].x) - std::min(model[d].x, model[d - 1].x);
            const quint64 dy =
                std::max(model[d].y, model[d - 1].y) - std::min(model[d].y, model[d - 1].y);
            QCOMPARE(dx + dy, quint64(1));
        }
    }
    QCOMPARE(model[0].x + model[0].y, quint64(0));

    for (int prefix = whole.prefix().bits(); prefix <= whole.width(); ++prefix) {
        const int blockBits = whole.width() - prefix;
        const quint64 size = quint64(1) << blockBits;
        std::vector<int> covered(addresses, 0);
        for (quint64 first = 0; first < addresses; first += size) {
            const Block part = Block::containing(whole.network().plus(first), PrefixLength(prefix));
            const FieldRect rect = layout.placementOf(part).rect;
            const quint64 w = quint64(rect.width);
            const quint64 h = quint64(rect.height);
            QCOMPARE(w * h, size);
            QVERIFY2(w == h || w == 2 * h || h == 2 * w, qPrintable(blockText(part)));
            for (quint64 d = first; d < first + size; ++d) {
                QVERIFY(rect.contains(model[d].x, model[d].y));
                ++covered[model[d].y * quint64(layout.fieldWidth()) + model[d].x];
            }
        }
        for (int times : covered)
            QCOMPARE(times, 1);
    }
}

void TestPlanMap::largeBlocksPlaceExactly_data() {
    QTest::addColumn<QString>("block");
    QTest::newRow("IPv6 /0") << QStringLiteral("::/0");
    QTest::newRow("IPv6 /1") << QStringLiteral("8000::/1");
    QTest::newRow("IPv6 /32") << QStringLiteral("2001:db8::/32");
    QTest::newRow("IPv4 /0") << QStringLiteral("0.0.0.0/0");
    QTest::newRow("IPv4 /9") << QStringLiteral("10.128.0.0/9");
}

// Blocks of 2^128 addresses count their cells in 128 bits: random blocks at every depth land
// inside their parent's rectangle, and their corner cells lead back to them.
void TestPlanMap::largeBlocksPlaceExactly() {
    QFETCH(QString, block);
    const Block whole = parseBlock(block).value().block;
    const HilbertLayout layout(whole);
    std::mt19937_64 random(7);
    for (int trial = 0; trial < 200; ++trial) {
        const Uint128 offset = (Uint128(random()) << 64 | random()) & lowBits(whole.hostBits());
        const Address address = whole.network().plus(offset);
        FieldRect outer = layout.whole().rect;
        for (int prefix = whole.prefix().bits(); prefix <= whole.width();
             prefix += 1 + int(random() % 7)) {
            const Block part = Block::containing(address, PrefixLength(prefix));
            const FieldRect rect = layout.placementOf(part).rect;
            QVERIFY(rect.x >= outer.x && rect.y >= outer.y);
            QVERIFY(rect.x + rect.width <= outer.x + outer.width);
            QVERIFY(rect.y + rect.height <= outer.y + outer.height);
            QVERIFY(rect.width == rect.height || rect.width == 2 * rect.height ||
                    rect.height == 2 * rect.width);
            QVERIFY(part.contains(layout.addressAt(rect.x, rect.y)));
            QVERIFY(
                part.contains(layout.addressAt(rect.x + rect.width - 1, rect.y + rect.height - 1)));
            outer = rect;
        }
        const FieldRect cell =
            layout.placementOf(Block::containing(address, PrefixLength(whole.width()))).rect;
        QCOMPARE(layout.addressAt(cell.x, cell.y), address);
    }
}

void TestPlanMap::entriesLargeEnoughAreEachDrawn_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<int>("pixels");
    QTest::newRow("needs around existing subnets")
        << QStringLiteral("192.168.1.0/24 needs a=50,b=20,c=10,d=2 existing old=192.168.1.64/27,"
                          "lab=192.168.1.200/29")
        << QStringLiteral("192.168.1.0/24") << 512;
    QTest::newRow("odd block on its side") << QStringLiteral("10.1.0.0/23 needs x=100,y=60,z=5")
                                           << QStringLiteral("10.1.0.0/23") << 600;
    QTest::newRow("zoomed into a part")
        << QStringLiteral("10.0.0.0/16 needs big=4000,mid=1000,s=12,t=3")
        << QStringLiteral("10.0.16.0/20") << 400;
    QTest::newRow("split of IPv6 /64s zoomed to a /56")
        << QStringLiteral("2001:db8::/32 prefix 64") << QStringLiteral("2001:db8:0:100::/56")
        << 256;
}

// Where every entry is large enough, the areas are exactly the entries in view, each on its
// block's rectangle, with the plan's own row, kind, name and place among its kind.
void TestPlanMap::entriesLargeEnoughAreEachDrawn() {
    QFETCH(QString, recipe);
    QFETCH(QString, zoom);
    QFETCH(int, pixels);
    const AddressPlan plan = planOf(recipe);
    const Block shown = parseBlock(zoom).value().block;
    const MapFrame frame(HilbertLayout(plan.block()), shown, QSizeF(pixels, pixels));
    const std::vector<MapArea> areas = planMapAreas(plan, frame);

    // The rows in view, found through the plan by address.
    std::vector<RowNumber> expected;
    Address at = shown.network();
    while (true) {
        const RowNumber row = *plan.rowHolding(at);
        expected.push_back(row);
        const Block block = plan.row(row).cells.block;
        if (!(block.last() < shown.last()))
            break;
        at = block.last().plus(1);
    }
    QCOMPARE(areas.size(), expected.size());
    qreal covered = 0;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const MapArea& area = areas[i];
        const PlanRow row = plan.row(expected[i]);
        QCOMPARE(int(area.shape), int(MapArea::Shape::Entry));
        QCOMPARE(area.row, expected[i]);
        QCOMPARE(blockText(area.block), blockText(row.cells.block));
        QCOMPARE(int(area.kind), int(row.kind));
        QCOMPARE(area.name, row.cells.name);
        QCOMPARE(area.ordinal, row.cells.number);
        const Block drawn = shown.prefix() > row.cells.block.prefix() ? shown : row.cells.block;
        QCOMPARE(area.clipped, drawn != row.cells.block);
        QCOMPARE(area.rect, frame.pixelRect(frame.layout().placementOf(drawn).rect));
        covered += area.rect.width() * area.rect.height();
    }
    const QRectF all = frame.zoomRect();
    QVERIFY(qFuzzyCompare(covered, all.width() * all.height()));
}

void TestPlanMap::shadesMixTheKindsBelowAPixel_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<int>("pixels");
    // Whether any entry is below a pixel.
    QTest::addColumn<bool>("shaded");
    QString needs;
    std::mt19937 random(11);
    for (int i = 0; i < 300; ++i)
        needs += QStringLiteral("%1n%2=%3").arg(i ? "," : "").arg(i).arg(random() % 40 + 1);
    QString existing;
    for (int i = 0; i < 40; ++i)
        existing += QStringLiteral("%1e%2=10.0.%3.%4/29")
                        .arg(i ? "," : "")
                        .arg(i)
                        .arg(random() % 256)
                        .arg(8 * (random() % 32));
    QTest::newRow("needs in a /16 at 64 pixels")
        << QStringLiteral("10.0.0.0/16 needs ") + needs << 64 << true;
    QTest::newRow("needs around existing, 37 pixels")
        << QStringLiteral("10.0.0.0/16 needs ") + needs + QStringLiteral(" existing ") + existing
        << 37 << true;
    // A /30 is 2 x 2 cells of 0.59 pixels: every entry drawn.
    QTest::newRow("needs around existing, 150 pixels")
        << QStringLiteral("10.0.0.0/16 needs ") + needs + QStringLiteral(" existing ") + existing
        << 150 << false;
}

// Every address of the view is in exactly one area, and each shade's mix of kinds is the mix of
// its block's addresses as the plan's rows give them.
void TestPlanMap::shadesMixTheKindsBelowAPixel() {
    QFETCH(QString, recipe);
    QFETCH(int, pixels);
    QFETCH(bool, shaded);
    const AddressPlan plan = planOf(recipe);
    const MapFrame frame(HilbertLayout(plan.block()), plan.block(), QSizeF(pixels, pixels));
    const std::vector<MapArea> areas = planMapAreas(plan, frame);
    const std::vector<PlanRow> rows = rowsOf(plan);

    // The kind of every address of the /16, from the rows.
    std::vector<int> kindAt(std::size_t(1) << plan.block().hostBits());
    const quint32 base = plan.block().network().v4Bits();
    for (const PlanRow& row : rows) {
        for (quint32 a = row.cells.block.network().v4Bits(); a <= row.cells.block.last().v4Bits();
             ++a)
            kindAt[a - base] = int(row.kind);
    }
    quint64 next = 0;
    int shades = 0;
    for (const MapArea& area : areas) {
        const quint64 first = area.block.network().v4Bits() - base;
        const quint64 size = quint64(1) << area.block.hostBits();
        QCOMPARE(first, next);
        next = first + size;
        QVERIFY(area.rect.width() > 0 && area.rect.height() > 0);
        if (area.shape == MapArea::Shape::Entry) {
            for (quint64 a = first; a < first + size; ++a)
                QCOMPARE(kindAt[a], int(area.kind));
            continue;
        }
        ++shades;
        double counts[EntryKindCount] = {0, 0, 0};
        for (quint64 a = first; a < first + size; ++a)
            counts[kindAt[a]] += 1;
        double sum = 0;
        for (int k = 0; k < EntryKindCount; ++k) {
            QVERIFY(qAbs(area.share[std::size_t(k)] - counts[k] / double(size)) < 1e-12);
            sum += area.share[std::size_t(k)];
        }
        QVERIFY(qAbs(sum - 1) < 1e-12);
        // A shade is below a pixel, or a run's subnets are too small to tell apart.
        const bool mixed =
            counts[0] < double(size) && counts[1] < double(size) && counts[2] < double(size);
        if (mixed)
            QVERIFY(area.rect.width() < 1 || area.rect.height() < 1);
    }
    QCOMPARE(next, quint64(1) << plan.block().hostBits());
    QCOMPARE(shades > 0, shaded);
    QVERIFY(areas.size() <= std::size_t(4 * pixels * pixels));
}

void TestPlanMap::hugeSplitsDrawAsFewAreas_data() {
    QTest::addColumn<QString>("recipe");
    QTest::addColumn<int>("atMost");
    QTest::newRow("10.0.0.0/8 in 4,194,304") << QStringLiteral("10.0.0.0/8 count 4194304") << 1;
    QTest::newRow("2001:db8::/32 by /64") << QStringLiteral("2001:db8::/32 prefix 64") << 1;
    QTest::newRow("::/0 by /128") << QStringLiteral("::/0 prefix 128") << 1;
    QTest::newRow("/8 in 256 is each drawn") << QStringLiteral("10.0.0.0/8 count 256") << 256;
}

// An equal split of millions of rows, or 2^128, is one run: the map draws it as one shade, or
// its subnets one by one once they are large enough, never visiting the rows.
void TestPlanMap::hugeSplitsDrawAsFewAreas() {
    QFETCH(QString, recipe);
    QFETCH(int, atMost);
    const AddressPlan plan = planOf(recipe);
    const MapFrame frame(HilbertLayout(plan.block()), plan.block(), QSizeF(800, 800));
    const std::vector<MapArea> areas = planMapAreas(plan, frame);
    QVERIFY(!areas.empty());
    QVERIFY(areas.size() <= std::size_t(atMost));
    for (const MapArea& area : areas)
        QCOMPARE(int(area.kind), int(EntryKind::Allocated));
    if (atMost > 1) {
        QCOMPARE(areas.size(), std::size_t(atMost));
        QCOMPARE(areas.back().row, RowNumber(quint64(atMost)));
    }
}

void TestPlanMap::pointsFindTheirAddress_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("zoom");
    QTest::addColumn<QSizeF>("pixels");
    QTest::newRow("/24 on a square")
        << QStringLiteral("192.168.1.0/24") << QStringLiteral("192.168.1.0/24") << QSizeF(256, 256);
    QTest::newRow("/25 on a wide surface")
        << QStringLiteral("192.168.1.0/25") << QStringLiteral("192.168.1.0/25") << QSizeF(500, 180);
    QTest::newRow("standing half of a zoom")
        << QStringLiteral("10.0.0.0/20") << QStringLiteral("10.0.8.0/21") << QSizeF(300, 300);
    QTest::newRow("IPv6 zoomed deep")
        << QStringLiteral("2001:db8::/32") << QStringLiteral("2001:db8:1234:5678:9abc::/120")
        << QSizeF(320, 320);
}

// The middle of each cell's pixels leads back to the cell's address; points beside the block
// lead to none.
void TestPlanMap::pointsFindTheirAddress() {
    QFETCH(QString, block);
    QFETCH(QString, zoom);
    QFETCH(QSizeF, pixels);
    const Block whole = parseBlock(block).value().block;
    const Block shown = parseBlock(zoom).value().block;
    const MapFrame frame(HilbertLayout(whole), shown, pixels);
    const quint64 count = quint64(1) << shown.hostBits();
    for (quint64 d = 0; d < count; ++d) {
        const Address address = shown.network().plus(d);
        const QRectF cell = frame.pixelRect(
            frame.layout()
                .placementOf(Block::containing(address, PrefixLength(whole.width())))
                .rect);
        QVERIFY(frame.zoomRect().contains(cell));
        QCOMPARE(frame.addressAt(cell.center()), std::optional<Address>(address));
    }
    const QRectF all = frame.zoomRect();
    QCOMPARE(frame.addressAt(all.topLeft() - QPointF(1, 1)), std::optional<Address>());
    QCOMPARE(frame.addressAt(all.bottomRight() + QPointF(0.5, 0.5)), std::optional<Address>());
}

QTEST_GUILESS_MAIN(TestPlanMap)
#include "tst_planmap.moc"
