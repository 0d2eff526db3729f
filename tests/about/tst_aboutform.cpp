// The About window: its controls, and hiding and showing it again in the same place.
#include "about/aboutform.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

// Qt Test runs the private slots in order; one ending in _data fills the table for its namesake,
// which then runs once per row. Each test builds its own form, so a moved or hidden window does
// not carry over into the next.
class TestAboutForm : public QObject {
    Q_OBJECT
private slots:
    void window();
    void controls_data();
    void controls();
    void hidesAndReturnsWhereItWas_data();
    void hidesAndReturnsWhereItWas();
    void showingAgainWhileVisibleKeepsPlace();
};

// Looks at the form straight after construction, before any showAbout(), so these properties must
// come from the constructor.
void TestAboutForm::window() {
    about::TAboutForm form;
    QCOMPARE(form.objectName(), QStringLiteral("AboutForm"));
    QCOMPARE(form.windowTitle(), QStringLiteral("关于..."));
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isModal());
    QCOMPARE(form.size(), QSize(384, 211));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    // pixelSize() is -1 for a font set in points, so the size has to be given in pixels.
    QCOMPARE(form.font().pixelSize(), 11);
    QCOMPARE(form.font().families().value(0), QStringLiteral("Tahoma"));
    QCOMPARE(form.palette().color(QPalette::Window), form.palette().color(QPalette::Button));
    // tab order: the close button, then the group box
    auto* button = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    // A failed QVERIFY returns from the test, so the next line never dereferences a null button.
    QVERIFY(button);
    QCOMPARE(button->nextInFocusChain(), form.findChild<QGroupBox*>(QStringLiteral("GB1")));
}

// Geometry is relative to the parent: Label1 at (23, 26) in GB1, itself at (168, 24), lies at
// (191, 50) in the form.
void TestAboutForm::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("geometry"); // an empty size: sized to its content
    QTest::addColumn<QString>("text");   // empty: not checked

    const QString form = QStringLiteral("AboutForm");
    const QString group = QStringLiteral("GB1");
    QTest::newRow("Image1") << "Image1" << form << QRect(16, 16, 120, 142) << QString();
    QTest::newRow("GB1") << "GB1" << form << QRect(168, 24, 193, 129)
                         << QStringLiteral("Tavrel V 4.0 ...");
    QTest::newRow("Label1") << "Label1" << group << QRect(23, 26, 154, 13)
                            << QStringLiteral("版本： V 4.0 Build 20051201");
    QTest::newRow("Label2") << "Label2" << group << QRect(23, 52, 0, 0) << QString();
    QTest::newRow("Label3") << "Label3" << group << QRect(23, 79, 0, 0) << QString();
    QTest::newRow("Label4") << "Label4" << group << QRect(23, 104, 0, 0) << QString();
    QTest::newRow("BitBtn1") << "BitBtn1" << form << QRect(152, 174, 75, 25)
                             << QStringLiteral("关  闭");
}

void TestAboutForm::controls() {
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    about::TAboutForm form;
    auto* w = form.findChild<QWidget*>(name);
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parentName);
    QCOMPARE(w->pos(), geometry.topLeft());
    if (!geometry.size().isEmpty()) {
        QCOMPARE(w->size(), geometry.size());
    } else {
        // sized to the text: nothing of it cut off, and it stays inside the group box
        auto* label = qobject_cast<QLabel*>(w);
        // The cast gives null for anything but a label, and the text check keeps an empty label
        // from passing on a matching size hint.
        QVERIFY(label && !label->text().isEmpty());
        QCOMPARE(w->size(), label->sizeHint());
        // QRect::right() is left + width - 1: in GB1, 193 wide, a label at x 23 may be at most 170
        // wide, its last pixel then at 192.
        QVERIFY2(w->geometry().right() < w->parentWidget()->width(), "cut off by the group box");
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && name == QLatin1String("Image1")) {
        QVERIFY(!label->pixmap().isNull());
        QCOMPARE(label->pixmap().size(), geometry.size());
    }
    if (!text.isEmpty()) {
        QString shown;
        // These classes share no text getter; a control of another class leaves `shown` empty and
        // fails the comparison.
        if (auto* label = qobject_cast<QLabel*>(w))
            shown = label->text();
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            shown = box->title();
        else if (auto* button = qobject_cast<QPushButton*>(w))
            shown = button->text();
        QCOMPARE(shown, text);
    }
}

void TestAboutForm::hidesAndReturnsWhereItWas_data() {
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("BitBtn1") << false;
    QTest::newRow("close box") << true;
}

void TestAboutForm::hidesAndReturnsWhereItWas() {
    QFETCH(bool, byCloseBox);
    QWidget owner;
    owner.setGeometry(100, 80, 402, 365);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));

    // Declared after its owner, the form is destroyed first and leaves the owner's children; the
    // other way round the owner would delete an object on the stack.
    about::TAboutForm form(&owner);
    // Turns null once the form is destroyed, which tells a hidden form from a deleted one.
    QPointer<about::TAboutForm> alive(&form);
    // With the owner at (100, 80) and 402 by 365, the centre to match is (300, 262), since
    // QRect::center() rounds down here.
    form.showAbout(&owner);
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // first showing: centred over the main window
    QCOMPARE(form.geometry().center(), owner.geometry().center());

    // the user drags it elsewhere, then closes it
    const QPoint moved(37, 29);
    form.move(moved);
    QCOMPARE(form.pos(), moved);
    if (byCloseBox) {
        QVERIFY(form.close());
    } else {
        auto* button = form.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(!form.isVisible());
    QVERIFY(alive);

    // the owner moving away does not pull the window back to the centre
    owner.move(300, 200);
    form.showAbout(&owner);
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), moved);
    QCOMPARE(form.size(), QSize(384, 211));
}

// Moves the form between two showAbout() calls without closing it, so the second call meets a
// window that is already visible.
void TestAboutForm::showingAgainWhileVisibleKeepsPlace() {
    QWidget owner;
    owner.setGeometry(100, 80, 402, 365);
    owner.show();
    about::TAboutForm form(&owner);
    form.showAbout(&owner);
    const QPoint moved(61, 43);
    form.move(moved);
    form.showAbout(&owner);
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), moved);
    // one window: showing twice made no second one
    QCOMPARE(owner.findChildren<about::TAboutForm*>().size(), 1);
}

QTEST_MAIN(TestAboutForm)
#include "tst_aboutform.moc"
