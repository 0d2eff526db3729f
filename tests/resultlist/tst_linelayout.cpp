// Layout of one line: long lines in pieces, laid out again only where an edit reaches.
#include "classalines.h"
#include "resultlist/linelayout.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <QTextLayout>

using resultlist::LineLayout;

namespace {

// Range lines joined by tabs, as a listing looks with its line breaks removed.
QString joinedListing(qsizetype size) {
    QString text;
    for (qint64 i = 0; text.size() < size; ++i)
        text += ClassALines::expected(i) + QLatin1Char('\t');
    text.truncate(size);
    return text;
}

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

// The rows of `lay` are the line's text (`shown`, with any composition), cut in order, each fitting
// the width it shows; keys land where they should.
void checkRows(const LineLayout& lay, const QString& shown, const LineLayout::Format& f) {
    const QString& text = shown;
    QCOMPARE(lay.rowStart(0), 0);
    const int rows = lay.rowCount();
    for (int r = 0; r < rows; ++r) {
        const int start = lay.rowStart(r);
        const int next = r + 1 < rows ? lay.rowStart(r + 1) : int(text.size());
        QVERIFY2(next > start || (rows == 1 && text.isEmpty()), qPrintable(QString::number(r)));
        QVERIFY(start == 0 || !text.at(start).isLowSurrogate());
        QCOMPARE(lay.rowAt(start), r);
        QCOMPARE(lay.xToCursor(r, -10), start);
        QVERIFY(lay.rowEnd(r) <= next && lay.rowEnd(r) >= start);
        const QString rowText = text.mid(start, next - start);
        QCOMPARE(lay.rowText(r), rowText);
        QVERIFY2(lay.naturalRowWidth(r) <= f.width + 1 || rowText.size() <= 2, qPrintable(rowText));
        // Trailing blanks count in part at most.
        QString trimmed = rowText;
        while (!trimmed.isEmpty() && trimmed.back().isSpace())
            trimmed.chop(1);
        QVERIFY2(lay.naturalRowWidth(r) > aloneWidth(trimmed, f) - 1 &&
                     lay.naturalRowWidth(r) < aloneWidth(rowText, f) + 1,
                 qPrintable(QStringLiteral("row %1: %2").arg(r).arg(rowText)));
        QCOMPARE(lay.cursorToX(start), 0.0);
    }
    QCOMPARE(lay.rowEnd(rows - 1), int(text.size()));
    QCOMPARE(lay.rowAt(int(text.size())), rows - 1);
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
    QCOMPARE(unwrapped.rowCount(), 1);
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
    for (int r = 0; r < before->rowCount(); ++r) {
        oldStarts.push_back(before->rowStart(r));
        // Rows around the edit are shaped, as on screen.
        if (std::abs(oldStarts.back() - at) < 6000)
            QVERIFY(!before->rowText(r).isEmpty());
    }

    QString edited = text;
    edited.replace(at, removed, inserted);
    const QString composition = compositionAt >= 0 ? QStringLiteral("zhong") : QString();
    const LineLayout after(edited, f, compositionAt, composition, std::move(before));

    QCOMPARE(after.text(), edited);
    for (int r = 0; r < after.rowCount(); ++r)
        if (std::abs(after.rowStart(r) - at) < 100)
            qDebug() << r << after.rowStart(r) << after.rowText(r) << after.pieceCount();
    if (composition.isEmpty()) {
        checkRows(after, edited, f);
    } else {
        QString shown = edited;
        shown.insert(compositionAt, composition);
        checkRows(after, shown, f);
    }
    // Rows well before the edit are the ones laid out before it.
    const int until = std::min(at, compositionAt < 0 ? at : compositionAt) - 9000;
    for (std::size_t r = 0; r < oldStarts.size() && oldStarts[r] < until; ++r)
        QCOMPARE(after.rowStart(int(r)), oldStarts[r]);
    // The same text laid out from scratch shows the same characters in as many rows, give or
    // take a few where pieces were cut elsewhere.
    if (composition.isEmpty()) {
        const LineLayout fresh(edited, f);
        QVERIFY(std::abs(fresh.rowCount() - after.rowCount()) <= fresh.pieceCount());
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

QTEST_MAIN(TestLineLayout)
#include "tst_linelayout.moc"
