// How long a plan's texts are, worked out before they are written: the bytes of the CSV and of
// any range of rows, and the widest cell of each column. Each is checked against the texts
// themselves, written row by row, for splits whose rows change every kind of octet and group
// (runs of zero groups that move, IPv4-mapped rows beside hexadecimal ones, /31 and /32 rows
// without a broadcast address) and for allocations with names that need quotes; and the largest
// splits, too large to write, against sums worked out here by hand.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/blockplan.h"
#include "planning/bytesink.h"
#include "planning/columnwidths.h"
#include "planning/plancsv.h"
#include "planning/recordbytes.h"
#include "planning/rowcells.h"

#include <QRandomGenerator>
#include <QTest>

using namespace ip;
using namespace planning;

namespace {

BlockPlan planOf(const QString& block, const QString& request) {
    const ParsedBlock parsed = parseBlock(block).value();
    if (request.startsWith('/'))
        return planBlock(parsed, PlanRequest::subnetPrefix(PrefixLength(request.mid(1).toInt())))
            .value();
    std::vector<Need> needs;
    for (const QString& item : request.split(';'))
        needs.push_back({item.section('=', 0, -2), parseCount(item.section('=', -1)).value()});
    return planBlock(parsed, PlanRequest::byNeeds(std::move(needs))).value();
}

class CollectingSink : public ByteSink {
public:
    QByteArray bytes;

protected:
    bool deliver(const char* data, qint64 n) override {
        bytes.append(data, n);
        return true;
    }
};

QByteArray csvOf(const BlockPlan& plan) {
    CollectingSink sink;
    writePlanCsv(plan, sink);
    sink.flush();
    return sink.bytes;
}

// Every row of the table: placed rows, then free ones.
std::vector<SubnetRow> rowsOf(const BlockPlan& plan) {
    std::vector<SubnetRow> rows;
    for (RowNumber k; plan.contains(k); ++k)
        rows.push_back(plan.row(k));
    for (RowNumber k; plan.containsFree(k); ++k)
        rows.push_back(plan.freeRow(k));
    return rows;
}

QString countOf(const Count& count) {
    return countText(count);
}

} // namespace

class TestTextSizes : public QObject {
    Q_OBJECT

private slots:
    void sizesMatchTheTexts_data();
    void sizesMatchTheTexts();
    void largestSplitsByHand_data();
    void largestSplitsByHand();
};

void TestTextSizes::sizesMatchTheTexts_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("request");

    QTest::newRow("IPv4 /30s across octet carries") << "10.0.0.0/14"
                                                    << "/30";
    QTest::newRow("IPv4 /31s, no broadcast") << "192.168.0.0/21"
                                             << "/31";
    QTest::newRow("IPv4 /32s of the last octets") << "255.255.0.0/16"
                                                  << "/32";
    QTest::newRow("IPv4 a single row") << "172.16.5.0/24"
                                       << "/24";
    QTest::newRow("IPv6 /128s: :: then ::1 to ::ffff") << "::/112"
                                                       << "/128";
    QTest::newRow("IPv6 /64s, the run of zeros moving") << "2001:db8::/48"
                                                        << "/64";
    QTest::newRow("IPv6 groups of every length") << "2001:db8:a000::/36"
                                                 << "/52";
    QTest::newRow("IPv6 mapped last hosts among hexadecimal ones") << "::/78"
                                                                   << "/82";
    QTest::newRow("IPv6 ffff in the sixth group, mapped or not") << "::fffe:0:0/95"
                                                                 << "/101";
    QTest::newRow("IPv6 mapped throughout") << "::ffff:0.0.0.0/104"
                                            << "/120";
    QTest::newRow("IPv6 the top of the space") << "ffff:ffff:ffff:ffff:ffff:ffff:ffff:0/112"
                                               << "/124";
    QTest::newRow("allocation with quotes, commas and Chinese names")
        << "10.9.0.0/22"
        << "say \"hi\"=200;a,b=100;销售部=50;2;研发=25";
    QTest::newRow("IPv6 allocation, free blocks of every size") << "2001:db8::/116"
                                                                << "甲=1000;乙=3;5";
}

// The CSV's bytes and the bytes of ranges of rows against the texts written; the widest cells
// against every cell.
void TestTextSizes::sizesMatchTheTexts() {
    QFETCH(QString, block);
    QFETCH(QString, request);
    const BlockPlan plan = planOf(block, request);
    const std::vector<SubnetRow> rows = rowsOf(plan);
    QVERIFY(rows.size() <= 100000);

    QCOMPARE(countOf(planCsvBytes(plan)), QString::number(csvOf(plan).size()));

    // Bytes before each row, to sum any range.
    std::vector<qint64> before{0};
    for (const SubnetRow& row : rows)
        before.push_back(before.back() + csvRecord(row).size());
    QCOMPARE(csvRecord(rows.front(), '\t').size(), csvRecord(rows.front()).size());
    const qint64 last = qint64(rows.size()) - 1;
    std::vector<std::pair<qint64, qint64>> ranges{{0, last}, {0, 0}, {last, last}, {1, last}};
    QRandomGenerator random(42);
    for (int i = 0; i < 40; ++i) {
        const qint64 a = random.bounded(last + 1);
        const qint64 b = random.bounded(last + 1);
        ranges.emplace_back(std::min(a, b), std::max(a, b));
    }
    for (const auto& [first, end] : ranges) {
        QCOMPARE(countOf(recordBytes(plan, Uint128(first), Uint128(end))),
                 QString::number(before[size_t(end + 1)] - before[size_t(first)]));
    }

    ColumnWidths widest;
    for (const SubnetRow& row : rows) {
        for (int c = 0; c < RowColumnCount; ++c) {
            const QString text = rowCellText(row, RowColumn(c));
            ColumnWidth& column = widest.columns[size_t(c)];
            column.characters = std::max(column.characters, int(text.size()));
            if (RowColumn(c) == RowColumn::Name)
                continue;
            const int separators = int(text.count('.') + text.count(':'));
            column.digits = std::max(column.digits, int(text.size()) - separators);
            column.separators = std::max(column.separators, separators);
        }
    }
    const ColumnWidths worked = columnWidths(plan);
    for (int c = 0; c < RowColumnCount; ++c) {
        const ColumnWidth& expected = widest.columns[size_t(c)];
        const ColumnWidth& got = worked.columns[size_t(c)];
        const QByteArray column = rowColumnName(RowColumn(c));
        QVERIFY2(got.characters == expected.characters,
                 column + ": " + QByteArray::number(got.characters));
        QVERIFY2(got.digits == expected.digits, column + ": " + QByteArray::number(got.digits));
        QVERIFY2(got.separators == expected.separators,
                 column + ": " + QByteArray::number(got.separators));
    }
    // The name measured widest is the one of most characters.
    if (worked.widestNameRow) {
        QCOMPARE(plan.row(*worked.widestNameRow).name.size(),
                 qsizetype(worked[RowColumn::Name].characters));
    }
}

void TestTextSizes::largestSplitsByHand_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("csvBytes");
    QTest::addColumn<QString>("widest");

    // Rows 1 to 2^32, each "n,,,a.b.c.d,32,255.255.255.255,a.b.c.d,a.b.c.d,,1\n". An octet's
    // 256 values have 10 + 90 * 2 + 156 * 3 = 658 digits; each of the four octets takes each
    // value in 2^24 rows. The numbers 1 to 2^32 = 4,294,967,296 have
    // 9*1 + 90*2 + ... + 900000000*9 + (4294967296 - 999999999)*10 digits.
    const qint64 rows = qint64(1) << 32;
    const qint64 addressChars = 4 * 658 * (qint64(1) << 24) + 3 * rows;
    qint64 numberDigits = 0;
    for (qint64 digits = 1, from = 1; from <= rows; ++digits, from *= 10)
        numberDigits += (std::min(rows, from * 10 - 1) - from + 1) * digits;
    const qint64 header = csvHeaderLine().size();
    const qint64 perRow = 10 + 2 + 15 + 1;
    QTest::newRow("every IPv4 address as a /32")
        << "0.0.0.0/0"
        << "/32" << QString::number(header + numberDigits + 3 * addressChars + perRow * rows)
        << "10,0,0,15,2,15,15,15,0,1";
    // 2^128 rows of one address each: too many for 64 bits. The widest: number 2^128 (39
    // digits), addresses of 39 characters, "128", "1".
    QTest::newRow("every IPv6 address as a /128")
        << "::/0"
        << "/128" << QString() << "39,0,0,39,3,0,39,39,0,1";
}

// The largest splits: the bytes against sums worked out here, the widest cells as written.
void TestTextSizes::largestSplitsByHand() {
    QFETCH(QString, block);
    QFETCH(QString, request);
    QFETCH(QString, csvBytes);
    QFETCH(QString, widest);
    const BlockPlan plan = planOf(block, request);
    if (!csvBytes.isEmpty())
        QCOMPARE(countOf(planCsvBytes(plan)), csvBytes);
    else
        QVERIFY(!planCsvBytes(plan).fitsInUint64());
    const ColumnWidths worked = columnWidths(plan);
    QStringList characters;
    for (const ColumnWidth& column : worked.columns)
        characters << QString::number(column.characters);
    QCOMPARE(characters.join(','), widest);
}

QTEST_GUILESS_MAIN(TestTextSizes)
#include "tst_textsizes.moc"
