// tavrel-plan against the window: for the same request its text is the result list's text line
// for line, its --saved bytes are the file the window saves, and --subnet K shows the detail
// fields the browser shows at position K. The window is the one expectation.
#include "mappedlines.h"
#include "planrunner.h"
#include "windowfixture.h"

#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QAbstractButton>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Both files hold the same bytes; read in pieces, as the largest listings are big.
bool sameFiles(const QString& a, const QString& b, QString* why) {
    // Unbuffered sizes and pieces are not needed here: both files are read whole from the start,
    // and every way out before the end leaves its reason in why.
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot open both files");
        return false;
    }
    // Unequal sizes end the comparison here, so the pieces read below have the same length and
    // line up byte for byte.
    if (fa.size() != fb.size()) {
        *why = QStringLiteral("sizes %1 and %2").arg(fa.size()).arg(fb.size());
        return false;
    }
    // Each piece is 1 MiB, and at is the offset of the current piece in both files.
    for (qint64 at = 0; !fa.atEnd(); at += 1 << 20) {
        const QByteArray pa = fa.read(1 << 20);
        const QByteArray pb = fb.read(1 << 20);
        if (pa != pb) {
            // The pieces differ but are equally long, so a differing byte stops this scan. Byte 5
            // of the second piece is reported as 1048576 + 5 = 1048581, counted from 0.
            qint64 i = 0;
            while (pa[i] == pb[i])
                ++i;
            *why = QStringLiteral("first difference at byte %1").arg(at + i);
            return false;
        }
    }
    return true;
}

} // namespace

// Qt Test runs each test slot once for each row of the slot with the same name and _data; each run
// builds its own window.
class CliWindowTest : public QObject {
    Q_OBJECT
private slots:
    void sameListingAsTheWindow_data();
    void sameListingAsTheWindow();
    void subnetAsTheDetailBrowserShowsIt_data();
    void subnetAsTheDetailBrowserShowsIt();
};

// The typed octets are padded to three digits, while the address comes with or without leading
// zeros and once with a fourth octet. The count stays text, so that " 4" and "$4000" reach both
// programs as written.
void CliWindowTest::sameListingAsTheWindow_data() {
    QTest::addColumn<QString>("address");   // as given to tavrel-plan
    QTest::addColumn<QStringList>("typed"); // the three octet fields as typed into the window
    QTest::addColumn<QString>("count");

    const auto row = [](const char* name, const char* address, QStringList typed,
                        const char* count) {
        QTest::newRow(name) << QString::fromLatin1(address) << typed << QString::fromLatin1(count);
    };
    row("C one subnet", "192.168.1", {"192", "168", "001"}, "1");
    row("C 4, count typed with a blank", "192.168.001", {"192", "168", "001"}, " 4");
    row("C 44, highest octets", "223.255.255", {"223", "255", "255"}, "44");
    row("C 128, one host bit", "200.0.0.0", {"200", "000", "000"}, "128");
    row("B one subnet", "172.16.0", {"172", "016", "000"}, "1");
    row("B 128, short listing, third octet shown", "191.255.5", {"191", "255", "005"}, "128");
    // 128 is 2^7, so 129 is the first count that needs an eighth subnet bit.
    row("B 129, long listing", "128.0.0", {"128", "000", "000"}, "129");
    row("B 300", "172.16.0", {"172", "016", "000"}, "300");
    row("B 8193, past the question", "172.016.000", {"172", "016", "000"}, "8193");
    row("B 16384 in hex", "172.16.0", {"172", "016", "000"}, "$4000");
    row("A one subnet, other octets shown", "10.20.30", {"010", "020", "030"}, "1");
    row("A 2", "126.0.0", {"126", "000", "000"}, "2");
    row("A 128", "1.0.0", {"001", "000", "000"}, "128");
    row("A 256", "10.0.0", {"010", "000", "000"}, "256");
    row("A 32769", "10.0.0", {"010", "000", "000"}, "32769");
    row("A 70000", "99.1.2", {"099", "001", "002"}, "70000");
    row("A 4194304, the largest", "010.000.000", {"010", "000", "000"}, "4194304");
}

// One window request serves as the expectation for two runs of tavrel-plan, first the plain text
// and then --saved.
void CliWindowTest::sameListingAsTheWindow() {
    QFETCH(QString, address);
    QFETCH(QStringList, typed);
    QFETCH(QString, count);
    QTemporaryDir folder;

    WindowFixture fx;
    fx.request(typed[0], typed[1], typed[2], count);
    // A request that raises no box passes this loop too; a box of another kind, such as an error,
    // fails the row.
    for (const ScriptedBoxes::Shown& box : fx.boxes.shown)
        QCOMPARE(int(box.kind), int(classplan::BoxKind::Warning)); // the question, answered OK
    const resultlist::ResultDocument& list = *fx.result()->document();
    // Keeps a nearly empty listing from passing as a match.
    QVERIFY(list.lineCount() > resultlist::LineCount(4));

    // The text: each of the list's lines in UTF-8, ended by LF.
    const QString textPath = folder.filePath(QStringLiteral("plan.txt"));
    const PlanRun text = runPlan({address, count}, textPath);
    QVERIFY(text.finished);
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(nothingButClassPlanNote(text.err), text.err.constData());
    // Declared before lines, so the file outlives the reader that works on it.
    QFile produced(textPath);
    QVERIFY(produced.open(QIODevice::ReadOnly));
    MappedLines lines(produced);
    QVERIFY(lines.isValid());
    // Every line the program appended ends with CR LF, so the list's last caret line is empty.
    QCOMPARE(list.line(list.lastCaretLine()), QString());
    for (qint64 i = 0; i < list.lineCount().get(); ++i) {
        if (lines.atEnd())
            QFAIL(qPrintable(QStringLiteral("the output ends before line %1").arg(i + 1)));
        // The line still has its LF, which chopped(1) takes off. A CR before it would remain and
        // count as a difference from the list's text.
        const QByteArrayView line = lines.next();
        const QString shown = list.line(resultlist::LineNumber(i));
        if (!line.endsWith('\n') || line.chopped(1) != shown.toUtf8())
            QFAIL(qPrintable(QStringLiteral("line %1: \"%2\", the window has \"%3\"")
                                 .arg(i + 1)
                                 .arg(QString::fromUtf8(line), shown)));
    }
    // The loop stops at the list's last line, so surplus output is caught only here.
    QVERIFY2(lines.atEnd(), "tavrel-plan wrote more lines than the list holds");

    // --saved: the bytes of the window's own save.
    const QString windowFile = folder.filePath(QStringLiteral("Result.txt"));
    // The answer has to be in place before the click that opens the dialog.
    fx.saveDialog.answers = {windowFile};
    QTest::mouseClick(fx.button("SaveResult"), Qt::LeftButton);
    QVERIFY(QFile::exists(windowFile));
    const QString savedPath = folder.filePath(QStringLiteral("saved.txt"));
    const PlanRun saved = runPlan({QStringLiteral("--saved"), address, count}, savedPath);
    QCOMPARE(saved.exitCode, 0);
    QVERIFY2(nothingButClassPlanNote(saved.err), saved.err.constData());
    QString why;
    QVERIFY2(sameFiles(savedPath, windowFile, &why), qPrintable(why));
}

// K counts from 1 and runs to the power of two that holds the count, so it may exceed the count
// asked for.
void CliWindowTest::subnetAsTheDetailBrowserShowsIt_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("k");

    QTest::newRow("C first") << "192.168.1" << QStringList{"192", "168", "001"} << "6" << 1;
    // 100 subnets need 7 bits, which gives 2^7 = 128 positions, and K = 128 is the last.
    QTest::newRow("C last, one host bit")
        << "223.0.255" << QStringList{"223", "000", "255"} << "100" << 128;
    QTest::newRow("B one subnet") << "172.16.0" << QStringList{"172", "016", "000"} << "1" << 1;
    QTest::newRow("B middle, 9 bits")
        << "172.16.0" << QStringList{"172", "016", "000"} << "300" << 300;
    QTest::newRow("B last, 14 bits")
        << "191.255.0" << QStringList{"191", "255", "000"} << "16384" << 16384;
    QTest::newRow("A 3 bits") << "10.0.0" << QStringList{"010", "000", "000"} << "8" << 7;
    // 4000 needs 12 bits, or 4096 positions. K = 2049 has index 2048 = 2^11, the first in the
    // upper half.
    QTest::newRow("A 12 bits") << "10.0.0" << QStringList{"010", "000", "000"} << "4000" << 2049;
    QTest::newRow("A 22 bits, deep")
        << "126.0.0" << QStringList{"126", "000", "000"} << "4194304" << 3000001;
}

// Moves the window to position K, builds the text its detail fields amount to, and expects the
// program's whole output to equal it.
void CliWindowTest::subnetAsTheDetailBrowserShowsIt() {
    QFETCH(QString, address);
    QFETCH(QStringList, typed);
    QFETCH(QString, count);
    QFETCH(int, k);

    WindowFixture fx;
    fx.request(typed[0], typed[1], typed[2], count);
    // setValue clamps to the bar's range, so K must be a position that exists for the row's count.
    fx.scrollBar()->setValue(k);
    // Joins the four fields named by the prefix and 1 to 4 with dots: "BCadd" reads BCadd1 to
    // BCadd4.
    const auto binary = [&](const char* prefix) {
        QStringList octets;
        for (int i = 1; i <= 4; ++i)
            octets << fx.text((QByteArray(prefix) + QByteArray::number(i)).constData());
        return octets.join(QLatin1Char('.'));
    };
    // Four lines of a label and its values, parted by tabs. The last three lines carry the dotted
    // address and then its binary octets; the subnet number has no binary form.
    const QString shown =
        QStringLiteral("子网\t") + fx.text("SUBNETNO") + QStringLiteral("\n子网掩码\t") +
        fx.text("SubNetMask") + '\t' + binary("SubNetMaskB") + QStringLiteral("\n子网地址\t") +
        fx.text("SubNetAdd") + '\t' + binary("SubNetAdd") + QStringLiteral("\n广播地址\t") +
        fx.text("BCadd") + '\t' + binary("BCadd") + '\n';

    const PlanRun run = runPlan({QStringLiteral("--subnet"), QString::number(k), address, count});
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(nothingButClassPlanNote(run.err), run.err.constData());
    QCOMPARE(QString::fromUtf8(run.out), shown);
}

// The window's widgets need a full application object, which the guiless main would not provide.
QTEST_MAIN(CliWindowTest)
#include "tst_cliwindow.moc"
