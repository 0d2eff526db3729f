// tavrel-plan --csv and --json for every subnet-bit count of each class, checked against plain
// 32-bit address arithmetic: subnet k of a network divided into blocks of 2^h addresses starts
// at network + (k - 1) * 2^h. Large listings are checked at sampled subnets and counted whole;
// JSON goes through a real parser.
#include "mappedlines.h"
#include "planrunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Shifts bind tighter than the & operator, so each octet is moved down first and then masked; the
// top one needs no mask. 0xC0A80100 gives 192.168.1.0.
QString dotted(quint32 a) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(a >> 24)
        .arg(a >> 16 & 255)
        .arg(a >> 8 & 255)
        .arg(a & 255);
}

// The model that both tests compare with. Subnets are numbered from 1, as in the listings.
struct Expected {
    quint32 network;
    int hostBits;
    qint64 subnets;

    quint32 block() const { return quint32(1) << hostBits; }
    // Stays within 32 bits: the last class A row, k = 4194304 with 2 host bits, lies at offset
    // 4194303 * 4 = 16777212, below 2^24.
    quint32 address(qint64 k) const { return network + quint32(k - 1) * block(); }
    QStringList record(qint64 k) const {
        const quint32 a = address(k);
        return {QString::number(k), dotted(a), dotted(a + 1), dotted(a + block() - 2),
                dotted(a + block() - 1)};
    }
    // Every subnet of small listings; of large ones the first and last 300 and every 997th.
    bool sampled(qint64 k) const {
        // Of 4194304 class A subnets this picks 4806. 997 is odd, so the picked rows do not all
        // fall on the same place in an octet.
        return subnets <= 4096 || k <= 300 || k > subnets - 300 || k % 997 == 0;
    }
};

// A missing or wrongly typed field turns into 0 or an empty string, so it shows up as a mismatch
// in the caller's comparison.
QStringList recordOf(const QJsonObject& o) {
    return {QString::number(o.value(QLatin1String("number")).toInteger()),
            o.value(QLatin1String("network")).toString(),
            o.value(QLatin1String("first_host")).toString(),
            o.value(QLatin1String("last_host")).toString(),
            o.value(QLatin1String("broadcast")).toString()};
}

} // namespace

class CliFormatsTest : public QObject {
    Q_OBJECT
private slots:
    // The _data ending keeps Qt Test from running this as a test; csv and json get the same rows
    // through their own data functions.
    void records_data();
    void csv_data() { records_data(); }
    void csv();
    void json_data() { records_data(); }
    void json();
};

void CliFormatsTest::records_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("count");
    QTest::addColumn<quint32>("network");
    QTest::addColumn<int>("subnetBits");
    QTest::addColumn<int>("hostBits");
    QTest::addColumn<QString>("netClass");
    QTest::addColumn<QString>("octetTexts"); // the address as the window's fields hold it

    // The program is given address as it stands; octetTexts is the three-digit form that the
    // JSON's request must echo. maxBits leaves 1 host bit in class C and 2 in B and A.
    struct NetClass {
        const char* name;
        const char* address;
        const char* octetTexts;
        quint32 network;
        int hostTotal;
        int maxBits;
    };
    // Octets outside the class's network (B's third, A's second and third) must not count.
    const NetClass classes[] = {
        {"C", "192.168.1", "192.168.001", 0xC0A80100u, 8, 7},
        {"B", "172.16.5", "172.016.005", 0xAC100000u, 16, 14},
        {"A", "126.20.30", "126.020.030", 0x7E000000u, 24, 22},
    };
    for (const NetClass& c : classes) {
        for (int bits = 0; bits <= c.maxBits; ++bits) {
            QTest::addRow("%s %d subnet bits", c.name, bits)
                << QString::fromLatin1(c.address) << QString::number(qint64(1) << bits) << c.network
                << bits << c.hostTotal - bits << QString::fromLatin1(c.name)
                << QString::fromLatin1(c.octetTexts);
        }
    }
    // A count between two powers of two is rounded up to the next.
    QTest::newRow("B 300 rounded up to 9 bits")
        << QStringLiteral("172.016.000") << QStringLiteral("300") << 0xAC100000u << 9 << 7
        << QStringLiteral("B") << QStringLiteral("172.016.000");
}

void CliFormatsTest::csv() {
    QFETCH(QString, address);
    QFETCH(QString, count);
    QFETCH(quint32, network);
    QFETCH(int, subnetBits);
    QFETCH(int, hostBits);
    const Expected expected{network, hostBits, qint64(1) << subnetBits};

    // Declared before the file and its lines, so it is removed after both are gone, and each row's
    // listing is deleted before the next row makes its own.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.csv"));
    const PlanRun run = runPlan({QStringLiteral("--csv"), address, count}, path);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(nothingButClassPlanNote(run.err), run.err.constData());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    MappedLines lines(file);
    QVERIFY(lines.isValid());
    QCOMPARE(lines.next().toByteArray(),
             QByteArray("number,network,first_host,last_host,broadcast\n"));
    for (qint64 k = 1; k <= expected.subnets; ++k) {
        const QByteArrayView line = lines.next();
        // Checked on every record, sampled or not, which is how the listing is counted.
        if (!line.endsWith('\n'))
            QFAIL(qPrintable(QStringLiteral("record %1 missing or unterminated").arg(k)));
        // Only the newline is cut, so a carriage return would stay in the last cell and fail.
        if (expected.sampled(k))
            QCOMPARE(QString::fromLatin1(line.chopped(1)).split(QLatin1Char(',')),
                     expected.record(k));
    }
    QVERIFY2(lines.atEnd(), "more records than subnets");
}

void CliFormatsTest::json() {
    QFETCH(QString, address);
    QFETCH(QString, count);
    QFETCH(quint32, network);
    QFETCH(int, subnetBits);
    QFETCH(int, hostBits);
    QFETCH(QString, netClass);
    QFETCH(QString, octetTexts);
    const Expected expected{network, hostBits, qint64(1) << subnetBits};

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("plan.json"));
    const PlanRun run = runPlan({QStringLiteral("--json"), address, count}, path);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(nothingButClassPlanNote(run.err), run.err.constData());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    MappedLines lines(file);
    QVERIFY(lines.isValid());

    // Class A listings of 17 to 22 subnet bits skip this pass and are read as a stream alone.
    if (expected.subnets <= 65536) {
        // The whole document, parsed as one.
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(lines.rest().toByteArray(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        const QJsonArray subnets = document.object().value(QLatin1String("subnets")).toArray();
        QCOMPARE(subnets.size(), expected.subnets);
        for (qint64 k = 1; k <= expected.subnets; ++k) {
            if (expected.sampled(k))
                QCOMPARE(recordOf(subnets[k - 1].toObject()), expected.record(k));
        }
        // The parse above took everything to the end; the second pass starts again at the head.
        lines.rewind();
    }

    // Record by record, one per line, each a JSON object, so even the largest listing can be
    // read as a stream: the head up to the array, the records, the end.
    QByteArray head;
    while (!lines.atEnd() && !head.endsWith("[\n"))
        head += lines.next();
    QJsonParseError error{};
    // Closing the array and the object makes the head a document of its own, which works only if
    // the array is the last key. If no line ends with the opening bracket, head is the whole text
    // and the added brackets make the parse fail.
    const QJsonObject plan = QJsonDocument::fromJson(head + "]}", &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject request = plan.value(QLatin1String("request")).toObject();
    QCOMPARE(request.value(QLatin1String("address")).toString(), octetTexts);
    QCOMPARE(request.value(QLatin1String("count")).toString(), count);
    QCOMPARE(plan.value(QLatin1String("class")).toString(), netClass);
    QCOMPARE(plan.value(QLatin1String("network")).toString(), dotted(network));
    QCOMPARE(plan.value(QLatin1String("mask")).toString(), dotted(~quint32(0) << hostBits));
    QCOMPARE(plan.value(QLatin1String("prefix_length")).toInt(), 32 - hostBits);
    QCOMPARE(plan.value(QLatin1String("subnet_bits")).toInt(), subnetBits);
    QCOMPARE(plan.value(QLatin1String("host_bits")).toInt(), hostBits);
    // These two differ in the rounded row: 300 subnets requested, 512 made.
    QCOMPARE(plan.value(QLatin1String("subnets_requested")).toInteger(), count.toLongLong());
    QCOMPARE(plan.value(QLatin1String("subnet_count")).toInteger(), expected.subnets);
    QCOMPARE(plan.value(QLatin1String("hosts_per_subnet")).toInteger(),
             qint64(expected.block()) - 2);

    for (qint64 k = 1; k <= expected.subnets; ++k) {
        QByteArrayView line = lines.next().trimmed();
        if (k < expected.subnets && !line.endsWith(','))
            QFAIL(
                qPrintable(QStringLiteral("record %1 missing or not followed by a comma").arg(k)));
        if (!expected.sampled(k))
            continue;
        if (line.endsWith(','))
            line.chop(1);
        const QJsonObject record = QJsonDocument::fromJson(line.toByteArray(), &error).object();
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
        QCOMPARE(recordOf(record), expected.record(k));
    }
    // Compared byte for byte, so one record too many fails here as well.
    QCOMPARE(lines.rest().toByteArray(), QByteArray("  ]\n}\n"));
}

QTEST_MAIN(CliFormatsTest)
#include "tst_cliformats.moc"
