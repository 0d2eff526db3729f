/*
 * Drives a real planner window through its widgets, found by object name, so tests see what a user
 * would. A computation turns to the sets page, fills its controls, presses the button and waits
 * for the page's signal; the results are then read back from the model and the message label.
 */
#include "pagesfixture.h"

#include "planner/setresultmodel.h"
#include "planner/setspage.h"

#include "resultlist/resultview.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

// The window is handed the dialogs, which are members declared before it and so outlive it.
PagesFixture::PagesFixture()
    : m_window(std::make_unique<planner::PlannerWindow>(csvDialog, listDialog)) {
    m_window->setPlanFileDialogs(planFileDialogs);
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the planner window did not become active");
}

PagesFixture::~PagesFixture() = default;

QTabWidget* PagesFixture::pages() const {
    return control<QTabWidget>("PlannerPages");
}

QString PagesFixture::currentPage() const {
    return pages()->currentWidget()->objectName();
}

QString PagesFixture::focusedName() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void PagesFixture::turnTo(Qt::Key key) {
    // Without a focused widget the key goes to the window itself, so the shortcut still has a
    // target.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keyClick(target, key, Qt::AltModifier);
}

bool PagesFixture::compute(const QString& items, int operation, const QString& block) {
    turnTo(Qt::Key_U);
    auto* list = control<resultlist::ResultView>("AddressListEdit");
    list->setFocus(Qt::TabFocusReason);
    // Selected first so that the paste replaces the list of an earlier computation.
    list->selectAll();
    QApplication::clipboard()->setText(items);
    QTest::keySequence(list, QKeySequence::Paste);
    control<QComboBox>("OperationBox")->setCurrentIndex(operation);
    auto* blockEdit = control<QLineEdit>("ExcludeBlockEdit");
    blockEdit->setText(block);
    auto* page = control<planner::SetsPage>("SetsPage");
    // The spy exists before the click; a signal sent during the click would otherwise be missed.
    QSignalSpy computed(page, &planner::SetsPage::computed);
    QTest::mouseClick(control<QPushButton>("ComputeButton"), Qt::LeftButton);
    // False means that no signal came within ten seconds.
    return computed.wait(10000);
}

QStringList PagesFixture::resultLines() const {
    const planner::SetResultModel& model = control<planner::SetsPage>("SetsPage")->resultModel();
    QStringList lines;
    for (int row = 0; row < model.rowCount(); ++row)
        lines << model.index(row, 0).data().toString();
    return lines;
}

QString PagesFixture::setMessage() const {
    return control<QLabel>("SetMessageLabel")->text();
}
