/*
 * Fills in and submits the planner's form through focus, keys and the clipboard, then reads the
 * answer from the labels and the result table. The request methods share the same steps: type the
 * block, choose the mode, give the values, press the button. They do not wait for a result, and
 * fields they do not set keep what an earlier request left there.
 */
#include "plannerfixture.h"

#include "planner/needstable.h"
#include "planner/plantableview.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The dialogs are members declared before the window, so they exist when it is built and are still
// there when it is destroyed.
PlannerFixture::PlannerFixture() : m_window(std::make_unique<planner::PlannerWindow>(saveDialog)) {
    m_window->setPlanFileDialogs(planFileDialogs);
    m_window->show();
    m_window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the planner window did not become active");
}

PlannerFixture::~PlannerFixture() = default;

QLineEdit* PlannerFixture::block() const {
    return control<QLineEdit>("BlockEdit");
}

QComboBox* PlannerFixture::mode() const {
    return control<QComboBox>("ModeBox");
}

QLineEdit* PlannerFixture::value() const {
    return control<QLineEdit>("ValueEdit");
}

planner::NeedsTable* PlannerFixture::needs() const {
    return control<planner::NeedsTable>("NeedsTable");
}

planner::PlanTableView* PlannerFixture::table() const {
    return control<planner::PlanTableView>("ResultTable");
}

QString PlannerFixture::summary() const {
    return control<QLabel>("SummaryLabel")->text();
}

QString PlannerFixture::message() const {
    return control<QLabel>("MessageLabel")->text();
}

QString PlannerFixture::focusedName() const {
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

void PlannerFixture::type(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    // Deleting is a step of its own so that an empty text clears the field; typing nothing would
    // leave the old value.
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void PlannerFixture::choose(planning::PlanMode mode) {
    this->mode()->setFocus(Qt::TabFocusReason);
    // The enum value serves as the index, so the box's entries must stand in the order of
    // PlanMode.
    this->mode()->setCurrentIndex(int(mode));
}

void PlannerFixture::pressPlan() {
    QTest::mouseClick(control<QPushButton>("PlanButton"), Qt::LeftButton);
}

void PlannerFixture::request(const QString& block, planning::PlanMode mode, const QString& value) {
    type(this->block(), block);
    choose(mode);
    type(this->value(), value);
    pressPlan();
}

void PlannerFixture::requestNeeds(const QString& block, const QString& needs) {
    type(this->block(), block);
    choose(planning::PlanMode::Needs);
    // Emptied first so that needs from an earlier request do not mix with the pasted ones.
    this->needs()->setNeedLines({});
    // The table takes one need per line: "LAN=50,20" is pasted as "LAN=50" and "20".
    QApplication::clipboard()->setText(needs.split(QLatin1Char(',')).join(QLatin1Char('\n')));
    this->needs()->setFocus(Qt::TabFocusReason);
    QTest::keySequence(this->needs(), QKeySequence::Paste);
    pressPlan();
}

void PlannerFixture::requestAround(const QString& block, const QString& needs,
                                   const QString& existing, const QString& growth, bool nibble) {
    type(this->block(), block);
    choose(planning::PlanMode::Needs);
    const auto paste = [](planner::NeedsTable* table, const QString& items) {
        table->setNeedLines({});
        // An empty list stops after clearing the table; pasting would only bring in an empty line.
        if (items.isEmpty())
            return;
        QApplication::clipboard()->setText(items.split(QLatin1Char(',')).join(QLatin1Char('\n')));
        table->setFocus(Qt::TabFocusReason);
        QTest::keySequence(table, QKeySequence::Paste);
    };
    paste(this->needs(), needs);
    paste(control<planner::NeedsTable>("ExistingTable"), existing);
    type(control<QLineEdit>("GrowthEdit"), growth);
    auto* box = control<QCheckBox>("NibbleBox");
    // Space toggles the box, so it is pressed only when the state differs from the one wanted.
    if (box->isChecked() != nibble) {
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box, Qt::Key_Space);
    }
    pressPlan();
}

int PlannerFixture::rowCount() const {
    return table()->model()->rowCount();
}

QString PlannerFixture::shownRow(int row) const {
    const QAbstractItemModel* model = table()->model();
    QStringList cells;
    // Reads the model's display text in the model's column order, so a column moved or hidden in
    // the view does not change the string.
    for (int column = 0; column < model->columnCount(); ++column)
        cells << model->index(row, column).data().toString();
    return cells.join(QLatin1Char('|'));
}
