// Finding in the result list from the window: the find box and its keys, what the user is
// told, address queries moving the detail browser, and a long search stopped with Escape.
#include "listpositions.h"
#include "windowfixture.h"

#include "app/cancellablewait.h"
#include "app/finddialog.h"
#include "app/uitexts.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using resultlist::LineCount;
using resultlist::LineNumber;
using resultlist::TextPosition;

namespace {

app::FindDialog* findBox(WindowFixture& fx) {
    return fx.window().findChild<app::FindDialog*>(QStringLiteral("FindDialog"));
}

QLineEdit* queryField(WindowFixture& fx) {
    return findBox(fx)->findChild<QLineEdit*>(QStringLiteral("FindWhat"));
}

// A key pressed where the focus is in the main window.
void press(WindowFixture& fx, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* target = fx.window().focusWidget() ? fx.window().focusWidget() : &fx.window();
    QTest::keyClick(target, key, modifiers);
}

// The query typed into the find box, which is then closed.
void setQuery(WindowFixture& fx, const QString& query) {
    press(fx, Qt::Key_F, Qt::ControlModifier);
    queryField(fx)->selectAll();
    QTest::keyClicks(queryField(fx), query);
    findBox(fx)->findChild<QAbstractButton*>(QStringLiteral("FindClose"))->click();
    fx.window().activateWindow();
    if (!QTest::qWaitForWindowActive(&fx.window()))
        qWarning("the main window did not become active again");
}

void requestEach(WindowFixture& fx, const QStringList& requests) {
    for (const QString& r : requests) {
        const QStringList p = r.split(QLatin1Char(' '));
        fx.request(p[0], p[1], p[2], p[3]);
    }
}

// In a table of expected selections: the selection stays where it was.
constexpr qint64 stays = -1;

struct Selection {
    TextPosition start;
    TextPosition end;
};

Selection selection(WindowFixture& fx) {
    const TextPosition a = fx.result()->anchorPosition();
    const TextPosition c = fx.result()->caretPosition();
    return {std::min(a, c), std::max(a, c)};
}

} // namespace

class FindTest : public QObject {
    Q_OBJECT
private slots:
    void findBoxAndKeys();
    void messagesAndWrapping_data();
    void messagesAndWrapping();
    void addressMovesTheBrowser_data();
    void addressMovesTheBrowser();
    void listStaysAsItWas();
    void focusComesBackAfterTheBoxes_data();
    void focusComesBackAfterTheBoxes();
    void closingTheBoxOnAMatchFocusesTheList_data();
    void closingTheBoxOnAMatchFocusesTheList();
    void escapeStopsALongSearch();
    void waitCursorAndInputWhileSearching();
};

void FindTest::findBoxAndKeys() {
    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    app::FindDialog* box = findBox(fx);
    QVERIFY(box && !box->isVisible());
    const QString before = fx.result()->toPlainText();

    // F3 before anything was searched asks for the query.
    press(fx, Qt::Key_F3);
    QVERIFY(box->isVisible());
    QVERIFY(fx.boxes.shown.empty());
    box->hide();

    press(fx, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("查找"));
    QCOMPARE(box->focusWidget(), queryField(fx));
    auto* findNext = box->findChild<QAbstractButton*>(QStringLiteral("FindNext"));
    auto* close = box->findChild<QAbstractButton*>(QStringLiteral("FindClose"));
    auto* up = box->findChild<QRadioButton*>(QStringLiteral("FindUp"));
    auto* down = box->findChild<QRadioButton*>(QStringLiteral("FindDown"));
    auto* matchCase = box->findChild<QCheckBox*>(QStringLiteral("FindMatchCase"));
    QCOMPARE(findNext->text(), QStringLiteral("查找下一个(&F)"));
    QCOMPARE(close->text(), QStringLiteral("关闭"));
    QCOMPARE(up->text(), QStringLiteral("向上(&U)"));
    QCOMPARE(down->text(), QStringLiteral("向下(&D)"));
    QCOMPARE(matchCase->text(), QStringLiteral("区分大小写(&C)"));
    QCOMPARE(box->findChild<QGroupBox*>(QStringLiteral("FindDirection"))->title(),
             QStringLiteral("方向"));
    QCOMPARE(queryField(fx)->accessibleName(), QStringLiteral("查找内容"));
    QVERIFY(down->isChecked() && !matchCase->isChecked());
    QVERIFY(!findNext->isEnabled());

    // Typed and entered: the caret stands at the list's end after the listing, so the first
    // match from the top, without a question.
    QTest::keyClicks(queryField(fx), QStringLiteral("to"));
    QVERIFY(findNext->isEnabled());
    QTest::keyClick(queryField(fx), Qt::Key_Return);
    QVERIFY(fx.boxes.shown.empty());
    QCOMPARE(fx.result()->selectedText(), QStringLiteral("TO"));
    QCOMPARE(selection(fx).start, at(2, 9));
    QVERIFY(box->isVisible());

    // The button, then F3 in the box, then F3 and Shift+F3 with the box closed.
    findNext->click();
    QCOMPARE(selection(fx).start, at(3, 10));
    QTest::keyClick(queryField(fx), Qt::Key_F3);
    QCOMPARE(selection(fx).start, at(4, 17));
    close->click();
    QVERIFY(!box->isVisible());
    press(fx, Qt::Key_F3);
    QCOMPARE(selection(fx).start, at(5, 18));
    press(fx, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selection(fx).start, at(4, 17));
    // The box's direction drives its button: up from line 4 comes back to line 3.
    press(fx, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(queryField(fx)->text(), QStringLiteral("TO"));
    up->click();
    findNext->click();
    QCOMPARE(selection(fx).start, at(3, 10));
    // Case counts: nothing reads "to" in small letters.
    QTest::keyClicks(queryField(fx), QStringLiteral("to"));
    matchCase->click();
    findNext->click();
    QCOMPARE(fx.boxes.shown.back().text, QStringLiteral("找不到“to”"));
    QCOMPARE(selection(fx).start, at(3, 10));
    QVERIFY(fx.boxes.shown.back().kind == classplan::BoxKind::Plain);

    // A selection within one line becomes the query of the box when it opens.
    close->click();
    fx.result()->setCaretPosition(at(5, 3));
    fx.result()->setCaretPosition(at(5, 17), true);
    press(fx, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(queryField(fx)->text(), QStringLiteral("192.168.001.65"));
    QCOMPARE(queryField(fx)->selectedText(), QStringLiteral("192.168.001.65"));
    QCOMPARE(fx.result()->toPlainText(), before);
}

void FindTest::messagesAndWrapping_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("up");
    QTest::addColumn<qint64>("caretLine");
    // The answer to the question before going round the end: 1 yes, 0 no.
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    // Lines of the class C plan for 4 subnets: four header lines, range lines 4 to 7, an
    // empty line, the place after the end.
    const QString none;
    QTest::newRow("down") << "001.1" << false << qint64(5) << 1 << none << qint64(5) << 29 << 34;
    QTest::newRow("up") << "001.1" << true << qint64(6) << 1 << none << qint64(5) << 29 << 34;
    QTest::newRow("not found") << "10.0.0.1" << false << qint64(3) << 1
                               << app::texts::findNotFound("10.0.0.1") << stays << 0 << 0;
    QTest::newRow("round the end")
        << "TO" << false << qint64(8) << 1 << app::texts::findWrapAtEnd() << qint64(2) << 9 << 11;
    QTest::newRow("not round the end")
        << "TO" << false << qint64(8) << 0 << app::texts::findWrapAtEnd() << stays << 0 << 0;
    QTest::newRow("round the start")
        << "TO" << true << qint64(1) << 1 << app::texts::findWrapAtStart() << qint64(7) << 19 << 21;
    QTest::newRow("not round the start")
        << "TO" << true << qint64(1) << 0 << app::texts::findWrapAtStart() << stays << 0 << 0;
    // The caret at the very start: up begins at the end, nothing is passed over.
    QTest::newRow("up from the very start")
        << "TO" << true << qint64(0) << 1 << none << qint64(7) << 19 << 21;
    QTest::newRow("address, whole line")
        << "192.168.001.190" << false << qint64(0) << 1 << none << qint64(6) << 0 << 37;
    // An address has one line: it is gone to wherever the caret stands, without the question
    // (were it asked and declined, the selection would stay).
    QTest::newRow("address behind the caret, searching down")
        << "192.168.001.65" << false << qint64(7) << 0 << none << qint64(5) << 0 << 36;
    QTest::newRow("address behind the caret, searching up")
        << "192.168.001.200" << true << qint64(4) << 0 << none << qint64(7) << 0 << 37;
}

void FindTest::messagesAndWrapping() {
    QFETCH(QString, query);
    QFETCH(bool, up);
    QFETCH(qint64, caretLine);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(qint64, line);
    QFETCH(int, start);
    QFETCH(int, end);

    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    setQuery(fx, query);
    fx.result()->setCaretPosition(at(caretLine, 0));
    const Selection before = selection(fx);
    const LineNumber top = fx.result()->firstVisibleLine();
    fx.boxes.questionAnswers = {answer == 1};
    fx.boxes.shown.clear();

    press(fx, Qt::Key_F3, up ? Qt::ShiftModifier : Qt::NoModifier);
    if (message.isEmpty()) {
        QVERIFY(fx.boxes.shown.empty());
    } else {
        QCOMPARE(fx.boxes.shown.size(), size_t(1));
        QCOMPARE(fx.boxes.shown[0].text, message);
    }
    const Selection now = selection(fx);
    if (line == stays) {
        QCOMPARE(now.start, before.start);
        QCOMPARE(now.end, before.end);
        QCOMPARE(fx.result()->firstVisibleLine(), top);
        return;
    }
    QCOMPARE(now.start, at(line, start));
    QCOMPARE(now.end, at(line, end));
    const LineNumber found(line);
    QVERIFY(fx.result()->firstVisibleLine() <= found && found <= fx.result()->lastVisibleLine());
}

void FindTest::addressMovesTheBrowser_data() {
    QTest::addColumn<QStringList>("requests"); // each kept below the one before
    QTest::addColumn<QString>("laterIp3");     // typed into Ip3No after the requests
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("subnetAddress");
    QTest::addColumn<QString>("broadcastAddress");

    const auto row = [](const char* tag, const QStringList& requests, const char* laterIp3,
                        const char* query, qint64 line, int position, const char* subnetAddress,
                        const char* broadcastAddress) {
        QTest::newRow(tag) << requests << QString(laterIp3) << QString(query) << line << position
                           << QString(subnetAddress) << QString(broadcastAddress);
    };
    const QStringList largest{"010 000 000 4194304"};
    row("the largest listing, deep inside", largest, "", "10.123.45.67", 2018132, 2018129,
        "010.123.045.064", "010.123.045.067");
    row("the largest listing, its last broadcast address", largest, "", "010.255.255.255", 4194307,
        4194304, "010.255.255.252", "010.255.255.255");
    row("class C network address", {"192 168 001 4"}, "", "192.168.1.128", 6, 3, "192.168.001.128",
        "192.168.001.191");
    // The browser computes from the latest plan: a subnet of an older listing, which it would
    // not show at that number, leaves it where it is.
    row("older kept listing: the browser stays", {"010 000 000 4", "172 016 000 300"}, "",
        "10.64.0.1", 5, 1, "172.016.000.000", "172.016.000.127");
    row("newer of two listings: the browser moves", {"010 000 000 4", "172 016 000 300"}, "",
        "172.16.149.200", 311, 300, "172.016.149.128", "172.016.149.255");
    row("the same plan kept twice: the older one's subnet is the browser's",
        {"010 000 000 4", "010 000 000 4"}, "", "10.200.0.1", 7, 4, "010.192.000.000",
        "010.255.255.255");
    row("octet field changed since: the browser stays", {"192 168 001 4"}, "002", "192.168.1.70", 5,
        1, "192.168.001.000", "192.168.001.063");
}

void FindTest::addressMovesTheBrowser() {
    QFETCH(QStringList, requests);
    QFETCH(QString, laterIp3);
    QFETCH(QString, query);
    QFETCH(qint64, line);
    QFETCH(int, position);
    QFETCH(QString, subnetAddress);
    QFETCH(QString, broadcastAddress);

    WindowFixture fx;
    fx.setKeepResults(true);
    requestEach(fx, requests);
    if (!laterIp3.isEmpty()) {
        fx.edit("Ip3No")->setFocus(Qt::TabFocusReason);
        fx.edit("Ip3No")->selectAll();
        QTest::keyClicks(fx.edit("Ip3No"), laterIp3);
    }
    setQuery(fx, query);
    fx.result()->setCaretPosition({});
    fx.boxes.shown.clear();
    press(fx, Qt::Key_F3);

    QVERIFY(fx.boxes.shown.empty());
    const resultlist::ResultDocument& doc = *fx.result()->document();
    QCOMPARE(selection(fx).start, at(line, 0));
    QCOMPARE(selection(fx).end, at(line, int(doc.line(LineNumber(line)).size())));
    QCOMPARE(fx.scrollBar()->value(), position);
    QCOMPARE(fx.text("SUBNETNO"), QString::number(position));
    QCOMPARE(fx.text("SubNetAdd"), subnetAddress);
    QCOMPARE(fx.text("BCadd"), broadcastAddress);
}

void FindTest::listStaysAsItWas() {
    WindowFixture fx;
    fx.request(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
               QStringLiteral("4194304"));
    resultlist::ResultView* list = fx.result();
    fx.setListEditable(true);
    const LineCount literalBefore = list->document()->literalLineCount();

    // An edit deep in the list, then searches over it.
    list->setFocus(Qt::MouseFocusReason);
    list->setCaretPosition(at(3000000, 0));
    QTest::keyClick(list, 'x');
    const QString edited = list->document()->line(LineNumber(3000000));
    QCOMPARE(edited, QStringLiteral("x2999997>\t010.183.26.241\tTO\t010.183.26.242"));
    setQuery(fx, QStringLiteral("x2999997"));
    list->setCaretPosition({});
    press(fx, Qt::Key_F3);
    QCOMPARE(selection(fx).start, at(3000000, 0));
    // Its subnet's address, as the edited line prints it.
    setQuery(fx, QStringLiteral("10.183.26.242"));
    list->setCaretPosition(at(4194307, 0));
    press(fx, Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(selection(fx).start, at(3000000, 29));
    setQuery(fx, QStringLiteral("no such text"));
    press(fx, Qt::Key_F3);
    QCOMPARE(fx.boxes.shown.back().text, app::texts::findNotFound(QStringLiteral("no such text")));

    // The searches left the list, its storage and its undo as they were.
    QCOMPARE(list->document()->line(LineNumber(3000000)), edited);
    QCOMPARE(list->document()->literalLineCount(), literalBefore + LineCount(1));
    list->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->document()->line(LineNumber(3000000)), edited.mid(1));
    QCOMPARE(list->document()->literalLineCount(), literalBefore);

    // Kept results still go below.
    fx.setKeepResults(true);
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    QCOMPARE(list->document()->lineCount(), LineCount(4194308 + 9));
}

void FindTest::focusComesBackAfterTheBoxes_data() {
    QTest::addColumn<bool>("inFindBox"); // else F3 in the main window, the box closed
    QTest::addColumn<QString>("query");
    QTest::addColumn<qint64>("caretLine");
    QTest::addColumn<bool>("goRound");

    QTest::newRow("not found, in the box") << true << "10.0.0.1" << qint64(3) << true;
    QTest::newRow("round the end, in the box") << true << "TO" << qint64(8) << true;
    QTest::newRow("not round the end, in the box") << true << "TO" << qint64(8) << false;
    QTest::newRow("not found, in the window") << false << "10.0.0.1" << qint64(3) << true;
    QTest::newRow("round the end, in the window") << false << "TO" << qint64(8) << true;
}

// The boxes open over the main window, which owns them, and close back to it. The window the
// search was asked from has the focus again, where it was, so the next keys go on there.
void FindTest::focusComesBackAfterTheBoxes() {
    QFETCH(bool, inFindBox);
    QFETCH(QString, query);
    QFETCH(qint64, caretLine);
    QFETCH(bool, goRound);

    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    fx.result()->setCaretPosition(at(caretLine, 0));
    fx.boxes.openRealBoxesOver(&fx.window());
    fx.boxes.questionAnswers = {goRound};
    fx.boxes.shown.clear();

    QWidget* asker = nullptr;
    QWidget* focus = nullptr;
    if (inFindBox) {
        press(fx, Qt::Key_F, Qt::ControlModifier);
        asker = findBox(fx);
        QTRY_COMPARE(QApplication::activeWindow(), asker);
        focus = queryField(fx);
        QTest::keyClicks(focus, query);
        QTest::keyClick(focus, Qt::Key_Return);
    } else {
        setQuery(fx, query);
        asker = &fx.window();
        focus = fx.edit("WillSubNo");
        focus->setFocus(Qt::MouseFocusReason);
        press(fx, Qt::Key_F3);
    }

    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QVERIFY(!QApplication::activeModalWidget());
    QTRY_COMPARE(QApplication::activeWindow(), asker);
    QCOMPARE(QApplication::focusWidget(), focus);
}

void FindTest::closingTheBoxOnAMatchFocusesTheList_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("closeKey"); // 0: the close button
    QTest::addColumn<bool>("found");

    QTest::newRow("found, the close button") << "TO" << 0 << true;
    QTest::newRow("found, Escape") << "001.65" << int(Qt::Key_Escape) << true;
    QTest::newRow("not found, the close button") << "no such text" << 0 << false;
}

// As in a text editor: closing the find box leaves the match found selected and gives it the
// focus, so Ctrl+C copies it. Without a match the focus goes back where it was.
void FindTest::closingTheBoxOnAMatchFocusesTheList() {
    QFETCH(QString, query);
    QFETCH(int, closeKey);
    QFETCH(bool, found);

    WindowFixture fx;
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    fx.result()->setCaretPosition({});
    QLineEdit* count = fx.edit("WillSubNo");
    count->setFocus(Qt::MouseFocusReason);
    QApplication::clipboard()->setText(QStringLiteral("before"));

    press(fx, Qt::Key_F, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::activeWindow(), findBox(fx));
    QTest::keyClicks(queryField(fx), query);
    QTest::keyClick(queryField(fx), Qt::Key_Return);
    QCOMPARE(fx.result()->hasSelection(), found);
    if (closeKey)
        QTest::keyClick(queryField(fx), Qt::Key(closeKey));
    else
        findBox(fx)->findChild<QAbstractButton*>(QStringLiteral("FindClose"))->click();
    QVERIFY(!findBox(fx)->isVisible());

    QTRY_COMPARE(QApplication::activeWindow(), &fx.window());
    QCOMPARE(QApplication::focusWidget(), found ? static_cast<QWidget*>(fx.result()) : count);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), found ? query : QStringLiteral("before"));
}

void FindTest::escapeStopsALongSearch() {
    WindowFixture fx;
    fx.setKeepResults(true);
    for (int i = 0; i < 12; ++i)
        fx.request(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
                   QStringLiteral("4194304"));
    setQuery(fx, QStringLiteral("no such text"));
    fx.result()->setCaretPosition(at(5, 0));
    fx.boxes.shown.clear();

    // Escape waits in the queue until the search first looks up from its work.
    QCoreApplication::postEvent(fx.result(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    press(fx, Qt::Key_F3);
    QVERIFY(fx.boxes.shown.empty());
    QCOMPARE(selection(fx).start, at(5, 0));
    QCOMPARE(selection(fx).end, at(5, 0));
    QVERIFY(!QGuiApplication::overrideCursor());

    // Without Escape the same search runs to its end.
    press(fx, Qt::Key_F3);
    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].text, app::texts::findNotFound(QStringLiteral("no such text")));
}

void FindTest::waitCursorAndInputWhileSearching() {
    QLineEdit typed;
    typed.show();
    {
        app::CancellableWait wait(0);
        QVERIFY(!QGuiApplication::overrideCursor());
        QCoreApplication::postEvent(&typed, new QKeyEvent(QEvent::KeyPress, Qt::Key_A,
                                                          Qt::NoModifier, QStringLiteral("a")));
        QVERIFY(wait.keepGoing());
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Input other than Escape is dropped, not delivered later.
        QVERIFY(typed.text().isEmpty());
        QCoreApplication::postEvent(
            &typed, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        QTest::qWait(60);
        QVERIFY(!wait.keepGoing());
        QVERIFY(!wait.keepGoing());
    }
    QVERIFY(!QGuiApplication::overrideCursor());
    QCoreApplication::processEvents();
    QVERIFY(typed.text().isEmpty());
}

QTEST_MAIN(FindTest)
#include "tst_find.moc"
