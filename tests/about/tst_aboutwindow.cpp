// The About window: its controls, and hiding and showing it again in the same place.
#include "about/aboutwindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Every test makes its own window on the stack, so position and visibility start afresh each time.
// The two _data slots are not tests themselves: Qt Test calls them to get the rows that controls()
// and hidesAndReturnsWhereItWas() run through.
class TestAboutWindow : public QObject {
    Q_OBJECT
private slots:
    void window();
    void controls_data();
    void controls();
    void hidesAndReturnsWhereItWas_data();
    void hidesAndReturnsWhereItWas();
    void showingAgainWhileVisibleKeepsPlace();
};

// Checks what the constructor alone sets up; showAbout() is not called here, which is why the
// window must still be hidden.
void TestAboutWindow::window() {
    about::AboutWindow aboutWindow;
    QCOMPARE(aboutWindow.objectName(), QStringLiteral("AboutForm"));
    QCOMPARE(aboutWindow.windowTitle(), QStringLiteral("关于..."));
    QVERIFY(!aboutWindow.isVisible());
    QVERIFY(!aboutWindow.isModal());
    QCOMPARE(aboutWindow.size(), QSize(384, 211));
    // The size is fixed when both limits agree, whatever the window manager offers.
    QCOMPARE(aboutWindow.minimumSize(), aboutWindow.maximumSize());
    QVERIFY(!(aboutWindow.windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(aboutWindow.font().pixelSize(), 11);
    // value(0) gives an empty string for an empty family list, so a font without families fails
    // the comparison instead of asserting.
    QCOMPARE(aboutWindow.font().families().value(0), QStringLiteral("Tahoma"));
    QCOMPARE(aboutWindow.palette().color(QPalette::Window),
             aboutWindow.palette().color(QPalette::Button));
    // tab order: the close button, then the group box
    auto* button = aboutWindow.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    QVERIFY(button);
    // The focus chain links widgets whether or not they accept Tab, so the group box can be
    // checked as the button's successor.
    QCOMPARE(button->nextInFocusChain(), aboutWindow.findChild<QGroupBox*>(QStringLiteral("GB1")));
}

// Positions count from the parent's corner, so moving GB1 moves its four labels without changing
// their rows.
void TestAboutWindow::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry"); // an empty size: sized to its content
    QTest::addColumn<QString>("text");   // empty: not checked

    const QString aboutWindow = QStringLiteral("AboutForm");
    const QString group = QStringLiteral("GB1");
    QTest::newRow("Image1") << "Image1" << aboutWindow << QRect(16, 16, 120, 142) << QString();
    QTest::newRow("GB1") << "GB1" << aboutWindow << QRect(168, 24, 193, 129)
                         << QStringLiteral("Tavrel V 4.0 ...");
    QTest::newRow("Label1") << "Label1" << group << QRect(23, 26, 154, 13)
                            << QStringLiteral("版本： V 4.0 Build 20051201");
    // A width and height of 0 make the size empty, and controls() then compares the label with its
    // own size hint.
    QTest::newRow("Label2") << "Label2" << group << QRect(23, 52, 0, 0) << QString();
    QTest::newRow("Label3") << "Label3" << group << QRect(23, 79, 0, 0) << QString();
    QTest::newRow("Label4") << "Label4" << group << QRect(23, 104, 0, 0) << QString();
    QTest::newRow("BitBtn1") << "BitBtn1" << aboutWindow << QRect(152, 174, 75, 25)
                             << QStringLiteral("关  闭");
}

void TestAboutWindow::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    about::AboutWindow aboutWindow;
    // Looked up by object name among all descendants, so the parent has to be checked separately
    // below.
    auto* w = aboutWindow.findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parentName);
    QCOMPARE(w->pos(), geometry.topLeft());
    if (!geometry.size().isEmpty()) {
        QCOMPARE(w->size(), geometry.size());
    } else {
        // sized to the text: nothing of it cut off, and it stays inside the group box
        auto* label = qobject_cast<QLabel*>(w);
        QVERIFY(label && !label->text().isEmpty());
        QCOMPARE(w->size(), label->sizeHint());
        // right() names the last pixel inside the label, hence the strict comparison: a parent 193
        // wide has its last column at 192.
        QVERIFY2(w->geometry().right() < w->parentWidget()->width(), "cut off by the group box");
    }
    // The other labels also pass the cast; the name limits the picture checks to Image1, whose
    // pixmap must fill its 120 by 142 exactly.
    if (auto* label = qobject_cast<QLabel*>(w); label && name == QLatin1String("Image1")) {
        QVERIFY(!label->pixmap().isNull());
        QCOMPARE(label->pixmap().size(), geometry.size());
    }
    if (!text.isEmpty()) {
        QString shown;
        if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            shown = box->title();
        else if (auto* button = qobject_cast<QPushButton*>(w))
            shown = button->text();
        QCOMPARE(shown, text);
    }
}

// Both ways of closing must end the same: hidden, alive and still in the place it was moved to.
void TestAboutWindow::hidesAndReturnsWhereItWas_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("BitBtn1") << false;
    QTest::newRow("close box") << true;
}

void TestAboutWindow::hidesAndReturnsWhereItWas() {
    QFETCH(bool, byCloseBox);
    QWidget owner;
    owner.setGeometry(100, 80, 402, 365);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // The owner comes first so that it outlives the window, which takes itself off the owner's
    // list of children when it is destroyed.
    about::AboutWindow aboutWindow(&owner);
    QPointer<about::AboutWindow> alive(&aboutWindow);
    aboutWindow.showAbout(&owner);
    // The centre is compared only after the window system has shown the window, since placing it
    // may take a few events.
    QVERIFY(QTest::qWaitForWindowExposed(&aboutWindow));
    // first showing: centred over the main window
    QCOMPARE(aboutWindow.geometry().center(), owner.geometry().center());

    // the user drags it elsewhere, then closes it
    const QPoint moved(37, 29);
    aboutWindow.move(moved);
    QCOMPARE(aboutWindow.pos(), moved);
    if (byCloseBox) {
        // close() returns false when the window refuses the close event, so hiding must go with an
        // accepted close.
        QVERIFY(aboutWindow.close());
    } else {
        auto* button = aboutWindow.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(!aboutWindow.isVisible());
    QVERIFY(alive);

    // the owner moving away does not pull the window back to the centre
    owner.move(300, 200);
    // The owner now has another centre, so a window centred again would miss (37, 29).
    aboutWindow.showAbout(&owner);
    QVERIFY(aboutWindow.isVisible());
    QCOMPARE(aboutWindow.pos(), moved);
    QCOMPARE(aboutWindow.size(), QSize(384, 211));
}

// A second showAbout() on a visible window must neither centre it again nor hide it.
void TestAboutWindow::showingAgainWhileVisibleKeepsPlace() {
    QWidget owner;
    owner.setGeometry(100, 80, 402, 365);
    owner.show();
    about::AboutWindow aboutWindow(&owner);
    aboutWindow.showAbout(&owner);
    const QPoint moved(61, 43);
    aboutWindow.move(moved);
    aboutWindow.showAbout(&owner);
    QVERIFY(aboutWindow.isVisible());
    QCOMPARE(aboutWindow.pos(), moved);
    // one window: showing twice made no second one
    QCOMPARE(owner.findChildren<about::AboutWindow*>().size(), 1);
}

QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
