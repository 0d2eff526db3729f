// Qt's own texts in the desktop's language: on a Chinese desktop the standard buttons of the
// message boxes, the save dialog and the edit fields' context menus read Chinese, while every
// text of the program's own, the boxes' captions included, stays as it is.
#include "app/qttranslations.h"
#include "app/uitexts.h"
#include "app/widgetmessageboxes.h"

#include "resultlist/filesavedialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <memory>

namespace {

// Texts copied out of a dialog while it is open, to be compared after it has closed.
struct Shown {
    QString caption;
    QStringList buttons;
    QStringList labels;
};

// Runs `open`, which shows a modal dialog, and records what the dialog showed before closing it.
Shown shownBy(const std::function<void()>& open) {
    Shown shown;
    // Queued before open() is called, because open() blocks until the dialog is closed; the timer
    // fires in the dialog's own event loop.
    QTimer::singleShot(0, [&shown] {
        QWidget* dialog = QApplication::activeModalWidget();
        // With no dialog, everything in the result stays empty, and the callers' comparisons with
        // real texts fail.
        if (!dialog)
            return;
        shown.caption = dialog->windowTitle();
        // The texts keep the order of the button box, unsorted, so the expected lists name the
        // accepting button first: "OK", then "Cancel".
        for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
            shown.buttons << button->text();
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            shown.labels << label->text();
        // Ends the dialog as a cancel would, which lets open() return. The cast requires the modal
        // widget to be a QDialog.
        static_cast<QDialog*>(dialog)->reject();
    });
    open();
    return shown;
}

enum class Box { Plain, Error, Warning, Confirm };

} // namespace

Q_DECLARE_METATYPE(Box)

class QtTranslationsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void qtTextsFollowTheDesktop_data();
    void qtTextsFollowTheDesktop();
    void ownTextsStay_data();
    void ownTextsStay();
};

// Runs after each row. Translators are found as children of the application and removed, so the
// Chinese texts of one row cannot show up in the English one.
void QtTranslationsTest::cleanup() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void QtTranslationsTest::qtTextsFollowTheDesktop_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("warningButtons");
    QTest::addColumn<QString>("saveCaption");
    QTest::addColumn<QStringList>("saveButtons");
    QTest::addColumn<QString>("copyItem");

    // In the menu item, the part after the tab is the shortcut, which belongs to the action's text
    // and stays the same in both languages.
    QTest::newRow("Chinese desktop")
        << "zh_CN" << QStringList{QStringLiteral("确定"), QStringLiteral("取消")}
        << QStringLiteral("另存为")
        << QStringList{QStringLiteral("保存(&S)"), QStringLiteral("取消")}
        << QStringLiteral("复制(&C)\tCtrl+C");
    QTest::newRow("English desktop") << "en_US" << QStringList{"OK", "Cancel"} << "Save As"
                                     << QStringList{"&Save", "Cancel"} << "&Copy\tCtrl+C";
}

void QtTranslationsTest::qtTextsFollowTheDesktop() {
    QFETCH(QString, locale);
    QFETCH(QStringList, warningButtons);
    QFETCH(QString, saveCaption);
    QFETCH(QStringList, saveButtons);
    QFETCH(QString, copyItem);

    // Must come before any dialog or menu is made, because their texts are translated when they
    // are created.
    app::installQtTranslations(QLocale(locale));
    app::WidgetMessageBoxes boxes;
    QCOMPARE(shownBy([&] { boxes.warning(QStringLiteral("继续？")); }).buttons, warningButtons);
    // The dialog is rejected while open, so only its texts matter here and the chosen path is
    // ignored.
    const Shown save = shownBy([] {
        resultlist::FileSaveDialog(app::texts::saveFilter())
            .choose(nullptr, app::texts::defaultSaveName());
    });
    QCOMPARE(save.caption, saveCaption);
    QCOMPARE(save.buttons, saveButtons);
    QLineEdit field;
    // The caller owns the menu that Qt creates here. It is never shown; its actions can be read
    // without that.
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    // Looks for the one item among the others, and on failure prints the whole menu, joined with
    // bars.
    QVERIFY2(items.contains(copyItem), qPrintable(items.join(QLatin1Char('|'))));
}

void QtTranslationsTest::ownTextsStay_data() {
    QTest::addColumn<Box>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("plain box") << Box::Plain << "TavrelV4.0";
    QTest::newRow("error box") << Box::Error << "Error";
    QTest::newRow("warning box") << Box::Warning << "Warning";
    QTest::newRow("confirmation box") << Box::Confirm << "Confirm";
}

// On a Chinese desktop the program's boxes keep their captions and texts.
void QtTranslationsTest::ownTextsStay() {
    QFETCH(Box, box);
    QFETCH(QString, caption);

    // Checked, because without a loaded translation the program's texts would stay unchanged
    // anyway and the test would prove nothing.
    QVERIFY(app::installQtTranslations(QLocale(QStringLiteral("zh_CN"))));
    app::WidgetMessageBoxes boxes;
    const QString text = QStringLiteral("        文本框为空        ");
    // The warning's answer is dropped; only what the box showed counts.
    const Shown shown = shownBy([&] {
        switch (box) {
        case Box::Plain:
            boxes.plain(text);
            break;
        case Box::Error:
            boxes.error(text);
            break;
        case Box::Warning:
            boxes.warning(text);
            break;
        case Box::Confirm:
            boxes.confirm(text);
            break;
        }
    });
    QCOMPARE(shown.caption, caption);
    // A search rather than a comparison, since a message box may hold other labels besides its
    // text, such as the one for its icon.
    QVERIFY(shown.labels.contains(text));
}

QTEST_MAIN(QtTranslationsTest)
#include "tst_qttranslations.moc"
