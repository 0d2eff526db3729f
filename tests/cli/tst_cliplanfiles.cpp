// tavrel-plan and plan files, run as a program: --open of files written here against the block
// form's output with the kind column, and of edited plans against their rows worked out by
// hand; --check's faults and statuses; files that cannot be read; --existing, --growth and
// --nibble against a plain first-fit model; --save's bytes against the planning library's and
// their round trip through --open; saves that fail; and the refusals of the new options.
#include "planrunner.h"

#include "ip/blockparser.h"
#include "planning/addressplan.h"
#include "planning/planfilewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// Replaces an older file of that name. The name may hold a subfolder, which must exist already.
// The file is closed on return, so a program started next reads it whole; a failure ends the run
// through qFatal, as a function that returns a value cannot use QVERIFY.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A file that cannot be opened reads as empty, so a comparison with expected content fails without
// a separate check.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The block form's CSV with the kind column added: rows with a number are allocated, the
// others free (the block forms without --existing have no existing rows).
QByteArray csvWithKinds(const QByteArray& csv) {
    // Splitting leaves an empty piece after the last newline. It is skipped below but kept in the
    // list, so that join gives the final newline back.
    QList<QByteArray> lines = csv.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        lines[i] += i == 0 ? ",kind" : lines[i].startsWith(',') ? ",free" : ",allocated";
    }
    return lines.join('\n');
}

// Text that does not parse gives a warning with the reason and an empty object. Comparing objects
// ignores spacing and the order of keys; tests that care about those compare the bytes instead.
QJsonObject jsonOf(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("JSON: %s", qPrintable(error.errorString()));
    return document.object();
}

// The block form's JSON with each row's kind added.
QJsonObject jsonWithKinds(QJsonObject plan) {
    for (const char* list : {"subnets", "free"}) {
        QJsonArray rows = plan.value(QLatin1String(list)).toArray();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            // Values taken from a QJsonArray or QJsonObject are copies, so the changed row has to
            // be put back into rows, and rows back into plan.
            QJsonObject row = rows[i].toObject();
            // The first letter of the list's key tells the two lists apart: s for subnets,
            // otherwise free.
            row.insert(QStringLiteral("kind"), QLatin1String(*list == 's' ? "allocated" : "free"));
            rows[i] = row;
        }
        plan.insert(QLatin1String(list), rows);
    }
    return plan;
}

// A plan file of a recipe alone, as a user may write it: the keys the reader needs.
QByteArray recipeFile(const char* block, const char* way, const char* value) {
    return QByteArray("{\n  \"format\": \"tavrel-plan\",\n  \"version\": 1,\n  \"block\": \"") +
           block + "\",\n  \"way\": \"" + way + "\",\n  \"" + way + "\": " + value + "\n}\n";
}

// --- A plain model of allocation around existing subnets, on offsets into a small block. ---

struct ModelNeed {
    QString name;
    quint64 hosts;
};

// Offsets are 64-bit for both families, so the block must be small. width - prefix is the number
// of host bits: 8 for the IPv4 default, 16 for the IPv6 /112 used by the rows.
struct ModelBlock {
    bool ipv6 = false;
    int width = 32;
    quint64 base = 0; // IPv4: the address; IPv6: the offset from 2001:db8::
    int prefix = 24;
};

// The IPv6 offset is printed as one last group of hex digits, so it must stay below 0x10000: 0x200
// gives 2001:db8::200. Offset 0 has no group of its own, since the double colon already covers it.
QString addressText(const ModelBlock& block, quint64 offset) {
    const quint64 a = block.base + offset;
    if (block.ipv6)
        return a == 0 ? QStringLiteral("2001:db8::") : QStringLiteral("2001:db8::%1").arg(a, 0, 16);
    return QStringLiteral("%1.%2.%3.%4")
        .arg((a >> 24) & 255)
        .arg((a >> 16) & 255)
        .arg((a >> 8) & 255)
        .arg(a & 255);
}

// Usable hosts of a block of 2^bits addresses as needs are sized: IPv4 loses the network and
// broadcast addresses (and no need gets a /31 or /32), IPv6 the first address alone.
quint64 usableHosts(bool ipv6, int bits) {
    // IPv6 blocks of one and two addresses lose nothing. From 4 addresses on the first is taken
    // off, so 2 bits hold 3 hosts here and only 2 in IPv4.
    if (ipv6)
        return bits == 0 ? 1 : bits == 1 ? 2 : (quint64(1) << bits) - 1;
    return bits < 2 ? 0 : (quint64(1) << bits) - 2;
}

// text is made when the row is placed; start and bits stay beside it for the overlap test and the
// final sort.
struct ModelRow {
    quint64 start;
    int bits;
    QString text; // "kind name network/prefix"
};

// The placed rows in address order: each need, largest first and ties in the order given, at
// the lowest aligned offset that meets no existing subnet nor an earlier need.
QStringList modelRows(const ModelBlock& block, const std::vector<ModelNeed>& needs,
                      const std::vector<std::pair<QString, std::pair<quint64, int>>>& existing,
                      quint32 growth, bool nibble) {
    std::vector<ModelRow> rows;
    for (const auto& [name, place] : existing) {
        rows.push_back({place.first, place.second,
                        QStringLiteral("existing %1 %2/%3")
                            .arg(name, addressText(block, place.first))
                            .arg(block.width - place.second)});
    }
    std::vector<int> bits;
    for (const ModelNeed& need : needs) {
        // Adding 99 before dividing rounds up to a whole host. 61 hosts with 1 percent are (6161 +
        // 99) / 100 = 62, which just fits a /26; with no growth the number comes out unchanged.
        const quint64 grown = (need.hosts * (100 + growth) + 99) / 100;
        int k = 0;
        // Finds the smallest block that holds the grown need. In IPv4, 32 hosts pass over 5 bits,
        // which hold 30, and stop at 6, which hold 62.
        while (usableHosts(block.ipv6, k) < grown)
            ++k;
        // Integer division rounds the prefix length down to a multiple of 4, so the block can only
        // grow. 5 host bits in IPv6 mean /123, which becomes /120 and so 8 bits.
        if (nibble)
            k = block.width - (block.width - k) / 4 * 4;
        bits.push_back(k);
    }
    // Indices are sorted rather than the needs, because bits and needs are matched by position.
    std::vector<std::size_t> order(needs.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Orders by block size, not by hosts, so needs of 10, 12 and 14 hosts tie at 4 bits. The
    // stable sort keeps such needs in the order given, which decides who gets the lower address.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return bits[a] > bits[b]; });
    const quint64 size = quint64(1) << (block.width - block.prefix);
    for (const std::size_t i : order) {
        const quint64 step = quint64(1) << bits[i];
        // Steps by the need's own size from offset 0, so each candidate is aligned and the lowest
        // one is tried first. The bound keeps the block inside the plan's block. A need that fits
        // nowhere would simply get no row, so the data must hold needs that fit.
        for (quint64 at = 0; at + step <= size; at += step) {
            // Two half-open ranges meet when each starts before the other ends. Blocks that only
            // touch, such as 0 to 31 and 32 to 63, do not meet.
            const bool meets = std::any_of(rows.begin(), rows.end(), [&](const ModelRow& row) {
                return at < row.start + (quint64(1) << row.bits) && row.start < at + step;
            });
            if (meets)
                continue;
            rows.push_back({at, bits[i],
                            QStringLiteral("allocated %1 %2/%3")
                                .arg(needs[i].name, addressText(block, at))
                                .arg(block.width - bits[i])});
            // First fit: without this the same need would be placed again at every later free
            // offset.
            break;
        }
    }
    // Placed rows do not overlap, so no two of them start at the same offset and the order is
    // fully determined.
    std::sort(rows.begin(), rows.end(),
              [](const ModelRow& a, const ModelRow& b) { return a.start < b.start; });
    QStringList texts;
    for (const ModelRow& row : rows)
        texts << row.text;
    return texts;
}

// The rows of tavrel-plan's CSV that are not free, as modelRows writes them; `kinds` says
// whether the CSV has the kind column.
QStringList csvRows(const QByteArray& csv, bool* kinds) {
    // The final newline is trimmed so that it does not yield an empty last row. Cells are split at
    // plain commas, which holds as long as the names contain none, as in the rows of againstModel.
    const QList<QByteArray> lines = csv.trimmed().split('\n');
    const QList<QByteArray> header = lines.value(0).split(',');
    *kinds = header.contains("kind");
    // Columns are found by title, so the same code reads a CSV with and without the kind column.
    // indexOf gives -1 when there is none.
    const qsizetype nameColumn = header.indexOf("name");
    const qsizetype networkColumn = header.indexOf("network");
    const qsizetype prefixColumn = header.indexOf("prefix");
    const qsizetype kindColumn = header.indexOf("kind");
    QStringList rows;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> cells = lines[i].split(',');
        // Without a kind column the number decides: a record with an empty first cell is free, one
        // with a number is allocated.
        const QByteArray kind = kindColumn >= 0            ? cells.value(kindColumn)
                                : cells.value(0).isEmpty() ? QByteArray("free")
                                                           : QByteArray("allocated");
        // The model does not work out free space, so those rows are left out of the comparison.
        if (kind == "free")
            continue;
        rows << QStringLiteral("%1 %2 %3/%4")
                    .arg(QString::fromUtf8(kind), QString::fromUtf8(cells.value(nameColumn)),
                         QString::fromUtf8(cells.value(networkColumn)),
                         QString::fromUtf8(cells.value(prefixColumn)));
    }
    return rows;
}

} // namespace

// Qt Test keeps column values in QVariant, which needs the type declared. The macro specializes a
// Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<ModelNeed>)
using ExistingList = std::vector<std::pair<QString, std::pair<quint64, int>>>;
// Declared through the alias because the commas in the full type would be read as separators
// between macro arguments.
Q_DECLARE_METATYPE(ExistingList)
Q_DECLARE_METATYPE(ModelBlock)

class CliPlanFilesTest : public QObject {
    Q_OBJECT
private slots:
    void openAsBlockForm_data();
    void openAsBlockForm();
    void openEdited_data();
    void openEdited();
    void openEditedSplit();
    void check_data();
    void check();
    void unreadable_data();
    void unreadable();
    void againstModel_data();
    void againstModel();
    void existingWithHostBits();
    void existingFromLines_data();
    void existingFromLines();
    void existingLineRefusals_data();
    void existingLineRefusals();
    void save_data();
    void save();
    void failedSaves();
    void refusals_data();
    void refusals();

private:
    // One folder for the whole class. Tests reuse fixed file names within it, so a test that needs
    // a file to be absent has to remove it first or use a name that is not written.
    QTemporaryDir m_dir;
};

void CliPlanFilesTest::openAsBlockForm_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("arguments");

    // Each plan is stated twice, as JSON in a file and as an argument. The 16384 split has its
    // count as a JSON string, the one of 3 as a number, so both spellings are read.
    const struct {
        const char* tag;
        const char* block;
        const char* way;
        const char* value;    // in the file
        const char* argument; // on the command line
    } plans[] = {
        {"ipv4 count", "192.168.1.0/24", "count", "3", "3"},
        {"ipv4 hosts", "10.0.0.0/28", "hosts", "5", "5"},
        {"ipv4 prefix", "172.16.0.0/30", "prefix", "31", "31"},
        {"ipv4 split of 16384", "10.0.0.0/16", "count", "\"16384\"", "16384"},
        {"ipv4 needs", "10.1.0.0/24", "needs",
         "[{\"name\": \"LAN\", \"hosts\": 50}, {\"hosts\": 2}, {\"name\": \"WAN\", "
         "\"hosts\": 20}]",
         "LAN=50,2,WAN=20"},
        {"ipv6 count", "2001:db8::/62", "count", "3", "3"},
        {"ipv6 needs", "2001:db8::/120", "needs",
         "[{\"name\": \"甲\", \"hosts\": 3}, {\"hosts\": 100}]", "甲=3,100"},
    };
    // Seven plans in three output forms make 21 rows. A table row has three arguments; the other
    // two have the output option as a fourth, and openAsBlockForm relies on that count.
    for (const auto& plan : plans) {
        const QByteArray file = recipeFile(plan.block, plan.way, plan.value);
        const QStringList arguments{QString::fromUtf8(plan.block),
                                    QStringLiteral("--") + QLatin1String(plan.way),
                                    QString::fromUtf8(plan.argument)};
        QTest::addRow("%s table", plan.tag) << file << arguments;
        QTest::addRow("%s csv", plan.tag) << file << arguments + QStringList{"--csv"};
        QTest::addRow("%s json", plan.tag) << file << arguments + QStringList{"--json"};
    }
}

// A plan file holding a recipe alone opens to the block form's rows, each with its kind.
void CliPlanFilesTest::openAsBlockForm() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, arguments);
    const QString path = writeFile(m_dir, QStringLiteral("plan.tavrelplan"), file);
    // The command line form is run as the reference. It must succeed itself before its output can
    // serve as the expected one.
    const PlanRun blockForm = runPlan(arguments);
    QVERIFY(blockForm.finished);
    QCOMPARE(blockForm.exitCode, 0);
    QStringList open{QStringLiteral("--open"), path};
    // A fourth argument is --csv or --json and is passed on; the block, the way and its value come
    // from the file instead.
    if (arguments.size() > 3)
        open << arguments.last();
    const PlanRun opened = runPlan(open);
    QVERIFY(opened.finished);
    QCOMPARE(opened.err, QByteArray());
    QCOMPARE(opened.exitCode, 0);
    // CSV is compared as bytes, JSON as parsed objects, and the table directly.
    if (open.contains(QStringLiteral("--csv")))
        QCOMPARE(opened.out, csvWithKinds(blockForm.out));
    else if (open.contains(QStringLiteral("--json")))
        QCOMPARE(jsonOf(opened.out), jsonWithKinds(jsonOf(blockForm.out)));
    else
        QCOMPARE(opened.out, blockForm.out); // the table has no kind column
}

void CliPlanFilesTest::openEdited_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("expected");

    // Needs around an existing subnet; then free space named, and a free block split by hand.
    const QByteArray aroundCore = R"({
  "format": "tavrel-plan",
  "version": 1,
  "block": "10.0.0.0/24",
  "way": "needs",
  "needs": [
    {"name": "a", "hosts": 50},
    {"name": "b", "hosts": 20}
  ],
  "existing": [
    {"name": "core", "block": "10.0.0.64/27"}
  ],
  "entries": [
    {"block": "10.0.0.128/27", "kind": "allocated", "name": "spare"},
    {"block": "10.0.0.192/26", "kind": "allocated", "split": 28}
  ]
}
)";
    // Worked out by hand: a needs 50 hosts and takes the /26 at .0; b needs a /27, which would
    // meet core at .64 and so goes to .96. The entries name .128/27 and cut .192/26 into four /28
    // rows. What is left is .160/27. core is listed in address order but takes no number.
    QTest::newRow("needs around existing, edited, csv")
        << aroundCore << "--csv"
        << QByteArray(
               "number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts,kind\n"
               "1,a,50,10.0.0.0,26,255.255.255.192,10.0.0.1,10.0.0.62,10.0.0.63,62,allocated\n"
               ",core,,10.0.0.64,27,255.255.255.224,10.0.0.65,10.0.0.94,10.0.0.95,30,existing\n"
               "2,b,20,10.0.0.96,27,255.255.255.224,10.0.0.97,10.0.0.126,10.0.0.127,30,allocated\n"
               "3,spare,,10.0.0.128,27,255.255.255.224,10.0.0.129,10.0.0.158,10.0.0.159,30,"
               "allocated\n"
               "4,,,10.0.0.192,28,255.255.255.240,10.0.0.193,10.0.0.206,10.0.0.207,14,allocated\n"
               "5,,,10.0.0.208,28,255.255.255.240,10.0.0.209,10.0.0.222,10.0.0.223,14,allocated\n"
               "6,,,10.0.0.224,28,255.255.255.240,10.0.0.225,10.0.0.238,10.0.0.239,14,allocated\n"
               "7,,,10.0.0.240,28,255.255.255.240,10.0.0.241,10.0.0.254,10.0.0.255,14,allocated\n"
               ",,,10.0.0.160,27,255.255.255.224,10.0.0.161,10.0.0.190,10.0.0.191,30,free\n");
    // The seven numbered rows hold 64 + 32 + 32 + 64 = 192 addresses. core's 32 are in neither
    // total, which leaves 32 free of 256. The use is 70 hosts wanted out of 192 allocated, 36.5
    // percent.
    QTest::newRow("needs around existing, edited, table")
        << aroundCore << "" << QByteArray(R"(地址块：10.0.0.0/24
划分方式：按需求分配（VLSM）
子网数量：7
已分配地址：192，空闲地址：32，1 个空闲地址块
需要的主机：70，利用率：36.5%

序号  名称   需求  网络地址    前缀  子网掩码         第一个主机  最后一个主机  广播地址    可用主机数
1     a      50    10.0.0.0    /26   255.255.255.192  10.0.0.1    10.0.0.62     10.0.0.63   62
      core         10.0.0.64   /27   255.255.255.224  10.0.0.65   10.0.0.94     10.0.0.95   30
2     b      20    10.0.0.96   /27   255.255.255.224  10.0.0.97   10.0.0.126    10.0.0.127  30
3     spare        10.0.0.128  /27   255.255.255.224  10.0.0.129  10.0.0.158    10.0.0.159  30
4                  10.0.0.192  /28   255.255.255.240  10.0.0.193  10.0.0.206    10.0.0.207  14
5                  10.0.0.208  /28   255.255.255.240  10.0.0.209  10.0.0.222    10.0.0.223  14
6                  10.0.0.224  /28   255.255.255.240  10.0.0.225  10.0.0.238    10.0.0.239  14
7                  10.0.0.240  /28   255.255.255.240  10.0.0.241  10.0.0.254    10.0.0.255  14

空闲地址块（1 个）：
                   10.0.0.160  /27   255.255.255.224  10.0.0.161  10.0.0.190    10.0.0.191  30
)");

    // An equal split with a row released and one named (its note is not a column).
    const QByteArray editedSplit =
        R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/28", "way": "count",
 "count": 4, "entries": [
  {"block": "10.0.0.4/30", "kind": "free"},
  {"block": "10.0.0.8/30", "kind": "allocated", "name": "x", "note": "n"}]}
)";
    // The /28 splits into /30 blocks at .0, .4, .8 and .12. Releasing .4 moves it to the end
    // without a number, and the rows after it close up: .8 becomes 2 and .12 becomes 3.
    QTest::newRow("split edited, csv")
        << editedSplit << "--csv"
        << QByteArray(
               "number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts,kind\n"
               "1,,,10.0.0.0,30,255.255.255.252,10.0.0.1,10.0.0.2,10.0.0.3,2,allocated\n"
               "2,x,,10.0.0.8,30,255.255.255.252,10.0.0.9,10.0.0.10,10.0.0.11,2,allocated\n"
               "3,,,10.0.0.12,30,255.255.255.252,10.0.0.13,10.0.0.14,10.0.0.15,2,allocated\n"
               ",,,10.0.0.4,30,255.255.255.252,10.0.0.5,10.0.0.6,10.0.0.7,2,free\n");
    // requested keeps the recipe's 4 while subnet_count drops to 3, with 12 addresses allocated
    // and 4 free. The text is compared exactly, so the order of keys and the spacing count too.
    QTest::newRow("split edited, json") << editedSplit << "--json" << QByteArray(R"({
  "block": "10.0.0.0/28",
  "block_given": "10.0.0.0/28",
  "family": "IPv4",
  "mode": "count",
  "requested": 4,
  "subnet_prefix": 30,
  "subnet_count": 3,
  "allocated_addresses": 12,
  "free_addresses": 4,
  "subnets": [
    {"number": 1, "name": "", "needed": null, "network": "10.0.0.0", "prefix": 30, "mask": "255.255.255.252", "first_host": "10.0.0.1", "last_host": "10.0.0.2", "broadcast": "10.0.0.3", "hosts": 2, "kind": "allocated"},
    {"number": 2, "name": "x", "needed": null, "network": "10.0.0.8", "prefix": 30, "mask": "255.255.255.252", "first_host": "10.0.0.9", "last_host": "10.0.0.10", "broadcast": "10.0.0.11", "hosts": 2, "kind": "allocated"},
    {"number": 3, "name": "", "needed": null, "network": "10.0.0.12", "prefix": 30, "mask": "255.255.255.252", "first_host": "10.0.0.13", "last_host": "10.0.0.14", "broadcast": "10.0.0.15", "hosts": 2, "kind": "allocated"}
  ],
  "free": [
    {"network": "10.0.0.4", "prefix": 30, "mask": "255.255.255.252", "first_host": "10.0.0.5", "last_host": "10.0.0.6", "broadcast": "10.0.0.7", "hosts": 2, "kind": "free"}
  ]
}
)");

    // IPv6 on nibble boundaries around an unnamed existing subnet; a name with a comma.
    const QByteArray ipv6 = R"({"format": "tavrel-plan", "version": 1, "block": "2001:db8::/116",
 "way": "needs", "needs": [{"name": "lab, 2", "hosts": 20}, {"hosts": 3}], "nibble": true,
 "existing": [{"block": "2001:db8::/124"}]}
)";
    // 20 hosts need 5 bits, /123, widened to /120; 3 hosts need 2 bits, /126, widened to /124. The
    // larger is placed first but meets the existing /124 at ::0 and goes to ::100; the smaller
    // takes ::10. Numbers follow addresses, so the second need is row 1. The free rows are the
    // largest aligned blocks in the gaps.
    QTest::newRow("ipv6 nibble around existing, csv")
        << ipv6 << "--csv"
        << QByteArray(
               "number,name,needed,network,prefix,mask,first_host,last_host,broadcast,hosts,kind\n"
               ",,,2001:db8::,124,,2001:db8::1,2001:db8::f,,15,existing\n"
               "1,,3,2001:db8::10,124,,2001:db8::11,2001:db8::1f,,15,allocated\n"
               "2,\"lab, 2\",20,2001:db8::100,120,,2001:db8::101,2001:db8::1ff,,255,allocated\n"
               ",,,2001:db8::20,123,,2001:db8::21,2001:db8::3f,,31,free\n"
               ",,,2001:db8::40,122,,2001:db8::41,2001:db8::7f,,63,free\n"
               ",,,2001:db8::80,121,,2001:db8::81,2001:db8::ff,,127,free\n"
               ",,,2001:db8::200,119,,2001:db8::201,2001:db8::3ff,,511,free\n"
               ",,,2001:db8::400,118,,2001:db8::401,2001:db8::7ff,,1023,free\n"
               ",,,2001:db8::800,117,,2001:db8::801,2001:db8::fff,,2047,free\n");
}

// Edited plans list their rows in address order, existing subnets with their name and no
// number, free space after them.
void CliPlanFilesTest::openEdited() {
    QFETCH(QByteArray, file);
    QFETCH(QString, output);
    QFETCH(QByteArray, expected);
    const QString path = writeFile(m_dir, QStringLiteral("edited.tavrelplan"), file);
    QStringList arguments{QStringLiteral("--open"), path};
    // An empty output asks for the table.
    if (!output.isEmpty())
        arguments << output;
    const PlanRun run = runPlan(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    // Compared as strings rather than bytes, so that a failure shows the Chinese text legibly.
    QCOMPARE(QString::fromUtf8(run.out), QString::fromUtf8(expected));
}

// A split of 1024 rows with one row named and one released: the rows around them still come
// as the split has them, numbered among the allocated rows, the released one with the free.
void CliPlanFilesTest::openEditedSplit() {
    const QString path =
        writeFile(m_dir, QStringLiteral("split.tavrelplan"),
                  R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/16", "way": "count",
 "count": 1024, "entries": [
  {"block": "10.0.4.0/26", "kind": "allocated", "name": "x"},
  {"block": "10.0.8.0/26", "kind": "free"}]}
)");
    const QStringList split{QStringLiteral("10.0.0.0/16"), QStringLiteral("--count"),
                            QStringLiteral("1024")};
    const int named = 17;    // 10.0.4.0/26
    const int released = 33; // 10.0.8.0/26

    // CSV: the block form's records, edited.
    const QList<QByteArray> records = runPlan(split + QStringList{"--csv"}).out.split('\n');
    // The newline was lost in the split and is added back to each record.
    QByteArray expected = records[0] + ",kind\n";
    QByteArray freeRecord;
    for (qsizetype i = 1; i < records.size(); ++i) {
        if (records[i].isEmpty())
            continue;
        QList<QByteArray> cells = records[i].split(',');
        const int number = cells[0].toInt();
        // The released record loses its number and is held back, since free rows come after all
        // allocated ones.
        if (number == released) {
            cells[0].clear();
            freeRecord = cells.join(',') + ",free\n";
            continue;
        }
        // The second cell is the name, after the number.
        if (number == named)
            cells[1] = "x";
        // Rows behind the released one move up by one: 34 becomes 33, and the last, 1024, becomes
        // 1023.
        if (number > released)
            cells[0] = QByteArray::number(number - 1);
        expected += cells.join(',') + ",allocated\n";
    }
    PlanRun run = runPlan({QStringLiteral("--open"), path, QStringLiteral("--csv")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, expected + freeRecord);

    // JSON: the block form's objects, edited, each with its name, needed hosts and kind.
    QJsonObject plan = jsonOf(runPlan(split + QStringList{"--json"}).out);
    QJsonArray subnets;
    QJsonArray freeRows;
    for (const QJsonValue& value : plan.value(QLatin1String("subnets")).toArray()) {
        QJsonObject row = value.toObject();
        const int number = row.value(QLatin1String("number")).toInt();
        // A free row has no number, and the test expects neither a name nor needed hosts in it, so
        // only its kind is added before it goes to the other list.
        if (number == released) {
            row.remove(QStringLiteral("number"));
            row.insert(QStringLiteral("kind"), QStringLiteral("free"));
            freeRows.append(row);
            continue;
        }
        if (number > released)
            row.insert(QStringLiteral("number"), number - 1);
        // insert replaces a value already there, so these lines give the expected fields whether
        // or not the block form wrote them. An unnamed row has an empty string, and needed is null
        // in a split.
        row.insert(QStringLiteral("name"), number == named ? QStringLiteral("x") : QString());
        row.insert(QStringLiteral("needed"), QJsonValue::Null);
        row.insert(QStringLiteral("kind"), QStringLiteral("allocated"));
        subnets.append(row);
    }
    plan.insert(QStringLiteral("subnets"), subnets);
    plan.insert(QStringLiteral("free"), freeRows);
    // One /26 released out of 1024 leaves 1023 rows and takes 64 addresses from the 65536. The
    // keys not set here are expected just as the block form prints them.
    plan.insert(QStringLiteral("subnet_count"), 1023);
    plan.insert(QStringLiteral("allocated_addresses"), 65536 - 64);
    plan.insert(QStringLiteral("free_addresses"), 64);
    run = runPlan({QStringLiteral("--open"), path, QStringLiteral("--json")});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(jsonOf(run.out), plan);
}

void CliPlanFilesTest::check_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("faults"); // after the file's name

    QTest::newRow("a sound plan") << recipeFile("10.0.0.0/24", "needs", "[{\"hosts\": 5}]") << 0
                                  << QStringList();
    QTest::newRow("an edited sound plan")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/28",
 "way": "count", "count": 4, "entries": [{"block": "10.0.0.4/30", "kind": "free"}]})")
        << 0 << QStringList();
    // One entry for each kind of fault: core lies in another /24; .129 is one past the start of
    // its /27; .176/28 falls inside .160/27, which runs to .191; the /30 at .224 is not among the
    // existing subnets; and a /29 holds 6 hosts, not 50.
    QTest::newRow("every fault") << QByteArray(R"({
  "format": "tavrel-plan",
  "version": 1,
  "block": "10.0.0.0/24",
  "way": "needs",
  "needs": [
    {"name": "a", "hosts": 50}
  ],
  "existing": [
    {"name": "core", "block": "10.0.1.0/27"},
    {"name": "edge", "block": "10.0.0.64/27"}
  ],
  "entries": [
    {"block": "10.0.0.129/27", "kind": "allocated"},
    {"block": "10.0.0.160/27", "kind": "allocated", "name": "x"},
    {"block": "10.0.0.176/28", "kind": "allocated", "name": "y"},
    {"block": "10.0.0.224/30", "kind": "existing"},
    {"block": "10.0.0.240/29", "kind": "allocated", "name": "z", "hosts": 50}
  ]
}
)") << 1
                                 << QStringList{
                                        "第 10 行的 \"block\"：不在规划的地址块内",
                                        "第 14 行的 \"block\"：地址块的主机位不全为 0",
                                        "第 16 行的 \"block\"：与第 15 行的地址块重叠",
                                        "第 17 行的 \"block\"：标为现有子网，但不在现有子网列表中",
                                        "第 18 行的 \"hosts\"：地址块的可用主机少于它的主机数",
                                    };
    // .64/26 lies inside .0/25, which runs to .127. The later of the two is reported and the
    // earlier one named by its line.
    QTest::newRow("two existing subnets overlapping")
        << QByteArray(R"({"format": "tavrel-plan", "version": 1, "block": "10.0.0.0/24",
 "way": "needs", "needs": [],
 "existing": [
  {"block": "10.0.0.0/25"},
  {"block": "10.0.0.64/26"}]})")
        << 1 << QStringList{"第 5 行的 \"block\"：与第 4 行的地址块重叠"};
}

// Every fault one a line with its place, status 1; a sound file prints nothing, status 0.
void CliPlanFilesTest::check() {
    QFETCH(QByteArray, file);
    QFETCH(int, status);
    QFETCH(QStringList, faults);
    const QString path = writeFile(m_dir, QStringLiteral("checked.tavrelplan"), file);
    const PlanRun run = runPlan({QStringLiteral("--check"), path});
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, status);
    QString expected;
    // The faults are joined in list order, so the program must report them in that order. With an
    // empty list the expected output is empty too.
    for (const QString& fault : faults)
        expected += path + QStringLiteral("：") + fault + QLatin1Char('\n');
    QCOMPARE(QString::fromUtf8(run.out), expected);
}

void CliPlanFilesTest::unreadable_data() {
    QTest::addColumn<QString>("name"); // in the temporary folder; empty: the folder itself
    QTest::addColumn<QByteArray>("file");
    // Below 0, as for the missing file, nothing is written at all; 0 keeps the file as written.
    QTest::addColumn<qint64>("size"); // the file grown to this size, when above 0
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");

    const auto row = [](const char* tag, const char* name, const QByteArray& file, qint64 size,
                        const char* chinese, const char* english) {
        QTest::newRow(tag) << QString::fromUtf8(name) << file << size << QString::fromUtf8(chinese)
                           << QString::fromUtf8(english);
    };
    // FILE stands for the file's path.
    row("missing", "missing.tavrelplan", QByteArray(), -1,
        "无法读取计划文件 FILE：No such file or directory",
        "cannot read the plan file FILE: No such file or directory");
    row("a folder", "", QByteArray(), 0, "无法读取计划文件 FILE：Is a directory",
        "cannot read the plan file FILE: Is a directory");
    row("not JSON", "bad.tavrelplan", "{\n  \"format\": \"tavrel-plan\",\n  oops\n}\n", 0,
        "计划文件 FILE，第 3 行：文件不是有效的 JSON",
        "plan file FILE, line 3: the file is not valid JSON");
    row("a newer version", "new.tavrelplan", "{\"format\": \"tavrel-plan\",\n \"version\": 2}\n", 0,
        "计划文件 FILE，第 2 行的 \"version\"：文件由更新版本的程序保存，本程序无法读取",
        "plan file FILE, line 2, key \"version\": the file was saved by a newer version of the "
        "program");
    row("another format", "other.tavrelplan", "{\"format\": \"other\", \"version\": 1}\n", 0,
        "计划文件 FILE，第 1 行的 \"format\"：文件格式不是 tavrel-plan",
        "plan file FILE, line 1, key \"format\": the format is not tavrel-plan");
    // One byte more than 64 MiB: a single brace, grown to 67,108,865 bytes by the test.
    row("larger than a plan file", "huge.tavrelplan", "{", (qint64(64) << 20) + 1,
        "计划文件 FILE，整个文件：文件太大，超出规划能容纳的条目",
        "plan file FILE, the file as a whole: the file holds more than a plan can");
    row("needs that do not fit", "full.tavrelplan",
        recipeFile("10.0.0.0/30", "needs", "[{\"hosts\": 100}]"), 0,
        "计划文件 FILE，第 6 行的 \"needs\"：文件中的规划无法生成",
        "plan file FILE, line 6, key \"needs\": the file's plan cannot be made");
}

// A file that cannot be read is refused in the usage errors' form, status 2, by --open and
// --check alike, with nothing on standard output.
void CliPlanFilesTest::unreadable() {
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(qint64, size);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    // An empty name stands for the temporary folder itself, which exists but cannot be read as a
    // file.
    QString path = name.isEmpty() ? m_dir.path() : m_dir.filePath(name);
    if (size >= 0 && !name.isEmpty()) {
        writeFile(m_dir, name, file);
        if (size > 0)
            QVERIFY(QFile::resize(path, size)); // sparse: no disk is spent
    }
    for (const char* form : {"--open", "--check"}) {
        const PlanRun run = runPlan({QLatin1String(form), path});
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        // Each text is copied before FILE is replaced, because the loop uses it for both options.
        QCOMPARE(QString::fromUtf8(run.err),
                 refusedForm(QString(chinese).replace(QLatin1String("FILE"), path),
                             QString(english).replace(QLatin1String("FILE"), path)));
    }
    // The grown file is not needed by later rows, so it goes at once and not with the folder.
    if (size > 0)
        QFile::remove(path);
}

void CliPlanFilesTest::againstModel_data() {
    QTest::addColumn<ModelBlock>("block");
    QTest::addColumn<std::vector<ModelNeed>>("needs");
    QTest::addColumn<ExistingList>("existing");
    QTest::addColumn<quint32>("growth");
    QTest::addColumn<bool>("nibble");

    const ModelBlock v4{false, 32, (quint64(10) << 24), 24};
    const ModelBlock v6{true, 128, 0, 112};
    // a takes 0 to 63. b needs 32 addresses and finds 64 held by core, so it goes to 96, and c
    // follows at 128.
    QTest::newRow("existing in the middle")
        << v4 << std::vector<ModelNeed>{{"a", 50}, {"b", 20}, {"c", 5}}
        << ExistingList{{"core", {64, 5}}} << quint32(0) << false;
    // big cannot start at 0 because of x and goes to 128. s takes 16, the next multiple of its own
    // size, and t drops into the gap at 4 between x and s.
    QTest::newRow("existing first: a small need fills the gap behind it")
        << v4 << std::vector<ModelNeed>{{"big", 100}, {"s", 10}, {"t", 2}}
        << ExistingList{{"x", {0, 2}}} << quint32(0) << false;
    // s is largest and goes to 64, since e1 stands in the way at 0. p, q and r all need 16
    // addresses and take 0, 32 and 48 in the order given, stepping over e1 at 16.
    QTest::newRow("two existing, ties in the order given")
        << v4 << std::vector<ModelNeed>{{"p", 10}, {"q", 12}, {"r", 14}, {"s", 60}}
        << ExistingList{{"e1", {16, 4}}, {"e2", {128, 6}}} << quint32(0) << false;
    // Growth pushes two needs over a limit: 26 becomes 32 and no longer fits the 30 hosts of a
    // /27, and 13 becomes 16, too many for a /28 with 14. 50 becomes 60 and stays in a /26.
    QTest::newRow("growth 20") << v4 << std::vector<ModelNeed>{{"a", 50}, {"b", 26}, {"c", 13}}
                               << ExistingList{} << quint32(20) << false;
    QTest::newRow("growth 100 around existing")
        << v4 << std::vector<ModelNeed>{{"a", 30}, {"b", 6}} << ExistingList{{"w", {32, 3}}}
        << quint32(100) << false;
    // 61 becomes 62 and fills a /26 exactly; 1 becomes 2 and fills a /30. Rounding further up
    // would double both blocks.
    QTest::newRow("growth rounds up one host") << v4 << std::vector<ModelNeed>{{"a", 61}, {"b", 1}}
                                               << ExistingList{} << quint32(1) << false;
    QTest::newRow("ipv6 nibble") << v6 << std::vector<ModelNeed>{{"a", 20}, {"b", 3}, {"c", 300}}
                                 << ExistingList{} << quint32(0) << true;
    // a grows from 14 to 16 hosts, one more than a /124 holds, so it needs /123 and is widened to
    // /120. It lands at 0x100, b passes over dmz to 0x400, and c, a /124, takes 0x10 right behind
    // gw.
    QTest::newRow("ipv6 nibble with growth around existing")
        << v6 << std::vector<ModelNeed>{{"a", 14}, {"b", 200}, {"c", 1}}
        << ExistingList{{"gw", {0, 4}}, {"dmz", {0x200, 9}}} << quint32(10) << true;
    QTest::newRow("ipv6 growth without nibble")
        << v6 << std::vector<ModelNeed>{{"a", 14}, {"b", 7}} << ExistingList{{"gw", {8, 3}}}
        << quint32(50) << false;
}

// Allocation around existing subnets, with room to grow and on nibble boundaries, is first fit
// at the lowest aligned address; the kind column comes with --existing alone.
void CliPlanFilesTest::againstModel() {
    QFETCH(ModelBlock, block);
    QFETCH(std::vector<ModelNeed>, needs);
    QFETCH(ExistingList, existing);
    QFETCH(quint32, growth);
    QFETCH(bool, nibble);

    QStringList needTexts;
    for (const ModelNeed& need : needs)
        needTexts << need.name + QLatin1Char('=') + QString::number(need.hosts);
    QStringList existingTexts;
    for (const auto& [name, place] : existing) {
        existingTexts << name + QLatin1Char('=') + addressText(block, place.first) +
                             QLatin1Char('/') + QString::number(block.width - place.second);
    }
    QStringList arguments{addressText(block, 0) + QLatin1Char('/') + QString::number(block.prefix),
                          QStringLiteral("--needs"), needTexts.join(QLatin1Char(',')),
                          QStringLiteral("--csv")};
    // Options at their neutral value are left out rather than passed as empty or 0, so the rows
    // also cover the plain command line.
    if (!existing.empty())
        arguments << QStringLiteral("--existing") << existingTexts.join(QLatin1Char(','));
    if (growth > 0)
        arguments << QStringLiteral("--growth=%1").arg(growth);
    if (nibble)
        arguments << QStringLiteral("--nibble");

    const PlanRun run = runPlan(arguments);
    QVERIFY(run.finished);
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.exitCode, 0);
    bool kinds = false;
    // csvRows also fills in kinds here, which the next comparison reads, so the two must stay in
    // this order.
    QCOMPARE(csvRows(run.out, &kinds), modelRows(block, needs, existing, growth, nibble));
    QCOMPARE(kinds, !existing.empty());
}

// An existing subnet written with host bits set is kept as its network, with a note, as a
// BLOCK with host bits set is planned from its network.
void CliPlanFilesTest::existingWithHostBits() {
    // 65 is 64 plus one host bit within a /26. The run succeeds with status 0, and the remark goes
    // to standard error, where it cannot disturb the CSV.
    const PlanRun run =
        runPlan({"10.0.0.0/24", "--needs", "5", "--existing", "a=10.0.0.65/26", "--csv"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.err),
             QStringLiteral("tavrel-plan: 注意：现有子网 10.0.0.65/26 的主机位不全为 0，按它所在的"
                            "网络 10.0.0.64/26 保留\n"
                            "tavrel-plan: note: existing subnet 10.0.0.65/26 has host bits set; "
                            "its network 10.0.0.64/26 is kept\n"));
    bool kinds = false;
    // The need has no name, hence the two spaces in the first row. 5 hosts take a /29 at the start
    // of the block, ahead of the subnet kept at .64.
    QCOMPARE(csvRows(run.out, &kinds),
             QStringList({"allocated  10.0.0.0/29", "existing a 10.0.0.64/26"}));
}

// Each row states the same subnets twice, as lines and as ITEMS, and existingFromLines compares
// the two plans. The names and blocks must therefore match between them, apart from the full-width
// equals sign.
void CliPlanFilesTest::existingFromLines_data() {
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QString>("items"); // the same subnets as --existing ITEMS
    QTest::addColumn<QString>("needs");
    QTest::addColumn<QString>("block");

    QTest::newRow("every form of a line")
        << QByteArray("core\t10.0.0.64/27\nwan=10.0.0.128/30\nlab,10.0.0.192/28\n10.0.0.224/29\n")
        << "core=10.0.0.64/27,wan=10.0.0.128/30,lab=10.0.0.192/28,10.0.0.224/29"
        << "a=50,20,5"
        << "10.0.0.0/24";
    QTest::newRow("a spreadsheet's titles, its further columns, blank lines, CR LF, a BOM")
        << QByteArray("\xEF\xBB\xBF名称\t网段\t备注\r\n\r\n核心\t10.0.0.0/26\t机房\r\n"
                      "  \r\n接入 1\t 10.0.0.128/27 \r\n")
        << "核心=10.0.0.0/26,接入 1=10.0.0.128/27"
        << "x=60,y=10"
        << "10.0.0.0/24";
    // In a line the tab ends the name, so a=b is allowed there. An item is split at its equals
    // sign, so the item carries the full-width character instead.
    QTest::newRow("ipv6, a name with an equals sign in a cell")
        << QByteArray("gw\t2001:db8::/124\na=b\t2001:db8::100/120\n")
        << "gw=2001:db8::/124,a＝b=2001:db8::100/120"
        << "300,12"
        << "2001:db8::/112";
    // No lines at all means no existing subnets, which is accepted and equals an empty ITEMS.
    QTest::newRow("an empty file") << QByteArray() << ""
                                   << "a=5"
                                   << "10.0.0.0/24";
}

// --existing @FILE and --existing - read the subnets a line at a time as the window's paste
// does, to the same plan (and the same saved bytes) as the subnets given as ITEMS.
void CliPlanFilesTest::existingFromLines() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, items);
    QFETCH(QString, needs);
    QFETCH(QString, block);

    const QString path = writeFile(m_dir, QStringLiteral("existing.txt"), lines);
    const QString fromItems = m_dir.filePath(QStringLiteral("items.tavrelplan"));
    const QString fromFile = m_dir.filePath(QStringLiteral("file.tavrelplan"));
    const QString fromInput = m_dir.filePath(QStringLiteral("input.tavrelplan"));
    const QStringList plan{block, QStringLiteral("--needs"), needs, QStringLiteral("--csv")};
    // A name that holds "=" cannot be an item: the item's name has a full-width one, put back.
    const PlanRun expected = runPlan(plan + QStringList{"--existing", items, "--save", fromItems});
    // This run is the reference for the other two, so it has to succeed before their results mean
    // anything.
    QCOMPARE(expected.exitCode, 0);
    const PlanRun file = runPlan(plan + QStringList{"--existing", "@" + path, "--save", fromFile});
    QCOMPARE(QString::fromUtf8(file.err), QString());
    QCOMPARE(file.exitCode, 0);
    // Only the expected side is changed back. Rows without the full-width sign pass through the
    // replacement untouched.
    QCOMPARE(QString::fromUtf8(file.out),
             QString::fromUtf8(expected.out).replace(QStringLiteral("＝"), QStringLiteral("=")));
    // The saved files must match as well, so the way the subnets were read in leaves no trace in
    // the plan.
    QCOMPARE(
        QString::fromUtf8(readFile(fromFile)),
        QString::fromUtf8(readFile(fromItems)).replace(QStringLiteral("＝"), QStringLiteral("=")));
    const PlanRun input =
        runPlan(plan + QStringList{"--existing", "-", "--save", fromInput}, QString(), lines);
    QCOMPARE(input.exitCode, 0);
    // The file run was already compared with ITEMS, so matching it is enough for standard input.
    QCOMPARE(input.out, file.out);
    QCOMPARE(readFile(fromInput), readFile(fromFile));
}

void CliPlanFilesTest::existingLineRefusals_data() {
    QTest::addColumn<QByteArray>("lines"); // null: no file at all
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("chinese"); // FILE stands for the file's path
    QTest::addColumn<QString>("english");

    // FILE is filled in by the test once the path is known. In the first row below, the two
    // Chinese characters and the tab take columns 1 to 3 and the block starts at 4, so the 33
    // after the slash begins at column 13.
    const QStringList needs{"10.0.0.0/24", "--needs", "5", "--existing", "@FILE"};
    // The column counts characters, the name's Chinese ones as one each, from the line's start.
    QTest::newRow("a block that cannot be read, at its column")
        << QByteArray("a\t10.0.0.64/27\n\n甲乙\t10.0.0.0/33\n") << needs << 2
        << "现有子网文件 FILE 第 3 行第 13 列：10.0.0.0/33：IPv4 地址只有 32 位，前缀长度最大是 "
           "32。"
        << "existing subnets file FILE line 3 column 13: an IPv4 prefix length is at most 32: "
           "10.0.0.0/33";
    // The name and the equals sign take columns 1 and 2; column 3 is where the block should begin,
    // just past the end of the line.
    QTest::newRow("a name and no block")
        << QByteArray("10.0.0.0/26\nb=\n") << needs << 2
        << "现有子网文件 FILE 第 2 行第 3 列：请输入要规划的地址块，例如 192.168.1.0/24 或 "
           "2001:db8::/48。"
        << "existing subnets file FILE line 2 column 3: the BLOCK is empty; write it as "
           "192.168.1.0/24 or 2001:db8::/48";
    QTest::newRow("outside the block, by its line")
        << QByteArray("名称\t网段\nin\t10.0.0.0/26\n\nout\t10.0.1.0/26\n") << needs << 2
        << "现有子网文件 FILE 第 4 行：现有子网 out=10.0.1.0/26 不在地址块 10.0.0.0/24 内"
        << "existing subnets file FILE line 4: existing subnet out=10.0.1.0/26 is not inside "
           "10.0.0.0/24";
    // a runs from .128 to .255 and so contains b at .192. The unnamed subnet between them overlaps
    // neither and is not mentioned.
    QTest::newRow("overlapping, by both lines")
        << QByteArray("a=10.0.0.128/25\n10.0.0.0/26\nb=10.0.0.192/26\n") << needs << 2
        << "现有子网文件 FILE 第 1 行与第 3 行：现有子网 a=10.0.0.128/25 与 b=10.0.0.192/26 重叠"
        << "existing subnets file FILE lines 1 and 3: existing subnets a=10.0.0.128/25 and "
           "b=10.0.0.192/26 overlap";
    // The byte 0xFF does not occur in UTF-8 text.
    QTest::newRow("not UTF-8") << QByteArray("10.0.0.0/26\n\xFF=10.0.0.64/26\n") << needs << 2
                               << "现有子网文件 FILE 第 2 行：不是 UTF-8 文本"
                               << "existing subnets file FILE line 2: not UTF-8 text";
    // A default QByteArray is null, unlike the empty but non-null one in the row below; the test
    // writes no file for a null one.
    QTest::newRow("no such file")
        << QByteArray() << needs << 2 << "无法读取现有子网文件 FILE：No such file or directory"
        << "cannot read the existing subnets file FILE: No such file or directory";
    QTest::newRow("needs and existing both from standard input")
        << QByteArray("") << QStringList{"10.0.0.0/24", "--needs", "-", "--existing", "-"} << 2
        << "--needs 与 --existing 不能都从标准输入（-）读取"
        << "--needs and --existing cannot both read standard input (-)";
}

// A line that cannot be read is refused with its file, line and column; a plan the subnets
// cannot have names their lines. Status 2, nothing on standard output, nothing saved.
void CliPlanFilesTest::existingLineRefusals() {
    QFETCH(QByteArray, lines);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, chinese);
    QFETCH(QString, english);

    const QString path = m_dir.filePath(QStringLiteral("refused-existing.txt"));
    // An earlier row may have left its file here, and the row without a file depends on it being
    // gone.
    QFile::remove(path);
    if (!lines.isNull())
        writeFile(m_dir, QStringLiteral("refused-existing.txt"), lines);
    const QString saved = m_dir.filePath(QStringLiteral("refused.tavrelplan"));
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    // A save is asked for in every row, so that the last check can show a refused plan leaves no
    // file behind.
    const PlanRun run = runPlan(arguments + QStringList{"--save", saved});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(QString::fromUtf8(run.err), refusedForm(chinese.replace(QLatin1String("FILE"), path),
                                                     english.replace(QLatin1String("FILE"), path)));
    QVERIFY(!QFileInfo::exists(saved));
}

// The later columns repeat the arguments in a form the test can turn into a recipe. Whoever
// changes one must change the other, or the saved bytes will not match.
void CliPlanFilesTest::save_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("needs");    // NAME=HOSTS, ...; empty for a split
    QTest::addColumn<QString>("existing"); // NAME=BLOCK, ...
    QTest::addColumn<quint64>("count");    // an equal split's count; 0 for needs

    QTest::newRow("needs") << QStringList{"10.0.0.0/24", "--needs", "a=50,b=20"} << "10.0.0.0/24"
                           << "a=50,b=20"
                           << "" << quint64(0);
    // The unnamed need is written "=20" in the needs column, so that the test can split name and
    // hosts at the equals sign; on the command line it is plain 20.
    QTest::newRow("needs around existing, growth")
        << QStringList{"10.0.0.0/24",       "--needs",  "a=50,20", "--existing",
                       "core=10.0.0.64/27", "--growth", "15"}
        << "10.0.0.0/24"
        << "a=50,=20"
        << "core=10.0.0.64/27" << quint64(0);
    QTest::newRow("ipv6 nibble") << QStringList{"2001:db8::/56", "--needs", "x=300", "--nibble"}
                                 << "2001:db8::/56"
                                 << "x=300"
                                 << "" << quint64(0);
    QTest::newRow("a split of 16384")
        << QStringList{"10.0.0.0/16", "--count", "16384"} << "10.0.0.0/16"
        << ""
        << "" << quint64(16384);
}

// --save writes the planning library's bytes for the plan and the usual output all the same;
// --open of the file gives back the block form's rows.
void CliPlanFilesTest::save() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, block);
    QFETCH(QString, needs);
    QFETCH(QString, existing);
    QFETCH(quint64, count);

    // The recipe is built directly through the planning library, without the command line, to get
    // the expected bytes independently of how the program reads its arguments.
    planning::PlanRecipe recipe;
    recipe.block = ip::parseBlock(block).value().block;
    if (count > 0) {
        recipe.request = planning::PlanRequest::subnets(ip::Count(count));
    } else {
        std::vector<planning::Need> list;
        // The name is everything before the last equals sign and the hosts what follows it: "a=50"
        // gives a and 50, "=20" gives an empty name and 20.
        for (const QString& need : needs.split(QLatin1Char(',')))
            list.push_back({need.section(QLatin1Char('='), 0, -2),
                            ip::Count(need.section(QLatin1Char('='), -1).toULongLong())});
        recipe.request = planning::PlanRequest::byNeeds(list);
    }
    if (!existing.isEmpty()) {
        for (const QString& subnet : existing.split(QLatin1Char(','))) {
            recipe.existing.push_back(
                {subnet.section(QLatin1Char('='), 0, 0),
                 ip::parseBlock(subnet.section(QLatin1Char('='), 1)).value().block});
        }
    }
    const int growthAt = arguments.indexOf(QStringLiteral("--growth"));
    // The value is the argument right after --growth, so rows must write it as two arguments and
    // not joined with an equals sign.
    if (growthAt >= 0)
        recipe.sizing.growth = planning::GrowthPercent(arguments[growthAt + 1].toUInt());
    recipe.sizing.nibble = arguments.contains(QStringLiteral("--nibble"));
    const ip::Outcome<planning::AddressPlan, planning::RecipeRefusal> plan =
        planning::AddressPlan::make(recipe);
    QVERIFY(!plan.isRefused());

    // Over an older file of the same name, which is replaced.
    const QString path = writeFile(m_dir, QStringLiteral("saved.tavrelplan"), "old");
    // The empty string is the table. The file is saved again in each round over the previous one,
    // and its bytes must not depend on the output form.
    for (const char* output : {"--csv", "--json", ""}) {
        const QStringList shown =
            *output ? arguments + QStringList{QLatin1String(output)} : arguments;
        const PlanRun plain = runPlan(shown);
        const PlanRun saving = runPlan(shown + QStringList{QStringLiteral("--save"), path});
        QVERIFY(saving.finished);
        QCOMPARE(saving.exitCode, 0);
        QCOMPARE(saving.err, QByteArray());
        // Saving must not change what is printed, so the same command without --save is the
        // reference.
        QCOMPARE(saving.out, plain.out);
        QCOMPARE(readFile(path), planning::planFileBytes(plan.value()));

        // The block form with --existing has the kind column, as --open has.
        QStringList withKinds = shown;
        // An empty --existing adds no subnet but brings the kind column, which --open prints too.
        // A split cannot take --existing, so for it the column is added by csvWithKinds and
        // jsonWithKinds below.
        if (!withKinds.contains(QStringLiteral("--existing")) && count == 0)
            withKinds << QStringLiteral("--existing") << QString();
        const PlanRun opened =
            runPlan(QStringList{QStringLiteral("--open"), path} +
                    (*output ? QStringList{QLatin1String(output)} : QStringList()));
        QCOMPARE(opened.exitCode, 0);
        if (count > 0 && QLatin1String(output) == QLatin1String("--csv"))
            QCOMPARE(opened.out, csvWithKinds(plain.out));
        else if (count > 0 && QLatin1String(output) == QLatin1String("--json"))
            QCOMPARE(jsonOf(opened.out), jsonWithKinds(jsonOf(plain.out)));
        else
            QCOMPARE(opened.out, runPlan(withKinds).out);
    }
}

// A save that fails writes nothing to standard output, says why, ends with status 1 and
// leaves what was there; a link is saved through to its file and stays a link.
void CliPlanFilesTest::failedSaves() {
    const QStringList plan{QStringLiteral("10.0.0.0/24"), QStringLiteral("--needs"),
                           QStringLiteral("a=5")};
    // No part of this folder path exists, so the save fails and must not create the folders
    // either.
    const QString missing = m_dir.filePath(QStringLiteral("no/such/folder/plan.tavrelplan"));
    PlanRun run = runPlan(plan + QStringList{QStringLiteral("--save"), missing});
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    // Compared up to the path only; the reason after it is left open.
    QVERIFY(run.err.startsWith("tavrel-plan: 无法写出结果：" + missing.toUtf8() + ": "));
    QVERIFY(!QFileInfo::exists(missing));

    // The target is a folder that is not empty. The file inside shows afterwards that the folder
    // was neither replaced nor cleared.
    const QString folder = m_dir.filePath(QStringLiteral("a folder"));
    QVERIFY(QDir().mkpath(folder));
    writeFile(m_dir, QStringLiteral("a folder/kept"), "kept");
    run = runPlan(plan + QStringList{QStringLiteral("--save"), folder});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QByteArray());
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(readFile(folder + QStringLiteral("/kept")), QByteArray("kept"));

    const QString target = writeFile(m_dir, QStringLiteral("target.tavrelplan"), "old");
    const QString link = m_dir.filePath(QStringLiteral("link.tavrelplan"));
    // The link points to an older file. Saving to the link must change that file's content and
    // leave the link in place; writing a new file over the link would fail the check for a
    // symbolic link.
    QVERIFY(QFile::link(target, link));
    run = runPlan(plan + QStringList{QStringLiteral("--save"), link});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(readFile(target).startsWith("{\n  \"format\": \"tavrel-plan\""));
}

void CliPlanFilesTest::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");

    const auto row = [](const char* tag, QStringList arguments, const char* chinese,
                        const char* english) {
        QTest::newRow(tag) << arguments << QString::fromUtf8(chinese) << QString::fromUtf8(english);
    };
    // The command line.
    row("--existing with --count", {"10.0.0.0/24", "--count", "4", "--existing", "10.0.0.0/26"},
        "--existing 只能与 --needs 同用，不能与 --count 同用",
        "--existing goes with --needs only, not with --count");
    row("--growth with --hosts", {"10.0.0.0/24", "--growth", "10", "--hosts", "5"},
        "--growth 只能与 --needs 同用，不能与 --hosts 同用",
        "--growth goes with --needs only, not with --hosts");
    row("--nibble with --prefix", {"2001:db8::/48", "--prefix", "64", "--nibble"},
        "--nibble 只能与 --needs 同用，不能与 --prefix 同用",
        "--nibble goes with --needs only, not with --prefix");
    row("--nibble without a way", {"2001:db8::/48", "--nibble"},
        "地址块 2001:db8::/48 需要 --count、--hosts、--prefix 或 --needs 之一",
        "the BLOCK 2001:db8::/48 needs one of --count, --hosts, --prefix and --needs");
    row("--save with --summarize", {"--summarize", "10.0.0.0/25", "--save", "x"},
        "--save 不能与 --summarize 同用", "--save cannot be combined with --summarize");
    // The files a and b are not created by the test. The message expected is about the options, so
    // the combination has to be refused before a file is opened.
    row("--open with --check", {"--open", "a", "--check", "b"}, "--open 不能与 --check 同用",
        "--open cannot be combined with --check");
    row("--open with a way", {"--open", "a", "--count", "4"}, "--open 不能与 --count 同用",
        "--open cannot be combined with --count");
    row("--open with --save", {"--open", "a", "--save", "b"}, "--open 不能与 --save 同用",
        "--open cannot be combined with --save");
    row("--check with --growth", {"--check", "a", "--growth", "5"}, "--check 不能与 --growth 同用",
        "--check cannot be combined with --growth");
    row("--check with --json", {"--json", "--check", "a"}, "--check 不能与 --json 同用",
        "--check cannot be combined with --json");
    row("--open with an operand", {"--open", "a", "10.0.0.0/8"},
        "--open 不接受其他参数：10.0.0.0/8", "--open takes no other operand: 10.0.0.0/8");
    row("--open twice", {"--open", "a", "--open=b"}, "--open 不能与 --open 同用",
        "--open cannot be combined with --open");
    row("--open without a file", {"--open"}, "--open 后缺少值", "--open needs a value");
    // The values.
    for (const char* growth : {"-1", "1001", "ten", "", "5%", "99999"}) {
        // The value is joined with an equals sign, so that -1 cannot be taken for an option and
        // the empty value still counts as given. 1001 is the first number above the limit.
        QTest::addRow("growth %s", *growth ? growth : "empty")
            << QStringList{"10.0.0.0/24", "--needs", "5", QStringLiteral("--growth=") + growth}
            << QStringLiteral("--growth 应为 0 到 1000 之间的整数（百分比）：") + growth
            << QStringLiteral("--growth must be a whole percentage from 0 to 1000: ") + growth;
    }
    // The first item is sound, so the message must give the number of the second. The character
    // position counts within the block's text, not within the whole argument.
    row("existing not a block", {"10.0.0.0/24", "--needs", "5", "--existing", "a=10.0.0.0/26,b=x"},
        "--existing 的第 2 项 b=x：x（第 1 个字符处）：IPv4 地址应是用「.」隔开的四个十进制数，"
        "例如 192.168.1.0。",
        "item 2 of --existing, b=x: an IPv4 address is four dotted decimal octets, such as "
        "192.168.1.0: x (at character 1)");
    row("existing with two names", {"10.0.0.0/24", "--needs", "5", "--existing", "a=b=10.0.0.0/26"},
        "--existing 的第 1 项有多个“=”：a=b=10.0.0.0/26",
        "item 1 of --existing has more than one \"=\": a=b=10.0.0.0/26");
    // The plans.
    row("existing outside the block",
        {"10.0.0.0/24", "--needs", "5", "--existing", "in=10.0.0.0/26,out=10.0.1.0/26"},
        "现有子网 out=10.0.1.0/26 不在地址块 10.0.0.0/24 内",
        "existing subnet out=10.0.1.0/26 is not inside 10.0.0.0/24");
    row("existing of the other family", {"10.0.0.0/24", "--needs", "5", "--existing", "::/64"},
        "现有子网 ::/64 不在地址块 10.0.0.0/24 内",
        "existing subnet ::/64 is not inside 10.0.0.0/24");
    // The second item overlaps neither of the others, so the message must pick out the first and
    // third, which need not be neighbours in the list.
    row("existing overlapping",
        {"10.0.0.0/24", "--needs", "5", "--existing",
         "a=10.0.0.128/25,10.0.0.0/26,b=10.0.0.192/26"},
        "现有子网 a=10.0.0.128/25 与 b=10.0.0.192/26 重叠",
        "existing subnets a=10.0.0.128/25 and b=10.0.0.192/26 overlap");
    row("nibble on IPv4", {"10.0.0.0/24", "--needs", "5", "--nibble"},
        "半字节边界只适用于 IPv6 地址块", "nibble boundaries are for IPv6 blocks only");
    // 100 hosts need 128 addresses, so only .0 and .128 are possible starts. The existing subnets
    // at .64 and .192 stand in both halves. 128 addresses are free in total, but in two pieces of
    // 64.
    row("need finds no room",
        {"10.0.0.0/24", "--needs", "100", "--existing", "10.0.0.64/26,10.0.0.192/26"},
        "第 1 个需求找不到 128 个地址的对齐空闲块：现有子网把空闲空间分得太碎",
        "need 1 finds no free aligned block of 128 addresses: the existing subnets leave the "
        "room in pieces too small");
}

// Refusals in the usage errors' form, status 2, nothing on standard output, nothing saved.
void CliPlanFilesTest::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    const QString saved = m_dir.filePath(QStringLiteral("refused.tavrelplan"));
    QStringList withSave = arguments;
    // --save is added only where it is allowed, with --needs and without --open or --check,
    // because elsewhere it could bring a different refusal. In the other rows both rounds run the
    // same arguments.
    if (!arguments.contains(QStringLiteral("--save")) &&
        !arguments.contains(QStringLiteral("--open")) &&
        !arguments.contains(QStringLiteral("--check")) &&
        arguments.contains(QStringLiteral("--needs")))
        withSave << QStringLiteral("--save") << saved;
    for (const QStringList& asked : {arguments, withSave}) {
        const PlanRun run = runPlan(asked);
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err), refusedForm(chinese, english));
        // The file name is not used by another test here, so its absence means that no refused run
        // has saved.
        QVERIFY(!QFileInfo::exists(saved));
    }
}

// Runs on QCoreApplication alone, so the test needs no display.
QTEST_GUILESS_MAIN(CliPlanFilesTest)
#include "tst_cliplanfiles.moc"
