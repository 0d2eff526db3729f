// tavrel-plan --needs @FILE and --needs -: needs a line at a time, in every form the planner
// window's paste reads, give the plan the same needs as a LIST; refusals name the file or
// standard input and the line; a list longer than one argument may be is read whole.
#include "planrunner.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class CliNeedsInputTest : public QObject {
    Q_OBJECT
private slots:
    void sameAsList_data();
    void sameAsList();
    void refusals_data();
    void refusals();
    void unreadableFile();
    void longerThanAnArgument();

private:
    // Runs the plan with the needs in a file and on standard input; both runs' results, file
    // first.
    std::pair<PlanRun, PlanRun> runBoth(const QStringList& arguments, const QByteArray& needs);

    // Shared by all tests of the class. runBoth writes needs.txt anew each time, so no test may
    // rely on what an earlier one left there.
    QTemporaryDir m_dir;
};

// Stops the whole run with qFatal if the file cannot be written: QVERIFY returns without a value
// and so cannot be used in a function that returns one.
std::pair<PlanRun, PlanRun> CliNeedsInputTest::runBoth(const QStringList& arguments,
                                                       const QByteArray& needs) {
    const QString path = m_dir.filePath(QStringLiteral("needs.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(needs) != needs.size())
        qFatal("cannot write %s", qPrintable(path));
    // Closed before the program starts, so that it finds every byte on disk.
    file.close();
    return {runPlan(arguments + QStringList{"--needs", "@" + path}),
            runPlan(arguments + QStringList{"--needs", "-"}, QString(), needs)};
}

void CliNeedsInputTest::sameAsList_data() {
    QTest::addColumn<QByteArray>("lines");
    // Left empty where no LIST can express the name; sameAsList then looks for the quoted CSV cell
    // instead.
    QTest::addColumn<QString>("list"); // the same needs as a LIST

    QTest::newRow("one count a line") << QByteArray("50\n20\n2\n") << "50,20,2";
    QTest::newRow("spreadsheet columns under their titles")
        << QByteArray("名称\t主机数\tnote\nLAN\t50\tfirst floor\nWAN\t2\n") << "LAN=50,WAN=2";
    QTest::newRow("commas and equals signs, blank lines, CR LF")
        << QByteArray("LAN 1, 50\r\n\r\n  WAN = 2  \r\n7") << "LAN 1=50,WAN=2,7";
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows, and the b of "big" is one.
    QTest::newRow("digit groups, byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                                 "big=1,000\nbigger\t2 000\n")
                                                   << "big=1000,bigger=2000";
    QTest::newRow("a name with commas in a spreadsheet cell")
        << QByteArray("Room 1, 2 and 3\t30\n") << "";
    QTest::newRow("Chinese and emoji names")
        << QByteArray("销售部=50\n😀=3\n") << QStringLiteral("销售部=50,😀=3");
}

void CliNeedsInputTest::sameAsList() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, list);
    // The empty string stands for the table, which has no option of its own.
    for (const QString& output : {QStringLiteral("--csv"), QStringLiteral("--json"), QString()}) {
        QStringList arguments{"10.0.0.0/16"};
        if (!output.isEmpty())
            arguments << output;
        const auto [fromFile, fromInput] = runBoth(arguments, lines);
        QCOMPARE(fromFile.exitCode, 0);
        QCOMPARE(fromFile.err, QByteArray());
        QCOMPARE(fromInput.exitCode, 0);
        QCOMPARE(fromInput.out, fromFile.out);
        if (!list.isEmpty())
            QCOMPARE(fromFile.out, runPlan(arguments + QStringList{"--needs", list}).out);
        else if (output == QLatin1String("--csv")) // a name no LIST can hold, quoted
            QVERIFY(fromFile.out.contains("\"Room 1, 2 and 3\",30,"));
    }
}

void CliNeedsInputTest::refusals_data() {
    QTest::addColumn<QByteArray>("lines");
    // %1 the source as the message names it: "需求文件 PATH " or "标准输入", %2 in English.
    QTest::addColumn<QString>("chinese");
    QTest::addColumn<QString>("english");

    QTest::newRow("a line without a host count, after blank lines and a title")
        << QByteArray("名称,主机数\n\nLAN,50\r\n\r\nprinters\n")
        << "%1第 5 行：第 2 项需求的主机数「printers」不是一个十进制整数。"
        << "%2 line 5: need 2 ('printers'): the host count must be a decimal integer";
    QTest::newRow("a name without its count")
        << QByteArray("a=5\nb=\n") << "%1第 2 行：第 2 项需求没有填写主机数。"
        << "%2 line 2: need 2 ('b=') has no host count";
    QTest::newRow("a count of 0, found by the planner")
        << QByteArray("a=5\n\n\nb=0\n")
        << "%1第 4 行：第 2 项需求的主机数是 0：每项需求至少要有 1 台主机。"
        << "%2 line 4: need 2 (b) asks for 0 hosts";
    QTest::newRow("control characters escaped")
        << QByteArray("\x1b[2J=x\n") << "%1第 1 行：第 1 项需求的主机数「x」不是一个十进制整数。"
        << "%2 line 1: need 1 ('\\x1b[2J=x'): the host count must be a decimal integer";
    // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte.
    QTest::newRow("not UTF-8") << QByteArray("a=5\r\nb=6\r\n\xC3\x28=1\n")
                               << "%1第 3 行：不是 UTF-8 文本"
                               << "%2 line 3: not UTF-8 text";
    // 0xC0 0xAF would be a two-byte spelling of the slash, which UTF-8 forbids.
    QTest::newRow("an overlong form is not UTF-8")
        << QByteArray("\xC0\xAF=1\n") << "%1第 1 行：不是 UTF-8 文本"
        << "%2 line 1: not UTF-8 text";
    // Has neither placeholder, so the file and standard input must give the same message.
    QTest::newRow("no needs at all") << QByteArray("\n  \n") << "--needs 中没有需求"
                                     << "--needs lists no needs";
}

void CliNeedsInputTest::refusals() {
    QFETCH(QByteArray, lines);
    QFETCH(QString, chinese);
    QFETCH(QString, english);
    const QString path = m_dir.filePath(QStringLiteral("needs.txt"));
    const auto [fromFile, fromInput] = runBoth({"10.0.0.0/16"}, lines);
    // Works on copies of the texts, since replace changes a string in place and each is filled in
    // twice. A failed check returns from the lambda only, so the run from standard input is still
    // checked.
    const auto check = [&](const PlanRun& run, const QString& source, const QString& inEnglish) {
        QVERIFY(run.finished);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(QString::fromUtf8(run.err),
                 refusedForm(QString(chinese).replace(QLatin1String("%1"), source),
                             QString(english).replace(QLatin1String("%2"), inEnglish)));
    };
    // The Chinese source name ends in a space after the path; the one for standard input has none.
    check(fromFile, QStringLiteral("需求文件 %1 ").arg(path),
          QStringLiteral("needs file %1").arg(path));
    check(fromInput, QStringLiteral("标准输入"), QStringLiteral("standard input"));
}

void CliNeedsInputTest::unreadableFile() {
    const QString missing = m_dir.filePath(QStringLiteral("missing.txt"));
    // A path that does not exist and one that is a folder. Only the message up to the colon is
    // compared, as the reason after it is not the same for both.
    for (const QString& path : {missing, m_dir.path()}) {
        const PlanRun run = runPlan({"10.0.0.0/16", "--needs", "@" + path});
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QByteArray());
        QVERIFY2(run.err.startsWith(
                     QStringLiteral("tavrel-plan: 无法读取需求文件 %1：").arg(path).toUtf8()),
                 run.err.constData());
    }
}

void CliNeedsInputTest::longerThanAnArgument() {
    // 100,000 needs take more than the 128 KiB one argument may hold.
    QByteArray lines;
    // Sizes run from 1 to 50 hosts, so a need takes at most 64 addresses and all of them at most
    // 6,400,000, well inside the 16,777,216 of a /8.
    for (int i = 1; i <= 100000; ++i)
        lines += "VLAN " + QByteArray::number(i) + "\t" + QByteArray::number(i % 50 + 1) + "\n";
    QVERIFY(lines.size() > 128 * 1024);
    const auto [fromFile, fromInput] = runBoth({"10.0.0.0/8", "--csv"}, lines);
    QCOMPARE(fromFile.exitCode, 0);
    QCOMPARE(fromFile.out, fromInput.out);
    const QList<QByteArray> records = fromFile.out.split('\n');
    // The header, a record a need, and the free blocks after them.
    QVERIFY(records.size() > 100001);
    // The header is at index 0, so record n is at index n. Only the start of the name is checked,
    // because the numbers need not follow the order of the list.
    QVERIFY(records[1].startsWith("1,VLAN "));
    QVERIFY(records[100000].startsWith("100000,VLAN "));
}

QTEST_GUILESS_MAIN(CliNeedsInputTest)
#include "tst_clineedsinput.moc"
