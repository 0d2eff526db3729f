// The real message boxes, driven while they are open: each kind's icon, caption, buttons,
// default button and text, the answers of the warning box, and where the boxes stand.
#include "widgetmessageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using planning::BoxKind;

namespace {

// Shows a box of the given kind and runs `whileOpen` on it once it is open; whileOpen must
// close the box. Returns the warning box's or the question's answer (true for the other kinds).
bool showBox(WidgetMessageBoxes& boxes, BoxKind kind, const QString& text,
             const std::function<void(QMessageBox*)>& whileOpen) {
    bool reached = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        reached = box != nullptr;
        if (box)
            whileOpen(box);
        // Whatever failed above, the box must not stay open.
        if (QWidget* still = QApplication::activeModalWidget())
            still->close();
    });
    bool answer = true;
    switch (kind) {
    case BoxKind::Plain:
        boxes.plain(text);
        break;
    case BoxKind::Error:
        boxes.error(text);
        break;
    case BoxKind::Warning:
        answer = boxes.warning(text);
        break;
    case BoxKind::Confirm:
        boxes.confirm(text);
        break;
    case BoxKind::Question:
        answer = boxes.question(text);
        break;
    }
    if (!reached)
        qWarning("no message box was open");
    return answer && reached;
}

struct Look {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttonTexts;
    QString text;
};

Look lookOf(QMessageBox* box) {
    Look look{box->icon(), box->windowTitle(), box->standardButtons(), QMessageBox::NoButton,
              {},          box->text()};
    if (QPushButton* chosen = box->defaultButton())
        look.defaultButton = box->standardButton(chosen);
    for (QAbstractButton* button : box->buttons())
        look.buttonTexts << button->text();
    look.buttonTexts.sort();
    return look;
}

} // namespace

Q_DECLARE_METATYPE(planning::BoxKind)

class MessageBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void eachKind_data();
    void eachKind();
    void warningAnswers_data();
    void warningAnswers();
    void noteStandsInTheMiddleOfTheScreen();
};

void MessageBoxesTest::eachKind_data() {
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::addColumn<QString>("shown");

    const int ok = QMessageBox::Ok;
    QTest::newRow("plain") << BoxKind::Plain << QStringLiteral("        文本框为空        ")
                           << int(QMessageBox::NoIcon) << "TavrelV4.0" << ok << QStringList{"OK"}
                           << QStringLiteral("        文本框为空        ");
    QTest::newRow("error") << BoxKind::Error << "'abc' is not a valid integer value"
                           << int(QMessageBox::Critical) << "Error" << ok << QStringList{"OK"}
                           << "'abc' is not a valid integer value";
    QTest::newRow("warning") << BoxKind::Warning
                             << QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？")
                             << int(QMessageBox::Warning) << "Warning"
                             << int(QMessageBox::Ok | QMessageBox::Cancel)
                             << QStringList{"Cancel", "OK"}
                             << QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？");
    // A lone carriage return breaks the line.
    QTest::newRow("confirmation") << BoxKind::Confirm << QStringLiteral("第一行\r第二行")
                                  << int(QMessageBox::Question) << "Confirm" << ok
                                  << QStringList{"OK"} << QStringLiteral("第一行\n第二行");
}

void MessageBoxesTest::eachKind() {
    QFETCH(BoxKind, kind);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(int, buttons);
    QFETCH(QStringList, buttonTexts);
    QFETCH(QString, shown);

    QWidget owner;
    owner.show();
    WidgetMessageBoxes boxes(&owner);
    Look look;
    bool modal = false;
    showBox(boxes, kind, text, [&](QMessageBox* box) {
        look = lookOf(box);
        modal = box->isModal() && box->parentWidget() == &owner;
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(int(look.icon), icon);
    QCOMPARE(look.caption, caption);
    QCOMPARE(int(look.buttons), buttons);
    QCOMPARE(look.buttonTexts, buttonTexts);
    // OK answers Enter in every kind.
    QCOMPARE(look.defaultButton, QMessageBox::Ok);
    QCOMPARE(look.text, shown);
    QVERIFY(modal);
}

void MessageBoxesTest::warningAnswers_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("answer");
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("OK clicked") << "ok" << true;
    QTest::newRow("Cancel clicked") << "cancel" << false;
    QTest::newRow("Escape") << "escape" << false;
    QTest::newRow("closed") << "close" << false;
}

void MessageBoxesTest::warningAnswers() {
    QFETCH(QString, how);
    QFETCH(bool, answer);

    QWidget owner;
    owner.show();
    WidgetMessageBoxes boxes(&owner);
    bool closed = false;
    const bool got =
        showBox(boxes, BoxKind::Warning, QStringLiteral("继续？"), [&](QMessageBox* box) {
            if (how == QLatin1String("enter"))
                QTest::keyClick(box, Qt::Key_Return);
            else if (how == QLatin1String("ok"))
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            else if (how == QLatin1String("cancel"))
                QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
            else if (how == QLatin1String("escape"))
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close(); // what the title bar's close button does
            closed = !box->isVisible();
        });
    QVERIFY(closed);
    QCOMPARE(got, answer);
}

// The note of the "？" button stands in the middle of the screen, also when the window is not.
void MessageBoxesTest::noteStandsInTheMiddleOfTheScreen() {
    QWidget owner;
    owner.setGeometry(10, 10, 396, 365);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect screen = owner.screen()->geometry();
    WidgetMessageBoxes boxes(&owner);

    QRect note;
    showBox(boxes, BoxKind::Confirm, QStringLiteral("第一行\r第二行"), [&](QMessageBox* box) {
        note = box->frameGeometry();
        box->close();
    });
    QVERIFY(note.isValid());
    QVERIFY2((note.center() - screen.center()).manhattanLength() <= 2,
             qPrintable(QStringLiteral("note at %1,%2 %3x%4 on a screen of %5x%6")
                            .arg(note.x())
                            .arg(note.y())
                            .arg(note.width())
                            .arg(note.height())
                            .arg(screen.width())
                            .arg(screen.height())));

    // The other boxes stand over the window, as dialogs do.
    QRect error;
    showBox(boxes, BoxKind::Error, QStringLiteral("x"), [&](QMessageBox* box) {
        error = box->frameGeometry();
        box->close();
    });
    QVERIFY((error.center() - owner.frameGeometry().center()).manhattanLength() <= 2);
}

QTEST_MAIN(MessageBoxesTest)
#include "tst_messageboxes.moc"
