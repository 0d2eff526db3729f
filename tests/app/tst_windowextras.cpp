// The window around the calculation: its start state, the widen/narrow arrow, the help box,
// the context menu, the About window and the two tool pictures.
#include "app/apptitle.h"
#include "windowfixture.h"

#include "app/clicklabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>

namespace {

// Works out the expected top left corner from the area of all screens together and the window's
// size with its frame. The desktop's own origin is added because it need not be at zero. On a
// desktop 1920 wide starting at 0, a frame 724 wide belongs at (1920 - 724) / 2 = 598.
QPoint centredPosition(const QWidget& window) {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    const QSize outer = window.frameGeometry().size();
    return {desktop.x() + (desktop.width() - outer.width()) / 2,
            desktop.y() + (desktop.height() - outer.height()) / 2};
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name without it, which
// then runs once per row.
class WindowExtrasTest : public QObject {
    Q_OBJECT
private slots:
    void startState();
    void everyFieldIsAnEditOfTheWindow();
    void tabWalksThroughTheEntryFields();
    void arrowTogglesTheWidth_data();
    void arrowTogglesTheWidth();
    void helpExplainsZeroSubnets();
    void contextMenuOffersHelpAboutAndPlanner();
    void launchers_data();
    void launchers();
    void aboutWindowShownOnceAndBroughtBack();
    void keyboardFocusIsVisible_data();
    void keyboardFocusIsVisible();
};

void WindowExtrasTest::startState() {
    WindowFixture fx;
    app::MainWindow& window = fx.window();
    QCOMPARE(window.objectName(), QStringLiteral("Main"));
    // Only the beginning of the title is compared, so the text after the last expected character
    // may change freely.
    QVERIFY(window.windowTitle().startsWith(QStringLiteral("Tavrel V4.0  ") +
                                            QStringLiteral("制作：")));
    // Taken from the project's version, and still exactly these texts.
    QCOMPARE(app::applicationTitle(), QStringLiteral("TavrelV4.0"));
    QCOMPARE(window.size(), QSize(396, 365));
    // Equal minimum and maximum sizes are what keeps the user from resizing the window. The arrow
    // test checks the same after each click.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    for (const char* name : {"Ip1No", "Ip2No", "Ip3No", "Ip4No"})
        QCOMPARE(fx.text(name), QStringLiteral("000"));
    for (const char* name : {"Ip1NoB", "IP2NOB", "IP3NOB", "IP4NOB"})
        QCOMPARE(fx.text(name), QStringLiteral("00000000"));
    QCOMPARE(fx.text("WillSubNo"), QStringLiteral("44"));
    QCOMPARE(fx.focusedName(), QStringLiteral("Ip1No"));
    // With the whole octet selected, the first digit typed replaces the zeros instead of being
    // added to them.
    QCOMPARE(fx.edit("Ip1No")->selectedText(), QStringLiteral("000"));
    QVERIFY(!fx.aboutWindow().isVisible());
    QCOMPARE(window.findChild<app::ClickLabel*>(QStringLiteral("Label16"))->text(),
             QStringLiteral("------>>"));
}

// The planning code reads and writes fields by name: each name is one edit of the real window,
// and no two fields share an edit.
void WindowExtrasTest::everyFieldIsAnEditOfTheWindow() {
    WindowFixture fx;
    QSet<QLineEdit*> edits;
    // Walks the field enumeration by index, so a field added to it is covered without a change
    // here. Exactly one match is demanded: none means a missing edit, two would make a lookup by
    // name ambiguous.
    for (size_t i = 0; i < classplan::fieldCount; ++i) {
        const QString name = classplan::objectName(classplan::Field(i));
        const QList<QLineEdit*> found = fx.window().findChildren<QLineEdit*>(name);
        QVERIFY2(found.size() == 1, qPrintable(name));
        edits.insert(found.front());
    }
    // Two fields with the same object name would each pass the check in the loop, as each finds
    // one edit. The set of edits would then be one smaller than the number of fields.
    QCOMPARE(size_t(edits.size()), classplan::fieldCount);
}

void WindowExtrasTest::tabWalksThroughTheEntryFields() {
    WindowFixture fx;
    // The list starts with the field focused at the start, so seven Tab presses give eight names.
    QStringList walked{fx.focusedName()};
    for (int step = 0; step < 7; ++step) {
        // The focused widget is asked for anew at each step, because the key must go to the
        // control the last Tab reached.
        QTest::keyClick(fx.focused(), Qt::Key_Tab);
        walked << fx.focusedName();
    }
    // The fourth octet is skipped; the picture and check boxes are no tab stops.
    QCOMPARE(walked, (QStringList{"Ip1No", "Ip2No", "Ip3No", "WillSubNo", "Comput", "SubNetMask",
                                  "MaxPcNo", "Result"}));
    // Passing through the count field with Tab must not alter its value.
    QCOMPARE(fx.edit("WillSubNo")->text(), QStringLiteral("44"));
}

void WindowExtrasTest::arrowTogglesTheWidth_data() {
    QTest::addColumn<int>("startWidth");
    // Client width and arrow after each click.
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QStringList>("arrows");

    QTest::newRow("compact, wide, compact")
        << 396 << QList<int>{724, 396}
        << QStringList{QStringLiteral("<<------"), QStringLiteral("------>>")};
    // 500 is neither of the two regular widths. It shows that a width other than 724 leads to the
    // wide state first, and that narrowing goes back to 396, not to the width before.
    QTest::newRow("any other width widens")
        << 500 << QList<int>{724, 396}
        << QStringList{QStringLiteral("<<------"), QStringLiteral("------>>")};
}

// Each click toggles on the exact wide width and re-centres the window, also after the user
// moved it.
void WindowExtrasTest::arrowTogglesTheWidth() {
    QFETCH(int, startWidth);
    QFETCH(QList<int>, widths);
    QFETCH(QStringList, arrows);

    WindowFixture fx;
    app::MainWindow& window = fx.window();
    window.setFixedSize(startWidth, 365);
    auto* arrow = window.findChild<app::ClickLabel*>(QStringLiteral("Label16"));
    for (int i = 0; i < widths.size(); ++i) {
        // The window is pushed into a corner before each click. Otherwise it could still be
        // centred from before, and a click that forgot to centre it might go unnoticed.
        window.move(3, 5);
        QTest::mouseClick(arrow, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(window.width(), widths[i]);
        QCOMPARE(window.height(), 365);
        QCOMPARE(window.minimumSize(), window.maximumSize());
        QCOMPARE(arrow->text(), arrows[i]);
        QCOMPARE(window.frameGeometry().topLeft(), centredPosition(window));
    }
}

void WindowExtrasTest::helpExplainsZeroSubnets() {
    WindowFixture fx;
    // The click ends in the scripted boxes, which only record it, so no real box opens and nothing
    // has to be closed.
    QTest::mouseClick(fx.button("Help1"), Qt::LeftButton);
    QCOMPARE(fx.boxes.shown.size(), size_t(1));
    QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Confirm);
    QCOMPARE(fx.boxes.shown[0].text,
             QStringLiteral("现在基本都启用了零网地址,即子网号都为0或1的网段.") +
                 QLatin1Char('\r') +
                 QStringLiteral("而有些书籍讲解时没有启用零网,故从本数字中减去了2."));
}

void WindowExtrasTest::contextMenuOffersHelpAboutAndPlanner() {
    WindowFixture fx;
    QStringList shown;
    // The timer has to be set before the event is sent. Nothing after sendEvent() runs the event
    // loop, so the callback can only fire while the menu is open inside that call. It notes the
    // items and closes the menu so that the call returns. Without an open menu the list stays
    // empty and the comparison below fails.
    QTimer::singleShot(0, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown << menu->objectName();
            for (QAction* action : menu->actions())
                shown << action->objectName() + QLatin1Char(' ') + action->text();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(300, 300),
                            fx.window().mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(&fx.window(), &event);

    // The planner's item comes after the two of help and About.
    QCOMPARE(shown, (QStringList{"PopupMenu1", "N2 " + QStringLiteral("&H帮助"),
                                 "N1 " + QStringLiteral("&A关于..."),
                                 "PlannerItem " + QStringLiteral("子网规划(&P)...")}));
}

// The control is the name of either a menu action or a picture. The flag picks the program
// expected: false for the editor, true for the calculator.
void WindowExtrasTest::launchers_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("calculator");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("help item opens the help file")
        << "N2" << false << QStringList{QStringLiteral("使用说明.txt")};
    QTest::newRow("notebook picture starts the editor") << "Image1" << false << QStringList{};
    QTest::newRow("calculator picture starts the calculator") << "Image2" << true << QStringList{};
}

// Every use starts another instance, in the current folder, through the launcher.
void WindowExtrasTest::launchers() {
    QFETCH(QString, control);
    QFETCH(bool, calculator);
    QFETCH(QStringList, arguments);

    WindowFixture fx;
    for (int use = 0; use < 2; ++use) {
        // A name that belongs to an action is triggered directly, and any other is taken for a
        // picture and clicked. N2 goes the first way, Image1 and Image2 the second.
        if (auto* action = fx.window().findChild<QAction*>(control))
            action->trigger();
        else
            QTest::mouseClick(fx.window().findChild<app::ClickLabel*>(control), Qt::LeftButton, {},
                              QPoint(5, 5));
    }

    // Two uses must leave two entries. A launcher that held on to a running program would leave
    // only one.
    QCOMPARE(fx.started.size(), size_t(2));
    for (const RecordingStarter::Start& start : fx.started) {
        QCOMPARE(start.program, calculator ? fx.calculatorPath : fx.editorPath);
        QCOMPARE(start.arguments, arguments);
        QCOMPARE(start.workingDirectory, QDir::currentPath());
    }
    // A start that succeeds must not bring up a message.
    QVERIFY(fx.boxes.shown.empty());
}

void WindowExtrasTest::aboutWindowShownOnceAndBroughtBack() {
    WindowFixture fx;
    auto* about = fx.window().findChild<QAction*>(QStringLiteral("N1"));
    about->trigger();
    about->trigger();
    QVERIFY(fx.aboutWindow().isVisible());
    QCOMPARE(QApplication::topLevelWidgets().count(&fx.aboutWindow()), 1);
    // Moves the window by an uneven step away from where it was placed. If reopening placed it
    // afresh, the position compared at the end would differ.
    fx.aboutWindow().move(fx.aboutWindow().pos() + QPoint(17, 11));
    const QPoint placed = fx.aboutWindow().pos();
    fx.aboutWindow().close();
    QVERIFY(!fx.aboutWindow().isVisible());
    about->trigger();
    QVERIFY(fx.aboutWindow().isVisible());
    QCOMPARE(fx.aboutWindow().pos(), placed);
    // The main window stays usable while the About window is open.
    QTest::mouseClick(fx.button("Help1"), Qt::LeftButton);
    QCOMPARE(fx.boxes.shown.size(), size_t(1));
}

// The second column has to name the direct predecessor in the tab order, since the test presses
// Tab only once to reach the control.
void WindowExtrasTest::keyboardFocusIsVisible_data() {
    QTest::addColumn<QString>("control");
    // The control Tab leaves from to reach it.
    QTest::addColumn<QString>("before");

    QTest::newRow("compute button") << "Comput"
                                    << "WillSubNo";
    QTest::newRow("subnet scroll bar") << "ScrollBar1"
                                       << "BCadd4";
    QTest::newRow("zero-subnet note button") << "Help1"
                                             << "SUBNETNO";
}

// Reached with Tab, the control looks different from when the focus has left it.
void WindowExtrasTest::keyboardFocusIsVisible() {
    QFETCH(QString, control);
    QFETCH(QString, before);

    WindowFixture fx;
    auto* target = fx.window().findChild<QWidget*>(control);
    auto* start = fx.window().findChild<QWidget*>(before);
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClick(start, Qt::Key_Tab);
    // Makes sure the first picture is taken of the focused control. If the tab order changed, the
    // test stops here rather than comparing two unfocused pictures.
    QCOMPARE(fx.focusedName(), control);
    const QImage focused = target->grab().toImage();
    QTest::keyClick(target, Qt::Key_Tab);
    // The second picture means something only once the focus has really left, so a control that
    // keeps Tab for itself fails here.
    QVERIFY(!target->hasFocus());
    const QImage unfocused = target->grab().toImage();
    QVERIFY(focused != unfocused);
}

QTEST_MAIN(WindowExtrasTest)
#include "tst_windowextras.moc"
