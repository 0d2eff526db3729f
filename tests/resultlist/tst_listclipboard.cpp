// The list on the clipboard: what a copy hands out (byte for byte the list's text, CR LF after
// each line), pastes of the list's own copies and of other programs' texts, their saves and undo.
#include "classalines.h"
#include "listpositions.h"
#include "resultlist/busycursor.h"
#include "resultlist/listmime.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QStringEncoder>
#include <QTest>

#include <limits>

using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::ListMimeData;
using resultlist::ResultDocument;
using resultlist::ResultView;
using resultlist::TextPosition;

// The tables below keep positions as columns, and QTest stores each column value in a QVariant, so
// the type has to be known to the meta-type system. The macro specialises a Qt template and
// therefore stands outside any namespace.
Q_DECLARE_METATYPE(TextPosition)

namespace {

const QString header = QStringLiteral("您要划分的IP地址是：010.000.000.000  是 A 类IP地址 ");
constexpr int pastedLines = 1500;

// Counts the lines asked of it: work per line shows up here.
class CountingLines : public ClassALines {
public:
    // Mutable because both overrides are const. A test sets it back to zero once the first
    // painting is done.
    mutable qint64 asked = 0;
    QString line(LineNumber index) const override {
        ++asked;
        return ClassALines::line(index);
    }
    // The ASCII path is counted as well, so a caller cannot read the listing through it unnoticed.
    std::optional<int> writeAscii(LineNumber index, char* out) const override {
        ++asked;
        return ClassALines::writeAscii(index, out);
    }
};

// A text of `lines` lines from another program, breaking in all three conventions, with Chinese.
QString foreignText(int lines, const QString& stem) {
    static const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\n"),
                                     QStringLiteral("\r")};
    QString text;
    for (int i = 0; i < lines; ++i)
        text += stem + QString::number(i) + (i % 7 == 3 ? QStringLiteral("子网") : QString()) +
                breaks[i % 3];
    return text;
}

// The order matters: CR LF has to shrink to LF before the lone CRs are turned, or each pair would
// count as two breaks. "x\r\ny\rz" becomes "x\ny\nz" and then "x\r\ny\r\nz".
QString withCrlf(QString text) {
    return text.replace(CRLF, "\n").replace('\r', '\n').replace("\n", CRLF);
}

// The list the tests work on, and the same text as one plain string: two header lines, six
// generated lines, an empty line, then a pasted text of 1500 lines ending with a line end.
struct Fixture {
    ResultView view;
    // What the view is expected to hold. It is built separately and never read from the view, so a
    // test that edits the list must bring it up to date before calling offset() or between()
    // again.
    QString model;

    Fixture() {
        view.resize(600, 300);
        view.show();
        view.appendLine(header);
        view.appendLine(QStringLiteral("head two"));
        view.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(6));
        view.appendLine(QString());
        ResultDocument& doc = *view.document();
        doc.replace(doc.endPosition(), doc.endPosition(), foreignText(pastedLines, "p"));
        model = header + CRLF + "head two" + CRLF;
        for (int i = 0; i < 6; ++i)
            model += gen(i);
        model += CRLF + withCrlf(foreignText(pastedLines, "p"));
    }

    // The place in the plain text of a position in the list.
    qsizetype offset(TextPosition p) const {
        // Each step jumps over one line end, so at(1, 4) gives the header's length + 2 + 4. The
        // position must lie in the list: past the last line end indexOf returns -1, and the walk
        // would go on from the front of the text.
        qsizetype at = 0;
        for (LineNumber line; line < p.line; ++line)
            at = model.indexOf(CRLF, at) + 2;
        return at + p.column;
    }
    // Takes the two ends in either order, so a selection made backwards gives the same text.
    QString between(TextPosition a, TextPosition b) const {
        const qsizetype from = offset(std::min(a, b));
        return model.mid(from, offset(std::max(a, b)) - from);
    }
    // The first call drops any old selection and sets the anchor; the second moves only the caret,
    // leaving the anchor where it is.
    void select(TextPosition anchor, TextPosition caret) {
        view.setCaretPosition(anchor);
        view.setCaretPosition(caret, true);
    }
};

// A failed save yields a marker text instead of the bytes written so far, so the comparison fails
// and shows why.
QByteArray saved(const ResultDocument& doc) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!doc.writeText(buffer))
        return QByteArray("<save failed>");
    return buffer.data();
}

// Encodes the whole text in one call, as the reference for the bytes a save produces.
QByteArray gbk(const QString& text) {
    QStringEncoder encoder("GBK");
    return encoder.encode(text);
}

} // namespace

// Each test builds its own view, but the clipboard belongs to the whole process, so each one puts
// its own copy or text there before it reads or pastes.
class TestListClipboard : public QObject {
    Q_OBJECT
private slots:
    void copyGivesTheListText_data();
    void copyGivesTheListText();
    void pasteThenSave_data();
    void pasteThenSave();
    void ownCopyOfAListingStaysGenerated();
    void pastedTextIsCompactAndEditable();
    void waitCursorForLongWork();
};

void TestListClipboard::copyGivesTheListText_data() {
    QTest::addColumn<TextPosition>("anchor");
    QTest::addColumn<TextPosition>("caret");

    // Caret lines: 0-1 headers, 2-7 generated, 8 empty, 9-1508 pasted, 1509 the line after the end.
    QTest::newRow("inside one generated line") << at(3, 2) << at(3, 9);
    QTest::newRow("inside one generated run, partial first and last lines") << at(2, 4) << at(6, 3);
    QTest::newRow("from a Chinese header into the generated run") << at(0, 3) << at(4, 5);
    QTest::newRow("generated run, empty line, pasted text") << at(5, 1) << at(12, 1);
    QTest::newRow("inside the pasted text") << at(100, 1) << at(900, 2);
    QTest::newRow("whole lines up to the empty line at the end") << at(1500, 0) << at(1509, 0);
    QTest::newRow("only the last line end") << at(1508, 5) << at(1509, 0);
    QTest::newRow("the empty line between runs") << at(8, 0) << at(9, 0);
    QTest::newRow("everything") << at(0, 0) << at(1509, 0);
    QTest::newRow("selected backwards") << at(9, 2) << at(1, 4);
    // Columns count UTF-16 units, not bytes: 2 to 9 is seven characters, five of them Chinese,
    // which makes 17 bytes of UTF-8.
    QTest::newRow("Chinese characters") << at(0, 2) << at(0, 9);
}

void TestListClipboard::copyGivesTheListText() {
    QFETCH(TextPosition, anchor);
    QFETCH(TextPosition, caret);
    Fixture fx;
    // Checks the plain string against the view first, since every expected text below is cut from
    // it.
    QCOMPARE(fx.view.toPlainText(), fx.model);
    const QString expected = fx.between(anchor, caret);
    QVERIFY(!expected.isEmpty());

    fx.select(anchor, caret);
    QTest::keyClick(&fx.view, Qt::Key_C, Qt::ControlModifier);

    QClipboard* clipboard = QApplication::clipboard();
    // Shows that the list's own data object is on the clipboard, not a plain text made from it.
    QVERIFY(ListMimeData::onClipboard(QClipboard::Clipboard));
    QCOMPARE(clipboard->text(), expected);
    // What the window system hands to other programs: UTF-8 under each name it asks by.
    const QMimeData* mime = clipboard->mimeData();
    QCOMPARE(mime->data(QStringLiteral("text/plain")), expected.toUtf8());
    QCOMPARE(mime->data(QStringLiteral("text/plain;charset=utf-8")), expected.toUtf8());
    QCOMPARE(mime->text(), expected);
    QVERIFY(!mime->hasFormat(QStringLiteral("text/html")));
    // The copy is taken at once: later edits leave it as it was.
    fx.view.setReadOnly(false);
    fx.select({}, fx.view.document()->endPosition());
    QTest::keyClick(&fx.view, Qt::Key_Delete);
    // Makes sure the deletion really happened; otherwise the comparison after it would prove
    // nothing about the copy. The mime pointer still holds because nothing has replaced the
    // clipboard's content since.
    QVERIFY(fx.view.document()->isEmpty());
    QCOMPARE(mime->data(QStringLiteral("text/plain")), expected.toUtf8());
}

void TestListClipboard::pasteThenSave_data() {
    QTest::addColumn<bool>("own");
    QTest::addColumn<TextPosition>("copyFrom");
    QTest::addColumn<TextPosition>("copyTo");
    QTest::addColumn<QString>("foreign");
    QTest::addColumn<TextPosition>("pasteFrom");
    QTest::addColumn<TextPosition>("pasteTo");
    QTest::addColumn<int>("times");

    // The start of the list. In the rows with foreign text it merely fills the unused copy
    // columns, but in the row that replaces everything it is also the real start of the selection.
    const TextPosition none;
    const TextPosition end = at(1509, 0);
    QTest::newRow("own copy across runs into a generated line")
        << true << at(1, 2) << at(4, 3) << QString() << at(6, 5) << at(6, 5) << 1;
    // The copy ends with a line end, so the second paste starts on the empty line the first one
    // leaves.
    QTest::newRow("own copy of everything at the end, twice")
        << true << at(0, 0) << end << QString() << end << end << 2;
    QTest::newRow("own copy over a selection through the pasted text")
        << true << at(3, 0) << at(5, 0) << QString() << at(100, 2) << at(1200, 1) << 1;
    QTest::newRow("own copy of part of one line into the empty line")
        << true << at(4, 2) << at(4, 6) << QString() << at(8, 0) << at(8, 0) << 1;
    QTest::newRow("long foreign text into a generated line")
        << false << none << none << foreignText(3000, QStringLiteral("外")) << at(4, 3) << at(4, 3)
        << 1;
    QTest::newRow("long foreign text without a final break over everything")
        << false << none << none << foreignText(2000, QStringLiteral("f")) + "tail" << none << end
        << 1;
    // The three break styles become CR LF, so each paste inserts 7 characters: the first replaces
    // the selection, the second goes in at start + 7.
    QTest::newRow("short foreign text over a selection across runs")
        << false << none << none << QStringLiteral("x\r\ny\rz") << at(1, 1) << at(5, 2) << 2;
}

void TestListClipboard::pasteThenSave() {
    QFETCH(bool, own);
    QFETCH(TextPosition, copyFrom);
    QFETCH(TextPosition, copyTo);
    QFETCH(QString, foreign);
    QFETCH(TextPosition, pasteFrom);
    QFETCH(TextPosition, pasteTo);
    QFETCH(int, times);
    Fixture fx;
    fx.view.setReadOnly(false);
    QString inserted;
    if (own) {
        fx.select(copyFrom, copyTo);
        fx.view.copy();
        QVERIFY(ListMimeData::onClipboard(QClipboard::Clipboard));
        inserted = fx.between(copyFrom, copyTo);
    } else {
        QApplication::clipboard()->setText(foreign);
        inserted = withCrlf(foreign);
    }
    // Kept for the undo check, because fx.model is overwritten with the pasted text before that.
    const QString before = fx.model;

    fx.select(pasteFrom, pasteTo);
    // Has to be taken while fx.model still describes the unedited list. No row has pasteFrom after
    // pasteTo, so the length replaced below cannot be negative.
    const qsizetype start = fx.offset(pasteFrom);
    QString model = fx.model;
    model.replace(start, fx.offset(pasteTo) - start, inserted);
    for (int i = 1; i < times; ++i)
        model.insert(start + i * inserted.size(), inserted);
    for (int i = 0; i < times; ++i)
        QTest::keyClick(&fx.view, Qt::Key_V, Qt::ControlModifier);

    const ResultDocument& doc = *fx.view.document();
    QCOMPARE(doc.text(), model);
    QCOMPARE(saved(doc), gbk(model));
    // offset() walks fx.model, so the caret after the pastes can be located only once the model
    // holds the pasted text.
    fx.model = model;
    QCOMPARE(fx.view.caretPosition(), fx.view.anchorPosition());
    QCOMPARE(fx.offset(fx.view.caretPosition()), start + times * inserted.size());

    // One undo for each paste must be enough, also where the paste replaced a selection: removing
    // the old text and inserting the new is a single step.
    for (int i = 0; i < times; ++i)
        QTest::keyClick(&fx.view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.text(), before);
    QCOMPARE(saved(doc), gbk(before));
}

void TestListClipboard::ownCopyOfAListingStaysGenerated() {
    ResultView view;
    view.resize(500, 300);
    view.show();
    const auto source = std::make_shared<CountingLines>();
    view.appendLine(header);
    view.appendLines(source, LineNumber(), source->lineCount());
    view.setReadOnly(false);
    ResultDocument& doc = *view.document();
    // The empty line after the last line end counts too: 1 header + 4194304 generated + 1 =
    // 4194306. A copy of everything carries 4194305 line ends and adds as many lines, which gives
    // 3 * lines - 2 = 12582916 after two pastes.
    const qint64 lines = doc.caretLineCount().get();
    const int segments = doc.segmentCount();
    // Paints once before the counter is cleared, so that only the copy, the pastes and the
    // painting after them are counted.
    view.grab();
    source->asked = 0;

    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    view.setCaretPosition(at(2, 3));
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    view.grab();

    // Two more copies of the listing, each a generated run; the work was the screen's, not the
    // listing's.
    QCOMPARE(doc.caretLineCount(), LineCount(3 * lines - 2));
    // A single walk over the listing would already ask for more than four million lines.
    QVERIFY2(source->asked < 2000, qPrintable(QString::number(source->asked)));
    QVERIFY(doc.segmentCount() <= 4 * segments);
    QVERIFY(doc.literalLineCount() < LineCount(20));
    // The second copy went in at line 2, column 3; the first one follows the original lines.
    QCOMPARE(doc.line(LineNumber(2)), ClassALines::expected(1).left(3) + header);
    QCOMPARE(doc.line(LineNumber(3)), ClassALines::expected(0));
    QCOMPARE(doc.line(LineNumber(lines + 1)), ClassALines::expected(1).mid(3));
    QCOMPARE(doc.line(LineNumber(lines + 2)), ClassALines::expected(2));
    // The original's last line. The copy put in above it has moved it down by lines - 1, from
    // lines - 2 to 2 * lines - 3.
    QCOMPARE(doc.line(LineNumber(2 * lines - 3)), ClassALines::expected(4194303));
    QCOMPARE(doc.line(LineNumber(2 * lines - 2)), header);
    QCOMPARE(doc.line(LineNumber(3 * lines - 4)), ClassALines::expected(4194303));
    QCOMPARE(doc.line(LineNumber(3 * lines - 3)), QString());

    // Undoing both pastes must also join the split run again, which the segment count below shows.
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(doc.caretLineCount(), LineCount(lines));
    QCOMPARE(doc.segmentCount(), segments);
    QCOMPARE(doc.line(LineNumber(lines - 2)), ClassALines::expected(4194303));
}

void TestListClipboard::pastedTextIsCompactAndEditable() {
    ResultView view;
    view.resize(500, 300);
    view.show();
    view.setReadOnly(false);
    const int lines = 200000;
    QString text;
    for (int i = 0; i < lines; ++i)
        text += QStringLiteral("line %1\r\n").arg(i);
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&view, Qt::Key_V, Qt::ControlModifier);
    ResultDocument& doc = *view.document();
    // The text ends with a line break, so an empty line follows its last one.
    QCOMPARE(doc.caretLineCount(), LineCount(lines + 1));
    // Held in a few runs, not a string a line, and still counted as the user's own text.
    QVERIFY(doc.segmentCount() <= 3);
    QCOMPARE(doc.literalLineCount(), LineCount(lines + 1));

    // Typing, joining and splitting lines inside it behave as in any other text.
    view.setCaretPosition(at(123456, 4));
    QTest::keyClicks(&view, QStringLiteral("!"));
    view.setCaretPosition(at(150000, 0));
    QTest::keyClick(&view, Qt::Key_Backspace);
    view.setCaretPosition(at(7, 2));
    QTest::keyClick(&view, Qt::Key_Return);
    QCOMPARE(doc.line(LineNumber(7)), QStringLiteral("li"));
    QCOMPARE(doc.line(LineNumber(8)), QStringLiteral("ne 7"));
    QCOMPARE(doc.line(LineNumber(123457)), QStringLiteral("line! 123456"));
    QCOMPARE(doc.line(LineNumber(150000)), QStringLiteral("line 149999line 150000"));
    QCOMPARE(doc.line(LineNumber(150001)), QStringLiteral("line 150001"));
    // The join took away one line and the split added one, so the count is unchanged.
    QCOMPARE(doc.caretLineCount(), LineCount(lines + 1));
    QVERIFY(doc.segmentCount() <= 12);
    QString model = text;
    model.insert(model.indexOf(QStringLiteral("line 123456\r")) + 4, '!');
    model.remove(model.indexOf(QStringLiteral("\r\nline 150000\r")), 2);
    model.insert(model.indexOf(QStringLiteral("line 7\r")) + 2, CRLF);
    QCOMPARE(doc.text(), model);
    QCOMPARE(saved(doc), model.toLatin1());

    // Four steps: the paste, the typed character, the join and the split.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(&view, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(doc.isEmpty());
}

void TestListClipboard::waitCursorForLongWork() {
    {
        // The argument is the time the work is expected to take. The cursor is decided on at
        // construction, so no waiting is needed here: 50 ms is too short to show it, 300 ms is
        // long enough.
        resultlist::BusyCursor quick(std::chrono::milliseconds(50));
        QVERIFY(!quick.isShown());
        QVERIFY(!QGuiApplication::overrideCursor());
    }
    {
        resultlist::BusyCursor slow(std::chrono::milliseconds(300));
        QVERIFY(slow.isShown());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Leaving the scope took the override away again.
    QVERIFY(!QGuiApplication::overrideCursor());

    // A text's size may be an estimate saturated at the largest qint64 (a plan larger than any
    // file): its expected time is the longest there is, not an overflow.
    const qint64 largest = std::numeric_limits<qint64>::max();
    for (auto expected :
         {resultlist::BusyCursor::pasting(largest), resultlist::BusyCursor::rendering(largest),
          resultlist::BusyCursor::saving(largest), resultlist::BusyCursor::layingOut(largest)})
        QCOMPARE(expected.count(), largest);

    // A paste shows it while the list takes in a long text, of many lines or of one, and not for
    // a short one.
    const std::pair<qsizetype, bool> pastes[] = {
        {1000, false}, {80000000, false}, {80000000, true}};
    for (const auto& [size, oneLine] : pastes) {
        ResultView view;
        view.setReadOnly(false);
        QString text(size, QLatin1Char('x'));
        // Puts a break at 40, 81, 122 and so on, which makes lines of 40 characters. For the
        // single long line the loop ends at once.
        for (qsizetype at = 40; !oneLine && at < size; at += 41)
            text[at] = QLatin1Char('\n');
        QApplication::clipboard()->setText(text);
        // Drops this reference to a string of up to 160 MB before the paste starts.
        text.clear();
        // Stays empty if the document never signals, and the comparison below then fails.
        std::optional<Qt::CursorShape> during;
        // The signal arrives while paste() is still running, the only moment at which the test can
        // see the cursor.
        connect(view.document(), &ResultDocument::changed, this, [&] {
            during = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape()
                                                       : Qt::ArrowCursor;
        });
        view.paste();
        QApplication::clipboard()->clear();
        // The limit here only separates the two sizes in the table, 1000 and 80000000; it is not
        // the program's own.
        QCOMPARE(during, size > 1000000 ? Qt::WaitCursor : Qt::ArrowCursor);
        QVERIFY(!QGuiApplication::overrideCursor());
    }
}

// Creates a QApplication, which the widgets and the clipboard need.
QTEST_MAIN(TestListClipboard)
#include "tst_listclipboard.moc"
