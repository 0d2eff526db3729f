#include "planner/needstable.h"

#include "planner/plannertexts.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <set>

namespace planner {

NeedsTable::NeedsTable(QWidget* parent) : QTableWidget(0, 2, parent) {
    setHorizontalHeaderLabels({texts::needName(), texts::needHosts()});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(needNameColumn, QHeaderView::Stretch);
    verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setSelectionBehavior(SelectRows);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    // Tab leaves the table, as it leaves the other fields.
    setTabKeyNavigation(false);
    insertRow(0);
    setRow(0, {});
}

void NeedsTable::setRow(int row, const NeedLine& need) {
    setItem(row, needNameColumn, new QTableWidgetItem(need.name));
    auto* hosts = new QTableWidgetItem(need.hosts);
    hosts->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setItem(row, needHostsColumn, hosts);
}

bool NeedsTable::rowIsBlank(int row) const {
    for (int column : {needNameColumn, needHostsColumn}) {
        const QTableWidgetItem* cell = item(row, column);
        if (cell && !cell->text().trimmed().isEmpty())
            return false;
    }
    return true;
}

std::vector<NeedLine> NeedsTable::needLines() const {
    std::vector<NeedLine> needs;
    for (int row = 0; row < rowCount(); ++row) {
        const QTableWidgetItem* name = item(row, needNameColumn);
        const QTableWidgetItem* hosts = item(row, needHostsColumn);
        needs.push_back({name ? name->text().trimmed() : QString(),
                         hosts ? hosts->text().trimmed() : QString()});
    }
    return needs;
}

void NeedsTable::setNeedLines(const std::vector<NeedLine>& needs) {
    setRowCount(0);
    appendNeeds(needs);
    if (rowCount() == 0)
        addNeed();
}

void NeedsTable::addNeed() {
    const int row = currentIndex().isValid() ? currentRow() + 1 : rowCount();
    insertRow(row);
    setRow(row, {});
    setCurrentCell(row, needNameColumn);
    setFocus(Qt::OtherFocusReason);
}

void NeedsTable::removeSelectedNeeds() {
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.insert(index.row());
    if (rows.empty() && currentIndex().isValid())
        rows.insert(currentRow());
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        removeRow(*row);
    if (rowCount() == 0) {
        insertRow(0);
        setRow(0, {});
    }
    setCurrentCell(std::min(rows.empty() ? 0 : *rows.begin(), rowCount() - 1), needNameColumn);
}

void NeedsTable::appendNeeds(const std::vector<NeedLine>& needs) {
    // Blank rows at the end make room for what comes.
    while (rowCount() > 0 && rowIsBlank(rowCount() - 1))
        removeRow(rowCount() - 1);
    for (const NeedLine& need : needs) {
        const int row = rowCount();
        insertRow(row);
        setRow(row, need);
    }
}

void NeedsTable::pasteNeeds() {
    const std::vector<NeedLine> needs = readNeedLines(QApplication::clipboard()->text());
    if (needs.empty())
        return;
    appendNeeds(needs);
    setCurrentCell(rowCount() - int(needs.size()), needHostsColumn);
}

void NeedsTable::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState) {
        if (event->matches(QKeySequence::Paste)) {
            pasteNeeds();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
            addNeed();
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
            removeSelectedNeeds();
            event->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace planner
