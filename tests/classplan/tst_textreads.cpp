/*
 * Checks how texts are read as 32-bit integers and how numbers are turned into the decimal and
 * binary texts of the fields. Each row is run through both readers: the lenient one gives 0 for a
 * bad text, the strict one returns a refusal that keeps the text. The binary tables belong with
 * this, because a digit string too large to read as a decimal integer produces the same conversion
 * error.
 */
#include "classplan/conversionerror.h"
#include "classplan/intread.h"
#include "classplan/textforms.h"

#include <QTest>

using namespace classplan;

class TestTextReads : public QObject {
    Q_OBJECT

private slots:
    void reads_data();
    void reads();
    void plainAndThreeDigit_data();
    void plainAndThreeDigit();
    void binaryDigits_data();
    void binaryDigits();
    void binaryOctetText_data();
    void binaryOctetText();
};

void TestTextReads::reads_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");

    QTest::newRow("decimal") << "44" << true << 44;
    QTest::newRow("leading blanks") << "  44" << true << 44;
    QTest::newRow("trailing blank") << "44 " << false << 0;
    QTest::newRow("inner blank") << "4 4" << false << 0;
    QTest::newRow("blank after sign") << "- 4" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("minus") << "-3" << true << -3;
    QTest::newRow("sign alone") << "-" << false << 0;
    QTest::newRow("two signs") << "+-3" << false << 0;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("raw octet") << "190" << true << 190;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negated
    // literal would have a wider type.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483647 - 1);
    QTest::newRow("above int max") << "2147483648" << false << 0;
    QTest::newRow("below int min") << "-2147483649" << false << 0;
    QTest::newRow("eleven binary digits") << "10000000000" << false << 0;
    QTest::newRow("many leading zeros") << "0000000000044" << true << 44;
    QTest::newRow("tab is no blank") << "\t4" << false << 0;
    // Unicode counts this character as a decimal digit, and QChar::isDigit accepts it, so the
    // reader has to test for ASCII digits.
    QTest::newRow("full-width digit") << QString::fromUtf8("\xef\xbc\x94") << false << 0;
    // This is the form binaryDigits gives for -5, and its refusal is what makes a negative octet
    // fail.
    QTest::newRow("reversed negative") << "5-" << false << 0;

    QTest::newRow("dollar hex") << "$FF" << true << 255;
    QTest::newRow("x hex") << "x10" << true << 16;
    QTest::newRow("X hex lower digits") << "Xff" << true << 255;
    QTest::newRow("0x hex") << "0x10" << true << 16;
    QTest::newRow("0X hex") << "0X1a" << true << 26;
    QTest::newRow("blank and sign before hex") << " -$10" << true << -16;
    QTest::newRow("hex without digits") << "$" << false << 0;
    QTest::newRow("0x without digits") << "0x" << false << 0;
    QTest::newRow("bad hex digit") << "$1G" << false << 0;
    QTest::newRow("hex 7FFFFFFF") << "$7FFFFFFF" << true << 2147483647;
    // Eight hex digits are a 32-bit pattern: the top bit makes it negative.
    QTest::newRow("hex all ones") << "$FFFFFFFF" << true << -1;
    QTest::newRow("hex top bit") << "0x80000000" << true << int(-2147483647 - 1);
    // Leading zeros do not count towards the limit of eight hex digits; the next row has nine
    // significant ones and is refused.
    QTest::newRow("hex leading zeros") << "$000000000FF" << true << 255;
    QTest::newRow("nine hex digits") << "$100000000" << false << 0;
}

void TestTextReads::reads() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);

    // A lenient result of 0 is ambiguous: it stands for a bad text as well as for a real zero. The
    // strict read below tells the two apart.
    QCOMPARE(lenientRead(text), valid ? value : 0);
    const ip::Outcome<qint32, ConversionError> strict = strictRead(text);
    QCOMPARE(strict.ok(), valid);
    if (valid) {
        QCOMPARE(strict.value(), value);
        return;
    }
    QCOMPARE(strict.refusal().message(),
             QStringLiteral("'%1' is not a valid integer value").arg(text));
    // The refused text comes back unchanged, with its blanks and signs.
    QCOMPARE(strict.refusal().text(), text);
}

void TestTextReads::plainAndThreeDigit_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("three");

    const auto row = [](const char* tag, qint64 value, const char* plain, const char* three) {
        QTest::newRow(tag) << value << QString(plain) << QString(three);
    };
    row("0", 0, "0", "000");
    row("1", 1, "1", "001");
    row("63", 63, "63", "063");
    row("255", 255, "255", "255");
    row("1000", 1000, "1000", "1000");
    row("4194304", 4194304, "4194304", "4194304");
    row("beyond 32 bits", 8589934592LL, "8589934592", "8589934592");
    // Padding counts digits and leaves out the sign, so -5 becomes -005 and -1234 stays as it is.
    row("-5", -5, "-5", "-005");
    row("-1234", -1234, "-1234", "-1234");
}

void TestTextReads::plainAndThreeDigit() {
    QFETCH(qint64, value);
    QFETCH(QString, plain);
    QFETCH(QString, three);
    QCOMPARE(plainDecimal(value), plain);
    QCOMPARE(threeDigit(value), three);
}

void TestTextReads::binaryDigits_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("digits");

    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("1") << qint64(1) << "1";
    QTest::newRow("2") << qint64(2) << "10";
    QTest::newRow("192") << qint64(192) << "11000000";
    // Negative values do not come out in binary: the result is the decimal digits in reverse order
    // with the minus at the end, so -12 gives 21-. The smallest 32-bit value follows the same
    // pattern, 2147483648 read backwards.
    QTest::newRow("-1") << qint64(-1) << "1-";
    QTest::newRow("-5") << qint64(-5) << "5-";
    QTest::newRow("-12") << qint64(-12) << "21-";
    QTest::newRow("int min") << qint64(-2147483648LL) << "8463847412-";
    QTest::newRow("4194304") << qint64(4194304) << "10000000000000000000000";
}

void TestTextReads::binaryDigits() {
    QFETCH(qint64, value);
    QFETCH(QString, digits);
    // The namespace has to be named, because inside the class the test slot of the same name hides
    // the function.
    QCOMPARE(classplan::binaryDigits(value), digits);
}

void TestTextReads::binaryOctetText_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("text");    // empty when the conversion error is expected
    QTest::addColumn<QString>("errorOn"); // the digit text the error names

    const auto row = [](const char* tag, qint64 value, const char* text, const char* errorOn) {
        QTest::newRow(tag) << value << QString(text) << QString(errorOn);
    };
    row("0", 0, "00000000", "");
    row("1", 1, "00000001", "");
    row("2", 2, "00000010", "");
    row("5", 5, "00000101", "");
    row("128", 128, "10000000", "");
    row("192", 192, "11000000", "");
    row("254", 254, "11111110", "");
    row("255", 255, "11111111", "");
    // Eight digits is a minimum width, not a limit: 256 needs nine and keeps them.
    row("256", 256, "100000000", "");
    row("511", 511, "111111111", "");
    row("999", 999, "1111100111", "");
    row("1023", 1023, "1111111111", "");
    // The limit comes from reading the digits as a decimal number. 1023 gives 1111111111, which is
    // below 2147483647 and passes; 1024 gives 10000000000, which is above it and is refused.
    row("1024", 1024, "", "10000000000");
    row("-5", -5, "", "5-");
    row("beyond 32 bits", 4294967296LL, "", "100000000000000000000000000000000");
}

void TestTextReads::binaryOctetText() {
    QFETCH(qint64, value);
    QFETCH(QString, text);
    QFETCH(QString, errorOn);
    const ip::Outcome<QString, ConversionError> binary = classplan::binaryOctetText(value);
    // An empty errorOn marks a row that has to succeed, so a row fills either text or errorOn.
    QCOMPARE(binary.ok(), errorOn.isEmpty());
    if (binary.ok()) {
        QCOMPARE(binary.value(), text);
        return;
    }
    QCOMPARE(binary.refusal().message(),
             QStringLiteral("'%1' is not a valid integer value").arg(errorOn));
}

QTEST_APPLESS_MAIN(TestTextReads)
#include "tst_textreads.moc"
