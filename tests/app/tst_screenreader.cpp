// The main window as a screen reader meets it: every field named by the label or caption beside
// it, the pictures and the arrow as buttons that say what they do and can be pressed.
#include "windowfixture.h"

#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>

namespace {

// Finds a control by its object name among the window's descendants, which ties the rows to the
// names set in the main window. A name that matches nothing gives null, so callers check the
// result before using it. Qt owns the returned interface: nobody deletes it, and it is of use only
// while the fixture's window lives.
QAccessibleInterface* accessible(WindowFixture& fx, const QString& name) {
    auto* widget = fx.window().findChild<QWidget*>(name);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

} // namespace

// Each test, and each row of a table, builds its own WindowFixture, so a pressed arrow or a
// computed listing does not carry over into the next one.
class ScreenReaderTest : public QObject {
    Q_OBJECT
private slots:
    void controlsAreNamed_data();
    void controlsAreNamed();
    void everyFieldHasANameOfItsOwn();
    void picturesAndArrowArePressable_data();
    void picturesAndArrowArePressable();
    void resultListReadsTheLargestListing();
};

// The role travels as int and controlsAreNamed() casts the interface's role the same way, so both
// sides of the comparison have one type.
void ScreenReaderTest::controlsAreNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");

    const int edit = int(QAccessible::EditableText);
    QTest::newRow("first octet") << "Ip1No" << edit << QStringLiteral("IP地址第一段");
    QTest::newRow("third octet") << "Ip3No" << edit << QStringLiteral("IP地址第三段");
    QTest::newRow("fourth octet") << "Ip4No" << edit << QStringLiteral("IP地址第四段");
    QTest::newRow("count") << "WillSubNo" << edit << QStringLiteral("请输入要换分得子网数量");
    QTest::newRow("mask") << "SubNetMask" << edit << QStringLiteral("计算出的子网掩码");
    QTest::newRow("hosts per subnet") << "MaxPcNo" << edit << QStringLiteral("每网段最多主机数目");
    QTest::newRow("subnet bits") << "SubNetBit" << edit << QStringLiteral("子网位");
    QTest::newRow("most hosts") << "HostMax" << edit << QStringLiteral("主机最多");
    QTest::newRow("address octet in binary")
        << "IP2NOB" << edit << QStringLiteral("主机第二段（二进制）");
    QTest::newRow("mask octet in binary")
        << "SubNetMaskB4" << edit << QStringLiteral("掩码第四段（二进制）");
    QTest::newRow("subnet address") << "SubNetAdd" << edit << QStringLiteral("子网地址");
    QTest::newRow("broadcast octet in binary")
        << "BCadd1" << edit << QStringLiteral("广播地址第一段（二进制）");
    QTest::newRow("subnet number")
        << "SUBNETNO" << edit << QStringLiteral("以下显示的是第几个子网");
    QTest::newRow("subnet scroll bar")
        << "ScrollBar1" << int(QAccessible::ScrollBar) << QStringLiteral("选择要显示的子网");
    QTest::newRow("result list") << "Result" << int(QAccessible::EditableText)
                                 << QStringLiteral("各子网IP地址划分如下");
    QTest::newRow("editor picture")
        << "Image1" << int(QAccessible::Button) << QStringLiteral("打开记事本");
    QTest::newRow("calculator picture")
        << "Image2" << int(QAccessible::Button) << QStringLiteral("打开计算器");
    // This is the arrow's name in the compact start state. Pressing it changes the name, which
    // picturesAndArrowArePressable() checks.
    QTest::newRow("arrow") << "Label16" << int(QAccessible::Button)
                           << QStringLiteral("展开详细信息");
    QTest::newRow("zero-subnet note")
        << "Help1" << int(QAccessible::Button) << QStringLiteral("零网说明");
    QTest::newRow("check box keeps its caption")
        << "CanModify" << int(QAccessible::CheckBox) << QStringLiteral("结果可修改");
}

void ScreenReaderTest::controlsAreNamed() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);

    WindowFixture fx;
    QAccessibleInterface* iface = accessible(fx, control);
    // QVERIFY leaves the test here when the control is missing, before the null interface would be
    // used below.
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
}

// No field is announced by its group's title or shares its name with another.
void ScreenReaderTest::everyFieldHasANameOfItsOwn() {
    WindowFixture fx;
    // The titles are gathered first, because each field's name is checked against the whole set as
    // soon as it is read.
    QSet<QString> titles;
    for (const QGroupBox* group : fx.window().findChildren<QGroupBox*>())
        titles << group->title();
    QSet<QString> names;
    const QList<QLineEdit*> fields = fx.window().findChildren<QLineEdit*>();
    for (QLineEdit* field : fields) {
        const QString name = QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty() && !titles.contains(name), qPrintable(field->objectName()));
        names << name;
    }
    // A set keeps one copy of equal names, so a shared name makes it smaller than the field list:
    // 20 fields with two named alike would give 19 names.
    QCOMPARE(names.size(), fields.size());
}

void ScreenReaderTest::picturesAndArrowArePressable_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("editor picture") << "Image1";
    QTest::newRow("calculator picture") << "Image2";
    QTest::newRow("arrow") << "Label16";
}

void ScreenReaderTest::picturesAndArrowArePressable() {
    QFETCH(QString, control);

    WindowFixture fx;
    QAccessibleInterface* iface = accessible(fx, control);
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The press goes through the accessibility interface alone, with no mouse event. It has to
    // reach the same effect as a click: a new width for the arrow, a recorded start for a picture.
    actions->doAction(QAccessibleActionInterface::pressAction());
    if (control == QLatin1String("Label16")) {
        QCOMPARE(fx.window().width(), app::MainWindow::wideClientWidth);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("收起详细信息"));
    } else {
        // The count is checked before the first entry is read, so a press that started nothing
        // fails here instead of reading past the end of an empty vector.
        QCOMPARE(fx.started.size(), size_t(1));
        QCOMPARE(fx.started[0].program,
                 control == QLatin1String("Image1") ? fx.editorPath : fx.calculatorPath);
    }
}

// The class A listing of 4,194,304 lines, read as a screen reader reads it: its length, the
// caret at its end, and lines deep inside it.
void ScreenReaderTest::resultListReadsTheLargestListing() {
    WindowFixture fx;
    fx.request(QStringLiteral("010"), QStringLiteral("000"), QStringLiteral("000"),
               QStringLiteral("4194304"));
    const resultlist::ResultDocument* document = fx.result()->document();
    QCOMPARE(document->lineCount(), resultlist::LineCount(4194304 + 4));
    const resultlist::LineNumber deepLine(3000001);
    // Offsets are summed in 64 bits, but the accessibility calls take and return int. The casts
    // below hold only while the whole listing stays under 2,147,483,648 characters.
    qint64 deepStart = 0;
    qint64 length = 0;
    // Rebuilds the expected offsets from the document, counting one newline after each line. On
    // reaching the deep line, the sum so far is the offset where it starts. With lines of 3 and 5
    // characters the starts would be 0 and 4, and the sum 10.
    for (resultlist::LineNumber line; line <= document->lastCaretLine(); ++line) {
        if (line == deepLine)
            deepStart = length;
        length += document->line(line).size() + 1;
    }
    // The last line has no newline after it, so the one counted for it is taken off again: 10
    // becomes 9 in the small example.
    --length;

    QAccessibleTextInterface* text =
        QAccessible::queryAccessibleInterface(fx.result())->textInterface();
    QVERIFY(text);
    QCOMPARE(qint64(text->characterCount()), length);
    QCOMPARE(text->cursorPosition(), text->characterCount());
    int start = 0;
    int end = 0;
    // The offset lies seven characters into the line, so the view must search back to the line's
    // start and return all of it with its newline, not just the rest.
    QCOMPARE(text->textAtOffset(int(deepStart + 7), QAccessible::LineBoundary, &start, &end),
             document->line(deepLine) + QLatin1Char('\n'));
    QCOMPARE(qint64(start), deepStart);
    // From the end of the text, the line before is the last but one the caret can reach, since the
    // caret's own line does not count.
    QCOMPARE(
        text->textBeforeOffset(text->characterCount(), QAccessible::LineBoundary, &start, &end),
        document->line(document->lastCaretLine() - resultlist::LineCount(1)) + QLatin1Char('\n'));
    // Sets the caret by a flat offset and reads it back as line and column, which checks the
    // conversion opposite to the one above.
    text->setCursorPosition(int(deepStart));
    QCOMPARE(fx.result()->caretPosition(), (resultlist::TextPosition{deepLine, 0}));
}

// QTEST_MAIN creates the QApplication the widgets need. The moc file comes after the class because
// Q_OBJECT is used in a source file, not in a header.
QTEST_MAIN(ScreenReaderTest)
#include "tst_screenreader.moc"
