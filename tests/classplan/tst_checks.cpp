/*
 * Checks how a typed request of three octets and a subnet count is accepted or refused, and what
 * texts a reset puts into the output fields. Rows made in refusals_data() go one at a time to
 * refusals(), which calls checkRequest() and compares the problem, box kind, message and focus
 * field of the result. Several rows hold more than one bad value, so they also fix the order of
 * the checks: count, then first, second and third octet. The reset test stands apart and compares
 * one fixed list.
 */
#include "classplan/checks.h"
#include "classplan/field.h"

#include <QTest>

using namespace classplan;

// QTest columns hold values as QVariant, so these types must be known to the metatype system
// before addColumn and QFETCH use them. The macro belongs at global scope, hence the qualified
// names.
Q_DECLARE_METATYPE(classplan::BoxKind)
Q_DECLARE_METATYPE(classplan::Field)
Q_DECLARE_METATYPE(classplan::RequestRefusal::Problem)

using Problem = classplan::RequestRefusal::Problem;

class TestChecks : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs the two slots by name: the _data slot builds the table, then refusals() runs
    // once per row.
    void refusals_data();
    void refusals();
    void resetWritesEveryOutputInOrder();
};

// Both lambdas below stream their values in the order of these columns, so a new or moved column
// has to be matched in each of them.
void TestChecks::refusals_data() {
    QTest::addColumn<QString>("ip1");
    QTest::addColumn<QString>("ip2");
    QTest::addColumn<QString>("ip3");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Field>("focus");

    // The messages are compared character for character, including endings such as "!.", so a
    // change of punctuation in the checks fails here.
    const QString countMessage = QStringLiteral("要划分的子网数量应为大于0的整数!");
    const QString firstMessage =
        QStringLiteral("IP地址第一部分应在1到223之间!(本程序只划分A,B,C三类地址).");
    const QString loopbackMessage =
        QStringLiteral("127.0.0.0类网址为本机地址,划分没有意义!请重新输入!.");
    const QString secondMessage = QStringLiteral("IP地址第二部分部分应在0到255之间!.");
    const QString thirdMessage = QStringLiteral("IP地址第三部分部分应在0到255之间!.");

    // The values after false just fill the remaining columns, since a row needs one value per
    // column; refusals() returns before comparing them.
    auto ok = [](const char* name, const char* a, const char* b, const char* c, const char* n) {
        QTest::newRow(name) << a << b << c << n << false << Problem::CountNotPositive
                            << BoxKind::Plain << QString() << Field::SubnetCount;
    };
    auto refused = [](const char* name, const char* a, const char* b, const char* c, const char* n,
                      Problem problem, BoxKind kind, const QString& message, Field focus) {
        QTest::newRow(name) << a << b << c << n << true << problem << kind << message << focus;
    };

    refused("count 0", "192", "168", "001", "0", Problem::CountNotPositive, BoxKind::Plain,
            countMessage, Field::SubnetCount);
    refused("count empty", "192", "168", "001", "", Problem::CountNotPositive, BoxKind::Plain,
            countMessage, Field::SubnetCount);
    refused("count letters", "192", "168", "001", "abc", Problem::CountNotPositive, BoxKind::Plain,
            countMessage, Field::SubnetCount);
    refused("count negative", "192", "168", "001", "-3", Problem::CountNotPositive, BoxKind::Plain,
            countMessage, Field::SubnetCount);
    // A blank after the digits makes the count unreadable, while a blank before them is accepted
    // further down.
    refused("count trailing blank", "192", "168", "001", "4 ", Problem::CountNotPositive,
            BoxKind::Plain, countMessage, Field::SubnetCount);
    // The count is checked first, so bad octets are not examined.
    refused("count before octets", "000", "999", "999", "0", Problem::CountNotPositive,
            BoxKind::Plain, countMessage, Field::SubnetCount);
    // 000 lies just below the range 1 to 223 and 224 just above it.
    refused("first octet 000", "000", "000", "000", "4", Problem::FirstOctetOutOfRange,
            BoxKind::Error, firstMessage, Field::FirstOctet);
    refused("first octet 224", "224", "000", "000", "4", Problem::FirstOctetOutOfRange,
            BoxKind::Error, firstMessage, Field::FirstOctet);
    refused("first octet 999", "999", "000", "000", "4", Problem::FirstOctetOutOfRange,
            BoxKind::Error, firstMessage, Field::FirstOctet);
    // 127 is inside 1 to 223, so the range check alone would let it through; it has its own
    // problem and message.
    refused("loopback", "127", "000", "000", "4", Problem::Loopback, BoxKind::Error,
            loopbackMessage, Field::FirstOctet);
    refused("first octet before second", "224", "999", "000", "4", Problem::FirstOctetOutOfRange,
            BoxKind::Error, firstMessage, Field::FirstOctet);
    // 256 is the first value above the octet range.
    refused("second octet 256", "010", "256", "000", "4", Problem::SecondOctetOutOfRange,
            BoxKind::Error, secondMessage, Field::SecondOctet);
    refused("second before third", "010", "256", "999", "4", Problem::SecondOctetOutOfRange,
            BoxKind::Error, secondMessage, Field::SecondOctet);
    refused("third octet 256", "172", "016", "256", "4", Problem::ThirdOctetOutOfRange,
            BoxKind::Error, thirdMessage, Field::ThirdOctet);
    // The third octet is checked in every class, even where the plan never uses it.
    refused("third octet in class A", "010", "000", "300", "4", Problem::ThirdOctetOutOfRange,
            BoxKind::Error, thirdMessage, Field::ThirdOctet);

    // 126 and 128 are the neighbours of the refused 127, so these rows show that the loopback
    // check takes out one value and no more.
    ok("class A low edge", "001", "000", "000", "4");
    ok("class A high edge", "126", "255", "255", "4");
    ok("class B edges", "128", "000", "000", "1");
    ok("class C high edge", "223", "000", "000", "1");
    ok("count with leading blank", "192", "168", "001", " 4");
    // The 0x prefix is understood, so this count reads as 16.
    ok("count in hex", "192", "168", "001", "0x10");
    // Limits per class are the plans' business, not the checks'.
    ok("count above every limit", "192", "168", "001", "9999999");
}

void TestChecks::refusals() {
    QFETCH(QString, ip1);
    QFETCH(QString, ip2);
    QFETCH(QString, ip3);
    QFETCH(QString, count);
    QFETCH(bool, refused);
    QFETCH(Problem, problem);
    QFETCH(BoxKind, kind);
    QFETCH(QString, message);
    QFETCH(Field, focus);

    const std::optional<RequestRefusal> refusal = checkRequest({ip1, ip2, ip3, count});
    // A failed QCOMPARE leaves the function, so the optional is not dereferenced below when an
    // expected refusal is absent.
    QCOMPARE(refusal.has_value(), refused);
    if (!refused)
        return;
    QCOMPARE(refusal->problem, problem);
    QCOMPARE(refusal->kind, kind);
    QCOMPARE(refusal->message, message);
    QCOMPARE(refusal->focus, focus);
}

// Comparing lists of pairs makes the order of the 21 writes count as well as their texts. Dotted
// fields reset to three digits per octet, binary fields to eight zeros and number fields to a
// single 0.
void TestChecks::resetWritesEveryOutputInOrder() {
    const QList<QPair<QString, QString>> expected = {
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
    QList<QPair<QString, QString>> actual;
    for (const FieldWrite& write : resetOutputWrites())
        actual.append({classplan::objectName(write.field), write.text});
    QCOMPARE(actual, expected);
}

// No application object is created, so the code tested here has to work without an event loop.
QTEST_APPLESS_MAIN(TestChecks)
#include "tst_checks.moc"
