// The window from the keyboard alone: the keys that press the controls which are no tab stops
// or lie out of view, wherever the focus stands, and where those keys are named.
#include "windowfixture.h"

#include "resultlist/resultview.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {

// What a key must bring about. A table row names one of these, and the switch in
// shortcutsPressTheirControls checks for it, so a new value needs a case there.
enum class Effect { SaveDialog, Copy, KeepResults, EditableList, Widen, ZeroSubnetNote };

} // namespace

// Lets the test table store an Effect in a column and fetch it again. It has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Effect)

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void shortcutsPressTheirControls_data();
    void shortcutsPressTheirControls();
    void shortcutsAreNamedForTheUser_data();
    void shortcutsAreNamedForTheUser();
    void tabOrderStays();
    void shiftF10OpensTheContextMenu_data();
    void shiftF10OpensTheContextMenu();
};

// The focus column holds the object name of the widget that receives the keys, which is never the
// control that they press.
void KeyboardTest::shortcutsPressTheirControls_data() {
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("focus");
    // The list editable, so that it takes what it can of the keys.
    QTest::addColumn<bool>("editable");
    QTest::addColumn<Effect>("effect");

    const QKeySequence save(Qt::CTRL | Qt::Key_S);
    const QKeySequence copyAll(Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    QTest::newRow("Ctrl+S in an octet field saves")
        << save << "Ip1No" << false << Effect::SaveDialog;
    // An editable list handles keys itself, so this row shows that Ctrl+S still gets past it and
    // types nothing.
    QTest::newRow("Ctrl+S in the editable list saves")
        << save << "Result" << true << Effect::SaveDialog;
    QTest::newRow("Ctrl+Shift+C in the count copies the list")
        << copyAll << "WillSubNo" << false << Effect::Copy;
    // Nothing is selected beforehand, yet the whole list must reach the clipboard.
    QTest::newRow("Ctrl+Shift+C in the editable list copies all of it")
        << copyAll << "Result" << true << Effect::Copy;
    QTest::newRow("Alt+K keeps results")
        << QKeySequence(Qt::ALT | Qt::Key_K) << "Comput" << false << Effect::KeepResults;
    QTest::newRow("Alt+E makes the list editable")
        << QKeySequence(Qt::ALT | Qt::Key_E) << "Result" << false << Effect::EditableList;
    QTest::newRow("F9 widens the window")
        << QKeySequence(Qt::Key_F9) << "Ip3No" << false << Effect::Widen;
    QTest::newRow("F1 explains zero subnets, also in the compact layout")
        << QKeySequence(Qt::Key_F1) << "MaxPcNo" << false << Effect::ZeroSubnetNote;
}

void KeyboardTest::shortcutsPressTheirControls() {
    QFETCH(QKeySequence, keys);
    QFETCH(QString, focus);
    QFETCH(bool, editable);
    QFETCH(Effect, effect);

    WindowFixture fx;
    // A listing is made first so that there is text to save, copy and compare.
    fx.request(QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("001"),
               QStringLiteral("4"));
    auto* canModify = fx.window().findChild<QCheckBox*>(QStringLiteral("CanModify"));
    if (editable)
        canModify->setChecked(true);
    // Taken after the list may have become editable, so the comparison after the keys shows
    // whether they changed the text.
    const QString list = fx.result()->toPlainText();
    // The clipboard outlives a row. With this marker in it, a copy left by an earlier row cannot
    // pass for a new one.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    auto* target = fx.window().findChild<QWidget*>(focus);
    target->setFocus(Qt::TabFocusReason);
    // Drops whatever the setup showed, so the checks below count only boxes opened by the keys.
    fx.boxes.shown.clear();

    QTest::keySequence(target, keys);

    QCOMPARE(fx.result()->toPlainText(), list);
    switch (effect) {
    case Effect::SaveDialog:
        // Comparing with a list of one name also fails if the dialog was offered twice or not at
        // all.
        QCOMPARE(fx.saveDialog.offered, QStringList{QStringLiteral("Result.txt")});
        break;
    case Effect::Copy:
        QCOMPARE(QApplication::clipboard()->text(), list);
        break;
    case Effect::KeepResults:
        QVERIFY(fx.window().findChild<QCheckBox*>(QStringLiteral("SavePreResult"))->isChecked());
        break;
    case Effect::EditableList:
        // The check box and the list itself are both looked at, as a ticked box alone would not
        // prove that the list accepts edits.
        QVERIFY(canModify->isChecked());
        QVERIFY(!fx.result()->isReadOnly());
        break;
    case Effect::Widen:
        QCOMPARE(fx.window().width(), app::MainWindow::wideClientWidth);
        break;
    case Effect::ZeroSubnetNote:
        // The count comes first because a failed comparison leaves the function, which keeps the
        // next line from indexing an empty list.
        QCOMPARE(fx.boxes.shown.size(), size_t(1));
        QCOMPARE(fx.boxes.shown[0].kind, classplan::BoxKind::Confirm);
        break;
    }
    if (effect != Effect::ZeroSubnetNote)
        QVERIFY(fx.boxes.shown.empty());
}

// A description is the hint followed by the key in full-width brackets; for saving, the hint is
// followed by （快捷键：Ctrl+S）.
void KeyboardTest::shortcutsAreNamedForTheUser_data() {
    QTest::addColumn<QString>("control");
    // The hint the control shows, unchanged, or none.
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("description");

    QTest::newRow("save") << "SaveResult" << QStringLiteral("保存文本框中结果到文件")
                          << QStringLiteral("保存文本框中结果到文件（快捷键：Ctrl+S）");
    QTest::newRow("copy") << "CopyResult" << QStringLiteral("复制结果到剪切板")
                          << QStringLiteral("复制结果到剪切板（快捷键：Ctrl+Shift+C）");
    QTest::newRow("keep results")
        << "SavePreResult" << QStringLiteral("默认清空上面的文本框中上次计算结果，选中此框可保留。")
        << QStringLiteral("默认清空上面的文本框中上次计算结果，选中此框可保留。（快捷键：Alt+K）");
    QTest::newRow("editable list")
        << "CanModify" << QStringLiteral("文本框结果可以改动，默认不可改动。")
        << QStringLiteral("文本框结果可以改动，默认不可改动。（快捷键：Alt+E）");
    QTest::newRow("arrow") << "Label16" << QStringLiteral("点击出现详细信息")
                           << QStringLiteral("点击出现详细信息（快捷键：F9）");
    // With no hint to follow, the key stands alone and without brackets.
    QTest::newRow("zero-subnet note, which has no hint")
        << "Help1" << QString() << QStringLiteral("快捷键：F1");
}

// In the description a screen reader reads and in the What's This text; the hint stays as it is.
void KeyboardTest::shortcutsAreNamedForTheUser() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QFETCH(QString, description);

    WindowFixture fx;
    auto* widget = fx.window().findChild<QWidget*>(control);
    QCOMPARE(widget->toolTip(), hint);
    QCOMPARE(widget->whatsThis(), description);
    // Asks the accessibility interface, the way a screen reader would, instead of reading a
    // property of the widget.
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Description),
             description);
}

// The keys above add nothing to the tab walk.
void KeyboardTest::tabOrderStays() {
    WindowFixture fx;
    QStringList walked{fx.focusedName()};
    // Tab is sent to whichever widget has the focus now, until the walk is back at its first name.
    // This also shows that the list lets Tab through.
    for (;;) {
        QTest::keyClick(fx.focused(), Qt::Key_Tab);
        if (fx.focusedName() == walked.first())
            break;
        walked << fx.focusedName();
        // The expected walk has 33 stops. The limit ends a walk caught in a loop that never
        // returns to the first field.
        QVERIFY(walked.size() < 50);
    }
    // SaveResult, CopyResult, SavePreResult, CanModify and Label16 are absent here: they are
    // reached by their keys, not by Tab. The inner parentheses keep the macro from splitting the
    // list at its commas.
    QCOMPARE(
        walked,
        (QStringList{"Ip1No",      "Ip2No",        "Ip3No",        "WillSubNo",    "Comput",
                     "SubNetMask", "MaxPcNo",      "Result",       "SubNetBit",    "HostBit",
                     "HostMax",    "SubNetMax",    "Ip1NoB",       "IP2NOB",       "IP3NOB",
                     "IP4NOB",     "SubNetMaskB1", "SubNetMaskB2", "SubNetMaskB3", "SubNetMaskB4",
                     "SubNetAdd1", "SubNetAdd2",   "SubNetAdd3",   "SubNetAdd4",   "SubNetAdd",
                     "BCadd",      "BCadd1",       "BCadd2",       "BCadd3",       "BCadd4",
                     "ScrollBar1", "SUBNETNO",     "Help1"}));
}

void KeyboardTest::shiftF10OpensTheContextMenu_data() {
    QTest::addColumn<QString>("focus");
    // The first item of the menu that opens.
    QTest::addColumn<QString>("firstItem");
    QTest::newRow("octet field: the window's menu") << "Ip1No" << QStringLiteral("&H帮助");
    QTest::newRow("list: the window's menu") << "Result" << QStringLiteral("&H帮助");
    // This is the line edit's standard menu; its item text carries the shortcut after a tab
    // character.
    QTest::newRow("count field: its own edit menu")
        << "WillSubNo" << QStringLiteral("&Undo\tCtrl+Z");
}

void KeyboardTest::shiftF10OpensTheContextMenu() {
    QFETCH(QString, focus);
    QFETCH(QString, firstItem);

    WindowFixture fx;
    auto* target = fx.window().findChild<QWidget*>(focus);
    target->setFocus(Qt::TabFocusReason);
    // The window's menu runs its own loop until closed; an edit menu just pops up.
    QString opened;
    // Without an open menu this leaves the text empty, which is how the code below can tell that
    // it has to try again.
    auto readMenu = [&opened] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->actions().value(0)->text();
            // Closing the menu ends its loop, and only then does the key click that opened it
            // return.
            menu->close();
        }
    };
    // Must be queued before the key is sent: while the window's menu runs its loop, nothing after
    // the key click is reached, and the timer fires inside that loop.
    QTimer::singleShot(0, &fx.window(), readMenu);
    QTest::keyClick(target, Qt::Key_F10, Qt::ShiftModifier);
    // A menu that just pops up lets the key click return at once, perhaps before the timer has
    // fired, so it is read here directly.
    if (opened.isEmpty())
        readMenu();
    QCOMPARE(opened, firstItem);
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
