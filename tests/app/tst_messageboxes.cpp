// The real message boxes, driven while they are open: each kind's icon, caption, buttons,
// default button and text, the answers of the warning box and the question, and where the boxes
// stand.
#include "app/widgetmessageboxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

using classplan::BoxKind;

namespace {

// Shows a box of the given kind and runs `whileOpen` on it once it is open; whileOpen must
// close the box. Returns the warning box's or the question's answer (true for the other kinds).
bool showBox(app::WidgetMessageBoxes& boxes, BoxKind kind, const QString& text,
             const std::function<void(QMessageBox*)>& whileOpen) {
    // Stays false when the timer below finds no open message box, so the caller can tell a missing
    // box from one answered with No.
    bool reached = false;
    // Queued before the box is opened, because the calls below return only once the box is closed.
    // The box runs its own event loop, and the timer fires inside it.
    QTimer::singleShot(0, [&] {
        // The cast gives null both when no modal widget is open and when the open one is not a
        // message box.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        reached = box != nullptr;
        if (box)
            whileOpen(box);
        // Whatever failed above, the box must not stay open.
        if (QWidget* still = QApplication::activeModalWidget())
            still->close();
    });
    // Kinds without an answer leave this true, so for them the result says only whether a box was
    // reached.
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
    // A box that was never reached counts as false, even if the call itself answered true.
    return answer && reached;
}

// What a box showed, copied out while it was open, so that the test can compare it after the box
// is closed.
struct Look {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString caption;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttonTexts;
    QString text;
};

Look lookOf(QMessageBox* box) {
    // The values follow the order of the members. The default button and the button texts start
    // empty and are filled in below.
    Look look{box->icon(), box->windowTitle(), box->standardButtons(), QMessageBox::NoButton,
              {},          box->text()};
    // Translates the button back to its enum value. A box without a default button keeps NoButton.
    if (QPushButton* chosen = box->defaultButton())
        look.defaultButton = box->standardButton(chosen);
    for (QAbstractButton* button : box->buttons())
        look.buttonTexts << button->text();
    // The order of the buttons depends on the platform's layout, so the texts are compared sorted.
    // The expected lists must be sorted too: "Cancel" before "OK", and 否 (U+5426) before 是
    // (U+662F).
    look.buttonTexts.sort();
    return look;
}

} // namespace

// Lets BoxKind travel through the test tables: addColumn and QFETCH need a registered type. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(classplan::BoxKind)

class MessageBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void eachKind_data();
    void eachKind();
    void answers_data();
    void answers();
    void noteStandsInTheMiddleOfTheScreen();
};

void MessageBoxesTest::eachKind_data() {
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("text");
    // Icons and buttons are kept as int columns, so each row must cast its enum values: the type
    // streamed in has to match the column's.
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("buttonTexts");
    // The button Enter answers.
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("shown");

    const int ok = QMessageBox::Ok;
    // The eight spaces on either side belong to the text and must reach the box untrimmed.
    QTest::newRow("plain") << BoxKind::Plain << QStringLiteral("        文本框为空        ")
                           << int(QMessageBox::NoIcon) << "TavrelV4.0" << ok << QStringList{"OK"}
                           << ok << QStringLiteral("        文本框为空        ");
    QTest::newRow("error") << BoxKind::Error << "'abc' is not a valid integer value"
                           << int(QMessageBox::Critical) << "Error" << ok << QStringList{"OK"} << ok
                           << "'abc' is not a valid integer value";
    QTest::newRow("warning") << BoxKind::Warning
                             << QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？")
                             << int(QMessageBox::Warning) << "Warning"
                             << int(QMessageBox::Ok | QMessageBox::Cancel)
                             << QStringList{"Cancel", "OK"} << ok
                             << QStringLiteral("子网掩码已经算出，具体划分计算量较大，是否继续？");
    // A lone carriage return breaks the line.
    QTest::newRow("confirmation") << BoxKind::Confirm << QStringLiteral("第一行\r第二行")
                                  << int(QMessageBox::Question) << "Confirm" << ok
                                  << QStringList{"OK"} << ok << QStringLiteral("第一行\n第二行");
    // The question answers in Chinese, whatever Qt's own language.
    QTest::newRow("question") << BoxKind::Question << QStringLiteral("是否保存？")
                              << int(QMessageBox::Question) << "TavrelV4.0"
                              << int(QMessageBox::Yes | QMessageBox::No)
                              << QStringList{QStringLiteral("否(&N)"), QStringLiteral("是(&Y)")}
                              << int(QMessageBox::Yes) << QStringLiteral("是否保存？");
}

void MessageBoxesTest::eachKind() {
    QFETCH(BoxKind, kind);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(QString, caption);
    QFETCH(int, buttons);
    QFETCH(QStringList, buttonTexts);
    QFETCH(int, defaultButton);
    QFETCH(QString, shown);

    QWidget owner;
    owner.show();
    app::WidgetMessageBoxes boxes(&owner);
    // If no box opens, this stays at its defaults. The plain row expects NoIcon anyway, so there
    // the empty caption is what fails the test.
    Look look;
    bool modal = false;
    // The lambda only records. A failing QCOMPARE inside it would leave just the lambda, not the
    // test, so the comparisons come after the box is closed.
    showBox(boxes, kind, text, [&](QMessageBox* box) {
        // The look must be read before the key press, which closes the box.
        look = lookOf(box);
        modal = box->isModal() && box->parentWidget() == &owner;
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(int(look.icon), icon);
    QCOMPARE(look.caption, caption);
    QCOMPARE(int(look.buttons), buttons);
    QCOMPARE(look.buttonTexts, buttonTexts);
    QCOMPARE(int(look.defaultButton), defaultButton);
    QCOMPARE(look.text, shown);
    QVERIFY(modal);
}

void MessageBoxesTest::answers_data() {
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("how");
    // The button clicked, for "click".
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("answer");

    // Fills the button column in rows that click nothing; answers() reads it only for "click".
    const int none = QMessageBox::NoButton;
    QTest::newRow("warning, Enter") << BoxKind::Warning << "enter" << none << true;
    QTest::newRow("warning, OK clicked")
        << BoxKind::Warning << "click" << int(QMessageBox::Ok) << true;
    QTest::newRow("warning, Cancel clicked")
        << BoxKind::Warning << "click" << int(QMessageBox::Cancel) << false;
    QTest::newRow("warning, Escape") << BoxKind::Warning << "escape" << none << false;
    QTest::newRow("warning, closed") << BoxKind::Warning << "close" << none << false;
    QTest::newRow("question, Enter") << BoxKind::Question << "enter" << none << true;
    QTest::newRow("question, Yes clicked")
        << BoxKind::Question << "click" << int(QMessageBox::Yes) << true;
    QTest::newRow("question, No clicked")
        << BoxKind::Question << "click" << int(QMessageBox::No) << false;
    QTest::newRow("question, Escape") << BoxKind::Question << "escape" << none << false;
    QTest::newRow("question, closed") << BoxKind::Question << "close" << none << false;
    QTest::newRow("question, Alt+Y") << BoxKind::Question << "alt+y" << none << true;
    QTest::newRow("question, Alt+N") << BoxKind::Question << "alt+n" << none << false;
}

void MessageBoxesTest::answers() {
    QFETCH(BoxKind, kind);
    QFETCH(QString, how);
    QFETCH(int, button);
    QFETCH(bool, answer);

    QWidget owner;
    owner.show();
    app::WidgetMessageBoxes boxes(&owner);
    // Becomes true only if the box closes through the action under test, before showBox closes
    // whatever is left open.
    bool closed = false;
    const bool got = showBox(boxes, kind, QStringLiteral("继续？"), [&](QMessageBox* box) {
        if (how == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == QLatin1String("click"))
            QTest::mouseClick(box->button(QMessageBox::StandardButton(button)), Qt::LeftButton);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how.startsWith(QLatin1String("alt+"))) {
            // A button's underlined letter works while its box is the active window, and
            // presses the button a moment later.
            box->activateWindow();
            // On failure this leaves only the lambda. The closed flag then stays false, and the
            // check after showBox fails the test.
            QVERIFY(QTest::qWaitForWindowActive(box));
            QTest::keyClick(box, how == QLatin1String("alt+y") ? Qt::Key_Y : Qt::Key_N,
                            Qt::AltModifier);
        } else
            box->close(); // what the title bar's close button does
        // Runs the event loop until the box is gone, since an Alt letter takes effect late.
        // Without the wait, showBox would close the box first, and Alt+Y would be answered as a
        // closed box, false instead of true.
        closed = QTest::qWaitFor([box] { return !box->isVisible(); });
    });
    // Checked before the answer, because showBox also returns false when no box opened, which
    // would pass for the rows that expect false.
    QVERIFY(closed);
    QCOMPARE(got, answer);
}

// The note of the "？" button stands in the middle of the screen, also when the window is not.
void MessageBoxesTest::noteStandsInTheMiddleOfTheScreen() {
    QWidget owner;
    // Puts the window in the top left corner, its centre near (207, 192). On a screen of 800x600,
    // with its centre at (399, 299), a box centred on the window would miss by about 299 pixels,
    // far beyond the tolerance below.
    owner.setGeometry(10, 10, 396, 365);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    const QRect screen = owner.screen()->geometry();
    app::WidgetMessageBoxes boxes(&owner);

    // A default QRect is invalid, so the isValid check below fails if the lambda never ran.
    QRect note;
    showBox(boxes, BoxKind::Confirm, QStringLiteral("第一行\r第二行"), [&](QMessageBox* box) {
        // Taken while the box is open and with its window frame, as the whole window is what
        // should be centred.
        note = box->frameGeometry();
        box->close();
    });
    QVERIFY(note.isValid());
    // The distance is the sum of both axes. Two pixels leave room for the rounding of the integer
    // centres: one pixel off on each axis still passes.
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
    // If no box opened, the rectangle is still the default one, with its centre at the origin, and
    // this check fails as well.
    QVERIFY((error.center() - owner.frameGeometry().center()).manhattanLength() <= 2);
}

// Supplies a main with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(MessageBoxesTest)
#include "tst_messageboxes.moc"
