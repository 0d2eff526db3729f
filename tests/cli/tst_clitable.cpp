// tavrel-plan's block table in a terminal: every row's cells start where their column's title
// does, with blanks before them, however wide a row's addresses or names are (mapped IPv4 in
// IPv6 splits, VLSM masks, Chinese, emoji, combining accents); names with control characters are
// shown escaped, so that the table writes no control character but its line feeds.
#include "planrunner.h"

#include <QTest>

#include <algorithm>
#include <vector>

namespace {

// The columns a terminal gives a character, for the characters these plans hold: a model of
// their own, apart from the program's table of ranges.
int columnsOf(char32_t c) {
    if (c >= 0x0300 && c <= 0x036F) // combining accents
        return 0;
    if ((c >= 0x3000 && c <= 0x303E) || (c >= 0x4E00 && c <= 0x9FFF) ||
        (c >= 0xFF01 && c <= 0xFF60) || (c >= 0x1F300 && c <= 0x1FAFF))
        return 2;
    return 1;
}

// Each terminal column of a line: whether a blank fills it. A wide character fills two.
std::vector<bool> blankColumns(const QString& line) {
    std::vector<bool> blank;
    for (const char32_t c : line.toUcs4()) {
        for (int i = 0; i < columnsOf(c); ++i)
            blank.push_back(c == U' ');
    }
    return blank;
}

// Where each cell starts: the first column, and any column after two blanks.
std::vector<size_t> cellStarts(const std::vector<bool>& blank) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < blank.size(); ++i) {
        if (!blank[i] && (i == 0 || (i >= 2 && blank[i - 1] && blank[i - 2])))
            starts.push_back(i);
    }
    return starts;
}

} // namespace

class CliTableTest : public QObject {
    Q_OBJECT
private slots:
    void rowsStayInTheirColumns_data();
    void rowsStayInTheirColumns();
};

void CliTableTest::rowsStayInTheirColumns_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("shown"); // texts the table must hold as they are

    QTest::newRow("IPv6 split with mapped IPv4 rows wider than the last")
        << QStringList{"::/78", "--prefix", "82"}
        << QStringList{"::ffff:255.255.255.255  70368744177663"};
    QTest::newRow("IPv6 split of the mapped block")
        << QStringList{"::ffff:0:0/96", "--count", "16"} << QStringList{"::ffff:240.0.0.0"};
    QTest::newRow("VLSM masks of different widths")
        << QStringList{"10.8.0.0/20", "--needs", "700,1000,3,254,2"}
        << QStringList{"255.255.255.252", "255.255.252.0"};
    QTest::newRow("Chinese, full-width and emoji names")
        << QStringList{"10.0.0.0/24", "--needs", QStringLiteral("销售部=50,😀 x=3,ＬＡＮ=10,研发=2")}
        << QStringList{QStringLiteral("销售部"), QStringLiteral("😀 x"), QStringLiteral("ＬＡＮ")};
    QTest::newRow("combining accents")
        << QStringList{"10.0.0.0/24", "--needs", QStringLiteral("Cafe\u0301=5,Cafe=6")}
        << QStringList{QStringLiteral("Cafe\u0301")};
    QTest::newRow("control characters escaped")
        << QStringList{"192.0.2.0/24", "--needs",
                       QStringLiteral("\x1b[2J\x1b]0;pwned\x07X=5,a\nb=3,c\td=2,e\rf\x7f=1")}
        << QStringList{QStringLiteral("\\x1b[2J\\x1b]0;pwned\\x07X"), QStringLiteral("a\\nb"),
                       QStringLiteral("c\\td"), QStringLiteral("e\\rf\\x7f")};
}

void CliTableTest::rowsStayInTheirColumns() {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, shown);
    const PlanRun run = runPlan(arguments);
    QCOMPARE(run.exitCode, 0);
    for (const char c : run.out)
        QVERIFY2(uchar(c) >= 0x20 || c == '\n', "a control character in the table");
    const QString table = QString::fromUtf8(run.out);
    for (const QString& text : shown)
        QVERIFY2(table.contains(text), qUtf8Printable(text));

    // The rows follow the titles up to the end; free blocks after an empty line and their title.
    const QStringList lines = table.split(QLatin1Char('\n'));
    qsizetype titleLine = 0;
    while (titleLine < lines.size() && !lines[titleLine].startsWith(QStringLiteral("序号 ")))
        ++titleLine;
    QVERIFY(titleLine < lines.size());
    const std::vector<size_t> columns = cellStarts(blankColumns(lines[titleLine]));
    QVERIFY(columns.size() >= 6);
    int rows = 0;
    for (qsizetype i = titleLine + 1; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() || line.startsWith(QStringLiteral("空闲地址块")))
            continue;
        ++rows;
        const std::vector<bool> blank = blankColumns(line);
        // No cell runs into the next: two blanks before each column.
        for (size_t k = 1; k < columns.size(); ++k) {
            QVERIFY2(blank.size() > columns[k] && blank[columns[k] - 1] && blank[columns[k] - 2],
                     qUtf8Printable(line));
        }
        // And each cell starts where its column does (names may hold single blanks).
        for (const size_t start : cellStarts(blank)) {
            QVERIFY2(std::find(columns.begin(), columns.end(), start) != columns.end(),
                     qUtf8Printable(line));
        }
    }
    QVERIFY(rows > 0);
}

QTEST_GUILESS_MAIN(CliTableTest)
#include "tst_clitable.moc"
