// The strong integer types that take their comparisons from one key: each of the six operators
// of each type agrees with the order of the numbers the values stand for, including negative
// values where a type has them and row numbers beyond 64 bits.
#include "classplan/subnetposition.h"
#include "ip/prefixlength.h"
#include "planning/rownumber.h"
#include "resultlist/linenumber.h"

#include <QTest>

namespace {

// All six operators of a and b against the order -1, 0 or 1 of a against b.
template <class Value> bool ordersAs(Value a, Value b, int order) {
    return (a == b) == (order == 0) && (a != b) == (order != 0) && (a < b) == (order < 0) &&
           (a > b) == (order > 0) && (a <= b) == (order <= 0) && (a >= b) == (order >= 0);
}

} // namespace

class OrderedValuesTest : public QObject {
    Q_OBJECT
private slots:
    void followTheirNumbers_data();
    void followTheirNumbers();
    void rowsBeyond64Bits_data();
    void rowsBeyond64Bits();
};

void OrderedValuesTest::followTheirNumbers_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("less") << 3 << 7 << -1;
    QTest::newRow("equal") << 7 << 7 << 0;
    QTest::newRow("greater") << 8 << 7 << 1;
    QTest::newRow("both zero") << 0 << 0 << 0;
    QTest::newRow("next to each other") << 128 << 129 << -1;
    QTest::newRow("negative before positive") << -1 << 1 << -1;
    QTest::newRow("negative against negative") << -2 << -9 << 1;
}

void OrderedValuesTest::followTheirNumbers() {
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, order);
    QVERIFY(ordersAs(ip::PrefixLength(a), ip::PrefixLength(b), order));
    QVERIFY(ordersAs(classplan::SubnetPosition(a), classplan::SubnetPosition(b), order));
    QVERIFY(ordersAs(resultlist::LineNumber(a), resultlist::LineNumber(b), order));
    QVERIFY(ordersAs(resultlist::LineCount(a), resultlist::LineCount(b), order));
    // Rows are counted from 1.
    if (a >= 1 && b >= 1)
        QVERIFY(ordersAs(planning::RowNumber(quint64(a)), planning::RowNumber(quint64(b)), order));
}

void OrderedValuesTest::rowsBeyond64Bits_data() {
    QTest::addColumn<int>("highA"); // bits of the index above the low 64
    QTest::addColumn<quint64>("lowA");
    QTest::addColumn<int>("highB");
    QTest::addColumn<quint64>("lowB");
    QTest::addColumn<int>("order");

    QTest::newRow("2^64 after 2^64 - 1") << 1 << quint64(0) << 0 << ~quint64(0) << 1;
    QTest::newRow("same low bits, higher above") << 1 << quint64(5) << 2 << quint64(5) << -1;
    QTest::newRow("equal beyond 64 bits") << 3 << quint64(9) << 3 << quint64(9) << 0;
}

void OrderedValuesTest::rowsBeyond64Bits() {
    QFETCH(int, highA);
    QFETCH(quint64, lowA);
    QFETCH(int, highB);
    QFETCH(quint64, lowB);
    QFETCH(int, order);
    const auto row = [](int high, quint64 low) {
        return planning::RowNumber::fromIndex(ip::Uint128(quint64(high)) << 64 | low);
    };
    QVERIFY(ordersAs(row(highA, lowA), row(highB, lowB), order));
}

QTEST_APPLESS_MAIN(OrderedValuesTest)
#include "tst_orderedvalues.moc"
