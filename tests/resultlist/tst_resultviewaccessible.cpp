// The result list through Qt's accessibility interfaces, as a screen reader reads it: the text
// with one character per line end, lines, words and characters around any offset, the caret and
// the selection both ways, and offsets that follow appends and edits.
#include "classalines.h"
#include "listpositions.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"
#include "resultlist/textoffsets.h"

#include <QAccessible>
#include <QTest>

using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::ResultView;
using resultlist::TextOffsets;
using resultlist::TextPosition;

namespace {

// The whole text as a screen reader counts it, for checking small lists.
QString readerText(const ResultView& view) {
    return view.toPlainText().replace(CRLF, QStringLiteral("\n"));
}

QAccessibleTextInterface* textOf(ResultView& view) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&view);
    return iface ? iface->textInterface() : nullptr;
}

// Literal lines around two generated runs, one of them without the ASCII path, and a typed
// Chinese line.
void fill(ResultView& view) {
    view.appendLine(QStringLiteral("网络 10.0.0.0"));
    view.appendLines(std::make_shared<ClassALines>(5000), LineNumber(), LineCount(5000));
    view.appendLine(QString());
    view.appendLine(QStringLiteral("子网：两个 words\there"));
    view.appendLines(std::make_shared<ClassALines>(300, false), LineNumber(100), LineCount(200));
}

} // namespace

class TestResultViewAccessible : public QObject {
    Q_OBJECT
private slots:
    void offsetsMatchTheText();
    void unitsTileTheText_data();
    void unitsTileTheText();
    void linesAroundOffsets();
    void caretAndSelectionBothWays();
    void offsetsFollowChanges();
    void charactersOnScreen();
};

// Every line start, and offsets and positions both ways, against the text put together.
void TestResultViewAccessible::offsetsMatchTheText() {
    ResultView view;
    fill(view);
    const QString text = readerText(view);
    QAccessibleTextInterface* iface = textOf(view);
    QVERIFY(iface);
    QCOMPARE(iface->characterCount(), int(text.size()));
    QCOMPARE(iface->text(0, iface->characterCount()), text);

    const TextOffsets offsets(view.document());
    qint64 start = 0;
    for (LineNumber line; line <= view.document()->lastCaretLine(); ++line) {
        QCOMPARE(offsets.lineStart(line), start);
        const qint64 length = view.document()->line(line).size();
        for (int column : {0, int(length / 2), int(length)}) {
            QCOMPARE(offsets.offsetOf({line, column}), start + column);
            QCOMPARE(offsets.positionAt(start + column), (TextPosition{line, column}));
        }
        start += length + 1;
    }
    QCOMPARE(iface->text(7, 107), text.mid(7, 100));
    QCOMPARE(iface->text(text.size() - 60, -1), text.right(60));
}

void TestResultViewAccessible::unitsTileTheText_data() {
    QTest::addColumn<int>("boundary");
    QTest::newRow("characters") << int(QAccessible::CharBoundary);
    QTest::newRow("words") << int(QAccessible::WordBoundary);
    QTest::newRow("sentences") << int(QAccessible::SentenceBoundary);
    QTest::newRow("lines") << int(QAccessible::LineBoundary);
}

// Stepping from unit to unit with textAfterOffset, and back with textBeforeOffset, visits units
// that hold their offset and together make up the text of a short list exactly.
void TestResultViewAccessible::unitsTileTheText() {
    QFETCH(int, boundary);
    const auto type = QAccessible::TextBoundaryType(boundary);

    ResultView view;
    view.appendLine(QStringLiteral("网络 10.0.0.0"));
    view.appendLines(std::make_shared<ClassALines>(30), LineNumber(), LineCount(30));
    view.appendLine(QStringLiteral("子网：两个. words\there"));
    const QString text = readerText(view);
    QAccessibleTextInterface* iface = textOf(view);

    int start = -1;
    int end = -1;
    QString joined = iface->textAtOffset(0, type, &start, &end);
    QCOMPARE(start, 0);
    QStringList forward{joined};
    while (end < text.size()) {
        const int previousEnd = end;
        const QString unit = iface->textAfterOffset(start, type, &start, &end);
        QCOMPARE(start, previousEnd);
        QVERIFY(end > start);
        QCOMPARE(unit, text.mid(start, end - start));
        joined += unit;
        forward << unit;
    }
    QCOMPARE(joined, text);

    QStringList backward;
    start = end = text.size();
    iface->textAtOffset(text.size() - 1, type, &start, &end);
    backward.prepend(text.mid(start, end - start));
    while (start > 0)
        backward.prepend(iface->textBeforeOffset(start, type, &start, &end));
    QCOMPARE(backward, forward);
}

void TestResultViewAccessible::linesAroundOffsets() {
    ResultView view;
    fill(view);
    QAccessibleTextInterface* iface = textOf(view);
    const TextOffsets offsets(view.document());
    const qint64 deep = 4000;
    int start = 0;
    int end = 0;

    // Anywhere in a line, its line end included.
    const int at = int(offsets.lineStart(LineNumber(1 + deep)) + 5);
    QCOMPARE(iface->textAtOffset(at, QAccessible::LineBoundary, &start, &end),
             ClassALines::expected(deep) + QLatin1Char('\n'));
    QCOMPARE(start, int(offsets.lineStart(LineNumber(1 + deep))));
    QCOMPARE(iface->textBeforeOffset(at, QAccessible::LineBoundary, &start, &end),
             ClassALines::expected(deep - 1) + QLatin1Char('\n'));
    QCOMPARE(iface->textAfterOffset(at, QAccessible::LineBoundary, &start, &end),
             ClassALines::expected(deep + 1) + QLatin1Char('\n'));
    // Words inside a line, and the line end as a unit of its own.
    const int chinese = int(offsets.lineStart(LineNumber(5002)));
    QCOMPARE(iface->textAtOffset(chinese + 6, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("words"));
    const int lineEnd = int(offsets.lineStart(LineNumber(5003))) - 1;
    QCOMPARE(iface->textAtOffset(lineEnd, QAccessible::CharBoundary, &start, &end),
             QStringLiteral("\n"));
    // The whole text at once stops at the limit for one answer; past the end there is nothing.
    QCOMPARE(iface->textAtOffset(0, QAccessible::NoBoundary, &start, &end).size(),
             qsizetype(iface->characterCount()));
    QVERIFY(iface->textAfterOffset(iface->characterCount(), QAccessible::LineBoundary, &start, &end)
                .isEmpty());
    // Every attribute alike over the whole text.
    QVERIFY(iface->attributes(10, &start, &end).isEmpty());
    QCOMPARE(end - start, iface->characterCount());
}

void TestResultViewAccessible::caretAndSelectionBothWays() {
    ResultView view;
    fill(view);
    QAccessibleTextInterface* iface = textOf(view);
    const TextOffsets offsets(view.document());

    // After appending, the caret stands at the end.
    QCOMPARE(iface->cursorPosition(), iface->characterCount());
    QCOMPARE(iface->selectionCount(), 0);

    view.setCaretPosition(at(2, 3));
    view.setCaretPosition(at(4, 1), true);
    QCOMPARE(iface->cursorPosition(), int(offsets.offsetOf(at(4, 1))));
    QCOMPARE(iface->selectionCount(), 1);
    int start = 0;
    int end = 0;
    iface->selection(0, &start, &end);
    QCOMPARE(start, int(offsets.offsetOf(at(2, 3))));
    QCOMPARE(end, int(offsets.offsetOf(at(4, 1))));
    QCOMPARE(iface->text(start, end),
             QString(view.selectedText()).replace(CRLF, QStringLiteral("\n")));

    iface->setSelection(0, int(offsets.offsetOf(at(4000, 2))), int(offsets.offsetOf(at(3998, 0))));
    QCOMPARE(view.anchorPosition(), at(4000, 2));
    QCOMPARE(view.caretPosition(), at(3998, 0));
    iface->removeSelection(0);
    QCOMPARE(iface->selectionCount(), 0);
    QCOMPARE(view.caretPosition(), at(3998, 0));
    iface->setCursorPosition(int(offsets.lineStart(LineNumber(5002))) + 2);
    QCOMPARE(view.caretPosition(), at(5002, 2));
}

// Appends and edits change the offsets after them and none before them.
void TestResultViewAccessible::offsetsFollowChanges() {
    ResultView view;
    view.resize(500, 200);
    fill(view);
    QAccessibleTextInterface* iface = textOf(view);
    int start = 0;
    int end = 0;
    const int deepLine = int(TextOffsets(view.document()).lineStart(LineNumber(4500)));
    QCOMPARE(iface->characterCount(), int(readerText(view).size()));

    view.appendLine(QStringLiteral("尾"));
    QCOMPARE(iface->characterCount(), int(readerText(view).size()));
    view.setReadOnly(false);
    view.setCaretPosition(at(10, 0));
    QTest::keyClicks(&view, QStringLiteral("abc"));
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(iface->characterCount(), int(readerText(view).size()));
    QCOMPARE(iface->textAtOffset(deepLine + 4 + 1, QAccessible::LineBoundary, &start, &end),
             ClassALines::expected(4499) + QLatin1Char('\n'));
    QCOMPARE(iface->text(0, iface->characterCount()), readerText(view));
    view.clear();
    QCOMPARE(iface->characterCount(), 0);
    QCOMPARE(iface->cursorPosition(), 0);
}

// A character in sight has its place on the screen, and that place leads back to it; one out of
// sight has none.
void TestResultViewAccessible::charactersOnScreen() {
    ResultView view;
    view.resize(500, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    fill(view);
    view.scrollToLine(LineNumber(2000));
    QAccessibleTextInterface* iface = textOf(view);
    const TextOffsets offsets(view.document());
    for (const TextPosition p : {at(2000, 0), at(2001, 9)}) {
        const int offset = int(offsets.offsetOf(p));
        const QRect rect = iface->characterRect(offset);
        QVERIFY(!rect.isEmpty());
        QVERIFY(view.viewport()->rect().contains(view.viewport()->mapFromGlobal(rect.center())));
        QCOMPARE(iface->offsetAtPoint(rect.center() - QPoint(rect.width() / 4, 0)), offset);
    }
    QVERIFY(iface->characterRect(int(offsets.lineStart(LineNumber(10)))).isEmpty());
    QCOMPARE(iface->offsetAtPoint(view.mapToGlobal(QPoint(-5, -5))), -1);
    iface->scrollToSubstring(int(offsets.lineStart(LineNumber(4500))),
                             int(offsets.lineStart(LineNumber(4501))));
    const LineNumber found(4500);
    QVERIFY(view.firstVisibleLine() <= found && found <= view.lastVisibleLine());
}

QTEST_MAIN(TestResultViewAccessible)
#include "tst_resultviewaccessible.moc"
