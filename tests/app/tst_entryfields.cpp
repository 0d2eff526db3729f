// The octet fields as a user types into them: overwrite typing, blanks, refused keys, the
// binary echo after every change and the focus move after a complete octet.
#include "windowfixture.h"

#include "app/octetedit.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

// Drives the octet fields through real key and mouse events and compares what the user would see:
// the raw text, the binary echo and where the focus ends up. Qt Test runs a slot once per row of
// the slot named like it with _data added, so the columns fetched must match those declared there
// in name and type.
class EntryFieldsTest : public QObject {
    Q_OBJECT
private slots:
    void maskedValue_data();
    void maskedValue();
    void typing_data();
    void typing();
    void mouseEntryPlacesTheCaret();
};

void EntryFieldsTest::maskedValue_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<QString>("masked");

    // The raw text doubles as the row's tag, so a failure names the octet that broke.
    const auto row = [](const char* raw, const char* masked) {
        QTest::newRow(raw) << QString(raw) << QString(masked);
    };
    row("192", "192");
    // Zeros turn into blanks and blanks at the end are cut off, so 200 leaves just "2".
    row("200", "2");
    row("190", "19");
    // A zero before a later digit keeps its place as a space; without it 102 would read as 12.
    row("102", "1 2");
    row("001", "  1");
    row("020", " 2");
    // With no digit but zero, nothing is left to show.
    row("000", "");
}

void EntryFieldsTest::maskedValue() {
    QFETCH(QString, raw);
    QFETCH(QString, masked);
    QCOMPARE(app::OctetEdit::maskedValueOf(raw), masked);
}

void EntryFieldsTest::typing_data() {
    QTest::addColumn<QString>("field");
    // One key each: a character, or <BS>, <Del>, <Esc>, <Tab>, <C-a>, <C-x>.
    QTest::addColumn<QStringList>("keys");
    // The raw text and the binary echo after each key.
    QTest::addColumn<QStringList>("raws");
    QTest::addColumn<QStringList>("echoes");
    QTest::addColumn<QString>("focus");

    // Positions not typed yet count as zeros, so the first "1" already makes 100, echoed as
    // 01100100.
    QTest::newRow("192 at start: focus moves on")
        << "Ip1No" << QStringList{"1", "9", "2"} << QStringList{"100", "190", "192"}
        << QStringList{"01100100", "10111110", "11000000"} << "Ip2No";
    // Only a nonzero digit in the last place completes an octet here. 200 masks to "2", which
    // looks unfinished, so the focus stays.
    QTest::newRow("200: typed zeros look like blanks")
        << "Ip1No" << QStringList{"2", "0", "0"} << QStringList{"200", "200", "200"}
        << QStringList{"11001000", "11001000", "11001000"} << "Ip1No";
    QTest::newRow("001 in the third field: on to the count")
        << "Ip3No" << QStringList{"0", "0", "1"} << QStringList{"000", "000", "001"}
        << QStringList{"00000000", "00000000", "00000001"} << "WillSubNo";
    QTest::newRow("999 is taken and echoed in ten digits")
        << "Ip2No" << QStringList{"9", "9", "9"} << QStringList{"900", "990", "999"}
        << QStringList{"1110000100", "1111011110", "1111100111"} << "Ip3No";
    QTest::newRow("1 then Tab leaves 100")
        << "Ip1No" << QStringList{"1", "<Tab>"} << QStringList{"100", "100"}
        << QStringList{"01100100", "01100100"} << "Ip2No";
    // The octet 120 ends in zero and so keeps the focus, which is what lets the fourth digit reach
    // this field and be refused.
    QTest::newRow("other characters and a fourth digit are refused")
        << "Ip2No" << QStringList{"a", "1", "-", "2", "0", "5"}
        << QStringList{"000", "100", "100", "120", "120", "120"}
        << QStringList{"00000000", "01100100", "01100100", "01111000", "01111000", "01111000"}
        << "Ip2No";
    // The first Backspace blanks a zero that already counted as zero, so 120 stays 120; the next
    // two take away the 2 and the 1.
    QTest::newRow("erasing back to 000")
        << "Ip1No" << QStringList{"1", "2", "0", "<BS>", "<BS>", "<BS>"}
        << QStringList{"100", "120", "120", "120", "100", "000"}
        << QStringList{"01100100", "01111000", "01111000", "01111000", "01100100", "00000000"}
        << "Ip1No";
    QTest::newRow("Delete blanks at the caret")
        << "Ip1No" << QStringList{"1", "5", "<Del>"} << QStringList{"100", "150", "150"}
        << QStringList{"01100100", "10010110", "10010110"} << "Ip1No";
    QTest::newRow("cut blanks the selection")
        << "Ip3No" << QStringList{"2", "5", "<C-a>", "<C-x>"}
        << QStringList{"200", "250", "250", "000"}
        << QStringList{"11001000", "11111010", "11111010", "00000000"} << "Ip3No";
    // Escape goes back to the 000 found on entry, not just one key back to 100.
    QTest::newRow("Escape restores the text at entry")
        << "Ip2No" << QStringList{"1", "9", "<Esc>"} << QStringList{"100", "190", "000"}
        << QStringList{"01100100", "10111110", "00000000"} << "Ip2No";
}

// Both lists need one entry per key, since they are indexed by the key's position.
void EntryFieldsTest::typing() {
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, raws);
    QFETCH(QStringList, echoes);
    QFETCH(QString, focus);

    WindowFixture fx;
    const char* echoNames[] = {"Ip1NoB", "IP2NOB", "IP3NOB"};
    // "Ip3No" gives "3No", then "3", then index 2. The echo names differ in letter case, so they
    // are looked up by index, not built from the field name.
    const int index = field.right(3).left(1).toInt() - 1;
    auto* octet = static_cast<app::OctetEdit*>(fx.edit(field.toLatin1().constData()));
    // The first field has the focus at start; the others are entered by Tab.
    if (index > 0)
        octet->setFocus(Qt::TabFocusReason);
    // The whole text is selected on entry, so the first digit typed replaces all three.
    QCOMPARE(octet->selectedText(), QStringLiteral("000"));

    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        if (key == QLatin1String("<BS>"))
            QTest::keyClick(octet, Qt::Key_Backspace);
        else if (key == QLatin1String("<Del>"))
            QTest::keyClick(octet, Qt::Key_Delete);
        else if (key == QLatin1String("<Esc>"))
            QTest::keyClick(octet, Qt::Key_Escape);
        else if (key == QLatin1String("<Tab>"))
            QTest::keyClick(octet, Qt::Key_Tab);
        else if (key == QLatin1String("<C-a>"))
            QTest::keyClick(octet, Qt::Key_A, Qt::ControlModifier);
        else if (key == QLatin1String("<C-x>"))
            QTest::keyClick(octet, Qt::Key_X, Qt::ControlModifier);
        else
            QTest::keyClick(octet, key.at(0).toLatin1());
        // Checked after each key, so a wrong state in between shows even if the last one is right.
        QCOMPARE(octet->rawText(), raws[i]);
        QCOMPARE(fx.text(echoNames[index]), echoes[i]);
    }
    QCOMPARE(fx.focusedName(), focus);
    // A field entered by the focus move has its whole text selected, ready to be typed over.
    if (focus != field)
        QCOMPARE(static_cast<QLineEdit*>(fx.focused())->selectedText(), fx.text(focus.toLatin1()));
    if (keys.contains(QStringLiteral("<C-x>")))
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("250"));
    // The fourth octet and its echo must stay at zero whichever field was typed into.
    QCOMPARE(fx.text("Ip4No"), QStringLiteral("000"));
    QCOMPARE(fx.text("IP4NOB"), QStringLiteral("00000000"));
}

// Entering with the mouse selects nothing: the caret goes where clicked and the next digit
// lands there.
void EntryFieldsTest::mouseEntryPlacesTheCaret() {
    WindowFixture fx;
    QLineEdit* octet = fx.edit("Ip2No");
    QPoint between;
    // Looks for the first pixel at which a click puts the caret between the first and second
    // digits, so the test does not depend on the font.
    for (int x = 0; x < octet->width(); ++x) {
        if (octet->cursorPositionAt(QPoint(x, octet->height() / 2)) == 1) {
            between = QPoint(x, octet->height() / 2);
            break;
        }
    }
    // A null point is (0, 0); a point found lies at half the field's height, so null means that no
    // such place turned up.
    QVERIFY(!between.isNull());
    QTest::mouseClick(octet, Qt::LeftButton, {}, between);
    QCOMPARE(fx.focusedName(), QStringLiteral("Ip2No"));
    QVERIFY(!octet->hasSelectedText());
    QTest::keyClick(octet, '7');
    // The 7 overwrites the second digit only; had the click selected the text, the result would be
    // 700. The echo is 70 = 64 + 4 + 2.
    QCOMPARE(octet->text(), QStringLiteral("070"));
    QCOMPARE(fx.text("IP2NOB"), QStringLiteral("01000110"));
    QCOMPARE(fx.focusedName(), QStringLiteral("Ip2No"));
}

// Supplies main with the application object that widgets and the clipboard need.
QTEST_MAIN(EntryFieldsTest)
#include "tst_entryfields.moc"
