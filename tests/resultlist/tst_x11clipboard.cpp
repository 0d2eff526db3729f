// The list and the X11 clipboard and primary selection, seen from another program (xclip): what a
// copy or a selection hands out, what a paste or a middle click takes in. Runs under Xvfb with
// the xcb platform (x11clipboard.sh).
#include "classalines.h"
#include "listpositions.h"
#include "resultlist/listmime.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::ResultDocument;
using resultlist::ResultView;
using resultlist::TextPosition;

// QTest keeps data columns in QVariants, so the `addColumn<TextPosition>` and `QFETCH` below need
// the type declared to Qt's meta-type system. The macro has to stand at global scope, outside the
// namespace.
Q_DECLARE_METATYPE(TextPosition)

namespace {

const QString header = QStringLiteral("您要划分的IP地址是：010.000.000.000  是 A 类IP地址 ");

// What another program reads from `selection` ("clipboard" or "primary") asking for `target`.
QByteArray readWithXclip(const QString& selection, const QString& target = QString()) {
    // xclip writes its output into this folder, which is deleted on return; the file is therefore
    // read in full before that.
    QTemporaryDir folder;
    QProcess xclip;
    xclip.setStandardOutputFile(folder.filePath(QStringLiteral("out")));
    QStringList arguments{QStringLiteral("-o"), QStringLiteral("-selection"), selection};
    // Without a target, `-t` is left out and xclip chooses the format itself.
    if (!target.isEmpty())
        arguments << QStringLiteral("-t") << target;
    xclip.start(QStringLiteral("xclip"), arguments);
    // Both failures come back as text no test expects, so the caller's comparison fails and shows
    // the reason.
    if (!xclip.waitForStarted())
        return QByteArray("<xclip did not start>");
    // The list answers from this event loop while xclip waits for it.
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 60000))
        return QByteArray("<xclip did not finish>");
    QFile out(folder.filePath(QStringLiteral("out")));
    out.open(QIODevice::ReadOnly);
    return out.readAll();
}

// Another program that owns `selection` with `text`, until it is stopped or loses it.
class XclipOwner {
public:
    XclipOwner(const QString& selection, const QByteArray& text) {
        // `-quiet` keeps xclip in the foreground. Otherwise it would go on in a background process
        // of its own, and killing m_process would no longer end the ownership.
        m_process.start(QStringLiteral("xclip"), {QStringLiteral("-i"), QStringLiteral("-quiet"),
                                                  QStringLiteral("-selection"), selection});
        m_process.waitForStarted();
        m_process.write(text);
        // xclip reads its input to the end before it offers the text, so the channel must be
        // closed first.
        m_process.closeWriteChannel();
        QClipboard::Mode mode =
            selection == QLatin1String("primary") ? QClipboard::Selection : QClipboard::Clipboard;
        // Owned once the window system says so.
        m_owning =
            QTest::qWaitFor([&] { return QApplication::clipboard()->text(mode).toUtf8() == text; });
    }
    // X11 drops a selection when its owner's connection ends. Waiting for the exit also keeps the
    // QProcess from being destroyed while its program runs.
    ~XclipOwner() {
        m_process.kill();
        m_process.waitForFinished();
    }

    // False if the text did not show up within the wait; tests check this before they paste.
    bool owning() const { return m_owning; }

private:
    QProcess m_process;
    bool m_owning = false;
};

struct Fixture {
    ResultView view;
    explicit Fixture(qint64 listingLines = 40) {
        view.resize(600, 300);
        view.show();
        view.appendLine(header);
        view.appendLines(std::make_shared<ClassALines>(), LineNumber(), LineCount(listingLines));
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    // The first call sets both ends to `anchor`; the second, with true, leaves the anchor there
    // and moves only the caret.
    void select(TextPosition anchor, TextPosition caret) {
        view.setCaretPosition(anchor);
        view.setCaretPosition(caret, true);
    }
    // Moves the caret to `p` to learn its place, and so gives up any selection in the view. The
    // cursor rectangle is in the view's coordinates; taking off the viewport's position gives
    // those that mouse events sent to the viewport use.
    QPoint pointOf(TextPosition p) {
        view.setCaretPosition(p);
        return view.inputMethodQuery(Qt::ImCursorRectangle).toRect().center() -
               view.viewport()->pos();
    }
};

// The whole text of a Fixture with as many generated lines, put together without the document.
// Each gen(i) brings its own line end.
QString listing(qint64 lines) {
    QString text = header + CRLF;
    for (qint64 i = 0; i < lines; ++i)
        text += gen(i);
    return text;
}

} // namespace

class TestX11Clipboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void otherProgramsReceiveTheCopy_data();
    void otherProgramsReceiveTheCopy();
    void wholeClassAListing();
    void selectionBecomesThePrimary();
    void middleClickPastes();
    void pasteFromAnotherProgram();
};

// Qt Test runs this first and skips all the tests if it fails, since on a platform without a
// primary selection they would have nothing to check.
void TestX11Clipboard::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(QApplication::clipboard()->supportsSelection());
}

void TestX11Clipboard::otherProgramsReceiveTheCopy_data() {
    QTest::addColumn<TextPosition>("anchor");
    QTest::addColumn<TextPosition>("caret");
    QTest::addColumn<QString>("target");
    QTest::addColumn<qint64>("lines");

    QTest::newRow("part of a generated run, as UTF8_STRING")
        << at(3, 2) << at(9, 4) << QString() << qint64(40);
    QTest::newRow("Chinese header into the run, as text/plain")
        << at(0, 2) << at(2, 5) << "text/plain" << qint64(40);
    QTest::newRow("everything with the last line end, as text/plain;charset=utf-8")
        << at(0, 0) << at(41, 0) << "text/plain;charset=utf-8" << qint64(40);
    QTest::newRow("a hundred thousand lines, in increments")
        << at(0, 0) << at(100001, 0) << QString() << qint64(100000);
}

void TestX11Clipboard::otherProgramsReceiveTheCopy() {
    QFETCH(TextPosition, anchor);
    QFETCH(TextPosition, caret);
    QFETCH(QString, target);
    QFETCH(qint64, lines);
    Fixture fx(lines);
    const QString text = listing(lines);
    fx.select(anchor, caret);
    QTest::keyClick(&fx.view, Qt::Key_C, Qt::ControlModifier);
    // Makes sure that xclip will be asking this process, and not an earlier owner.
    QVERIFY(QApplication::clipboard()->ownsClipboard());

    // The expected text comes from the document itself; finding it in the separately built listing
    // guards against a document that is wrong in the same way as its copy.
    const QString expected = fx.view.document()->text(anchor, caret);
    QVERIFY(text.contains(expected));
    QCOMPARE(readWithXclip(QStringLiteral("clipboard"), target), expected.toUtf8());
}

void TestX11Clipboard::wholeClassAListing() {
    Fixture fx(4194304);
    fx.view.setFocus();
    QTest::keyClick(&fx.view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&fx.view, Qt::Key_C, Qt::ControlModifier);

    const QByteArray received = readWithXclip(QStringLiteral("clipboard"));
    // The same bytes, made here line by line from the lines' own formatter.
    QByteArray expected = (header + CRLF).toUtf8();
    // Only sets room aside for the appends; the value has no effect on the comparison.
    expected.reserve(176819392);
    const ClassALines lines;
    char line[ClassALines::MaxAsciiLineBytes];
    for (qint64 i = 0; i < 4194304; ++i) {
        // writeAscii fills the buffer and gives the number of bytes to take from it, so the line
        // needs no terminator. The line end is not part of it and is added next.
        expected.append(line, *lines.writeAscii(LineNumber(i), line));
        expected.append("\r\n", 2);
    }
    // Compared first, so that a transfer cut short is reported with both sizes.
    QCOMPARE(received.size(), expected.size());
    QVERIFY(received == expected);
}

void TestX11Clipboard::selectionBecomesThePrimary() {
    Fixture fx;
    const ResultDocument& doc = *fx.view.document();
    auto primary = [] { return readWithXclip(QStringLiteral("primary")); };

    // Dragging with the mouse.
    const QPoint from = fx.pointOf(at(2, 3));
    // Both points are worked out before the press, because pointOf moves the caret and would
    // disturb a drag under way.
    const QPoint to = fx.pointOf(at(5, 6));
    QTest::mousePress(fx.view.viewport(), Qt::LeftButton, {}, from);
    QTest::mouseMove(fx.view.viewport(), to);
    QTest::mouseRelease(fx.view.viewport(), Qt::LeftButton, {}, to);
    QCOMPARE(primary(), doc.text(at(2, 3), at(5, 6)).toUtf8());

    // Shift with the arrow keys.
    fx.view.setCaretPosition(at(7, 0));
    // Down goes from (7, 0) to (8, 0) and Right to (8, 1), so the selection crosses a line end.
    QTest::keyClick(&fx.view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&fx.view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(primary(), doc.text(at(7, 0), at(8, 1)).toUtf8());

    // A double click takes a word, a triple click the whole line with its line end.
    const QPoint word = fx.pointOf(at(4, 1));
    QTest::mouseDClick(fx.view.viewport(), Qt::LeftButton, {}, word);
    QCOMPARE(primary(), ClassALines::expected(3).section(QLatin1Char('\t'), 0, 0).toUtf8());
    // Coming after the double click at the same point, this counts as the third click.
    QTest::mouseClick(fx.view.viewport(), Qt::LeftButton, {}, word);
    QCOMPARE(fx.view.selectedText(), gen(3));
    QCOMPARE(primary(), gen(3).toUtf8());

    // Select all; the clipboard is left to copies.
    QApplication::clipboard()->setText(QStringLiteral("clipboard before"));
    QTest::keyClick(&fx.view, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(primary(), listing(40).toUtf8());
    QCOMPARE(readWithXclip(QStringLiteral("clipboard")), QByteArray("clipboard before"));
}

void TestX11Clipboard::middleClickPastes() {
    Fixture fx;
    // Has to live through the clicks below: once it is destroyed, the primary selection has no
    // text to paste.
    const XclipOwner other(QStringLiteral("primary"),
                           QStringLiteral("from elsewhere\n二").toUtf8());
    QVERIFY(other.owning());
    const QPoint point = fx.pointOf(at(3, 2));
    const QString before = fx.view.toPlainText();

    // A read-only list takes nothing.
    QTest::mouseClick(fx.view.viewport(), Qt::MiddleButton, {}, point);
    QCOMPARE(fx.view.toPlainText(), before);

    fx.view.setReadOnly(false);
    QTest::mouseClick(fx.view.viewport(), Qt::MiddleButton, {}, point);
    const QString line = ClassALines::expected(2);
    QCOMPARE(fx.view.document()->line(LineNumber(3)),
             line.left(2) + QStringLiteral("from elsewhere"));
    QCOMPARE(fx.view.document()->line(LineNumber(4)), QStringLiteral("二") + line.mid(2));

    // The list's own selection goes in as the list holds it.
    fx.view.setCaretPosition(at(10, 0));
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(&fx.view, Qt::Key_Down, Qt::ShiftModifier);
    // The click clears the selection in the view, yet the list still owns the primary, as the next
    // check shows, and can paste what was selected.
    QTest::mouseClick(fx.view.viewport(), Qt::LeftButton, {}, fx.pointOf(at(1, 0)));
    QVERIFY(QApplication::clipboard()->ownsSelection());
    const int segments = fx.view.document()->segmentCount();
    QTest::mouseClick(fx.view.viewport(), Qt::MiddleButton, {}, fx.pointOf(at(1, 0)));
    QCOMPARE(fx.view.document()->line(LineNumber(1)), ClassALines::expected(8));
    QCOMPARE(fx.view.document()->line(LineNumber(11)), ClassALines::expected(0));
    // Ten lines may add two segments at most, so they cannot have gone in as a segment each.
    QVERIFY(fx.view.document()->segmentCount() <= segments + 2);
}

void TestX11Clipboard::pasteFromAnotherProgram() {
    Fixture fx(3);
    fx.view.setReadOnly(false);
    QByteArray text;
    // Even lines end in a bare newline and odd ones in CRLF, so the paste has to deal with both in
    // one text.
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("外 ").toUtf8() + QByteArray::number(i) + (i % 2 ? "\r\n" : "\n");
    const XclipOwner other(QStringLiteral("clipboard"), text);
    QVERIFY(other.owning());
    fx.view.setCaretPosition(at(2, 4));
    QTest::keyClick(&fx.view, Qt::Key_V, Qt::ControlModifier);

    QString pasted = QString::fromUtf8(text);
    // Everything is brought to bare newlines first; replacing those directly would turn "\r\n"
    // into "\r\r\n".
    pasted.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\n', CRLF);
    QString expected = listing(3);
    const qsizetype at = expected.indexOf(CRLF, expected.indexOf(CRLF) + 2) + 2 + 4;
    expected.insert(at, pasted);
    QCOMPARE(fx.view.toPlainText(), expected);
    // Held in one buffer, not a string a line.
    QVERIFY(fx.view.document()->segmentCount() <= 8);
}

QTEST_MAIN(TestX11Clipboard)
#include "tst_x11clipboard.moc"
