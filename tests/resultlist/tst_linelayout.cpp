// Layout of one line: long lines in pieces, laid out again only where an edit reaches.
#include "classalines.h"
#include "resultlist/linelayout.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>

using resultlist::LineLayout;
using resultlist::LineRow;

namespace {

// Letters without a single break opportunity, with surrogate pairs and combining marks among
// them, so that pieces must be cut inside words.
QString unbroken(qsizetype size) {
    QString text;
    for (qsizetype i = 0; text.size() < size; ++i) {
        text += QLatin1Char(char('a' + i % 26));
        if (i % 97 == 0)
            text += QStringLiteral("\U0001F600");
        if (i % 89 == 0)
            text += QChar(0x0301);
    }
    return text;
}

LineLayout::Format format(bool wrap = true) {
    LineLayout::Format f;
    f.font = QApplication::font();
    f.wrap = wrap;
    f.width = 300;
    f.tabStop = 8 * QFontMetricsF(f.font).horizontalAdvance(QLatin1Char('x'));
    f.rowHeight = QFontMetricsF(f.font).lineSpacing();
    return f;
}

// The width a row of `text` takes laid out alone.
qreal aloneWidth(const QString& text, const LineLayout::Format& f) {
    QTextLayout lay(text, f.font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(f.tabStop);
    lay.setTextOption(option);
    lay.beginLayout();
    QTextLine line = lay.createLine();
    line.setLineWidth(1e6);
    lay.endLayout();
    return line.naturalTextWidth();
}

// Every row of `lay`, first to last, walked a row at a time.
std::vector<LineRow> rowsOf(const LineLayout& lay) {
    std::vector<LineRow> rows{LineRow{}};
    for (;;) {
        qint64 delta = 1;
        const LineRow next = lay.moved(rows.back(), delta);
        if (delta != 0)
            return rows;
        rows.push_back(next);
    }
}

// The rows of `lay` are the line's text (`shown`, with any composition), cut in order, each fitting
// the width it shows; keys land where they should.
void checkRows(const LineLayout& lay, const QString& shown, const LineLayout::Format& f) {
    const QString& text = shown;
    const std::vector<LineRow> all = rowsOf(lay);
    QCOMPARE(lay.rowStart(all.front()), 0);
    const int rows = int(all.size());
    QCOMPARE(lay.lastRow(), all.back());
    QCOMPARE(lay.rowsBetween(all.front(), lay.end(), rows), rows);
    for (int r = 0; r < rows; ++r) {
        const LineRow row = all[std::size_t(r)];
        const int start = lay.rowStart(row);
        const int next = r + 1 < rows ? lay.rowStart(all[std::size_t(r) + 1]) : int(text.size());
        QVERIFY2(next > start || (rows == 1 && text.isEmpty()), qPrintable(QString::number(r)));
        QVERIFY(start == 0 || !text.at(start).isLowSurrogate());
        QCOMPARE(lay.rowAt(start), row);
        QCOMPARE(lay.xToCursor(row, -10), start);
        QVERIFY(lay.rowEnd(row) <= next && lay.rowEnd(row) >= start);
        const QString rowText = text.mid(start, next - start);
        QCOMPARE(lay.rowText(row), rowText);
        QVERIFY2(lay.naturalRowWidth(row) <= f.width + 1 || rowText.size() <= 2,
                 qPrintable(rowText));
        // Trailing blanks count in part at most.
        QString trimmed = rowText;
        while (!trimmed.isEmpty() && trimmed.back().isSpace())
            trimmed.chop(1);
        QVERIFY2(lay.naturalRowWidth(row) > aloneWidth(trimmed, f) - 1 &&
                     lay.naturalRowWidth(row) < aloneWidth(rowText, f) + 1,
                 qPrintable(QStringLiteral("row %1: %2").arg(r).arg(rowText)));
        QCOMPARE(lay.cursorToX(start), 0.0);
    }
    QCOMPARE(lay.rowEnd(all.back()), int(text.size()));
    QCOMPARE(lay.rowAt(int(text.size())), all.back());
}

} // namespace

class TestLineLayout : public QObject {
    Q_OBJECT
private slots:
    void rowsCoverTheLine_data();
    void rowsCoverTheLine();
    void editKeepsUntouchedPieces_data();
    void editKeepsUntouchedPieces();
    void wordMovesCrossPieces();
    void longLineLaysOutWhatIsReached();
};

void TestLineLayout::rowsCoverTheLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pieces");
    QTest::newRow("empty line") << QString() << 1;
    QTest::newRow("short line") << ClassALines::expected(4) << 1;
    QTest::newRow("long listing line cut after blanks") << joinedListing(60000) << 14;
    QTest::newRow("long line without breaks, pairs and marks") << unbroken(40000) << 9;
}

void TestLineLayout::rowsCoverTheLine() {
    QFETCH(QString, text);
    QFETCH(int, pieces);
    const LineLayout lay(text, format());
    QCOMPARE(lay.text(), text);
    QCOMPARE(lay.pieceCount(), pieces);
    checkRows(lay, text, format());

    // Unwrapped, a line is one row however long.
    const LineLayout unwrapped(text, format(false));
    QCOMPARE(rowsOf(unwrapped).size(), std::size_t(1));
    QCOMPARE(unwrapped.pieceCount(), 1);
}

void TestLineLayout::editKeepsUntouchedPieces_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("at");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<int>("compositionAt");

    const QString listing = joinedListing(60000);
    const QString letters = unbroken(40000);
    QTest::newRow("one character in the middle") << listing << 30000 << 0 << "W" << -1;
    QTest::newRow("one character removed") << letters << 20000 << 1 << "" << -1;
    QTest::newRow("a range across pieces removed") << listing << 10000 << 25000 << "" << -1;
    QTest::newRow("a long text inserted") << letters << 5000 << 0 << joinedListing(20000) << -1;
    QTest::newRow("at the start") << listing << 0 << 3 << "iiiiii" << -1;
    QTest::newRow("at the end") << listing << 60000 << 0 << "WWW\tWWW" << -1;
    QTest::newRow("everything replaced") << listing << 0 << 60000 << letters << -1;
    QTest::newRow("shrunk to one piece") << listing << 0 << 59000 << "" << -1;
    QTest::newRow("composition in the middle") << listing << 30000 << 0 << "" << 30000;
    QTest::newRow("composition next to an edit") << letters << 12000 << 0 << "WW" << 12002;
}

void TestLineLayout::editKeepsUntouchedPieces() {
    QFETCH(QString, text);
    QFETCH(int, at);
    QFETCH(int, removed);
    QFETCH(QString, inserted);
    QFETCH(int, compositionAt);
    const LineLayout::Format f = format();
    auto before = std::make_unique<LineLayout>(text, f);
    std::vector<int> oldStarts;
    for (const LineRow row : rowsOf(*before)) {
        oldStarts.push_back(before->rowStart(row));
        // Rows around the edit are shaped, as on screen.
        if (std::abs(oldStarts.back() - at) < 6000)
            QVERIFY(!before->rowText(row).isEmpty());
    }

    QString edited = text;
    edited.replace(at, removed, inserted);
    const QString composition = compositionAt >= 0 ? QStringLiteral("zhong") : QString();
    const LineLayout after(edited, f, compositionAt, composition, std::move(before));

    QCOMPARE(after.text(), edited);
    if (composition.isEmpty()) {
        checkRows(after, edited, f);
    } else {
        QString shown = edited;
        shown.insert(compositionAt, composition);
        checkRows(after, shown, f);
    }
    // Rows well before the edit are the ones laid out before it.
    const int until = std::min(at, compositionAt < 0 ? at : compositionAt) - 9000;
    const std::vector<LineRow> rows = rowsOf(after);
    for (std::size_t r = 0; r < oldStarts.size() && oldStarts[r] < until; ++r)
        QCOMPARE(after.rowStart(rows[r]), oldStarts[r]);
    // The same text laid out from scratch shows the same characters in as many rows, give or
    // take a few where pieces were cut elsewhere.
    if (composition.isEmpty()) {
        const LineLayout fresh(edited, f);
        const int freshRows = int(rowsOf(fresh).size());
        QVERIFY(std::abs(freshRows - int(rows.size())) <= fresh.pieceCount());
    }
}

void TestLineLayout::wordMovesCrossPieces() {
    const QString text = joinedListing(30000);
    const LineLayout lay(text, format());
    QVERIFY(lay.pieceCount() > 3);
    // Word by word from the start reaches the end, never standing still, and back again.
    int steps = 0;
    for (int p = 0; p < text.size(); ++steps) {
        const int next = lay.nextCursorPosition(p, QTextLayout::SkipWords);
        QVERIFY2(next > p, qPrintable(QString::number(p)));
        p = next;
    }
    QVERIFY(steps > 1000);
    for (int p = int(text.size()); p > 0;) {
        const int previous = lay.previousCursorPosition(p, QTextLayout::SkipWords);
        QVERIFY2(previous < p, qPrintable(QString::number(p)));
        p = previous;
    }
}

// A long pasted line lays out only the pieces something reaches; the rows reached from its end
// are the rows a walk from its start finds.
void TestLineLayout::longLineLaysOutWhatIsReached() {
    const QString text = joinedListing(400000);
    const LineLayout::Format f = format();
    const LineLayout lay(text, f);
    QVERIFY(lay.pieceCount() > 90);
    QCOMPARE(lay.laidOutPieceCount(), 0);
    // The caret at its end and a screen of rows above it.
    const LineRow last = lay.rowAt(int(text.size()));
    QCOMPARE(last, lay.lastRow());
    qint64 delta = -40;
    const LineRow top = lay.moved(last, delta);
    QCOMPARE(delta, qint64(0));
    QCOMPARE(lay.rowsBetween(top, last, 100), 40);
    QCOMPARE(lay.rowsBetween(top, last, 10), 11);
    QVERIFY(lay.laidOutPieceCount() <= 2);
    // A walk from its start that may stop early does.
    QCOMPARE(lay.rowsBetween(LineRow{}, lay.end(), 30), 31);
    QVERIFY(lay.laidOutPieceCount() <= 3);
    // Past its first and last rows a move keeps what is left.
    delta = 5;
    QCOMPARE(lay.moved(last, delta), last);
    QCOMPARE(delta, qint64(5));
    delta = -3;
    QCOMPARE(lay.moved(LineRow{0, 1}, delta), LineRow{});
    QCOMPARE(delta, qint64(-2));

    const LineLayout walked(text, f);
    const std::vector<LineRow> rows = rowsOf(walked);
    QCOMPARE(walked.laidOutPieceCount(), walked.pieceCount());
    QCOMPARE(rows.back(), last);
    QCOMPARE(rows[rows.size() - 41], top);
    QCOMPARE(walked.rowStart(top), lay.rowStart(top));
}

QTEST_MAIN(TestLineLayout)
#include "tst_linelayout.moc"
