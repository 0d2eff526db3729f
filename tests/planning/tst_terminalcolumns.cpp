// The columns a terminal gives text: wide East Asian characters and emoji two, combining marks,
// joiners and controls none, everything else one; surrogate pairs measured as one character.
#include "planning/terminalcolumns.h"

#include <QTest>

// Feeds a table of texts to terminalColumns and compares each result with a width counted by hand.
// columns_data fills the table and columns runs once per row of it, so a new case needs only a new
// row.
class TerminalColumnsTest : public QObject {
    Q_OBJECT
private slots:
    void columns_data();
    void columns();
};

void TerminalColumnsTest::columns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("columns");

    QTest::newRow("empty") << QString() << 0;
    QTest::newRow("ASCII") << QStringLiteral("LAN-1 x") << 7;
    QTest::newRow("Chinese") << QStringLiteral("销售部") << 6;
    QTest::newRow("Chinese and ASCII") << QStringLiteral("研发A") << 5;
    // Six characters of two columns each.
    QTest::newRow("kana, Hangul, full-width forms") << QStringLiteral("カナ한글ＡＢ") << 12;
    QTest::newRow("ideographic space and CJK punctuation") << QStringLiteral("　，。") << 6;
    QTest::newRow("half-width katakana") << QStringLiteral("ｶﾅ") << 2;
    QTest::newRow("CJK extension B (surrogate pair)") << QStringLiteral("\U00020000") << 2;
    QTest::newRow("emoji (surrogate pairs)") << QStringLiteral("\U0001F600\U0001F680") << 4;
    QTest::newRow("emoji in the basic plane") << QStringLiteral("\u231A\u2705") << 4;
    // These symbols count one column each, unlike the two emoji in the case above.
    QTest::newRow("symbol shown as text") << QStringLiteral("\u2764\u263A") << 2;
    // 2 + 0 + 2: the sequence is not measured as the single picture some terminals draw.
    QTest::newRow("joined emoji: the joiner takes none")
        << QStringLiteral("\U0001F468\u200D\U0001F469") << 4;
    // The selector asks for emoji style, yet the heart keeps its one column.
    QTest::newRow("variation selector takes none") << QStringLiteral("\u2764\uFE0F") << 1;
    QTest::newRow("combining accents take none") << QStringLiteral("e\u0301a\u0300") << 2;
    // The leading consonant takes two columns; the vowel and final consonant join it and add none.
    QTest::newRow("Hangul made of jamo") << QStringLiteral("\u1100\u1161\u11A8") << 2;
    QTest::newRow("control characters take none") << QStringLiteral("a\u001B\u0007\u0085b") << 2;
    QTest::newRow("soft hyphen shows") << QStringLiteral("a\u00ADb") << 3;
    QTest::newRow("supplementary character that is not wide") << QStringLiteral("\U00010400") << 1;
    QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) << 1;
    QTest::newRow("Latin, Greek, Cyrillic") << QStringLiteral("äβж") << 3;
}

void TerminalColumnsTest::columns() {
    QFETCH(QString, text);
    QFETCH(int, columns);
    QCOMPARE(planning::terminalColumns(text), columns);
}

QTEST_GUILESS_MAIN(TerminalColumnsTest)
#include "tst_terminalcolumns.moc"
