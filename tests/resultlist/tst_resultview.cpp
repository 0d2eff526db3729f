/*
 * Drives a ResultView with simulated key, mouse, wheel and input-method events and compares its
 * text, caret, selection, scroll position and textChanged count with known values. Lists are built
 * from literal lines and from a ClassALines source whose lines are known from
 * ClassALines::expected(), so a line shown at the wrong index fails the comparison. Each test
 * builds its own view and waits until its window is on screen before sending events. The clipboard
 * is shared by the whole process, so a test puts its own content there before relying on it.
 */
#include "classalines.h"
#include "listpositions.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::ResultView;
using resultlist::TextPosition;

namespace {

// Counts the lines asked of it, to show that work follows the screen, not the list.
class CountingLines : public ClassALines {
public:
    // Mutable because line() is const. Repeated requests for the same line count again, so the
    // number measures work done and not distinct lines.
    mutable qint64 asked = 0;
    QString line(LineNumber index) const override {
        ++asked;
        return ClassALines::line(index);
    }
};

// Plays a space-separated key script: "ctrl+home", "shift+down", "type:abc", "clear",
// "append:text".
void play(ResultView& view, const QString& script) {
    static const QHash<QString, Qt::Key> keys = {
        {"home", Qt::Key_Home},     {"end", Qt::Key_End},
        {"up", Qt::Key_Up},         {"down", Qt::Key_Down},
        {"left", Qt::Key_Left},     {"right", Qt::Key_Right},
        {"enter", Qt::Key_Return},  {"backspace", Qt::Key_Backspace},
        {"delete", Qt::Key_Delete}, {"pagedown", Qt::Key_PageDown},
        {"pageup", Qt::Key_PageUp}, {"a", Qt::Key_A},
        {"c", Qt::Key_C},           {"x", Qt::Key_X},
        {"v", Qt::Key_V},           {"z", Qt::Key_Z},
    };
    // Tokens are cut at spaces, so the text after "type:" or "append:" cannot hold one.
    for (const QString& token : script.split(' ', Qt::SkipEmptyParts)) {
        if (token.startsWith("type:")) {
            QTest::keyClicks(&view, token.mid(5));
        } else if (token == "clear") {
            view.clear();
        } else if (token.startsWith("append:")) {
            view.appendLine(token.mid(7));
        } else {
            // The last part is the key and the parts before it are modifiers; whatever is not
            // "ctrl" counts as shift. So "shift+down" gives Key_Down with ShiftModifier, and
            // "enter" gives Key_Return with no modifier.
            Qt::KeyboardModifiers mods;
            QStringList parts = token.split('+');
            const QString key = parts.takeLast();
            for (const QString& m : parts)
                mods |= m == "ctrl" ? Qt::ControlModifier : Qt::ShiftModifier;
            // A failed check returns from play() only: the failure is recorded and the rest of the
            // script is dropped, but the calling test goes on to its own comparisons.
            QVERIFY2(keys.contains(key), qPrintable(token));
            QTest::keyClick(&view, keys.value(key), mods);
        }
    }
}

// What a key can change in the view.
struct ViewState {
    QString text;
    TextPosition caret;
    TextPosition anchor;
    QString clipboard;
    // All four fields are needed: a copy shows up only in the clipboard, and a change of selection
    // only in the caret or the anchor.
    friend bool operator==(const ViewState& a, const ViewState& b) {
        return a.text == b.text && a.caret == b.caret && a.anchor == b.anchor &&
               a.clipboard == b.clipboard;
    }
};

// The caret's rectangle, as the input method asks for it, lies in the viewport.
bool caretInSight(const ResultView& view) {
    const QRect caret = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Both rectangles are in the view's own coordinates, not the viewport's. Testing the centre
    // lets a caret pass whose edge is cut off by the viewport.
    return view.viewport()->geometry().contains(caret.center());
}

// Takes the whole text and the clipboard by value, so a state taken before a key press can be
// compared with one taken after it.
ViewState stateOf(const ResultView& view) {
    return {view.toPlainText(), view.caretPosition(), view.anchorPosition(),
            QApplication::clipboard()->text()};
}

} // namespace

// Lets a list of key sequences be stored in a test data column, which holds its values through
// Qt's meta-type system.
Q_DECLARE_METATYPE(QList<QKeySequence>)

class TestResultView : public QObject {
    Q_OBJECT
private slots:
    // QTest pairs a slot ending in _data with the slot named before that suffix: the first fills a
    // table, the second runs once for each row.
    void keyboard_data();
    void keyboard();
    void inputMethod_data();
    void inputMethod();
    void mouseSelects();
    void wrappedRows();
    void largeListFollowsTheScreen();
    void longLineEditing();
    void pastedLongLine();
    void rectanglesWhileLayingOut_data();
    void rectanglesWhileLayingOut();
    void viewKeysBeatWindowShortcuts_data();
    void viewKeysBeatWindowShortcuts();
};

// Each row gives a script for play() and what keyboard() expects after it. The number of changes
// counts textChanged signals sent while the script runs, not those from building the list.
void TestResultView::keyboard_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("clipboard");

    const QString alpha = "alpha" + CRLF;
    // The list that keyboard() builds before each script. Every line is closed by a line end, so
    // the caret can also stand on an empty line after them, at index 4.
    const QString all = alpha + gen(0) + gen(1) + gen(2);
    // The text keyboard() puts on the clipboard beforehand. A row that expects it back states that
    // its script copied nothing.
    const QString none = QStringLiteral("(unchanged)");
    const QString g0 = ClassALines::expected(0);

    // Each key after ctrl+home would alter the text if it got through; ctrl+v would insert the
    // clipboard text that keyboard() has set.
    QTest::newRow("read-only refuses edits")
        << false << "ctrl+home type:x delete enter ctrl+v" << all << 0 << none;
    // Each typed character signals on its own, so "xy" counts as two changes.
    QTest::newRow("typing at the start") << true << "ctrl+home type:xy"
                                         << "xy" + all << 2 << none;
    QTest::newRow("typing after the end leaves an open line")
        << true << "type:z" << all + "z" << 1 << none;
    QTest::newRow("enter splits a listing line")
        << true << "ctrl+home down right right enter"
        << alpha + g0.left(2) + CRLF + g0.mid(2) + CRLF + gen(1) + gen(2) << 1 << none;
    QTest::newRow("backspace joins lines") << true << "ctrl+home down backspace"
                                           << "alpha" + gen(0) + gen(1) + gen(2) << 1 << none;
    QTest::newRow("shift selection and delete")
        << true << "ctrl+home down shift+down delete" << alpha + gen(1) + gen(2) << 1 << none;
    QTest::newRow("end of line then type")
        << true << "ctrl+home down end type:!" << alpha + g0 + "!" + CRLF + gen(1) + gen(2) << 1
        << none;
    QTest::newRow("up from the end")
        << true << "up up type:^" << alpha + gen(0) + "^" + gen(1) + gen(2) << 1 << none;
    QTest::newRow("select all and delete empties")
        << true << "ctrl+a delete" << QString() << 1 << none;
    // The cut takes "alpha" with its line end, so the line is whole again when pasted on the empty
    // last line. The cut and the paste signal once each, and the clipboard keeps the moved line.
    QTest::newRow("cut and paste moves a line")
        << true << "ctrl+home shift+down ctrl+x ctrl+end ctrl+v" << gen(0) + gen(1) + gen(2) + alpha
        << 2 << alpha;
    // Three typed characters and one undo make four changes. A single ctrl+z brings back the full
    // text, so characters typed in a row are undone together.
    QTest::newRow("undo reverts typing") << true << "ctrl+home type:abc ctrl+z" << all << 4 << none;
    QTest::newRow("copy all") << false << "ctrl+a ctrl+c" << all << 0 << all;
    QTest::newRow("copy part of a line")
        << false << "ctrl+home shift+right shift+right shift+right ctrl+c" << all << 0 << "alp";
    // With nothing to select, copying must not replace the clipboard with an empty text.
    QTest::newRow("copy of an empty list leaves the clipboard")
        << false << "clear ctrl+a ctrl+c" << QString() << 0 << none;
    // Two signals for three steps: one for each append and none for clear. The list is read-only
    // here, which stops the user's edits but not calls to appendLine().
    QTest::newRow("appends signal, clearing does not") << false << "clear append:a append:b"
                                                       << "a" + CRLF + "b" + CRLF << 2 << none;
}

void TestResultView::keyboard() {
    QFETCH(bool, editable);
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(int, changes);
    QFETCH(QString, clipboard);

    ResultView view;
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.appendLine(QStringLiteral("alpha"));
    view.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(3));
    view.setReadOnly(!editable);
    QCOMPARE(view.isReadOnly(), !editable);
    QApplication::clipboard()->setText(QStringLiteral("(unchanged)"));

    // The spy is created after the list has been built, so the two appends above are not counted.
    QSignalSpy changed(&view, &ResultView::textChanged);
    play(view, script);
    QCOMPARE(view.toPlainText(), text);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void TestResultView::inputMethod_data() {
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("changes");

    QTest::newRow("commit inserts at the caret")
        << true << QString() << QStringLiteral("您好") << QStringLiteral("al您好pha") << 1;
    // inputMethod() follows the composing event with one that has neither composition nor commit
    // text. That ends the composition, and the line must be left as it was, without a signal.
    QTest::newRow("composing changes nothing")
        << true << QStringLiteral("ni") << QString() << QStringLiteral("alpha") << 0;
    QTest::newRow("commit ends composing")
        << true << QStringLiteral("hao") << QStringLiteral("好") << QStringLiteral("al好pha") << 1;
    QTest::newRow("read-only refuses input")
        << false << QString() << QStringLiteral("您好") << QStringLiteral("alpha") << 0;
}

void TestResultView::inputMethod() {
    QFETCH(bool, editable);
    QFETCH(QString, preedit);
    QFETCH(QString, commit);
    QFETCH(QString, line);
    QFETCH(int, changes);

    ResultView view;
    view.resize(400, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.appendLine(QStringLiteral("alpha"));
    view.setReadOnly(!editable);
    QCOMPARE(view.testAttribute(Qt::WA_InputMethodEnabled), editable);
    QCOMPARE(view.inputMethodQuery(Qt::ImEnabled).toBool(), editable);
    // Column 2 splits "alpha" into "al" and "pha", which is where the expected lines have the
    // committed text.
    view.setCaretPosition(at(0, 2));

    QSignalSpy changed(&view, &ResultView::textChanged);
    if (!preedit.isEmpty()) {
        // An event with preedit text and no commit string: the text is shown while composing but
        // is not part of the list yet.
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(&view, &composing);
        view.grab(); // paints the composition
    }
    QInputMethodEvent event(QString(), {});
    event.setCommitString(commit);
    // The event is sent straight to the view, so in the read-only row the refusal has to come from
    // the view's own handling and not from the disabled input method.
    QApplication::sendEvent(&view, &event);
    QCOMPARE(view.document()->line(LineNumber(0)), line);
    QCOMPARE(changed.count(), changes);
    if (editable) {
        QCOMPARE(view.inputMethodQuery(Qt::ImSurroundingText).toString(), line);
        // The caret moves behind the committed text: two characters of "您好" put it at 2 + 2 = 4,
        // and an empty commit leaves it at 2.
        QCOMPARE(view.inputMethodQuery(Qt::ImCursorPosition).toInt(), 2 + int(commit.size()));
        QVERIFY(view.inputMethodQuery(Qt::ImCursorRectangle).toRectF().isValid());
    }
}

void TestResultView::mouseSelects() {
    ResultView view;
    view.resize(900, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(100));
    view.scrollToLine(LineNumber(40));
    QCOMPARE(view.firstVisibleLine(), LineNumber(40));

    const int row = view.fontMetrics().lineSpacing();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(1, row + row / 2));
    QCOMPARE(view.caretPosition(), at(41, 0));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      QPoint(1, 3 * row + row / 2));
    QCOMPARE(view.selectedText(), gen(41) + gen(42));
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, QPoint(2, row / 2));
    QCOMPARE(view.selectedText(), QStringLiteral("41>"));
    // A third click selects the line with its line end.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(3, row / 2));
    QCOMPARE(view.selectedText(), gen(40));
    // After the third click the next one is a plain click again: it places the caret and drops the
    // selection.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(3, row / 2));
    QVERIFY(!view.hasSelection());
}

void TestResultView::wrappedRows() {
    ResultView view;
    // Narrow enough that the long line has to wrap into several rows.
    view.resize(160, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QString longLine = QStringLiteral("one two three four five six seven eight nine ten");
    view.appendLine(longLine);
    view.appendLine(QStringLiteral("next"));
    QVERIFY(view.wordWrap());

    // Down and End work on the rows of a wrapped line.
    view.setCaretPosition(at(0, 0));
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.caretPosition().line, LineNumber(0));
    QVERIFY(view.caretPosition().column > 0);
    QTest::keyClick(&view, Qt::Key_Home);
    // Home has put the caret at the start of its row, so this selects one row from end to end. A
    // selection shorter than the line shows that End stopped at the wrap and not at the line's
    // end.
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(!view.selectedText().isEmpty());
    QVERIFY(longLine.contains(view.selectedText()));
    QVERIFY(view.selectedText().size() < longLine.size());

    // Unwrapped, the same line is one row and scrolls sideways.
    view.setWordWrap(false);
    view.setCaretPosition(at(0, 0));
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.caretPosition(), at(1, 0));
    // Paints the view first, so the scroll bar's range is read after the unwrapped row has been
    // drawn.
    view.grab();
    QVERIFY(view.horizontalScrollBar()->maximum() > 0);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(view.caretPosition(), at(0, int(longLine.size())));
    QVERIFY(view.horizontalScrollBar()->value() > 0);
}

void TestResultView::largeListFollowsTheScreen() {
    ResultView view;
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const auto source = std::make_shared<CountingLines>();
    QSignalSpy changed(&view, &ResultView::textChanged);
    view.appendLine(QStringLiteral("您要划分的IP地址是：010.000.000.000  是 A 类IP地址 "));
    view.appendLines(source, LineNumber(), source->lineCount());
    // One signal for each append call, however many lines it adds; the second call adds millions.
    QCOMPARE(changed.count(), 2);
    view.grab();

    // The last line is in sight after appending.
    const LineNumber lastLine = view.document()->lastCaretLine();
    // Index 0 is the heading, 1 to 4194304 are the source's lines, and 4194305 is the empty line
    // after the last line end, where the caret can still go.
    QCOMPARE(lastLine, LineNumber(4194305));
    QCOMPARE(view.lastVisibleLine(), lastLine);
    QVERIFY(view.firstVisibleLine() > lastLine - LineCount(100));
    QCOMPARE(view.verticalScrollBar()->value(), view.verticalScrollBar()->maximum());

    // Keys, the wheel and the scroll bar reach every part of the list.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view.firstVisibleLine(), LineNumber(0));
    QTest::keyClick(&view, Qt::Key_PageDown);
    const LineNumber page = view.firstVisibleLine();
    QVERIFY(page > LineNumber(5));
    // An angle delta of -120 is one notch of a common wheel towards the user, which moves the list
    // down by the number of lines set in QApplication::wheelScrollLines().
    QWheelEvent wheel(QPointF(10, 10), view.mapToGlobal(QPointF(10, 10)), {}, QPoint(0, -120),
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view.viewport(), &wheel);
    QCOMPARE(view.firstVisibleLine(), page + LineCount(QApplication::wheelScrollLines()));
    // The scroll bar counts lines, so its value is the index of the first line in sight.
    view.verticalScrollBar()->setValue(2000000);
    QCOMPARE(view.firstVisibleLine(), LineNumber(2000000));
    view.scrollToLine(LineNumber(3000000));
    QCOMPARE(view.firstVisibleLine(), LineNumber(3000000));
    view.grab();

    // An edit there touches that line only.
    view.setReadOnly(false);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(1, 2));
    QTest::keyClicks(&view, QStringLiteral("#"));
    QCOMPARE(view.document()->line(LineNumber(3000000)), "#" + ClassALines::expected(2999999));
    QCOMPARE(view.document()->line(LineNumber(3000001)), ClassALines::expected(3000000));
    // Three literal lines in a list of over four million: the edit did not turn the source lines
    // around it into literal ones.
    QCOMPARE(view.document()->literalLineCount(), LineCount(3));
    QCOMPARE(changed.count(), 3);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(view.lastVisibleLine(), lastLine);
    view.grab();

    // The limit covers everything above together: appending, painting, paging, the far jumps and
    // the edit. Work that ran over the whole list would exceed it many times.
    QVERIFY2(source->asked < 2000, qPrintable(QString::number(source->asked)));
}

// A line of 200,000 characters wraps into thousands of rows; the keys walk its rows and an edit
// in its middle shows where it was made.
void TestResultView::longLineEditing() {
    ResultView view;
    view.resize(360, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Whole listing entries are added until the length is reached, so the line can be a little
    // longer than 200,000. Later checks therefore use its real size.
    QString line;
    for (qint64 i = 0; line.size() < 200000; ++i)
        line += ClassALines::expected(i) + QLatin1Char('\t');
    view.appendLine(QStringLiteral("above"));
    view.appendLine(line);
    view.appendLine(QStringLiteral("below"));
    view.setReadOnly(false);
    view.setFocus();

    view.setCaretPosition(at(1, 100000));
    QTest::keyClicks(&view, QStringLiteral("QQ"));
    QCOMPARE(view.document()->line(LineNumber(1)), line.left(100000) + "QQ" + line.mid(100000));
    QCOMPARE(view.caretPosition(), at(1, 100002));
    QVERIFY(caretInSight(view));
    view.grab();

    // End stays on the caret's row, Down and Up come back to the same place.
    QTest::keyClick(&view, Qt::Key_End);
    const int rowEnd = view.caretPosition().column;
    // The limit of 200 is a generous bound for the characters in one row at this width. It catches
    // an End that runs to the end of the line instead of the row.
    QVERIFY(rowEnd > 100002 && rowEnd < 100002 + 200);
    QTest::keyClick(&view, Qt::Key_Home);
    const int rowStart = view.caretPosition().column;
    QVERIFY(rowStart <= 100000 && rowStart > 100000 - 200);
    QTest::keyClick(&view, Qt::Key_Down);
    QVERIFY(view.caretPosition().column > rowEnd);
    QTest::keyClick(&view, Qt::Key_Up);
    // Down and Up have to return to the exact column, not just to the same row.
    QCOMPARE(view.caretPosition(), at(1, rowStart));
    QTest::keyClick(&view, Qt::Key_PageDown);
    QVERIFY(view.caretPosition().column > rowEnd + 100);
    QVERIFY(caretInSight(view));

    // The rows reach both ends of the line and the lines around it.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.caretPosition(), at(1, 0));
    // The two typed characters made the line longer than the local copy, so its end is at
    // line.size() + 2. Down from its last row must leave the line.
    view.setCaretPosition(at(1, int(line.size()) + 2));
    QTest::keyClick(&view, Qt::Key_Down);
    QCOMPARE(view.caretPosition().line, LineNumber(2));
    QVERIFY(caretInSight(view));

    // A click on a row puts the caret in that row of the long line.
    view.setCaretPosition(at(1, 150000));
    view.grab();
    const QRect caret = view.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The caret rectangle is in the view's coordinates and the click in the viewport's, so the
    // viewport's offset is taken off. The click is at the left edge, so it finds the row's start
    // rather than column 150000, hence the tolerance.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(2, caret.center().y() - view.viewport()->y()));
    QVERIFY(std::abs(view.caretPosition().column - 150000) < 200);
    QCOMPARE(view.caretPosition().line, LineNumber(1));

    // The caret has moved many times since the typing, yet one undo must still take back both
    // characters.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(view.document()->line(LineNumber(1)), line);
}

// A pasted line of millions of characters: the caret lands at its end in sight, the keys walk its
// rows at both ends, and selections across its rows copy what the line holds.
void TestResultView::pastedLongLine() {
    ResultView view;
    view.resize(360, 160);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setReadOnly(false);
    view.setFocus();
    const QString line = joinedListing(8000000);
    const int size = int(line.size());
    QApplication::clipboard()->setText(line);
    view.paste();
    // Emptied so that the later clipboard comparisons can only be met by what copy() puts there.
    QApplication::clipboard()->clear();
    QCOMPARE(view.caretPosition(), at(0, size));
    QVERIFY(caretInSight(view));
    view.grab();

    // From the start of the last row, a row up selects the row above.
    QTest::keyClick(&view, Qt::Key_Home);
    const int lastRowStart = view.caretPosition().column;
    QVERIFY(lastRowStart < size && lastRowStart > size - 100);
    QTest::keyClick(&view, Qt::Key_Up, Qt::ShiftModifier);
    const int rowAbove = view.caretPosition().column;
    QVERIFY(rowAbove < lastRowStart && rowAbove > lastRowStart - 100);
    view.copy();
    // The selection runs from the start of one row to the start of the next. A wrap is not a line
    // end, so the copied text must hold just the characters of the line.
    QCOMPARE(QApplication::clipboard()->text(), line.mid(rowAbove, lastRowStart - rowAbove));
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(&view, Qt::Key_PageUp);
    QVERIFY(view.caretPosition().column < rowAbove - 200);
    QVERIFY(caretInSight(view));
    view.grab();

    // The start, a row of it, and everything from it to the end.
    QTest::keyClick(&view, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(view.caretPosition(), at(0, 0));
    QVERIFY(caretInSight(view));
    QTest::keyClick(&view, Qt::Key_End, Qt::ShiftModifier);
    const int firstRowEnd = view.caretPosition().column;
    QVERIFY(firstRowEnd > 10 && firstRowEnd < 100);
    QCOMPARE(view.selectedText(), line.left(firstRowEnd));
    // The anchor is still at column 0 from the selection before, so extending to the end of the
    // list selects the whole line.
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(caretInSight(view));
    view.copy();
    QCOMPARE(QApplication::clipboard()->text(), line);
}

void TestResultView::rectanglesWhileLayingOut_data() {
    QTest::addColumn<bool>("caret");
    QTest::newRow("caret rectangle") << true;
    QTest::newRow("character rectangle") << false;
}

// The caret's and a character's rectangles are asked where the lines above them in sight have not
// been laid out yet, again and again, so that the view's laid-out lines reach their limit while
// the rectangle is worked out.
void TestResultView::rectanglesWhileLayingOut() {
    QFETCH(bool, caret);
    ResultView view;
    view.resize(600, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(100000));
    const int row = view.fontMetrics().lineSpacing();
    // The asked line stands this many rows under the top, with a margin of two rows to the bottom.
    // A viewport 198 pixels high with rows of 15 gives 13 - 2 = 11.
    const int below = view.viewport()->height() / row - 2; // rows from the top to the asked line
    QVERIFY(below > 4);
    for (qint64 i = 0; i < 400; ++i) {
        const qint64 line = 100 + i * 50;
        QRect rect;
        if (caret) {
            // The caret's line is laid out, the lines between it and the top are not.
            view.scrollToLine(LineNumber(line + 20));
            view.setCaretPosition(at(line, 3));
            // This scroll has to come last: it fixes the top line, wherever placing the caret has
            // left the view.
            view.scrollToLine(LineNumber(line - below));
            rect = view.inputMethodQuery(Qt::ImCursorRectangle)
                       .toRect()
                       .translated(-view.viewport()->geometry().topLeft());
        } else {
            // characterRect() answers in viewport coordinates, so this rectangle needs no
            // translation, unlike the caret's.
            view.scrollToLine(LineNumber(line - below));
            rect = view.characterRect(at(line, 3));
        }
        // Asking for a rectangle must not scroll the view. With the top line fixed and one row to
        // a line, the rectangle's top is exactly `below` rows down.
        QCOMPARE(view.firstVisibleLine(), LineNumber(line - below));
        QCOMPARE(rect.top(), below * row);
        QCOMPARE(rect.height(), row);
        QVERIFY(rect.left() > 0 && rect.left() < 100);
    }
}

void TestResultView::viewKeysBeatWindowShortcuts_data() {
    QTest::addColumn<QList<QKeySequence>>("keys");
    // The key changes the list, so the view keeps it only while the list may be changed.
    QTest::addColumn<bool>("editing");

    using K = QKeySequence;
    // Adds every key the running platform binds to the action. The list can be empty, and the test
    // then skips the row.
    auto standard = [](const char* tag, K::StandardKey key, bool editing) {
        QTest::newRow(tag) << K::keyBindings(key) << editing;
    };
    auto plain = [](const char* tag, const K& key, bool editing) {
        QTest::newRow(tag) << QList<K>{key} << editing;
    };
    standard("select all", K::SelectAll, false);
    standard("copy", K::Copy, false);
    standard("next character", K::MoveToNextChar, false);
    standard("select next character", K::SelectNextChar, false);
    standard("previous character", K::MoveToPreviousChar, false);
    standard("select previous character", K::SelectPreviousChar, false);
    standard("next word", K::MoveToNextWord, false);
    standard("select next word", K::SelectNextWord, false);
    standard("previous word", K::MoveToPreviousWord, false);
    standard("select previous word", K::SelectPreviousWord, false);
    standard("next row", K::MoveToNextLine, false);
    standard("select next row", K::SelectNextLine, false);
    standard("previous row", K::MoveToPreviousLine, false);
    standard("select previous row", K::SelectPreviousLine, false);
    standard("row start", K::MoveToStartOfLine, false);
    standard("select to row start", K::SelectStartOfLine, false);
    standard("row end", K::MoveToEndOfLine, false);
    standard("select to row end", K::SelectEndOfLine, false);
    standard("line start", K::MoveToStartOfBlock, false);
    standard("select to line start", K::SelectStartOfBlock, false);
    standard("line end", K::MoveToEndOfBlock, false);
    standard("select to line end", K::SelectEndOfBlock, false);
    standard("list start", K::MoveToStartOfDocument, false);
    standard("select to list start", K::SelectStartOfDocument, false);
    standard("list end", K::MoveToEndOfDocument, false);
    standard("select to list end", K::SelectEndOfDocument, false);
    standard("next page", K::MoveToNextPage, false);
    standard("select next page", K::SelectNextPage, false);
    standard("previous page", K::MoveToPreviousPage, false);
    standard("select previous page", K::SelectPreviousPage, false);
    // Cut counts as editing although it also copies: in a read-only list the whole key goes to the
    // window.
    standard("cut", K::Cut, true);
    standard("paste", K::Paste, true);
    standard("undo", K::Undo, true);
    standard("delete the word before", K::DeleteStartOfWord, true);
    standard("delete the word after", K::DeleteEndOfWord, true);
    standard("delete", K::Delete, true);
    plain("backspace", K(Qt::Key_Backspace), true);
    plain("shift+backspace", K(Qt::SHIFT | Qt::Key_Backspace), true);
    plain("return", K(Qt::Key_Return), true);
    // Keypad keys and third-level characters carry a modifier of their own. It must not make the
    // view take them for something other than typing.
    plain("keypad enter", K(Qt::KeypadModifier | Qt::Key_Enter), true);
    plain("letter", K(Qt::Key_A), true);
    plain("capital letter", K(Qt::SHIFT | Qt::Key_A), true);
    plain("keypad digit", K(Qt::KeypadModifier | Qt::Key_5), true);
    plain("third-level character", K(Qt::GroupSwitchModifier | Qt::Key_At), true);
}

// Every key the view acts on is the view's even when the window has a shortcut on it; a key
// that would change a read-only list is left to the window.
void TestResultView::viewKeysBeatWindowShortcuts() {
    // Qt offers a pressed key to the focused widget before it looks for a shortcut. The window
    // must be active and the view focused, or neither side would get the key as it does in use.
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(bool, editing);
    if (keys.isEmpty())
        QSKIP("no such key on this desktop");

    for (const QKeySequence& key : keys) {
        for (const bool editable : {true, false}) {
            const QString what = key.toString() + (editable ? " (editable)" : " (read-only)");
            // A new window for each round, so no edit, selection or shortcut carries over. It owns
            // the view and the shortcut, which go with it at the end of the round.
            QWidget window;
            window.resize(600, 200);
            auto* view = new ResultView(&window);
            view->resize(window.size());
            int shortcutPresses = 0;
            auto* shortcut = new QShortcut(key, &window);
            connect(shortcut, &QShortcut::activated, &window, [&] { ++shortcutPresses; });
            for (int i = 0; i < 200; ++i)
                view->appendLine(QStringLiteral("word%1 second third").arg(i));
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            view->setFocus();
            view->setReadOnly(!editable);
            // An edit to undo, a selection in the middle of a word and something to paste.
            view->setCaretPosition(at(100, 5));
            if (editable)
                QTest::keyClicks(view, QStringLiteral("x"));
            // Anchor and caret stand away from the ends of the row, the line and the list, so each
            // movement key has somewhere to go. The selected text also differs from "pasted", so a
            // copy can be seen.
            view->setCaretPosition(at(100, 2));
            view->setCaretPosition(at(100, 8), true);
            QApplication::clipboard()->setText(QStringLiteral("pasted"));
            const ViewState before = stateOf(*view);

            QTest::keySequence(view, key);

            // A read-only list leaves the view only the keys that do not edit: copy still belongs
            // to the view there, while cut must fire the shortcut once and change nothing. In an
            // editable list both belong to the view.
            const bool viewActs = editable || !editing;
            QVERIFY2(shortcutPresses == (viewActs ? 0 : 1), qPrintable(what));
            // Checks both directions: a key the view keeps must have a visible effect, and a key
            // it leaves to the window must have none.
            QVERIFY2(!(stateOf(*view) == before) == viewActs, qPrintable(what));
        }
    }
}

QTEST_MAIN(TestResultView)
#include "tst_resultview.moc"
