// The planner's pages: turned by their keys and by Ctrl+Tab and Ctrl+Shift+Tab, each with keys
// of its own that no other control shown beside it takes, and the window's keys (Ctrl+S,
// Ctrl+Enter) doing the work of the page shown alone.
#include "pagesfixture.h"

#include "planner/setresultmodel.h"
#include "planner/setspage.h"

#include "resultlist/resultview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>

namespace {

// The mnemonic letter of a caption, upper case, or none.
QChar mnemonicOf(const QString& text) {
    // Stopping one short of the end keeps text[i + 1] in range, so a lone "&" at the very end
    // counts as no mnemonic. For "A&&B(&C)" the pair at 1 and 2 is stepped over and the "&" at 5
    // gives C.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            // "&&" is how Qt writes a plain ampersand. Both characters are skipped, or the second
            // would be read as marking the letter after it.
            if (text[i + 1] == QLatin1Char('&')) {
                ++i;
                continue;
            }
            return text[i + 1].toUpper();
        }
    }
    // A null QChar means no key; callers test for it with isNull().
    return {};
}

} // namespace

// Qt Test runs each private slot as a test, once for each row of its "_data" partner where it has
// one. Every test builds its own PagesFixture, so the page shown, the lists typed and the scripted
// dialogs of one cannot reach the next.
class PlannerPagesTest : public QObject {
    Q_OBJECT
private slots:
    void keysTurnThePages_data();
    void keysTurnThePages();
    void everyPageHasItsOwnKeys();
    void tabWalksThePageShown_data();
    void tabWalksThePageShown();
    void windowKeysWorkOnThePageShown();
    void mainWindowRequestsTurnToTheSplit();
};

void PlannerPagesTest::keysTurnThePages_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("focus");

    // The key and modifier columns are plain ints, so the enums are cast here and cast back in
    // keysTurnThePages().
    const int alt = int(Qt::AltModifier);
    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Alt+I from 划分") << 0 << int(Qt::Key_I) << alt << "AddressPage"
                                     << "AddressEdit";
    QTest::newRow("Alt+U from 划分") << 0 << int(Qt::Key_U) << alt << "SetsPage"
                                     << "AddressListEdit";
    QTest::newRow("Alt+L from 汇总") << 2 << int(Qt::Key_L) << alt << "SplitPage"
                                     << "BlockEdit";
    QTest::newRow("Ctrl+Tab from 划分") << 0 << int(Qt::Key_Tab) << ctrl << "AddressPage"
                                        << "AddressEdit";
    QTest::newRow("Ctrl+Tab from 汇总, round to 划分")
        << 2 << int(Qt::Key_Tab) << ctrl << "SplitPage"
        << "BlockEdit";
    // Shift+Tab can reach a widget as Key_Backtab or as Key_Tab with Shift held. This row sends
    // the first form and the next row the second, and both have to turn back a page.
    QTest::newRow("Ctrl+Shift+Tab (as Backtab) from 划分, round to 汇总")
        << 0 << int(Qt::Key_Backtab) << ctrlShift << "SetsPage"
        << "AddressListEdit";
    QTest::newRow("Ctrl+Shift+Tab from 地址") << 1 << int(Qt::Key_Tab) << ctrlShift << "SplitPage"
                                              << "BlockEdit";
}

void PlannerPagesTest::keysTurnThePages() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, page);
    QFETCH(QString, focus);

    PagesFixture fx;
    fx.pages()->setCurrentIndex(from);
    QWidget* start = fx.pages()->currentWidget();
    // The page itself is given the focus, as tabbing into it would; the check below makes sure the
    // key then starts from inside that page, and that there is a focus widget at all.
    start->setFocus(Qt::TabFocusReason);
    // From a field being typed in, where Tab and letters are the field's own keys.
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused && start->isAncestorOf(focused));
    QTest::keyClick(focused, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(fx.currentPage(), page);
    // Turning the page is not enough: the focus must also land in the new page's field, ready for
    // typing.
    QCOMPARE(fx.focusedName(), focus);
}

// On each page, the keys of the tabs, captions and buttons shown are all different.
void PlannerPagesTest::everyPageHasItsOwnKeys() {
    PagesFixture fx;
    QTabWidget* pages = fx.pages();
    for (int index = 0; index < pages->count(); ++index) {
        pages->setCurrentIndex(index);
        // The map starts empty for each page, since only one page is shown at a time and two pages
        // may share a letter. The tabs are shown beside every page, so their letters are taken
        // again each time.
        std::map<QChar, QString> keys;
        const auto take = [&](const QString& owner, const QString& text) {
            const QChar key = mnemonicOf(text);
            if (key.isNull())
                return;
            // emplace() leaves an existing entry alone, so on a clash "at" still holds the first
            // owner and the message can name both controls.
            const auto [at, fresh] = keys.emplace(key, owner);
            QVERIFY2(fresh, qPrintable(QStringLiteral("page %1: Alt+%2 is both %3's and %4's")
                                           .arg(index)
                                           .arg(key)
                                           .arg(at->second, owner)));
        };
        for (int tab = 0; tab < pages->count(); ++tab)
            take(QStringLiteral("tab %1").arg(tab), pages->tabText(tab));
        QWidget* page = pages->currentWidget();
        int captions = 0;
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            // isVisibleTo(page) asks whether the label would show with its page, so captions
            // hidden in the page's present state don't count. Labels without a mnemonic need no
            // buddy.
            if (!label->isVisibleTo(page) || mnemonicOf(label->text()).isNull())
                continue;
            // A QLabel's mnemonic works by moving the focus to its buddy; without one the
            // underlined letter would do nothing.
            QVERIFY2(label->buddy(), qPrintable(label->objectName()));
            QVERIFY2(!label->buddy()->accessibleName().isEmpty(), qPrintable(label->objectName()));
            take(label->objectName(), label->text());
            ++captions;
        }
        for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
            if (button->isVisibleTo(page))
                take(button->objectName(), button->text());
        }
        // Keeps the test from passing on nothing, should the search stop finding captions.
        QVERIFY(captions >= 2);
    }
}

void PlannerPagesTest::tabWalksThePageShown_data() {
    QTest::addColumn<int>("operation"); // on 汇总; -1: the 地址 page
    QTest::addColumn<QStringList>("walk");

    QTest::newRow("地址") << -1 << QStringList{"AddressEdit", "DetailsTable"};
    QTest::newRow("汇总, summarised")
        << 0
        << QStringList{"AddressListEdit", "SetResultList", "OperationBox", "ComputeButton",
                       "SetSaveButton"};
    // Operation 3 is 排除, the one for which the block field is enabled, so it joins the walk
    // between the operation and the button.
    QTest::newRow("汇总, a block excluded")
        << 3 << QStringList{"AddressListEdit",  "SetResultList", "OperationBox",
                            "ExcludeBlockEdit", "ComputeButton", "SetSaveButton"};
}

// Tab goes round the controls of the page shown, the list's Tab included, and no further.
void PlannerPagesTest::tabWalksThePageShown() {
    QFETCH(int, operation);
    QFETCH(QStringList, walk);

    PagesFixture fx;
    if (operation < 0) {
        fx.turnTo(Qt::Key_I);
        QTest::keyClicks(fx.control<QLineEdit>("AddressEdit"), QStringLiteral("10.0.0.1/8"));
    } else {
        // Only 排除 is given a block to take from; the other operations get none.
        QVERIFY(fx.compute(QStringLiteral("10.0.0.0/25"), operation,
                           operation == 3 ? QStringLiteral("10.0.0.0/24") : QString()));
    }
    fx.pages()->currentWidget()->setFocus(Qt::TabFocusReason);
    QStringList walked{fx.focusedName()};
    // The walk ends when the focus is back on its first control. On 地址 that is two presses:
    // AddressEdit to DetailsTable, then round again. The limit of 20 fails a walk that circles
    // without ever coming back to the start.
    for (;;) {
        // The focus widget is asked for anew at each step, because the key must go to the control
        // the last Tab reached.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (fx.focusedName() == walked.first())
            break;
        walked << fx.focusedName();
        QVERIFY(walked.size() < 20);
    }
    QCOMPARE(walked, walk);
}

// Ctrl+S saves, and Ctrl+Enter works out, what the page shown holds (on 划分 the plan's own
// file), though every page has a result.
void PlannerPagesTest::windowKeysWorkOnThePageShown() {
    PagesFixture fx;
    auto* block = fx.control<QLineEdit>("BlockEdit");
    block->setText(QStringLiteral("10.0.0.0/24"));
    fx.control<QLineEdit>("ValueEdit")->setText(QStringLiteral("4"));
    // The plan is made first, so that both pages hold a result when Ctrl+S is pressed on 汇总 and
    // the key has a real choice to make.
    QTest::keyClick(block, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(fx.window().findChild<QAbstractButton*>(QStringLiteral("SaveButton"))->isEnabled());

    QVERIFY(fx.compute(QStringLiteral("10.0.0.0/25\n10.0.0.128/25"), 0));
    QCOMPARE(fx.resultLines(), QStringList{QStringLiteral("10.0.0.0/24")});
    QTemporaryDir folder;
    fx.listDialog.answers.push_back(folder.filePath(QStringLiteral("sets.txt")));
    QTest::keyClick(fx.control<resultlist::ResultView>("AddressListEdit"), Qt::Key_S,
                    Qt::ControlModifier);
    QCOMPARE(fx.listDialog.offered, QStringList{QStringLiteral("地址汇总.txt")});
    QVERIFY(fx.csvDialog.offered.isEmpty());

    // Ctrl+Enter in the list computes anew; the plan stays as it was.
    auto* page = fx.control<planner::SetsPage>("SetsPage");
    QSignalSpy computed(page, &planner::SetsPage::computed);
    auto* list = fx.control<resultlist::ResultView>("AddressListEdit");
    list->selectAll();
    QTest::keyClicks(list, QStringLiteral("192.168.0.0/24 192.168.1.0/24"));
    QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier);
    // wait() counts only signals that arrive while it runs, so the result has to come through the
    // event loop after the key press has returned.
    QVERIFY(computed.wait(10000));
    QCOMPARE(fx.resultLines(), QStringList{QStringLiteral("192.168.0.0/23")});
    // The list must read exactly as typed: Ctrl+Enter may not leave a line break in it.
    QCOMPARE(list->toPlainText(), QStringLiteral("192.168.0.0/24 192.168.1.0/24"));

    // On 划分, Ctrl+S saves the plan's file.
    fx.turnTo(Qt::Key_L);
    fx.planFileDialogs.paths.push_back(QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // The plan has no file yet, so Ctrl+S has to ask for one, which shows whose save was started.
    QCOMPARE(fx.planFileDialogs.asked, QStringList{QStringLiteral("save 子网规划.tavrelplan")});
    QVERIFY(fx.csvDialog.offered.isEmpty());
    // The one offer is from the save on 汇总 above; this Ctrl+S must not add another.
    QCOMPARE(fx.listDialog.offered.size(), 1);
}

void PlannerPagesTest::mainWindowRequestsTurnToTheSplit() {
    PagesFixture fx;
    fx.turnTo(Qt::Key_I);
    fx.window().planCount(QStringLiteral("192.168.1.0/24"), QStringLiteral("4"));
    QCOMPARE(fx.currentPage(), QStringLiteral("SplitPage"));
    QCOMPARE(fx.focusedName(), QStringLiteral("ResultTable"));
    // Leaves the split page again, so that setBlock() has a page to turn back from. It gives only
    // the block, and the focus goes to the value still to be typed, where planCount() ends in the
    // results.
    fx.turnTo(Qt::Key_U);
    fx.window().setBlock(QStringLiteral("10.0.0.0/8"));
    QCOMPARE(fx.currentPage(), QStringLiteral("SplitPage"));
    QCOMPARE(fx.focusedName(), QStringLiteral("ValueEdit"));
}

QTEST_MAIN(PlannerPagesTest)
#include "tst_plannerpages.moc"
