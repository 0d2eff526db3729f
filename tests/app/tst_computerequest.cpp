// The compute request driven through the window: input refusals, the listing of each class,
// the class limits and the continuation box, kept results and Enter as the default button.
#include "windowfixture.h"

#include "resultlist/resultview.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>

using classplan::BoxKind;
// Test columns keep their values as QVariant, so the enum has to be known to Qt's meta-type system
// before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(classplan::BoxKind)

namespace {

const QString crlf = QStringLiteral("\r\n");

// Output fields and their texts after a reset.
const std::pair<const char*, const char*> resetTexts[] = {
    {"SubNetMask", "000.000.000.000"},
    {"MaxPcNo", "0"},
    {"SubNetBit", "0"},
    {"HostBit", "0"},
    {"HostMax", "0"},
    {"SubNetMax", "0"},
    {"SubNetMaskB1", "00000000"},
    {"SubNetMaskB2", "00000000"},
    {"SubNetMaskB3", "00000000"},
    {"SubNetMaskB4", "00000000"},
    {"SUBNETNO", "0"},
    {"SubNetAdd", "000.000.000.000"},
    {"SubNetAdd1", "00000000"},
    {"SubNetAdd2", "00000000"},
    {"SubNetAdd3", "00000000"},
    {"SubNetAdd4", "00000000"},
    {"BCadd", "000.000.000.000"},
    {"BCadd1", "00000000"},
    {"BCadd2", "00000000"},
    {"BCadd3", "00000000"},
    {"BCadd4", "00000000"},
};

// One range as the list shows it, without its line end: rangeLine(1, a, b) gives "1>", a tab, a, a
// tab, "TO", a tab and b.
QString rangeLine(int k, const QString& first, const QString& last) {
    return QString::number(k) + QStringLiteral(">\t") + first + QStringLiteral("\tTO\t") + last;
}

// The suffix is the caller's because the classes differ: the text for A and B ends with a blank,
// the one for C does not.
QString header1(const QString& address, const QString& suffix) {
    return QStringLiteral("您要划分的IP地址是：") + address + suffix;
}

// Takes the count as text, since the header repeats what was typed: " 1" keeps its blank.
QString header2(const QString& count, const QString& mask) {
    return QStringLiteral("您要划分的子网数量是 ") + count + QStringLiteral(" 个，子网掩码是：") +
           mask;
}

// The list's lines; every line the program appends ends with CR LF.
QStringList linesOf(const QString& text) {
    // The marker stands in for the lines, so a comparison with the expected ones fails and shows
    // the reason.
    if (!text.endsWith(crlf))
        return {QStringLiteral("<no final CR LF>")};
    // Splitting leaves an empty piece after the final CR LF, which is not a line. Just that one is
    // dropped: "a", CR LF, CR LF still gives "a" and an empty line.
    QStringList lines = text.split(crlf);
    lines.removeLast();
    return lines;
}

// Takes Enter key presses that reach it, as a group box does under a theme that lets Enter press
// buttons.
class EnterClaimingGroup : public QObject {
public:
    // Stays 0 as long as no Return press gets as far as the watched widget.
    int claimed = 0;

protected:
    // Returning true ends the event here, before the watched widget sees it. The keypad's
    // Key_Enter and every other event pass through.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
            ++claimed;
            return true;
        }
        return false;
    }
};

} // namespace

// Each test drives its own WindowFixture: it fills the entries, computes, then reads boxes,
// fields, list and scroll bar. Tests that depend on earlier state make a first request themselves,
// so they can run alone or in any order.
class ComputeRequestTest : public QObject {
    Q_OBJECT
private slots:
    void refusedInput_data();
    void refusedInput();
    void listingOfEachClass_data();
    void listingOfEachClass();
    void classLimitsAndContinuation_data();
    void classLimitsAndContinuation();
    void keptResultsFollowEachOther();
    void enterRunsTheRequest_data();
    void enterRunsTheRequest();
    void enterComputesWhenAGroupClaimsTheKey();
};

// Each row has one entry at fault, apart from the one that fixes the order of the checks. Both
// settings of `keep` occur, as the list is treated differently under each.
void ComputeRequestTest::refusedInput_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    const QString countMessage = QStringLiteral("要划分的子网数量应为大于0的整数!");
    const QString firstMessage =
        QStringLiteral("IP地址第一部分应在1到223之间!(本程序只划分A,B,C三类地址).");
    const QString loopbackMessage =
        QStringLiteral("127.0.0.0类网址为本机地址,划分没有意义!请重新输入!.");
    const QString secondMessage = QStringLiteral("IP地址第二部分部分应在0到255之间!.");
    const QString thirdMessage = QStringLiteral("IP地址第三部分部分应在0到255之间!.");
    // Streams the values in the order of the columns above, converting the plain strings to the
    // QString type the columns were declared with.
    const auto row = [](const char* tag, const char* count, const char* ip1, const char* ip2,
                        const char* ip3, bool keep, BoxKind kind, const QString& message,
                        const char* focus) {
        QTest::newRow(tag) << QString(count) << QString(ip1) << QString(ip2) << QString(ip3) << keep
                           << kind << message << QString(focus);
    };

    row("count 0", "0", "192", "168", "001", false, BoxKind::Plain, countMessage, "WillSubNo");
    row("count empty, kept", "", "192", "168", "001", true, BoxKind::Plain, countMessage,
        "WillSubNo");
    row("count abc", "abc", "192", "168", "001", false, BoxKind::Plain, countMessage, "WillSubNo");
    // Both the count and the first octet are wrong here; the expected message shows that the count
    // is checked first.
    row("count -3 before octet 000", "-3", "000", "168", "001", false, BoxKind::Plain, countMessage,
        "WillSubNo");
    row("octet 000", "4", "000", "168", "001", false, BoxKind::Error, firstMessage, "Ip1No");
    // 224 is the first value above the allowed 1 to 223, as 000 in the row before is the last one
    // below it.
    row("octet 224, kept", "4", "224", "168", "001", true, BoxKind::Error, firstMessage, "Ip1No");
    // 127 lies within 1 to 223, yet it is refused with a message of its own.
    row("octet 127", "4", "127", "000", "001", false, BoxKind::Error, loopbackMessage, "Ip1No");
    row("second 256", "4", "192", "256", "001", false, BoxKind::Error, secondMessage, "Ip2No");
    // 255 in the second octet is the highest value allowed, so the check has to go on to the
    // third.
    row("third 999", "4", "192", "255", "999", false, BoxKind::Error, thirdMessage, "Ip3No");
}

// A refused check shows its box, resets the outputs (the list only when results are not
// kept), leaves the browser's range and position and the typed entries alone, and puts the
// focus on the field at fault.
void ComputeRequestTest::refusedInput() {
    QFETCH(QString, count);
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(bool, keep);
    QFETCH(BoxKind, kind);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    WindowFixture fx;
    // A good request first, so that the outputs, the list and the browser's range hold something a
    // reset could be seen to change.
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    // A computation leaves the position at 1; 3 therefore shows whether the refused request
    // touched it.
    fx.scrollBar()->setValue(3);
    const QString previous = fx.result()->toPlainText();
    QVERIFY(!previous.isEmpty());
    fx.setKeepResults(keep);
    // Drops the boxes of the first request, so the count below covers the refused one alone.
    fx.boxes.shown.clear();

    fx.request(ip1, ip2, ip3, count);

    // A mismatch leaves the test here, before the first box is indexed.
    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].kind, kind);
    QCOMPARE(fx.boxes.shown[0].text, message);
    for (const auto& [name, text] : resetTexts)
        QCOMPARE(fx.text(name), QString::fromLatin1(text));
    QCOMPARE(fx.result()->toPlainText(), keep ? previous : QString());
    QCOMPARE(fx.focusedName(), focus);
    // Still the 4 subnets of the first request, although the SubNetMax field is back at 0.
    QCOMPARE(fx.scrollBar()->maximum(), 4);
    QCOMPARE(fx.scrollBar()->value(), 3);
    QCOMPARE(fx.text("Ip1No"), ip1);
    QCOMPARE(fx.text("WillSubNo"), count);
}

void ComputeRequestTest::listingOfEachClass_data() {
    QTest::addColumn<QStringList>("entries");
    // The list's first lines, its last lines and its number of lines.
    QTest::addColumn<QStringList>("head");
    // Left empty where `head` already holds the complete list.
    QTest::addColumn<QStringList>("tail");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QStringList>("fields");

    const QString c = QStringLiteral("192.168.001.");
    // 4 subnets take 2 of the last octet's 8 bits and leave 6: blocks of 64 addresses with 62
    // hosts. The second block starts at 64, so its range runs from 65 to 126. Four header lines,
    // four ranges and the empty line make 9.
    QTest::newRow("class C, 4")
        << QStringList{"192", "168", "001", "4"}
        << QStringList{header1("192.168.001.000", QStringLiteral("  是 C 类IP地址")),
                       header2("4", "255.255.255.192"),
                       QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
                       QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"),
                       rangeLine(1, c + "1", c + "62"),
                       rangeLine(2, c + "65", c + "126"),
                       rangeLine(3, c + "129", c + "190"),
                       rangeLine(4, c + "193", c + "254"),
                       QString()}
        << QStringList{} << 9
        << QStringList{"SubNetMask=255.255.255.192",
                       "MaxPcNo=62",
                       "HostMax=62",
                       "SubNetBit=2",
                       "HostBit=6",
                       "SubNetMax=4",
                       "SubNetMaskB4=11000000",
                       "SubNetAdd=192.168.001.000",
                       "SubNetAdd3=00000001",
                       "BCadd=192.168.001.063",
                       "BCadd4=00111111",
                       "SUBNETNO=1"};
    QTest::newRow("class C, one subnet, count typed with a leading blank")
        << QStringList{"192", "168", "001", " 1"}
        << QStringList{header1("192.168.001.000", QStringLiteral("  是 C 类IP地址")),
                       header2(" 1", "255.255.255.000"),
                       QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
                       QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"),
                       rangeLine(1, c + "1", c + "254"),
                       QString()}
        << QStringList{} << 6
        << QStringList{"SubNetMax=1", "MaxPcNo=254", "HostBit=8", "SubNetMaskB3=11111111",
                       "BCadd=192.168.001.255"};
    // 100 is rounded up to 128, or 7 bits. The 9 left give 510 hosts, so a subnet spans two values
    // of the third octet: 0 to 1, then 2 to 3. The ranges write the computed octets without
    // padding, while the BCadd field pads them to three digits.
    QTest::newRow("class B, 100: ends with an empty line")
        << QStringList{"172", "016", "000", "100"}
        << QStringList{header1("172.016.000.000", QStringLiteral("  是 B 类IP地址 ")),
                       header2("100", "255.255.254.000"),
                       QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
                       QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"),
                       rangeLine(1, "172.016.0.1", "172.016.1.254"),
                       rangeLine(2, "172.016.2.1", "172.016.3.254")}
        << QStringList{rangeLine(128, "172.016.254.1", "172.016.255.254"), QString()} << 4 + 128 + 1
        << QStringList{"SubNetMax=128", "MaxPcNo=510", "SubNetMaskB3=11111110",
                       "BCadd=172.016.001.255", "SUBNETNO=1"};
    // 300 is rounded up to 512, or 9 bits: the whole third octet and one bit of the fourth. The 7
    // host bits give 126 hosts, and each third octet holds two subnets, starting at 0 and 128.
    QTest::newRow("class B, 300: no empty line")
        << QStringList{"172", "016", "000", "300"}
        << QStringList{header1("172.016.000.000", QStringLiteral("  是 B 类IP地址 ")),
                       header2("300", "255.255.255.128"),
                       QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
                       QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"),
                       rangeLine(1, "172.016.0.1", "172.016.0.126"),
                       rangeLine(2, "172.016.0.129", "172.016.0.254")}
        << QStringList{rangeLine(512, "172.016.255.129", "172.016.255.254")} << 4 + 512
        << QStringList{"SubNetMax=512", "MaxPcNo=126", "SubNetMaskB4=10000000",
                       "BCadd=172.016.000.127"};
    // 2 bits of the second octet make steps of 64 there, and the 22 host bits left give 4194304 -
    // 2 = 4194302 hosts. The typed 020 and 030 must not reach the ranges or SubNetAdd.
    QTest::newRow("class A, 4: other octets only in the header")
        << QStringList{"010", "020", "030", "4"}
        << QStringList{header1("010.020.030.000", QStringLiteral("  是 A 类IP地址 ")),
                       header2("4", "255.192.000.000"),
                       QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
                       QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"),
                       rangeLine(1, "010.0.0.1", "010.63.255.254"),
                       rangeLine(2, "010.64.0.1", "010.127.255.254"),
                       rangeLine(3, "010.128.0.1", "010.191.255.254"),
                       rangeLine(4, "010.192.0.1", "010.255.255.254")}
        << QStringList{} << 8 << QStringList{"SubNetMax=4",           "MaxPcNo=4194302",
                                             "SubNetMaskB2=11000000", "SubNetAdd=010.000.000.000",
                                             "BCadd=010.063.255.255", "BCadd2=00111111"};
}

// Checks one good request from a fresh window: the list by its ends and its length, so that long
// listings need not be spelled out, then the fields and the browser.
void ComputeRequestTest::listingOfEachClass() {
    QFETCH(QStringList, entries);
    QFETCH(QStringList, head);
    QFETCH(QStringList, tail);
    QFETCH(int, lineCount);
    QFETCH(QStringList, fields);

    WindowFixture fx;
    fx.request(entries[0], entries[1], entries[2], entries[3]);

    QVERIFY(fx.boxes.shown.empty());
    const QStringList lines = linesOf(fx.result()->toPlainText());
    // Comes before the slices below, whose positions mean little if the length is wrong.
    QCOMPARE(lines.size(), lineCount);
    QCOMPARE(lines.mid(0, head.size()), head);
    // An empty tail asks for the slice starting at the very end, which is empty too, so the
    // comparison passes.
    QCOMPARE(lines.mid(lines.size() - tail.size()), tail);
    fx.checkFields(fields);
    QCOMPARE(fx.scrollBar()->minimum(), 1);
    // The browser steps through the subnets actually made, not the number typed: 128 when 100 was
    // asked for.
    QCOMPARE(fx.scrollBar()->maximum(), fx.text("SubNetMax").toInt());
    QCOMPARE(fx.scrollBar()->value(), 1);
}

// The refusals go one past each limit: 129, 16385 and 4194305 are 2^7, 2^14 and 2^22 plus 1. The
// warnings use 8193, which is allowed in both classes but large enough to ask first.
void ComputeRequestTest::classLimitsAndContinuation_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("message");
    // After the request: SubNetMax, the number of list lines and the browser's maximum.
    QTest::addColumn<QString>("subNetMax");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<int>("maximum");

    // The class A message has three lines, joined by bare line feeds, unlike the CR LF of the
    // list.
    const QString aLimit = QStringLiteral("A类IP地址最多有2的24次方(16777216)个子网") +
                           QLatin1Char('\n') +
                           QStringLiteral("但实际应用中最多有2的22次方(4194304)个子网") +
                           QLatin1Char('\n') + QStringLiteral("您的输入有误，请检查!");
    // The previous request (192.168.001, 4 subnets) left SubNetMax 4 and the range 1 to 4.
    QTest::newRow("class C, 129")
        << QStringList{"192", "168", "001", "129"} << true << BoxKind::Error
        << QStringLiteral(
               "C类IP地址最多有256个子网，但实际应用中最多有128个子网，您的输入有误，请检查!")
        << "4" << 0 << 4;
    QTest::newRow("class B, 16385")
        << QStringList{"172", "016", "000", "16385"} << true << BoxKind::Error
        << QStringLiteral("B类IP地址最多有2的16次方(65536)个子网，但实际应用中最多有2的14次方("
                          "16384)个子网，您的输入有误，请检查!")
        << "4" << 0 << 4;
    QTest::newRow("class A, 4194305") << QStringList{"010", "000", "000", "4194305"} << true
                                      << BoxKind::Error << aLimit << "4" << 0 << 4;
    // 8193 is rounded up to 16384, just within the class B limit. SubNetMax already shows it when
    // the box appears, so cancelling keeps that value but leaves the list empty and the browser at
    // 4.
    QTest::newRow("class B, 8193, cancelled")
        << QStringList{"172", "016", "000", "8193"} << false << BoxKind::Warning
        << QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？") << "16384" << 0 << 4;
    // Continuing lists every subnet: 4 header lines and 16384 ranges, with no empty line at the
    // end.
    QTest::newRow("class A, 8193, continued")
        << QStringList{"010", "000", "000", "8193"} << true << BoxKind::Warning
        << QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？") << "16384"
        << 4 + 16384 << 16384;
}

// A plan's own refusal and a cancelled continuation neither reset nor move the focus; the
// list was cleared before the plan ran.
void ComputeRequestTest::classLimitsAndContinuation() {
    QFETCH(QStringList, entries);
    QFETCH(bool, answer);
    QFETCH(BoxKind, kind);
    QFETCH(QString, message);
    QFETCH(QString, subNetMax);
    QFETCH(int, lineCount);
    QFETCH(int, maximum);

    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    // Fills in the entries without computing, so that the answer to the box can be set before the
    // request runs.
    fx.enterRequest(entries[0], entries[1], entries[2], entries[3]);
    fx.boxes.warningAnswers = {answer};
    fx.compute();

    // The boxes are not cleared after the first request, so a single one also shows that it raised
    // none.
    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].kind, kind);
    QCOMPARE(fx.boxes.shown[0].text, message);
    QCOMPARE(fx.text("SubNetMax"), subNetMax);
    // Counts line ends instead of using linesOf(), which would return its marker line for an empty
    // list.
    QCOMPARE(fx.result()->toPlainText().count(crlf), lineCount);
    QCOMPARE(fx.scrollBar()->maximum(), maximum);
    QCOMPARE(fx.focusedName(), QStringLiteral("Comput"));
    // Without a listing the address fields still belong to the first request, even in the
    // cancelled row, where SubNetMax has moved on.
    if (lineCount == 0)
        QCOMPARE(fx.text("SubNetAdd"), QStringLiteral("192.168.001.000"));
}

// Runs two requests with results kept: the list must hold both texts in order, while the browser
// follows the last one.
void ComputeRequestTest::keptResultsFollowEachOther() {
    WindowFixture fx;
    fx.setKeepResults(true);
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("2"));
    const QString first = fx.result()->toPlainText();
    fx.request(QStringLiteral("200"), QStringLiteral("000"), QStringLiteral("000"),
               QStringLiteral("1"));

    // Joining puts a CR LF between the lines and the one added closes the last, so the empty entry
    // makes the text end with two.
    const QString second =
        QStringList{header1("200.000.000.000", QStringLiteral("  是 C 类IP地址")),
                    header2("1", "255.255.255.000"),
                    QStringLiteral("每段子网的网络号是TO前IP的最后一位减1"),
                    QStringLiteral("每段子网的广播地址是TO后IP最后一位加1"),
                    rangeLine(1, "200.000.000.1", "200.000.000.254"),
                    QString()}
            .join(crlf) +
        crlf;
    // The first listing's own empty line is what separates the two; nothing else is expected
    // between them.
    QVERIFY(first.endsWith(crlf + crlf));
    QCOMPARE(fx.result()->toPlainText(), first + second);
    // The first request had 2 subnets, the second 1, so the range does not add up over kept
    // results.
    QCOMPARE(fx.scrollBar()->maximum(), 1);
}

// Plain Enter and the keypad's must compute from any entry tried here; with Shift or Ctrl the key
// must do nothing. Modifiers travel as int and are turned back into flags in the test.
void ComputeRequestTest::enterRunsTheRequest_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("computes");

    QTest::newRow("Enter in the count") << "WillSubNo" << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter in an octet") << "Ip2No" << int(Qt::KeypadModifier) << true;
    QTest::newRow("Shift+Enter") << "WillSubNo" << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << "Ip3No" << int(Qt::ControlModifier) << false;
}

void ComputeRequestTest::enterRunsTheRequest() {
    QFETCH(QString, field);
    QFETCH(int, modifiers);
    QFETCH(bool, computes);

    WindowFixture fx;
    fx.enterRequest(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
                    QStringLiteral("4"));
    // The temporary byte array lives until the end of this statement, long enough for the name to
    // be looked up.
    QLineEdit* target = fx.edit(field.toLatin1().constData());
    target->setFocus(Qt::MouseFocusReason);
    // Qt has two codes: Key_Return for the main key and Key_Enter for the one on the keypad, which
    // also carries KeypadModifier.
    const int key = modifiers & Qt::KeypadModifier ? Qt::Key_Enter : Qt::Key_Return;
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // A fresh window shows 0, so 0 means that no request ran.
    QCOMPARE(fx.text("SubNetMax"), computes ? QStringLiteral("4") : QStringLiteral("0"));
    QCOMPARE(fx.result()->toPlainText().count(crlf), computes ? 9 : 0);
}

// Under some platform themes a group box claims Enter for itself (as a key that presses
// buttons) and keeps it from ever reaching the window; Enter must compute all the same.
void ComputeRequestTest::enterComputesWhenAGroupClaimsTheKey() {
    WindowFixture fx;
    fx.enterRequest(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
                    QStringLiteral("4"));
    EnterClaimingGroup claim;
    // A key press the entry field ignores travels up through its parents, and this filter would
    // take it at the group box.
    fx.window().findChild<QWidget*>(QStringLiteral("InputIpAndNo"))->installEventFilter(&claim);
    QTest::keyClick(fx.edit("WillSubNo"), Qt::Key_Return);
    QCOMPARE(fx.text("SubNetMax"), QStringLiteral("4"));
    // Computing alone is not enough: the key must have been handled before it came to the group.
    QCOMPARE(claim.claimed, 0);
}

QTEST_MAIN(ComputeRequestTest)
#include "tst_computerequest.moc"
