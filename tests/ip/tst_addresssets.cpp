// Address sets: the union of items as ranges and as fewest aligned blocks, what remains of a
// block, the supernet and the overlapping items, for both families and mixed, each checked
// against a model that shares nothing with the code under test: interval lists merged one item
// at a time, blocks found by halving the address space from /0, overlaps by comparing every pair;
// and, on random items in small windows, a bit for every address.
#include "ip/addresstext.h"
#include "ip/blocklist.h"
#include "ip/blockparser.h"
#include "ip/overlaps.h"
#include "ip/rangeset.h"
#include "ip/spansort.h"
#include "ip/supernet.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <vector>

using namespace ip;

// Registers the enum for use as a column in refusesSupernets_data, at global scope as the Qt macro
// requires.
Q_DECLARE_METATYPE(ip::SupernetProblem)

namespace {

// ---- The model ---------------------------------------------------------------------------

struct Interval {
    AddressFamily family;
    Uint128 first;
    // The last address is part of the interval. An end one past it would be 2^128 for the whole
    // IPv6 space, which does not fit.
    Uint128 last;
};

// IPv4 comes before IPv6 by the order of the enumerators. The last address is not looked at, so
// two spans with the same start count as equal, and a stable sort keeps them in the order given.
bool precedes(const Interval& a, const Interval& b) {
    return a.family != b.family ? a.family < b.family : a.first < b.first;
}

// The prefix remembers the form an item had, because a block and a range over the same addresses
// are written back differently in the overlap lists.
struct ModelItem {
    Interval span;
    int prefix; // -1 for a range
};

Address addressOf(AddressFamily family, Uint128 bits) {
    return Address(family, bits);
}

// Blanks are trimmed because items are written as "A, B". A refusal is a mistake in a table and
// aborts the run.
Address readAddress(QStringView text) {
    const Outcome<Address, BlockTextRefusal> read = parseAddress(text.trimmed());
    if (read.isRefused())
        qFatal("bad address in a test table: %s", qPrintable(text.toString()));
    return read.value();
}

// Items joined by ",": an address, a block, or FIRST-LAST.
std::vector<ModelItem> modelItems(const QString& text) {
    std::vector<ModelItem> items;
    // Skipping empty parts makes an empty text give no items at all, which the "nothing" rows rely
    // on.
    for (const QString& piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString item = piece.trimmed();
        // No address or block text contains "-", so the dash alone marks a range.
        if (item.contains(QLatin1Char('-'))) {
            const Address first = readAddress(item.section(QLatin1Char('-'), 0, 0));
            const Address last = readAddress(item.section(QLatin1Char('-'), 1, 1));
            // Only the family of the first end is kept, so both ends of a range in a table must be
            // of the same family.
            items.push_back({{first.family(), first.bits(), last.bits()}, -1});
        } else if (item.contains(QLatin1Char('/'))) {
            const Block block = parseBlock(item).value().block;
            items.push_back({{block.family(), block.network().bits(), block.last().bits()},
                             block.prefix().bits()});
        } else {
            const Address address = readAddress(item);
            // A lone address gets the full width as its prefix, 32 or 128, and so becomes the same
            // item as one written with "/32" or "/128".
            items.push_back({{address.family(), address.bits(), address.bits()}, address.width()});
        }
    }
    return items;
}

// The union, one interval at a time: every kept interval that overlaps or touches the new one
// is folded into it.
std::vector<Interval> unite(const std::vector<ModelItem>& items) {
    std::vector<Interval> set;
    for (const ModelItem& item : items) {
        // Before each item the set holds intervals that neither overlap nor touch. One pass is
        // enough although `joined` grows on the way: what is folded in was apart from every kept
        // interval too, so the grown interval cannot reach one that was passed over earlier.
        Interval joined = item.span;
        std::vector<Interval> kept;
        for (const Interval& other : set) {
            const bool apart = other.family != joined.family ||
                               (other.last < joined.first && other.last + 1 != joined.first) ||
                               (joined.last < other.first && joined.last + 1 != other.first);
            if (apart) {
                kept.push_back(other);
                continue;
            }
            joined.first = std::min(joined.first, other.first);
            joined.last = std::max(joined.last, other.last);
        }
        kept.push_back(joined);
        set = kept;
    }
    // The joined interval was appended at the end each time, so the set is in no useful order
    // until here. Its intervals are disjoint, so their first addresses settle the order within a
    // family.
    std::sort(set.begin(), set.end(), precedes);
    return set;
}

// The block [network, network + 2^hostBits - 1] as an interval.
Interval blockInterval(AddressFamily family, Uint128 network, int hostBits) {
    // hostBits goes from 0, a single address, to 128 for ::/0, so lowBits has to handle both ends.
    return {family, network, network + lowBits(hostBits)};
}

// Halving from /0: a block inside one interval of the set is taken whole; one that meets the set
// is split in two.
void halve(const std::vector<Interval>& set, AddressFamily family, Uint128 network, int prefix,
           QStringList* blocks) {
    // The recursion ends at a single address at the latest, since that either lies inside an
    // interval or meets none. The prefix therefore never passes the width.
    const int width = addressWidth(family);
    const Interval block = blockInterval(family, network, width - prefix);
    bool meets = false;
    for (const Interval& s : set) {
        if (s.family != family || s.last < block.first || block.last < s.first)
            continue;
        // Larger blocks are tried before their halves, so the first one that fits is the largest,
        // and the result has the fewest blocks. The set must be united beforehand: a block lying
        // across two touching intervals would be split for no reason.
        if (s.first <= block.first && block.last <= s.last) {
            *blocks << addressText(addressOf(family, network)) + QLatin1Char('/') +
                           QString::number(prefix);
            return;
        }
        meets = true;
    }
    if (!meets)
        return;
    // Taking the lower half first puts the blocks in address order.
    halve(set, family, network, prefix + 1, blocks);
    halve(set, family, network | (Uint128(1) << (width - prefix - 1)), prefix + 1, blocks);
}

// IPv4 blocks come first, as in the sorted intervals. A family with no interval ends at its /0 and
// adds nothing.
QStringList modelBlocks(const std::vector<Interval>& set) {
    QStringList blocks;
    halve(set, AddressFamily::V4, 0, 0, &blocks);
    halve(set, AddressFamily::V6, 0, 0, &blocks);
    return blocks;
}

// Writes both ends even when they are the same address, so a single address becomes "A-A" on the
// model's side and on the tested side alike.
QString rangeText(AddressFamily family, Uint128 first, Uint128 last) {
    return addressText(addressOf(family, first)) + QLatin1Char('-') +
           addressText(addressOf(family, last));
}

QStringList modelRanges(const std::vector<Interval>& set) {
    QStringList ranges;
    for (const Interval& s : set)
        ranges << rangeText(s.family, s.first, s.last);
    return ranges;
}

// What remains of the block once every item is cut out of it, interval by interval.
std::vector<Interval> modelRemainder(const Interval& block, const std::vector<ModelItem>& items) {
    // Starts from the whole block and cuts every item out of what is left. Items may overlap or
    // repeat, since a second cut at the same place meets nothing.
    std::vector<Interval> left{block};
    for (const ModelItem& item : items) {
        const Interval& cut = item.span;
        std::vector<Interval> next;
        for (const Interval& piece : left) {
            if (cut.family != piece.family || cut.last < piece.first || piece.last < cut.first) {
                next.push_back(piece);
                continue;
            }
            // An item in the middle of a piece leaves a part on each side, and one that covers the
            // piece leaves neither. The comparisons keep the arithmetic in range: cut.first is
            // above another address, so - 1 cannot wrap, and cut.last is below one, so + 1 cannot
            // either.
            if (piece.first < cut.first)
                next.push_back({piece.family, piece.first, cut.first - 1});
            if (cut.last < piece.last)
                next.push_back({piece.family, cut.last + 1, piece.last});
        }
        left = next;
    }
    std::sort(left.begin(), left.end(), precedes);
    return left;
}

// The item as written back: a block with its prefix, a range FIRST-LAST.
QString modelItemText(const ModelItem& item) {
    if (item.prefix < 0)
        return rangeText(item.span.family, item.span.first, item.span.last);
    return addressText(addressOf(item.span.family, item.span.first)) + QLatin1Char('/') +
           QString::number(item.prefix);
}

// Every item that meets an earlier one, with the earliest it meets: IPv4 then IPv6, by first
// address, then as given.
QStringList modelOverlaps(const std::vector<ModelItem>& items) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t j = 0; j < items.size(); ++j) {
        // Looks only at items given before j, from the first one on, and stops at the first that
        // meets it. Each item thus adds at most one pair, with the earliest item it meets.
        for (std::size_t i = 0; i < j; ++i) {
            const Interval& a = items[i].span;
            const Interval& b = items[j].span;
            if (a.family == b.family && !(a.last < b.first) && !(b.last < a.first)) {
                pairs.push_back({j, i});
                break;
            }
        }
    }
    // The pairs are built in the order of the later item. The stable sort keeps that order for
    // equal first addresses, where precedes() sees no difference.
    std::stable_sort(pairs.begin(), pairs.end(), [&items](const auto& x, const auto& y) {
        return precedes(items[x.first].span, items[y.first].span);
    });
    QStringList lines;
    for (const auto& [item, earlier] : pairs)
        lines << modelItemText(items[item]) + QLatin1Char('\t') + modelItemText(items[earlier]);
    return lines;
}

// ---- The code under test, written the same way -------------------------------------------

AddressItems itemsOf(const std::vector<ModelItem>& model) {
    AddressItems items;
    for (const ModelItem& item : model) {
        const Address first = addressOf(item.span.family, item.span.first);
        // Uses all three ways of adding an item. An item of full width goes in as an address, even
        // if the table wrote it with "/32", and a shorter prefix goes in as a block.
        if (item.prefix < 0)
            items.add(AddressRange{first, addressOf(item.span.family, item.span.last)});
        else if (item.prefix == first.width())
            items.add(first);
        else
            items.add(Block::containing(first, PrefixLength(item.prefix)));
    }
    return items;
}

QStringList rangesOf(const RangeSet& set) {
    QStringList ranges;
    for (qint64 k = 0; k < set.size(); ++k) {
        const AddressRange range = set.at(k);
        ranges << rangeText(range.first.family(), range.first.bits(), range.last.bits());
    }
    return ranges;
}

// The blocks walked in order; each also asked for by its number.
QStringList blocksOf(const BlockList& list) {
    // Takes the list both ways, by walking it and by number, since each could go wrong without the
    // other.
    QStringList walked;
    list.forEach([&walked](const Block& block) {
        walked << blockText(block);
        return true;
    });
    QStringList numbered;
    for (qint64 k = 0; k < list.size(); ++k)
        numbered << blockText(list.at(k));
    if (walked != numbered)
        qWarning("walked and numbered blocks differ");
    // On a mismatch the answer is a text that no model list contains, so the caller's comparison
    // fails and the disagreement is more than a warning.
    return walked == numbered ? walked : QStringList{QStringLiteral("walk and at() differ")};
}

QString itemText(const AddressItem& item) {
    // The model writes a lone address with its full-width prefix, so such an item is expected to
    // come back with a block as well.
    if (item.block)
        return blockText(*item.block);
    return rangeText(item.range.first.family(), item.range.first.bits(), item.range.last.bits());
}

QStringList overlapsOf(const AddressItems& items) {
    QStringList lines;
    // The overlaps are listed as they come, without sorting, so their order is compared too.
    for (const Overlap& overlap : findOverlaps(items))
        lines << itemText(items.item(overlap.itemIndex())) + QLatin1Char('\t') +
                     itemText(items.item(overlap.earlierIndex()));
    return lines;
}

Count countOf(const std::vector<Interval>& set, AddressFamily family) {
    Count total;
    // The + 1 is done in Count, not in Uint128: for ::/0 the difference is 2^128 - 1, and one more
    // would wrap to 0.
    for (const Interval& s : set) {
        if (s.family == family)
            total += Count::fromUint128(s.last - s.first) + Count(1);
    }
    return total;
}

// The item lists every operation is tried on.
void addItemLists() {
    // The rows hold input only, because the expected results come from the model. A list added
    // here is tried by the union as blocks, the union as ranges and the overlaps at once.
    QTest::addColumn<QString>("items");
    const auto row = [](const char* tag, const char* items) {
        QTest::newRow(tag) << QString::fromLatin1(items);
    };
    row("nothing", "");
    row("ipv4 /0", "0.0.0.0/0");
    // The item that covers the others stands in the middle, so neither the first nor the last one
    // given decides the result.
    row("ipv4 /0 and more", "10.0.0.0/8, 0.0.0.0/0, 255.255.255.255");
    row("ipv6 /0", "::/0");
    row("ipv6 /0 and an address", "2001:db8::1, ::/0");
    row("ipv4 /32", "192.0.2.7/32");
    row("ipv4 address alone", "192.0.2.7");
    row("ipv6 /128", "2001:db8::1/128");
    // The ends of the space, highest first. They must not be joined, although adding one to the
    // last address would wrap round to the first.
    row("ipv4 first and last address", "255.255.255.255, 0.0.0.0");
    row("ipv6 first and last address", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff, ::");
    row("ipv4 blocks that join", "172.16.14.0/24, 172.16.12.0/24, 172.16.13.0/24, 172.16.15.0/24");
    row("ipv4 blocks that only touch", "10.0.1.0/24, 10.0.2.0/24");
    row("ipv4 blocks apart", "10.0.1.0/24, 10.0.3.0/24");
    row("ipv6 blocks that join", "2001:db8:0:8000::/49, 2001:db8::/49");
    row("ipv6 blocks that only touch", "2001:db8:0:1::/64, 2001:db8:0:2::/64");
    row("ipv4 range of one address", "10.0.0.5-10.0.0.5");
    row("ipv6 range of one address", "2001:db8::5-2001:db8::5");
    row("ipv4 whole space as a range", "0.0.0.0-255.255.255.255");
    row("ipv6 whole space as a range", "::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    row("ipv4 whole space in halves", "128.0.0.0/1, 0.0.0.0/1");
    // One half and two quarters, out of order, come to the single block ::/0, which takes two
    // rounds of joining.
    row("ipv6 whole space in pieces", "c000::/2, ::/1, 8000::/2");
    row("ipv4 range climbing and descending", "10.0.0.3-10.0.1.250");
    row("ipv6 range climbing and descending", "::3-::1:fffa");
    row("ipv4 range to the last address", "1.2.3.4-255.255.255.255");
    row("ipv6 range from 1 to the last address", "::1-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    row("ipv6 range to the last address",
        "ffff:ffff:ffff:ffff:ffff:ffff:ffff:fff3-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    row("mixed families", "10.0.0.0/8, 2001:db8::/32, 192.168.0.0/16, ::1, "
                          "10.255.255.255-11.0.0.4, 2001:db9::-2001:db9::ff");
    row("mixed families, ipv6 first", "2001:db8::/32, 10.0.0.0/8");
    row("ipv4 overlapping", "10.0.0.0/8, 10.1.0.0/16, 10.0.0.0-10.3.0.0, 9.255.255.255-10.0.0.0");
    row("ipv4 duplicates", "192.0.2.0/24, 192.0.2.0/24, 192.0.2.0/24");
    row("ipv6 overlapping",
        "2001:db8::/48, 2001:db8:1::-2001:db9::, 2001:db8::/32, 2001:db8::/48, 2001:db8::1");
    row("ipv4 nested then outside", "10.0.0.0/8, 11.0.0.0/8, 10.1.0.0/16, 11.0.0.0/24, 10.1.2.3");
    // The range ends at .9 and misses .200. Only the last item, .8 to .15, meets it.
    row("ipv4 range meeting a later block only", "10.0.0.0-10.0.0.9, 10.0.0.200, 10.0.0.8/29");
}

// ---- Random items in small windows, against a bit for every address ----------------------

constexpr int windowBits = 16;
// 65536 addresses are few enough for one bit each, and for looking at all of them for every row.
constexpr int windowSize = 1 << windowBits;

struct Window {
    AddressFamily family;
    Uint128 base;
};

// The prefix is dropped, so a row must name a window with exactly 16 host bits: a /16 for IPv4 or
// a /112 for IPv6.
Window windowOf(const QString& text) {
    const Block block = parseBlock(text).value().block;
    return {block.family(), block.network().bits()};
}

// Makes blocks, single addresses and ranges with equal chance. The items follow from the seed and
// the order of the draws, so a draw added or moved here changes what every seed stands for.
std::vector<ModelItem> randomItems(const Window& window, int count, QRandomGenerator* random) {
    std::vector<ModelItem> items;
    const int width = addressWidth(window.family);
    for (int i = 0; i < count; ++i) {
        const quint32 kind = random->bounded(3u);
        if (kind == 0) { // a block of 1 to 256 addresses, rarely the whole window
            const int hostBits = random->bounded(500) == 0 ? windowBits : int(random->bounded(9u));
            // Clears the host bits so that the block is aligned: offset 0x1234 with 8 host bits
            // becomes 0x1200. With all 16 host bits the offset becomes 0 and the block is the
            // window.
            const Uint128 at = random->bounded(quint32(windowSize)) & ~quint32(lowBits(hostBits));
            items.push_back(
                {blockInterval(window.family, window.base + at, hostBits), width - hostBits});
        } else if (kind == 1) {
            const Uint128 at = random->bounded(quint32(windowSize));
            items.push_back({{window.family, window.base + at, window.base + at}, width});
        } else { // a range of up to 64 addresses, now and then up to the window's end
            const quint32 first = random->bounded(quint32(windowSize));
            // bounded() stays below its argument, so the range ends within the window. From offset
            // 65530 the room is 6 and the last address is at most 65535. The room is never 0,
            // since the first offset is below the window size.
            const quint32 room = random->bounded(100) == 0 ? quint32(windowSize) - first
                                                           : std::min(64u, windowSize - first);
            const quint32 last = first + random->bounded(room);
            items.push_back({{window.family, window.base + first, window.base + last}, -1});
        }
    }
    return items;
}

// The window's addresses held by the items.
std::vector<bool> bitsOf(const Window& window, const std::vector<ModelItem>& items) {
    std::vector<bool> bits(windowSize, false);
    for (const ModelItem& item : items) {
        if (item.span.family != window.family)
            continue;
        // The offsets are used as indexes without a check, so items of this family must lie wholly
        // inside the window, as those of randomItems do.
        const std::size_t first = std::size_t(item.span.first - window.base);
        const std::size_t last = std::size_t(item.span.last - window.base);
        for (std::size_t a = first; a <= last; ++a)
            bits[a] = true;
    }
    return bits;
}

QStringList runsOf(const Window& window, const std::vector<bool>& bits) {
    QStringList runs;
    // The loop has no step of its own: the body moves past one clear bit or past a whole run. Runs
    // are as long as they can be, so two of them never touch, which is what a united set must look
    // like.
    for (int a = 0; a < windowSize;) {
        if (!bits[std::size_t(a)]) {
            ++a;
            continue;
        }
        int b = a;
        while (b + 1 < windowSize && bits[std::size_t(b + 1)])
            ++b;
        runs << rangeText(window.family, window.base + Uint128(a), window.base + Uint128(b));
        a = b + 1;
    }
    return runs;
}

// Halving the window: a part all set is a block, a part with some set is split.
void halveBits(const Window& window, const std::vector<bool>& bits, int from, int size,
               QStringList* blocks) {
    // Starting from the window size, the size is halved each time and stays a power of two. At
    // size 1 the part is either all set or empty, so the recursion ends there.
    const int set = int(std::count(bits.begin() + from, bits.begin() + from + size, true));
    if (set == 0)
        return;
    // The prefix is the width less the exponent of the size: 256 addresses give 32 - 8 = 24.
    // Adding 0.5 before the cut to int guards against a logarithm slightly below the whole number.
    if (set == size) {
        *blocks << addressText(addressOf(window.family, window.base + Uint128(from))) +
                       QLatin1Char('/') +
                       QString::number(addressWidth(window.family) -
                                       int(std::log2(double(size)) + 0.5));
        return;
    }
    halveBits(window, bits, from, size / 2, blocks);
    halveBits(window, bits, from + size / 2, size / 2, blocks);
}

} // namespace

// The tests put the same items through the tested code and through the model, and compare both as
// lists of text, so order counts as well as content. The sort is compared with std::stable_sort
// instead.
class TestAddressSets : public QObject {
    Q_OBJECT

private slots:
    void summarises_data() { addItemLists(); }
    void summarises();
    void ranges_data() { addItemLists(); }
    void ranges();
    void overlaps_data();
    void overlaps();
    void supernets_data();
    void supernets();
    void refusesSupernets_data();
    void refusesSupernets();
    void excludes_data();
    void excludes();
    void randomItemsInWindows_data();
    void randomItemsInWindows();
    void sortsByAddress_data();
    void sortsByAddress();
};

void TestAddressSets::summarises() {
    QFETCH(QString, items);
    const std::vector<ModelItem> model = modelItems(items);
    // BlockList is built from the united ranges, so a fault in the union shows here too. ranges()
    // looks at the union by itself and tells the two apart.
    const BlockList blocks(RangeSet::unionOf(itemsOf(model)));
    QCOMPARE(blocksOf(blocks), modelBlocks(unite(model)));
}

void TestAddressSets::ranges() {
    QFETCH(QString, items);
    const std::vector<ModelItem> model = modelItems(items);
    const std::vector<Interval> expected = unite(model);
    const AddressItems given = itemsOf(model);
    const RangeSet set = RangeSet::unionOf(given); // a copy: `given` stays whole
    QCOMPARE(rangesOf(set), modelRanges(expected));
    // Both families are asked for in every row, so a family without items must give a count of
    // zero.
    QCOMPARE(set.addressCount(AddressFamily::V4), countOf(expected, AddressFamily::V4));
    QCOMPARE(set.addressCount(AddressFamily::V6), countOf(expected, AddressFamily::V6));
    // The caller's items must still be there after the union, since they were passed as an lvalue
    // and not moved.
    QCOMPARE(given.size(), qint64(model.size()));
}

void TestAddressSets::overlaps_data() {
    addItemLists();
    QTest::newRow("ipv4 each meets only an early one")
        << QStringLiteral("10.0.0.0/24, 10.0.1.0/24, 10.0.2.0/24, 10.0.0.0/22, 10.0.1.128/25");
    QTest::newRow("ipv4 earliest is not the nearest")
        << QStringLiteral("10.0.0.100-10.0.0.200, 10.0.0.0-10.0.0.50, 10.0.0.40-10.0.0.110");
    // The two /64s are neighbours with no address in common. The last item is the final address of
    // the first /64 and does overlap.
    QTest::newRow("ipv6 touching is no overlap")
        << QStringLiteral("2001:db8::/64, 2001:db8:0:1::/64, 2001:db8::ffff:ffff:ffff:ffff");
}

void TestAddressSets::overlaps() {
    QFETCH(QString, items);
    const std::vector<ModelItem> model = modelItems(items);
    QCOMPARE(overlapsOf(itemsOf(model)), modelOverlaps(model));
}

// The expected values are written out by hand, and supernets() works them out a second time from
// the model.
void TestAddressSets::supernets_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("uncovered");
    const auto row = [](const char* tag, const char* items, const char* block,
                        const char* uncovered) {
        QTest::newRow(tag) << QString::fromLatin1(items) << QString::fromLatin1(block)
                           << QString::fromLatin1(uncovered);
    };
    row("ipv4 the course's four /24s",
        "172.16.12.0/24, 172.16.13.0/24, 172.16.14.0/24, 172.16.15.0/24", "172.16.12.0/22", "0");
    // Third octets 0 and 3 differ within two bits, so the block is a /22 with 1024 addresses, of
    // which the items hold 512.
    row("ipv4 two apart", "192.168.0.0/24, 192.168.3.0/24", "192.168.0.0/22", "512");
    row("ipv4 one address", "10.1.2.3", "10.1.2.3/32", "0");
    row("ipv4 both ends of the space", "0.0.0.0, 255.255.255.255", "0.0.0.0/0", "4294967294");
    // Two neighbouring addresses that differ in their very first bit have no common prefix, so
    // only /0 holds both.
    row("ipv4 across the middle", "127.255.255.255-128.0.0.0", "0.0.0.0/0", "4294967294");
    row("ipv4 whole space", "0.0.0.0/0, 10.0.0.0/8", "0.0.0.0/0", "0");
    // The union holds .0 to .200 and .255, which is 202 addresses, and 256 - 202 = 54. Adding up
    // the items one by one would count .0 to .127 twice.
    row("ipv4 overlapping items counted once", "10.0.0.0/25, 10.0.0.0-10.0.0.200, 10.0.0.255",
        "10.0.0.0/24", "54");
    // Fourth groups 1 and 2 are binary 01 and 10, so the common prefix is /62. It holds four /64s
    // and two stay uncovered, 2 * 2^64.
    row("ipv6 two /64s", "2001:db8:0:1::/64, 2001:db8:0:2::/64", "2001:db8::/62",
        "36893488147419103232");
    row("ipv6 both ends of the space", "::, ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "::/0",
        "340282366920938463463374607431768211454");
    row("ipv6 whole space", "::/0", "::/0", "0");
    row("ipv6 one address", "2001:db8::1", "2001:db8::1/128", "0");
}

void TestAddressSets::supernets() {
    QFETCH(QString, items);
    QFETCH(QString, block);
    QFETCH(QString, uncovered);
    const std::vector<ModelItem> model = modelItems(items);
    const Outcome<Supernet, SupernetProblem> supernet =
        supernetOf(RangeSet::unionOf(itemsOf(model)));
    QVERIFY(supernet.ok());
    QCOMPARE(blockText(supernet.value().block), block);
    QCOMPARE(countText(supernet.value().uncovered), uncovered);

    // The model: the longest prefix whose block holds the lowest and the highest address, and
    // what the block holds beyond the union.
    const std::vector<Interval> set = unite(model);
    // Needs a set that is not empty and of one family, which every row of this table gives. The
    // other cases are refused and have a table of their own.
    const AddressFamily family = set.front().family;
    const int width = addressWidth(family);
    int prefix = width;
    while (prefix > 0 && (shiftedRight(set.front().first, width - prefix) !=
                          shiftedRight(set.back().last, width - prefix)))
        --prefix;
    QCOMPARE(supernet.value().block.prefix().bits(), prefix);
    // Computed in Count because a /0 of IPv6 has 2^128 addresses.
    QCOMPARE(supernet.value().uncovered, Count::powerOfTwo(width - prefix) - countOf(set, family));
}

void TestAddressSets::refusesSupernets_data() {
    QTest::addColumn<QString>("items");
    QTest::addColumn<SupernetProblem>("problem");
    QTest::newRow("no items") << QString() << SupernetProblem::NoItems;
    QTest::newRow("both families")
        << QStringLiteral("10.0.0.0/8, ::1") << SupernetProblem::MixedFamilies;
    // Both spaces start at address bits 0, so the refusal has to come from the families and not
    // from the numbers.
    QTest::newRow("both families, whole spaces")
        << QStringLiteral("::/0, 0.0.0.0/0") << SupernetProblem::MixedFamilies;
}

void TestAddressSets::refusesSupernets() {
    QFETCH(QString, items);
    QFETCH(SupernetProblem, problem);
    const Outcome<Supernet, SupernetProblem> supernet =
        supernetOf(RangeSet::unionOf(itemsOf(modelItems(items))));
    QVERIFY(supernet.isRefused());
    QCOMPARE(supernet.refusal(), problem);
}

void TestAddressSets::excludes_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("items");
    const auto row = [](const char* tag, const char* block, const char* items) {
        QTest::newRow(tag) << QString::fromLatin1(block) << QString::fromLatin1(items);
    };
    row("ipv4 /8 less two subnets", "10.0.0.0/8", "10.1.0.0/16, 10.200.3.0/24");
    row("ipv4 nothing taken", "10.0.0.0/8", "");
    // The item is larger than the block, so nothing remains and both lists are empty.
    row("ipv4 everything taken", "10.0.0.0/8", "0.0.0.0/0");
    // One item starts right after the block, one ends right before it, and one is of the other
    // family. None may cut anything.
    row("ipv4 items outside only", "10.0.0.0/8", "11.0.0.0/8, 9.255.255.255, 2001:db8::/32");
    row("ipv4 items across both ends", "10.0.0.0/8", "9.0.0.0-10.0.0.255, 10.255.255.0-11.0.0.0");
    // This row and the next cut at the ends of the space, where stepping past the item would leave
    // the address range.
    row("ipv4 /0 less its last address", "0.0.0.0/0", "255.255.255.255");
    row("ipv4 /0 less its first address", "0.0.0.0/0", "0.0.0.0");
    row("ipv4 /0 less a range", "0.0.0.0/0", "10.0.0.3-10.0.1.250");
    row("ipv4 /32 less itself", "192.0.2.1/32", "192.0.2.1");
    row("ipv4 /32 less another", "192.0.2.1/32", "192.0.2.2, 192.0.2.0");
    row("ipv4 overlapping and duplicate items", "192.168.0.0/16",
        "192.168.1.0/24, 192.168.1.0/24, 192.168.0.0-192.168.1.7, 192.168.200.0/21");
    // Every halving leaves the half without the address as a whole block, so 128 blocks remain,
    // one for each prefix length from 1 to 128.
    row("ipv6 /0 less one address", "::/0", "2001:db8::1");
    row("ipv6 /0 less its last address", "::/0", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    row("ipv6 /0 less everything", "::/0", "::/1, 8000::-ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff");
    row("ipv6 /128 less another", "2001:db8::1/128", "2001:db8::2");
    // The first /64 and the address 2001:db8:0:7::5 lie inside the /56 and take nothing more away.
    // The IPv4 item has no effect on an IPv6 block.
    row("ipv6 /48 less mixed items", "2001:db8::/48",
        "2001:db8::/64, 10.0.0.0/8, 2001:db8:0:ffff::/64, 2001:db8::/56, 2001:db8:0:7::5");
}

void TestAddressSets::excludes() {
    QFETCH(QString, block);
    QFETCH(QString, items);
    const Block from = parseBlock(block).value().block;
    const std::vector<ModelItem> model = modelItems(items);
    // The pieces left over are separated by at least one cut address, so they neither overlap nor
    // touch and can go to modelBlocks without being united.
    const std::vector<Interval> left =
        modelRemainder({from.family(), from.network().bits(), from.last().bits()}, model);
    const BlockList blocks(RangeSet::remainderOf(from, itemsOf(model)));
    QCOMPARE(rangesOf(blocks.ranges()), modelRanges(unite({})) + modelRanges(left));
    QCOMPARE(blocksOf(blocks), modelBlocks(left));
}

void TestAddressSets::randomItemsInWindows_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("second"); // a window of the other family, or none
    QTest::addColumn<int>("count");
    // Fixed seeds give the same items on every run, so a failing row can be repeated.
    QTest::addColumn<quint32>("seed");
    const auto row = [](const char* tag, const char* window, const char* second, int count,
                        quint32 seed) {
        QTest::newRow(tag) << QString::fromLatin1(window) << QString::fromLatin1(second) << count
                           << seed;
    };
    row("ipv4 at the bottom, few items", "0.0.0.0/16", "", 12, 1);
    row("ipv4 at the bottom, many items", "0.0.0.0/16", "", 300, 2);
    row("ipv4 in the middle, sparse", "10.20.0.0/16", "", 40, 3);
    // The windows at the top and at the bottom hold the first or last address of a family, where
    // stepping one further would wrap.
    row("ipv4 at the top", "255.255.0.0/16", "", 200, 4);
    row("ipv6 at the bottom", "::/112", "", 150, 5);
    row("ipv6 in the middle", "2001:db8::5:0/112", "", 60, 6);
    row("ipv6 at the top", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:0/112", "", 250, 7);
    row("both families", "192.168.0.0/16", "fe80::/112", 120, 8);
}

void TestAddressSets::randomItemsInWindows() {
    QFETCH(QString, window);
    QFETCH(QString, second);
    QFETCH(int, count);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    std::vector<Window> windows{windowOf(window)};
    if (!second.isEmpty())
        windows.push_back(windowOf(second));
    // Items of the windows in turn, so that the families interleave.
    std::vector<ModelItem> model;
    // One generator serves the whole row, and each item is drawn on its own so that the windows
    // can take turns.
    for (int i = 0; i < count; ++i) {
        const std::vector<ModelItem> one =
            randomItems(windows[std::size_t(i) % windows.size()], 1, &random);
        model.push_back(one.front());
    }
    // The expected lists are gathered window by window, so the windows must stand in the order of
    // the set, IPv4 before IPv6. The items are already drawn and are not affected.
    std::sort(windows.begin(), windows.end(),
              [](const Window& a, const Window& b) { return a.family < b.family; });

    QStringList runs;
    QStringList blocks;
    QStringList gaps;
    QStringList gapBlocks;
    for (const Window& w : windows) {
        const std::vector<bool> bits = bitsOf(w, model);
        runs << runsOf(w, bits);
        halveBits(w, bits, 0, windowSize, &blocks);
        // The clear bits are the addresses no item holds, so the same run and halving functions
        // give what remains of the window.
        std::vector<bool> flipped(bits.size());
        std::transform(bits.begin(), bits.end(), flipped.begin(), [](bool b) { return !b; });
        // The remainder is asked of one block, the first window, so the gaps are gathered for that
        // one only. The items of the other family are still passed in and must make no difference.
        if (&w == &windows.front()) {
            gaps << runsOf(w, flipped);
            halveBits(w, flipped, 0, windowSize, &gapBlocks);
        }
    }

    const RangeSet set = RangeSet::unionOf(itemsOf(model));
    QCOMPARE(rangesOf(set), runs);
    const BlockList list(set);
    QCOMPARE(blocksOf(list), blocks);

    const Window& first = windows.front();
    // The first window as a block: 16 host bits make it a /16 for IPv4 and a /112 for IPv6.
    const Block whole = Block::containing(addressOf(first.family, first.base),
                                          PrefixLength(addressWidth(first.family) - windowBits));
    const BlockList remainder(RangeSet::remainderOf(whole, itemsOf(model)));
    QCOMPARE(rangesOf(remainder.ranges()), gaps);
    QCOMPARE(blocksOf(remainder), gapBlocks);

    QCOMPARE(overlapsOf(itemsOf(model)), modelOverlaps(model));
}

// The in-place radix sort the set operations sort with, against a stable comparison sort of the
// same keys: equal keys keep the order of their second field, which the comparison breaks ties
// by.
void TestAddressSets::sortsByAddress_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<quint32>("seed");
    const auto row = [](const char* tag, int count, const char* keys, quint32 seed) {
        QTest::newRow(tag) << count << QString::fromLatin1(keys) << seed;
    };
    row("nothing", 0, "ipv4", 1);
    row("one", 1, "ipv4", 2);
    row("sorted by comparison alone", 64, "ipv4", 3);
    row("one past comparison alone", 65, "ipv4", 4);
    row("ipv4 random", 100000, "ipv4", 5);
    row("ipv4 in one /8", 50000, "ipv4 /8", 6);
    // With one key throughout, the result rests entirely on the second field. Two or seven
    // different keys leave long runs of equal ones as well.
    row("ipv4 one key", 5000, "one", 7);
    row("ipv4 two keys far apart", 5000, "ends", 8);
    row("ipv4 few keys", 20000, "few", 9);
    row("ipv6 random", 30000, "ipv6", 10);
    row("ipv6 in one /32", 30000, "ipv6 /32", 11);
    row("ipv6 low bits only", 30000, "ipv6 low", 12);
    row("ipv6 both ends", 5000, "ipv6 ends", 13);
}

void TestAddressSets::sortsByAddress() {
    QFETCH(int, count);
    QFETCH(QString, keys);
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    // Makes one key of the row's shape. Each call draws 128 random bits first, whatever the shape,
    // and then keeps the part it needs.
    const auto key = [&]() -> Uint128 {
        const Uint128 bits = Uint128(random.generate64()) << 64 | random.generate64();
        if (keys == QLatin1String("ipv4"))
            return quint32(bits);
        // The top byte is fixed at 10, so only the lower three tell the keys apart.
        if (keys == QLatin1String("ipv4 /8"))
            return 0x0A000000u | (quint32(bits) & 0xFFFFFFu);
        if (keys == QLatin1String("one"))
            return 0xC0000201u;
        if (keys == QLatin1String("ends"))
            return (bits & 1) != 0 ? 0xFFFFFFFFu : 0u;
        // Seven keys with the same digit in all four bytes: 3 gives 0x03030303.
        if (keys == QLatin1String("few"))
            return quint32(bits % 7) * 0x01010101u;
        if (keys == QLatin1String("ipv6"))
            return bits;
        if (keys == QLatin1String("ipv6 /32"))
            return Uint128(0x20010DB8u) << 96 | (bits & lowBits(96));
        // The top bits are the same in every key and only the lowest 20 vary, so a sort that
        // starts from the top finds nothing to separate until it is nearly at the bottom.
        if (keys == QLatin1String("ipv6 low"))
            return Uint128(0xFE80u) << 112 | (bits & 0xFFFFF);
        // What is left is "ipv6 ends", all zeros or all ones. A misspelt shape in the table would
        // end up here too.
        return (bits & 1) != 0 ? ~Uint128(0) : Uint128(0);
    };
    struct Element {
        Uint128 key;
        // The place in the input, which makes elements with equal keys distinguishable, so that
        // their order can be checked.
        int given;
    };
    std::vector<Element> elements;
    for (int i = 0; i < count; ++i)
        elements.push_back({key(), i});
    std::vector<Element> expected = elements;
    // Compares the keys alone and relies on stability for ties. As `given` rises with the input
    // order, this is the same order that byKeyThenGiven describes.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Element& a, const Element& b) { return a.key < b.key; });

    const auto byKeyThenGiven = [](const Element& a, const Element& b) {
        return a.key != b.key ? a.key < b.key : a.given < b.given;
    };
    // The key function's result type sets the key width, so the sort is tried with 128-bit and
    // with 32-bit keys. The shapes without "ipv6" in front all fit in 32 bits, and the cast below
    // loses nothing.
    if (keys.startsWith(QLatin1String("ipv6"))) {
        sortByAddress(
            elements.data(), elements.data() + elements.size(),
            [](const Element& e) { return e.key; }, byKeyThenGiven);
    } else { // 32-bit keys, as IPv4 spans have
        sortByAddress(
            elements.data(), elements.data() + elements.size(),
            [](const Element& e) { return quint32(e.key); }, byKeyThenGiven);
    }
    // Both ranges are given with their ends, so a difference in length fails as well. Comparing
    // `given` makes a wrong order among equal keys fail too.
    QVERIFY(std::equal(
        elements.begin(), elements.end(), expected.begin(), expected.end(),
        [](const Element& a, const Element& b) { return a.key == b.key && a.given == b.given; }));
}

// The moc output follows the class it belongs to, because the class is defined in this source file
// and not in a header.
QTEST_APPLESS_MAIN(TestAddressSets)
#include "tst_addresssets.moc"
