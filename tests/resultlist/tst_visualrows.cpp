// The list's lines as the view's rows: walks over them, the top of the view, and the layouts kept.
#include "classalines.h"
#include "listpositions.h"
#include "resultlist/resultdocument.h"
#include "resultlist/visualrows.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

using resultlist::LineCount;
using resultlist::LineLayout;
using resultlist::LineNumber;
using resultlist::LineRow;
using resultlist::ListRow;
using resultlist::ResultDocument;
using resultlist::TextPosition;
using resultlist::VisualRows;

namespace {

constexpr int ScreenRows = 12;

LineLayout::Format format(bool wrap, qreal width = 300) {
    LineLayout::Format f;
    f.font = QApplication::font();
    f.wrap = wrap;
    f.width = wrap ? width : 0;
    f.tabStop = 8 * QFontMetricsF(f.font).horizontalAdvance(QLatin1Char('x'));
    f.rowHeight = int(QFontMetricsF(f.font).lineSpacing());
    return f;
}

// Every row of the document in order, each line laid out whole on its own.
std::vector<ListRow> allRows(const ResultDocument& doc, const LineLayout::Format& f) {
    std::vector<ListRow> rows;
    for (LineNumber line; line <= doc.lastCaretLine(); ++line) {
        const LineLayout lay(doc.line(line), f);
        for (LineRow row;;) {
            rows.push_back({line, row});
            qint64 delta = 1;
            row = lay.moved(row, delta);
            if (delta != 0)
                break;
        }
    }
    return rows;
}

} // namespace

class TestVisualRows : public QObject {
    Q_OBJECT
private slots:
    void walksMatchTheRows_data();
    void walksMatchTheRows();
    void layoutsStayWhileInUse();
    void topKeepsItsText_data();
    void topKeepsItsText();
    void longLineShowsItsEnd();
};

void TestVisualRows::walksMatchTheRows_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("wrap");
    QStringList listing;
    for (qint64 i = 0; i < 40; ++i)
        listing << ClassALines::expected(i);
    QStringList wrapped;
    for (int i = 0; i < 30; ++i)
        wrapped << QStringLiteral("word ").repeated(i * 3) + QString::number(i);
    QTest::newRow("short lines") << listing << true;
    QTest::newRow("wrapped lines") << wrapped << true;
    QTest::newRow("a long line among short ones")
        << QStringList{QStringLiteral("above"), joinedListing(60000), QString(),
                       QStringLiteral("below")}
        << true;
    QTest::newRow("only a long line") << QStringList{joinedListing(50000)} << true;
    QTest::newRow("unwrapped") << wrapped << false;
}

// Moves by rows, distances from the top and the last top agree with the rows laid out whole.
void TestVisualRows::walksMatchTheRows() {
    QFETCH(QStringList, lines);
    QFETCH(bool, wrap);
    ResultDocument doc;
    for (const QString& line : lines)
        doc.appendLine(line);
    const LineLayout::Format f = format(wrap);
    VisualRows rows(&doc);
    rows.setFormat(f, ScreenRows);
    const std::vector<ListRow> all = allRows(doc, f);
    const qint64 count = qint64(all.size());
    QVERIFY(count > ScreenRows);

    const ListRow lastTop = all[std::size_t(count - ScreenRows)];
    QCOMPARE(rows.lastTop(), lastTop);
    const qint64 step = std::max<qint64>(1, count / 60);
    for (qint64 i = 0; i < count; i += step) {
        const ListRow from = all[std::size_t(i)];
        for (const qint64 delta : {qint64(0), qint64(1), qint64(-1), qint64(ScreenRows),
                                   qint64(-ScreenRows), qint64(3 * ScreenRows), count, -count}) {
            const qint64 to = std::clamp<qint64>(i + delta, 0, count - 1);
            QCOMPARE(rows.advance(from, delta), all[std::size_t(to)]);
        }
        rows.setTop(from);
        QCOMPARE(rows.top(), std::min(from, lastTop));
        const qint64 top = std::min(i, count - ScreenRows);
        for (qint64 j = std::max<qint64>(0, top - 2); j < std::min(count, top + ScreenRows + 4);
             ++j) {
            const std::optional<int> below = rows.rowsFromTop(all[std::size_t(j)]);
            if (j < top || j - top > ScreenRows + 1)
                QVERIFY2(!below, qPrintable(QStringLiteral("%1 from %2").arg(j).arg(top)));
            else
                QCOMPARE(below, std::optional<int>(int(j - top)));
        }
    }
}

// A character's or the caret's rectangle is worked out while the lines above it in sight are laid
// out, again and again, so that the layouts kept reach their limit in the middle; they are cut back
// after each call, never during one.
void TestVisualRows::layoutsStayWhileInUse() {
    ResultDocument doc;
    doc.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(40000));
    // Wide enough for a line a row.
    const LineLayout::Format f = format(true, 1000);
    VisualRows rows(&doc);
    rows.setFormat(f, ScreenRows);
    std::size_t most = 0;
    for (qint64 line = 100; line < 30000; line += 40) {
        rows.setTop({LineNumber(line - ScreenRows + 2), {}});
        const bool caret = line % 80 == 0;
        const std::optional<QRect> rect =
            caret ? rows.caretRect(at(line, 3)) : rows.characterRect(at(line, 3));
        QVERIFY(rect);
        QCOMPARE(rect->top(), (ScreenRows - 2) * f.rowHeight);
        QCOMPARE(rect->height(), f.rowHeight);
        QVERIFY(rect->left() > 0);
        QCOMPARE(rect->width() == 1, caret);
        QVERIFY(rows.keptLayouts() <= VisualRows::KeptLayoutLimit);
        most = std::max(most, rows.keptLayouts());
    }
    QVERIFY(most > VisualRows::KeptLayoutLimit - 2 * ScreenRows);
    // Out of sight, no rectangle.
    QVERIFY(!rows.characterRect(at(10, 0)));
    QVERIFY(!rows.caretRect(at(39000, 0)));
}

void TestVisualRows::topKeepsItsText_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("removed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("top");
    QTest::newRow("lines inserted above") << 10 << 0 << 5 << 105;
    QTest::newRow("lines removed above") << 10 << 20 << 0 << 80;
    QTest::newRow("lines replaced below") << 150 << 20 << 3 << 100;
    QTest::newRow("the top's lines replaced") << 90 << 20 << 4 << 90;
    QTest::newRow("the top line edited") << 100 << 1 << 1 << 100;
}

void TestVisualRows::topKeepsItsText() {
    QFETCH(int, first);
    QFETCH(int, removed);
    QFETCH(int, inserted);
    QFETCH(int, top);
    ResultDocument doc;
    doc.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(400));
    VisualRows rows(&doc);
    connect(&doc, &ResultDocument::linesReplaced, this,
            [&](LineNumber from, LineCount gone, LineCount added) {
                rows.linesReplaced(from, gone, added);
            });
    rows.setFormat(format(true), ScreenRows);
    rows.setTop({LineNumber(100), {}});
    // `removed` whole lines become `inserted` new ones.
    doc.replace(at(first, 0), at(first + removed, 0), QStringLiteral("new\n").repeated(inserted));
    QCOMPARE(rows.top().line, LineNumber(top));
    rows.setTop(rows.top());
    QCOMPARE(rows.top().line, LineNumber(top));
}

// A line of millions of characters shows its end at the bottom of the view: the caret there is in
// sight, the rows above it are the line's, and a paint reaches them.
void TestVisualRows::longLineShowsItsEnd() {
    ResultDocument doc;
    const QString line = joinedListing(4000000);
    // As a paste leaves it: the last line, without a line end.
    doc.replace({}, {}, line);
    const LineLayout::Format f = format(true);
    VisualRows rows(&doc);
    rows.setFormat(f, ScreenRows);
    rows.setTop(rows.lastTop());
    const TextPosition end = at(0, int(line.size()));
    const ListRow endRow = rows.rowAt(end);
    QCOMPARE(rows.rowsFromTop(endRow), std::optional<int>(ScreenRows - 1));
    const std::optional<QRect> caret = rows.caretRect(end);
    QVERIFY(caret);
    QCOMPARE(caret->top(), (ScreenRows - 1) * f.rowHeight);
    const TextPosition rowStart = rows.rowStart(endRow);
    QVERIFY(rowStart.column < end.column && rowStart.column > end.column - 100);
    QCOMPARE(rows.positionIn(endRow, 1e6), end);
    // Up and down from the top by a screen and back lands where it began.
    const ListRow top = rows.top();
    QCOMPARE(rows.advance(rows.advance(top, -3 * ScreenRows), 3 * ScreenRows), top);
    QCOMPARE(rows.lastTop(), top);

    QImage image(320, (ScreenRows + 1) * f.rowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    VisualRows::Decoration decoration;
    decoration.selectionStart = at(0, int(line.size()) - 40);
    decoration.selectionEnd = end;
    decoration.cursor = end;
    rows.paint(&painter, image.rect(), decoration);
    painter.end();
    // Text from the top row to the bottom one, and nothing below (where the last row's descent
    // may reach).
    auto inked = [&](int row, int from = 0) {
        for (int y = row * f.rowHeight + from; y < (row + 1) * f.rowHeight; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    QVERIFY(inked(0));
    QVERIFY(inked(ScreenRows - 1));
    QVERIFY(!inked(ScreenRows, f.rowHeight / 2));
}

QTEST_MAIN(TestVisualRows)
#include "tst_visualrows.moc"
