// The cells of plan rows as text: the ten cells of split, allocated and free rows of both families
// against texts written out here, CSV quoting, the texts that follow a split row by row against
// the row-by-row cells (across carries of octets, groups, row numbers and "::", and at the ends
// of the largest split), and whole CSV documents, streamed and stopped early.
#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/blockplan.h"
#include "planning/bytesink.h"
#include "planning/plancsv.h"
#include "planning/rowcells.h"
#include "planning/splitrowtexts.h"

#include <QTest>

using namespace ip;
using namespace planning;

namespace {

ParsedBlock blockOf(const QString& text) {
    return parseBlock(text).value();
}

// Splits each item at its last "=", so "a=b=5" is 5 hosts for "a=b". An item without "=", such as
// "50", yields an empty name and is read wholly as the count.
std::vector<Need> needsOf(const QStringList& items) {
    std::vector<Need> needs;
    for (const QString& item : items)
        needs.push_back({item.section('=', 0, -2), parseCount(item.section('=', -1)).value()});
    return needs;
}

BlockPlan planOf(const QString& block, const PlanRequest& request) {
    return planBlock(blockOf(block), request).value();
}

// "/q": every /q of the block; anything else: needs, "hosts" or "name=hosts" joined by ",".
BlockPlan planOf(const QString& block, const QString& request) {
    // The leading slash alone decides the kind of request, so a first need whose name begins with
    // "/" can't be written in this notation, nor can a name containing a comma.
    if (request.startsWith('/'))
        return planOf(block, PlanRequest::subnetPrefix(PrefixLength(request.mid(1).toInt())));
    return planOf(block, PlanRequest::byNeeds(needsOf(request.split(','))));
}

// The strings come in the numeric order of RowColumn, which is the order the expected lists must
// keep: number, name, needed, network, prefix, mask, first host, last host, broadcast, hosts.
QStringList cellsOf(const SubnetRow& row) {
    QStringList cells;
    for (int c = 0; c < RowColumnCount; ++c)
        cells << rowCellText(row, RowColumn(c));
    return cells;
}

// Gathers everything written, or stops taking bytes after `limit` of them.
class CollectingSink : public ByteSink {
public:
    // The 4096 given to ByteSink returns in the size bound of csvStopsWhenNoMoreIsWanted, so the
    // two must change together.
    explicit CollectingSink(qint64 limit = -1) : ByteSink(4096), m_limit(limit) {}
    // Holds only what deliver has received; a test that wants the complete document calls flush()
    // before reading it.
    QByteArray bytes;

protected:
    // Takes the whole chunk before looking at the limit, so `bytes` can end up longer than
    // m_limit. Reaching the limit exactly already returns false.
    bool deliver(const char* data, qint64 n) override {
        bytes.append(data, n);
        return m_limit < 0 || bytes.size() < m_limit;
    }

private:
    // A negative value means no limit.
    qint64 m_limit;
};

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once per table row.
class TestRowCells : public QObject {
    Q_OBJECT

private slots:
    void cells_data();
    void cells();
    void csvFields_data();
    void csvFields();
    void splitTextsFollowRows_data();
    void splitTextsFollowRows();
    void csvDocuments_data();
    void csvDocuments();
    void csvStopsWhenNoMoreIsWanted();
};

void TestRowCells::cells_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("request"); // "/q" for a split by prefix, else needs
    QTest::addColumn<int>("row");         // counted from 1; negative: that free row
    QTest::addColumn<QStringList>("cells");

    const auto row = [](const char* tag, const char* block, const char* request, int row,
                        QStringList cells) {
        QTest::newRow(tag) << QString::fromUtf8(block) << QString::fromUtf8(request) << row
                           << cells;
    };
    // A /26 spans 64 addresses, so the second starts at .64 and ends at .127; without network and
    // broadcast 62 hosts remain.
    row("IPv4 /26, second", "192.168.1.0/24", "/26", 2,
        {"2", "", "", "192.168.1.64", "26", "255.255.255.192", "192.168.1.65", "192.168.1.126",
         "192.168.1.127", "62"});
    // Both addresses of a /31 count as hosts, so the network address is also the first host and
    // the broadcast cell stays empty.
    row("IPv4 /31, no broadcast", "10.0.0.0/30", "/31", 2,
        {"2", "", "", "10.0.0.2", "31", "255.255.255.254", "10.0.0.2", "10.0.0.3", "", "2"});
    row("IPv4 /32", "10.0.0.4/30", "/32", 2,
        {"2", "", "", "10.0.0.5", "32", "255.255.255.255", "10.0.0.5", "10.0.0.5", "", "1"});
    row("IPv4 /0", "0.0.0.0/0", "/0", 1,
        {"1", "", "", "0.0.0.0", "0", "0.0.0.0", "0.0.0.1", "255.255.255.254", "255.255.255.255",
         "4294967294"});
    // IPv6 rows have neither mask nor broadcast. The network address is not counted as a host but
    // the last address is, which gives 2^64 - 1.
    row("IPv6 /64, second", "2001:db8::/48", "/64", 2,
        {"2", "", "", "2001:db8:0:1::", "64", "", "2001:db8:0:1::1",
         "2001:db8:0:1:ffff:ffff:ffff:ffff", "", "18446744073709551615"});
    row("IPv6 /127", "2001:db8::/126", "/127", 2,
        {"2", "", "", "2001:db8::2", "127", "", "2001:db8::2", "2001:db8::3", "", "2"});
    row("IPv6 /128", "2001:db8::/127", "/128", 2,
        {"2", "", "", "2001:db8::1", "128", "", "2001:db8::1", "2001:db8::1", "", "1"});
    row("IPv6 /0", "::/0", "/0", 1,
        {"1", "", "", "::", "0", "", "::1", "ffff:ffff:ffff:ffff:ffff:ffff:ffff:ffff", "",
         "340282366920938463463374607431768211455"});
    // 50 hosts take the /26 at .0, since a /27 holds only 30; 25 hosts then get the /27 at .64.
    row("allocated, named", "192.77.33.0/24", "销售=50,研发=25", 2,
        {"2", "研发", "25", "192.77.33.64", "27", "255.255.255.224", "192.77.33.65", "192.77.33.94",
         "192.77.33.95", "30"});
    row("allocated, unnamed", "192.77.33.0/24", "50,25", 1,
        {"1", "", "50", "192.77.33.0", "26", "255.255.255.192", "192.77.33.1", "192.77.33.62",
         "192.77.33.63", "62"});
    // The two needs use .0 to .95, so the first free block is the /27 at .96. Free rows leave
    // number, name and needed empty.
    row("free", "192.77.33.0/24", "50,25", -1,
        {"", "", "", "192.77.33.96", "27", "255.255.255.224", "192.77.33.97", "192.77.33.126",
         "192.77.33.127", "30"});
    // The single host takes 2001:db8::, which leaves ::1 alone as a /128 before the /127 at ::2.
    row("free IPv6", "2001:db8::/126", "1", -1,
        {"", "", "", "2001:db8::1", "128", "", "2001:db8::1", "2001:db8::1", "", "1"});
}

void TestRowCells::cells() {
    QFETCH(QString, block);
    QFETCH(QString, request);
    QFETCH(int, row);
    QFETCH(QStringList, cells);
    const BlockPlan plan = planOf(block, request);
    // Row numbers count from 1 in both tables, so -1 becomes free row 1.
    const SubnetRow subnetRow =
        row > 0 ? plan.row(RowNumber(quint64(row))) : plan.freeRow(RowNumber(quint64(-row)));
    QCOMPARE(cellsOf(subnetRow), cells);
    // A plain join matches the record only while no cell in the table needs quotes; names that do
    // belong in csvFields or csvDocuments.
    QCOMPARE(QString::fromUtf8(csvRecord(subnetRow)), cells.join(',') + '\n');
}

void TestRowCells::csvFields_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << "LAN1"
                           << "LAN1";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("blanks kept") << " LAN 1 "
                                 << " LAN 1 ";
    QTest::newRow("Chinese") << QString::fromUtf8("销售") << QString::fromUtf8("销售");
    QTest::newRow("a quote") << "5\" rack"
                             << "\"5\"\" rack\"";
    // Each of the two quotes is doubled and the field is wrapped in another pair, making six.
    QTest::newRow("only quotes") << "\"\""
                                 << "\"\"\"\"\"\"";
    QTest::newRow("a comma") << "a,b"
                             << "\"a,b\"";
    QTest::newRow("a line feed") << "a\nb"
                                 << "\"a\nb\"";
    QTest::newRow("a carriage return") << "a\rb"
                                       << "\"a\rb\"";
    QTest::newRow("an equals sign") << "a=b"
                                    << "a=b";
}

void TestRowCells::csvFields() {
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(csvField(text), field);
}

void TestRowCells::splitTextsFollowRows_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("prefix");
    // Indexes count from 0 and row numbers from 1: index 99985 is row 99986.
    QTest::addColumn<QString>("firstIndex"); // decimal, or "last-N"
    QTest::addColumn<int>("rows");

    const auto row = [](const char* tag, const char* block, int prefix, const char* first,
                        int rows) {
        QTest::newRow(tag) << QString::fromLatin1(block) << prefix << QString::fromLatin1(first)
                           << rows;
    };
    row("IPv4 /30 over octet carries", "10.0.0.0/8", 30, "16300", 300);
    row("IPv4 /24, every row a third octet", "10.0.0.0/8", 24, "250", 20);
    row("IPv4 /31", "172.16.0.0/22", 31, "0", 512);
    row("IPv4 /32 to the last address", "255.255.255.0/24", 32, "0", 256);
    row("IPv4 /2, the largest steps", "0.0.0.0/0", 2, "0", 4);
    // The fifteenth row is number 100000, the first with six digits.
    row("row numbers gain digits", "10.0.0.0/8", 30, "99985", 30);
    // The fourth group runs from fffa to ffff, then index 65536 carries into the third group:
    // 2001:db8:1::.
    row("IPv6 /64 over a group carry", "2001:db8::/40", 64, "65530", 20);
    row("IPv6 /64, groups gain digits", "2001:db8::/40", 64, "0", 4200);
    row("IPv6 /16 of everything", "::/0", 16, "0", 65536);
    row("IPv6 /112 out of :: and into ::1:0", "::/96", 112, "0", 3);
    // The sixth group is fffe for 256 rows and ffff, the IPv4-mapped range, for the other 256.
    row("IPv6 into IPv4-mapped addresses", "::fffe:0:0/95", 104, "0", 512);
    row("IPv6 into IPv4-mapped, one group changing", "::/80", 96, "last-2", 3);
    // The sixth group goes fffd, fffe, ffff; the fourth row carries into the fifth group, so only
    // the third is mapped.
    row("IPv6 out of IPv4-mapped addresses", "::/79", 96, "65533", 4);
    row("IPv6 /124 inside one group", "2001:db8:1:2:3:4:5:0/112", 124, "0", 4096);
    row("IPv6 /127", "fe80::/120", 127, "0", 128);
    // The last row has index 2^128 - 1 but number 2^128, which no longer fits in 128 bits.
    row("IPv6 /128 at the very end", "::/0", 128, "last-40", 41);
    row("IPv6 /66 with zero groups between", "2001:0:0:1::/64", 66, "0", 4);
}

void TestRowCells::splitTextsFollowRows() {
    QFETCH(QString, block);
    QFETCH(int, prefix);
    QFETCH(QString, firstIndex);
    QFETCH(int, rows);
    const BlockPlan plan = planOf(block, PlanRequest::subnetPrefix(PrefixLength(prefix)));
    const EqualSplit& split = *plan.split();
    // "last-40" starts 40 rows before the final one, so 41 rows end exactly on it.
    const RowNumber first =
        firstIndex.startsWith(QLatin1String("last-"))
            ? RowNumber::fromIndex(split.lastRow().index() - firstIndex.mid(5).toUInt())
            : RowNumber::fromIndex(firstIndex.toULongLong());
    SplitRowTexts texts(split, first);
    for (int i = 0; i < rows; ++i) {
        // Worked out from `i` rather than taken from `texts`, so a row number that drifts in
        // next() is noticed.
        const RowNumber k = first + Uint128(i);
        QCOMPARE(texts.row(), k);
        const QStringList expected = cellsOf(split.row(k));
        for (int c = 0; c < RowColumnCount; ++c) {
            const SplitRowTexts::Piece piece = texts.cell(RowColumn(c));
            // Latin-1 is enough because split rows carry no names, only digits, hexadecimal
            // letters and separators.
            if (QString::fromLatin1(piece.data, piece.size) != expected[c]) {
                QFAIL(
                    qPrintable(QStringLiteral("row %1, %2: %3, expected %4")
                                   .arg(countText(k.number()), rowColumnName(RowColumn(c)),
                                        QString::fromLatin1(piece.data, piece.size), expected[c])));
            }
        }
        // Several cases end on the split's last row, after which there is no row to step to.
        if (i + 1 < rows)
            texts.next();
    }
}

void TestRowCells::csvDocuments_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("csv");

    const QString header = QStringLiteral(
        "number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts\n");
    QTest::newRow("IPv4 split") << "192.168.1.0/24"
                                << "/25"
                                << header + "1,,,192.168.1.0,25,255.255.255.128,192.168.1.1,"
                                            "192.168.1.126,192.168.1.127,126\n"
                                            "2,,,192.168.1.128,25,255.255.255.128,192.168.1.129,"
                                            "192.168.1.254,192.168.1.255,126\n";
    QTest::newRow("IPv6 split") << "2001:db8::/63"
                                << "/64"
                                << header +
                                       "1,,,2001:db8::,64,,2001:db8::1,"
                                       "2001:db8::ffff:ffff:ffff:ffff,,18446744073709551615\n"
                                       "2,,,2001:db8:0:1::,64,,2001:db8:0:1::1,"
                                       "2001:db8:0:1:ffff:ffff:ffff:ffff,,18446744073709551615\n";
    // The larger need is placed first although it is listed second: 3 hosts take a /29, 2 take a
    // /30, and the remaining /30 follows as a free row.
    QTest::newRow("allocation, names quoted where they must be")
        << "10.0.0.0/28" << QString::fromUtf8("5\" rack=2,机房=3")
        << header + QString::fromUtf8("1,机房,3,10.0.0.0,29,255.255.255.248,10.0.0.1,10.0.0.6,"
                                      "10.0.0.7,6\n"
                                      "2,\"5\"\" rack\",2,10.0.0.8,30,255.255.255.252,10.0.0.9,"
                                      "10.0.0.10,10.0.0.11,2\n"
                                      ",,,10.0.0.12,30,255.255.255.252,10.0.0.13,10.0.0.14,"
                                      "10.0.0.15,2\n");
}

void TestRowCells::csvDocuments() {
    QFETCH(QString, block);
    QFETCH(QString, request);
    QFETCH(QString, csv);
    const BlockPlan plan = planOf(block, request);
    CollectingSink sink;
    writePlanCsv(plan, sink);
    // Hands over what the sink still buffers; without it the end of the document could be missing.
    sink.flush();
    QCOMPARE(QString::fromUtf8(sink.bytes), csv);
}

void TestRowCells::csvStopsWhenNoMoreIsWanted() {
    // 2^128 rows: only a sink that stops taking bytes ends the writing.
    const BlockPlan plan =
        planOf(QStringLiteral("::/0"), PlanRequest::subnetPrefix(PrefixLength(128)));
    CollectingSink sink(100000);
    writePlanCsv(plan, sink);
    QVERIFY(sink.stopped());
    // Before its final delivery the sink held fewer than 100000 bytes, so the total can exceed the
    // limit only by that one chunk, taken to be at most 4096 + Slack bytes.
    QVERIFY(sink.bytes.size() >= 100000 && sink.bytes.size() < 100000 + 4096 + ByteSink::Slack);
    QVERIFY(sink.bytes.startsWith("number,name,needed,network,"));
    // The line feed in front ties the match to the start of a record, so this is row 2 in full.
    QVERIFY(sink.bytes.contains("\n2,,,::1,128,,::1,::1,,1\n"));
}

QTEST_APPLESS_MAIN(TestRowCells)
#include "tst_rowcells.moc"
