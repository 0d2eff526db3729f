/*
 * Builds the planner's window and runs its split page, from the typed fields to a plan in the
 * table, the map and the files. plan() has readRequest turn the fields into a recipe, which makes
 * m_document or replans it. showDocument then puts that document's plan into the table model, the
 * summary and the actions, and documentChanged brings the map and the file session up to date.
 * Hand edits reach the same path through afterEdit, undo and redo through step. m_outOfDate
 * records that the fields no longer match the plan, and m_fillingFields keeps the window's own
 * writing to the fields from setting it.
 */
#include "planner/plannerwindow.h"

#include "planner/addresspage.h"
#include "planner/bytesize.h"
#include "planner/editdialogs.h"
#include "planner/groupeddigits.h"
#include "planner/mapbreadcrumb.h"
#include "planner/needsmodel.h"
#include "planner/needstable.h"
#include "planner/pagecontrols.h"
#include "planner/pagetexts.h"
#include "planner/plancsv.h"
#include "planner/planfilesession.h"
#include "planner/planmappanel.h"
#include "planner/planmapview.h"
#include "planner/planmime.h"
#include "planner/plannertexts.h"
#include "planner/plantablemodel.h"
#include "planner/plantableview.h"
#include "planner/plantext.h"
#include "planner/qtplanfiledialogs.h"
#include "planner/saveoutcometext.h"
#include "planner/setspage.h"
#include "planner/summarytext.h"
#include "planner/textsavedialog.h"

#include "ip/addresstext.h"
#include "ip/blockparser.h"
#include "planning/blockplan.h"
#include "planning/columnwidths.h"
#include "planning/edittexts.h"
#include "planning/growth.h"
#include "planning/rowcells.h"
#include "planning/terminalcolumns.h"
#include "resultlist/busycursor.h"
#include "resultlist/chosensave.h"
#include "resultlist/savedialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <functional>

namespace planner {

namespace {

using planning::PlanMode;

// The ways of planning, in the combo box's order.
constexpr PlanMode modes[] = {PlanMode::Count, PlanMode::Hosts, PlanMode::Prefix, PlanMode::Needs};

// Needs leaves the switch for the last return, so every path gives a text. With no default label,
// a compiler can warn when a new mode is left out here.
QString modeText(PlanMode mode) {
    switch (mode) {
    case PlanMode::Count:
        return texts::byCount();
    case PlanMode::Hosts:
        return texts::byHosts();
    case PlanMode::Prefix:
        return texts::byPrefix();
    case PlanMode::Needs:
        break;
    }
    return texts::byNeeds();
}

// Needs takes the count's hint: showMode asks for a hint in that mode too, but hides the value
// field, so the text is not seen.
QString valuePlaceholder(PlanMode mode) {
    switch (mode) {
    case PlanMode::Hosts:
        return texts::hostsPlaceholder();
    case PlanMode::Prefix:
        return texts::prefixPlaceholder();
    case PlanMode::Count:
    case PlanMode::Needs:
        break;
    }
    return texts::countPlaceholder();
}

// What a step of the document did, as Undo and Redo name it.
QString stepText(planning::PlanEdit edit) {
    // The word fills a larger phrase: with Split, undoStep becomes "撤销拆分(&Z)" and cannotEdit
    // becomes "无法拆分：".
    switch (edit) {
    case planning::PlanEdit::Split:
        return texts::splitStep();
    case planning::PlanEdit::Join:
        return texts::joinStep();
    case planning::PlanEdit::Rename:
        return texts::renameStep();
    case planning::PlanEdit::Annotate:
        return texts::annotateStep();
    case planning::PlanEdit::Release:
        return texts::releaseStep();
    case planning::PlanEdit::Replan:
        break;
    }
    return texts::replanStep();
}

} // namespace

// A null list dialog asks the common constructor to make one of its own.
PlannerWindow::PlannerWindow(resultlist::SaveDialog& saveDialog, QWidget* parent)
    : PlannerWindow(saveDialog, nullptr, parent) {}

PlannerWindow::PlannerWindow(resultlist::SaveDialog& saveDialog,
                             resultlist::SaveDialog& listSaveDialog, QWidget* parent)
    : PlannerWindow(saveDialog, &listSaveDialog, parent) {}

// The build steps depend on their order. The actions need the table and result panel of
// buildControls, the plan files need the split page and its menu button, nameControls calls
// updateEditActions and so needs the actions, and defaultWidth reads the layouts that buildPages
// completes.
PlannerWindow::PlannerWindow(resultlist::SaveDialog& saveDialog,
                             resultlist::SaveDialog* listSaveDialog, QWidget* parent)
    : QWidget(parent, Qt::Window), m_saveDialog(saveDialog), m_savePath(texts::defaultCsvName()),
      m_chooseSplit(askSplitBits), m_askNote(askNote) {
    setObjectName(QStringLiteral("Planner"));
    setWindowTitle(texts::windowTitle());
    if (!listSaveDialog) {
        // Held in a member, since the sets page is handed a reference to this dialog and the
        // constructor's local pointer ends here.
        m_ownListSaveDialog = std::make_unique<TextSaveDialog>();
        listSaveDialog = m_ownListSaveDialog.get();
    }
    buildControls();
    buildActions();
    buildPlanFiles();
    buildTabOrder();
    nameControls();
    buildPages(*listSaveDialog);
    // The combo box chose its first item while it was being filled, before its signal was
    // connected, so the first mode has to be shown by hand.
    showMode(0);
    // A first guess made without regard to the screen; fitToScreen cuts it down when the window is
    // first shown.
    resize(defaultWidth(), 640);
    m_block->setFocus(Qt::OtherFocusReason);
}

// Defaulted here rather than where the class is declared: destroying a unique pointer needs the
// complete type, and this file includes those types.
PlannerWindow::~PlannerWindow() = default;

// Works in three passes: the widgets, their layouts, then the connections. With the connections
// last, filling the controls sets off none of the window's own slots. The widgets made without a
// parent get one from the layouts and splitters they are put into.
void PlannerWindow::buildControls() {
    m_block = namedControl(new QLineEdit, "BlockEdit");
    m_block->setPlaceholderText(texts::blockPlaceholder());
    m_block->setClearButtonEnabled(true);
    // The clear button is a child that QLineEdit makes for itself once the button is enabled, so
    // it has to be searched for, and only after the line above.
    for (QToolButton* clear : m_block->findChildren<QToolButton*>())
        clear->setAccessibleName(texts::clearBlock());
    m_mode = namedControl(new QComboBox, "ModeBox");
    // The items follow the order of modes, so a combo box index is also an index into modes: item
    // 2 is Prefix. The rest of the window relies on this.
    for (PlanMode mode : modes)
        m_mode->addItem(modeText(mode));
    m_value = namedControl(new QLineEdit, "ValueEdit");
    m_planButton = namedControl(new QPushButton(texts::plan()), "PlanButton");
    m_planButton->setDefault(true);

    m_needs = namedControl(new NeedsTable, "NeedsTable");
    m_needs->setToolTip(texts::needsHint());
    m_addNeed = namedControl(new QPushButton(texts::addNeed()), "AddNeedButton");
    m_removeNeeds = namedControl(new QPushButton(texts::removeNeeds()), "RemoveNeedsButton");
    m_existing = namedControl(new NeedsTable, "ExistingTable");
    // The same table class serves both lists. Here the second column, which holds host counts for
    // the needs, holds blocks, matching existingBlockColumn.
    m_existing->setColumns(texts::needName(), texts::existingBlockTitle(),
                           QStringLiteral("2001:db8:ffff:ffff::/64"), false);
    m_existing->setToolTip(texts::existingHint());
    m_addExisting = namedControl(new QPushButton(texts::addExisting()), "AddExistingButton");
    m_removeExisting =
        namedControl(new QPushButton(texts::removeExisting()), "RemoveExistingButton");
    m_growth = namedControl(new QLineEdit, "GrowthEdit");
    m_growth->setPlaceholderText(texts::growthPlaceholder());
    m_nibble = namedControl(new QCheckBox(texts::nibble()), "NibbleBox");
    m_nibble->setToolTip(texts::nibbleHint());
    // The block field is still empty; updateNibble turns the box on once an IPv6 block is typed.
    m_nibble->setEnabled(false);

    m_model = new PlanTableModel(this);
    m_table = namedControl(new PlanTableView, "ResultTable");
    m_table->setModel(m_model);
    m_mapPanel = namedControl(new PlanMapPanel(m_table), "PlanMapPanel");
    m_showMap = namedControl(new QCheckBox(texts::showMap()), "ShowMapBox");
    m_showMap->setChecked(true);
    // Neither line may widen the window, whatever it says: both wrap to the width they get.
    const auto line = messageLine;
    m_summary = line(namedControl(new QLabel, "SummaryLabel"));
    m_messageIcon = namedControl(new QLabel, "MessageIcon");
    m_messageIcon->setAccessibleName(texts::warningSign());
    m_messageIcon->hide();
    m_message = line(namedControl(new QLabel, "MessageLabel"));
    m_saveButton = namedControl(new QPushButton(texts::exportCsv()), "SaveButton");
    // There is nothing to export yet; showDocument turns the button on when a plan has rows.
    m_saveButton->setEnabled(false);
    m_planFileButton = namedControl(new QToolButton, "PlanFileButton");
    m_planFileButton->setText(texts::planFileMenu());
    m_planFileButton->setPopupMode(QToolButton::InstantPopup);
    m_planFileButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_undoButton = namedControl(new QPushButton(texts::undo()), "UndoButton");
    m_redoButton = namedControl(new QPushButton(texts::redo()), "RedoButton");
    // As wide as their longest texts from the start: a step named on them never moves the
    // page's controls about.
    for (QPushButton* button : {m_undoButton, m_redoButton}) {
        const QString step = button == m_undoButton ? texts::undoStep() : texts::redoStep();
        // The plain caption counts too, as the button shows it whenever there is no step to name.
        int widest = button->sizeHint().width();
        for (const planning::PlanEdit edit :
             {planning::PlanEdit::Split, planning::PlanEdit::Join, planning::PlanEdit::Rename,
              planning::PlanEdit::Annotate, planning::PlanEdit::Release,
              planning::PlanEdit::Replan}) {
            // The sample is measured and thrown away without being shown. It has no parent to take
            // a font from, so the button's font is set on it before its size is asked for.
            QPushButton sample(step.arg(stepText(edit)));
            sample.setFont(button->font());
            widest = std::max(widest, sample.sizeHint().width());
        }
        button->setMinimumWidth(widest);
    }

    // The block field spans four columns, while the second row holds the mode, the value and the
    // plan button. Column 3, the value's, takes the spare width, so the button stays at the right
    // edge even when the value is hidden.
    auto* request = new QGridLayout;
    request->addWidget(captionFor(m_block, texts::blockLabel(), "BlockLabel"), 0, 0);
    request->addWidget(m_block, 0, 1, 1, 4);
    request->addWidget(captionFor(m_mode, texts::modeLabel(), "ModeLabel"), 1, 0);
    request->addWidget(m_mode, 1, 1);
    m_valueLabel = captionFor(m_value, texts::valueLabel(), "ValueLabel");
    request->addWidget(m_valueLabel, 1, 2);
    request->addWidget(m_value, 1, 3);
    request->addWidget(m_planButton, 1, 4);
    request->setColumnStretch(3, 1);

    m_needsPanel = namedControl(new QWidget, "NeedsPanel");
    auto* needs = new QGridLayout(m_needsPanel);
    needs->setContentsMargins(0, 0, 0, 0);
    needs->addWidget(captionFor(m_needs, texts::needsLabel(), "NeedsLabel"), 0, 0, 1, 2);
    // The table spans rows 1 to 3 and row 3 takes the spare height, which keeps the two buttons
    // together at the top beside it.
    needs->addWidget(m_needs, 1, 0, 3, 1);
    needs->addWidget(m_addNeed, 1, 1);
    needs->addWidget(m_removeNeeds, 2, 1);
    needs->setRowStretch(3, 1);
    // The existing subnets beside the needs: the results keep the height.
    needs->addWidget(captionFor(m_existing, texts::existingLabel(), "ExistingLabel"), 0, 2, 1, 2);
    needs->addWidget(m_existing, 1, 2, 3, 1);
    needs->addWidget(m_addExisting, 1, 3);
    needs->addWidget(m_removeExisting, 2, 3);
    // Spare width is shared three to two between the needs and the existing subnets.
    needs->setColumnStretch(0, 3);
    needs->setColumnStretch(2, 2);
    auto* sizing = new QHBoxLayout;
    sizing->addWidget(captionFor(m_growth, texts::growthLabel(), "GrowthLabel"));
    sizing->addWidget(m_growth);
    sizing->addWidget(namedControl(new QLabel(texts::growthSuffix()), "GrowthSuffix"));
    sizing->addSpacing(2 * fontMetrics().horizontalAdvance(QLatin1Char('M')));
    sizing->addWidget(m_nibble);
    sizing->addStretch(1);
    // Twice the width of five zeros, so room for about ten digits; without a limit the field would
    // compete with the stretch for the whole row.
    m_growth->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) * 2);
    needs->addLayout(sizing, 4, 0, 1, 4);

    // The rows with their caption and the map's box, beside the map: the caption and the table
    // share a parent, so that screen readers find the caption that labels the table.
    auto* rows = namedControl(new QWidget, "ResultRowsPanel");
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    auto* resultHead = new QHBoxLayout;
    resultHead->addWidget(captionFor(m_table, texts::resultLabel(), "ResultLabel"));
    resultHead->addStretch(1);
    resultHead->addWidget(m_showMap);
    rowsLayout->addLayout(resultHead);
    rowsLayout->addWidget(m_table, 1);
    // The user shares the width between the rows and the map; the map takes what the window
    // gains or loses, the table keeps the width its columns were fitted to.
    m_besideMap = namedControl(new QSplitter(Qt::Horizontal), "ResultMapSplitter");
    // Dragging the divider cannot shrink either side to nothing; the map is put away by its box
    // alone, so the box keeps telling the truth.
    m_besideMap->setChildrenCollapsible(false);
    m_besideMap->addWidget(rows);
    m_besideMap->addWidget(m_mapPanel);
    m_besideMap->setStretchFactor(0, 0);
    m_besideMap->setStretchFactor(1, 1);
    auto* results = namedControl(new QWidget, "ResultPanel");
    // Kept for buildActions, which hangs the undo and redo shortcuts on this panel.
    m_resultPanel = results;
    auto* resultLayout = new QVBoxLayout(results);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    resultLayout->addWidget(m_besideMap, 1);

    // The user shares the height between the needs and the results.
    m_splitter = namedControl(new QSplitter(Qt::Vertical), "PlannerSplitter");
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_needsPanel);
    m_splitter->addWidget(results);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);

    auto* message = new QHBoxLayout;
    message->addWidget(m_summary, 1);
    message->addWidget(m_messageIcon, 0, Qt::AlignTop);
    message->addWidget(m_message, 1);
    auto* saving = new QHBoxLayout;
    saving->addWidget(m_planFileButton);
    saving->addWidget(m_undoButton);
    saving->addWidget(m_redoButton);
    saving->addStretch(1);
    saving->addWidget(m_saveButton);

    m_splitPage = namedControl(new QWidget, "SplitPage");
    auto* window = new QVBoxLayout(m_splitPage);
    window->addLayout(request);
    window->addWidget(m_splitter, 1);
    window->addLayout(message);
    // This row goes inside the result panel, not straight onto the page: the undo shortcuts work
    // for the panel and its children, and so reach these buttons when one of them has the focus.
    resultLayout->addLayout(saving);

    connect(m_mode, &QComboBox::currentIndexChanged, this, &PlannerWindow::showMode);
    connect(m_block, &QLineEdit::returnPressed, this, &PlannerWindow::plan);
    connect(m_value, &QLineEdit::returnPressed, this, &PlannerWindow::plan);
    connect(m_planButton, &QPushButton::clicked, this, &PlannerWindow::plan);
    connect(m_addNeed, &QPushButton::clicked, m_needs, &NeedsTable::addNeed);
    connect(m_removeNeeds, &QPushButton::clicked, m_needs, &NeedsTable::removeSelectedNeeds);
    connect(m_addExisting, &QPushButton::clicked, m_existing, &NeedsTable::addNeed);
    connect(m_removeExisting, &QPushButton::clicked, m_existing, &NeedsTable::removeSelectedNeeds);
    connect(m_growth, &QLineEdit::returnPressed, this, &PlannerWindow::plan);
    // Every change of the block decides afresh whether the nibble option applies, also when the
    // text comes from fillFields or setBlock.
    connect(m_block, &QLineEdit::textChanged, this, &PlannerWindow::updateNibble);
    connect(m_undoButton, &QPushButton::clicked, this, &PlannerWindow::undo);
    connect(m_redoButton, &QPushButton::clicked, this, &PlannerWindow::redo);
    // After the name's editor has closed: the edit shows a new plan in the table.
    connect(m_model, &PlanTableModel::renameRequested, this, &PlannerWindow::renameRow,
            Qt::QueuedConnection);
    connect(m_saveButton, &QPushButton::clicked, this, &PlannerWindow::saveCsv);
    // The box is the one switch for the map; giveTableItsWidth hides the map by unchecking it.
    connect(m_showMap, &QCheckBox::toggled, m_mapPanel, &QWidget::setVisible);
    // The map follows every change of the plan, edits and undo included.
    connect(this, &PlannerWindow::documentChanged, this, [this] {
        // The map gets its own constant copy of the plan, so a later edit of m_document cannot
        // change what it is drawing. Without a document it gets null.
        m_mapPanel->setPlan(m_document
                                ? std::make_shared<const planning::AddressPlan>(m_document->plan())
                                : nullptr);
    });
    connect(m_mapPanel->view(), &PlanMapView::saveFinished, this, &PlannerWindow::showMessage);

    // Whatever changes what would be planned puts a plan shown out of date.
    connect(m_block, &QLineEdit::textChanged, this, &PlannerWindow::markOutOfDate);
    connect(m_value, &QLineEdit::textChanged, this, &PlannerWindow::markOutOfDate);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &PlannerWindow::markOutOfDate);
    NeedsModel* needsModel = m_needs->needsModel();
    // Four signals cover the ways a table's contents can change: a cell typed, rows added, rows
    // removed, and everything replaced at once. The existing subnets' model below needs the same
    // four.
    connect(needsModel, &QAbstractItemModel::dataChanged, this, &PlannerWindow::markOutOfDate);
    connect(needsModel, &QAbstractItemModel::rowsInserted, this, &PlannerWindow::markOutOfDate);
    connect(needsModel, &QAbstractItemModel::rowsRemoved, this, &PlannerWindow::markOutOfDate);
    connect(needsModel, &QAbstractItemModel::modelReset, this, &PlannerWindow::markOutOfDate);
    NeedsModel* existingModel = m_existing->needsModel();
    connect(existingModel, &QAbstractItemModel::dataChanged, this, &PlannerWindow::markOutOfDate);
    connect(existingModel, &QAbstractItemModel::rowsInserted, this, &PlannerWindow::markOutOfDate);
    connect(existingModel, &QAbstractItemModel::rowsRemoved, this, &PlannerWindow::markOutOfDate);
    connect(existingModel, &QAbstractItemModel::modelReset, this, &PlannerWindow::markOutOfDate);
    connect(m_growth, &QLineEdit::textChanged, this, &PlannerWindow::markOutOfDate);
    connect(m_nibble, &QCheckBox::toggled, this, &PlannerWindow::markOutOfDate);
}

void PlannerWindow::buildActions() {
    m_copyAction = namedControl(new QAction(texts::copy(), m_table), "CopyAction");
    m_copyAction->setShortcut(QKeySequence::Copy);
    // The shortcut works while the table or a child of it has the focus, so Ctrl+C in the fields
    // and the needs tables stays theirs.
    m_copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_selectAllAction = namedControl(new QAction(texts::selectAll(), m_table), "SelectAllAction");
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    m_selectAllAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The CSV is an export: Ctrl+S saves the plan's own file.
    m_saveAction = namedControl(new QAction(texts::exportCsv(), this), "SaveAction");
    m_saveAction->setEnabled(false);
    // Makes an action that belongs to the table and starts disabled; updateEditActions turns it on
    // when there are rows, or a step to take back or make again.
    const auto tableAction = [this](const QString& text, const char* name,
                                    const QList<QKeySequence>& keys, auto slot) {
        auto* action = namedControl(new QAction(text, m_table), name);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        action->setEnabled(false);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_splitAction =
        tableAction(texts::splitRow(), "SplitAction", {}, &PlannerWindow::splitCurrentRow);
    m_joinAction =
        tableAction(texts::joinRows(), "JoinAction", {}, &PlannerWindow::joinSelectedRows);
    m_renameAction = tableAction(texts::renameRow(), "RenameAction", {QKeySequence(Qt::Key_F2)},
                                 &PlannerWindow::renameCurrentRow);
    m_annotateAction =
        tableAction(texts::annotateRow(), "AnnotateAction", {}, &PlannerWindow::annotateCurrentRow);
    m_releaseAction =
        tableAction(texts::releaseRow(), "ReleaseAction", {QKeySequence(Qt::Key_Delete)},
                    &PlannerWindow::releaseCurrentRow);
    // Undo and Redo wherever the results have the focus, their buttons included; the needs
    // tables and the fields keep Ctrl+Z for their own typing.
    m_undoAction = tableAction(texts::undo(), "UndoAction", {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                               &PlannerWindow::undo);
    m_redoAction = tableAction(
        texts::redo(), "RedoAction",
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
        &PlannerWindow::redo);
    // The same two actions are added to the table below as well. Being one object in both places,
    // each has a single shortcut and a single enabled state.
    m_resultPanel->addActions({m_undoAction, m_redoAction});
    // A new object each time, because a widget lists an action once: adding one separator again
    // would move it instead of repeating it.
    const auto separator = [this] {
        auto* line = new QAction(m_table);
        line->setSeparator(true);
        return line;
    };
    m_table->addActions({m_copyAction, m_selectAllAction, separator(), m_splitAction, m_joinAction,
                         m_renameAction, m_annotateAction, m_releaseAction, separator(),
                         m_undoAction, m_redoAction, separator(), m_saveAction});
    connect(m_copyAction, &QAction::triggered, this, &PlannerWindow::copySelectedRows);
    connect(m_selectAllAction, &QAction::triggered, m_table, &QAbstractItemView::selectAll);
    connect(m_saveAction, &QAction::triggered, this, &PlannerWindow::saveCsv);

    // Ctrl+Enter plans from anywhere in the window, also from a needs cell being typed.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        // Return is the main key and Enter the keypad's, and Qt tells them apart. The shortcut
        // belongs to the split page, so it rests while another page is shown.
        auto* planKey = new QShortcut(keys, m_splitPage);
        connect(planKey, &QShortcut::activated, this, &PlannerWindow::plan);
    }

    // Shift+F10 opens the focused control's context menu, as the menu key does.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        // With no focused control the window itself gets the event. It is sent at once rather than
        // posted, so the event may live on the stack.
        QWidget* target = focusWidget() ? focusWidget() : this;
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    });
}

void PlannerWindow::buildPlanFiles() {
    // The dialogs are made before the session, which is given a reference to them.
    m_ownPlanFileDialogs = std::make_unique<QtPlanFileDialogs>();
    PlanDocumentHolder& holder = *this;
    m_planFiles = std::make_unique<PlanFileSession>(holder, *m_ownPlanFileDialogs, this);
    // Makes one of the menu's file actions. The slot takes no arguments, so the checked flag of
    // triggered is dropped.
    const auto action = [this](const QString& text, QKeySequence keys, const char* name,
                               void (PlannerWindow::*slot)()) {
        auto* made = namedControl(new QAction(text, this), name);
        made->setShortcut(keys);
        made->setShortcutContext(Qt::WindowShortcut);
        // The keys only while the page is shown: the 汇总 page's Ctrl+S saves its own list.
        m_splitPage->addAction(made);
        connect(made, &QAction::triggered, this, slot);
        return made;
    };
    m_newAction =
        action(texts::newPlan(), QKeySequence::New, "NewPlanAction", &PlannerWindow::newPlan);
    m_openAction =
        action(texts::openPlan(), QKeySequence::Open, "OpenPlanAction", &PlannerWindow::openPlan);
    m_savePlanAction =
        action(texts::savePlan(), QKeySequence::Save, "SavePlanAction", &PlannerWindow::savePlan);
    m_saveAsAction = action(texts::savePlanAs(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
                            "SavePlanAsAction", &PlannerWindow::savePlanAs);
    auto* menu = namedControl(new QMenu(m_planFileButton), "PlanFileMenu");
    menu->addActions({m_newAction, m_openAction, m_savePlanAction, m_saveAsAction});
    m_planFileButton->setMenu(menu);
    m_planFileButton->setAccessibleName(nameFromCaption(m_planFileButton->text()));

    connect(m_planFiles.get(), &PlanFileSession::titleChanged, this,
            &PlannerWindow::showPlanFileTitle);
    connect(m_planFiles.get(), &PlanFileSession::message, this, &PlannerWindow::showMessage);
    // The methods that emit documentChanged do so last, when the document and the table agree
    // again; a listener that asks the window for its plan then finds the new one.
    connect(this, &PlannerWindow::documentChanged, m_planFiles.get(),
            &PlanFileSession::documentChanged);
}

// Puts the caller's dialogs in place of the Qt ones made in buildPlanFiles.
void PlannerWindow::setPlanFileDialogs(PlanFileDialogs& dialogs) {
    m_planFiles->setDialogs(dialogs);
}

bool PlannerWindow::openPlanFile(const QString& path) {
    return m_planFiles->openFile(path);
}

QString PlannerWindow::planFilePath() const {
    return m_planFiles->path();
}

void PlannerWindow::newPlan() {
    m_planFiles->newPlan();
}

void PlannerWindow::openPlan() {
    m_planFiles->open();
}

void PlannerWindow::savePlan() {
    m_planFiles->save();
}

void PlannerWindow::savePlanAs() {
    m_planFiles->saveAs();
}

// The session decides whether the plan may go. Ignoring the event keeps the window open with its
// plan as it is.
void PlannerWindow::closeEvent(QCloseEvent* event) {
    if (m_planFiles->mayDiscard())
        event->accept();
    else
        event->ignore();
}

void PlannerWindow::openDocument(planning::PlanDocument document) {
    setDocument(std::move(document));
}

void PlannerWindow::clearDocument() {
    m_document.reset();
    // The model still holds the old plan while the fields are emptied, so without this flag the
    // first cleared field would mark that plan out of date and show the warning.
    m_fillingFields = true;
    m_block->clear();
    m_value->clear();
    m_needs->setNeedLines({});
    m_fillingFields = false;
    m_model->clear();
    // The flag, the table's look and the table's description for screen readers say the same thing
    // three times, so they are reset together.
    m_outOfDate = false;
    m_table->setOutOfDate(false);
    m_table->setAccessibleDescription(QString());
    m_summary->clear();
    m_summary->hide();
    m_saveButton->setEnabled(false);
    m_saveAction->setEnabled(false);
    showMessage(QString(), false);
    m_block->setFocus(Qt::OtherFocusReason);
    // m_document is empty by now, so the map's listener passes null to the panel.
    emit documentChanged();
}

void PlannerWindow::showPlanFileTitle() {
    // The title comes first because it carries the "[*]" that setWindowModified needs: Qt warns
    // when a window is marked modified without it.
    setWindowTitle(m_planFiles->windowTitle());
    setWindowModified(m_planFiles->isModified());
}

// Follows the page from top to bottom, not the order in which the controls were made. Hidden
// controls, such as the needs tables in the other modes, are passed over by Tab.
void PlannerWindow::buildTabOrder() {
    QWidget* const chain[] = {m_block,
                              m_mode,
                              m_value,
                              m_needs,
                              m_addNeed,
                              m_removeNeeds,
                              m_existing,
                              m_addExisting,
                              m_removeExisting,
                              m_growth,
                              m_nibble,
                              m_planButton,
                              m_showMap,
                              m_table,
                              m_mapPanel->breadcrumb(),
                              m_mapPanel->view(),
                              m_planFileButton,
                              m_undoButton,
                              m_redoButton,
                              m_saveButton};
    // Links each control to the one before it. The pairs must be set in chain order, as each call
    // places its second control right after its first.
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void PlannerWindow::nameControls() {
    // Undo and Redo are not in this list, since their captions change with the step they name;
    // updateEditActions renames them each time.
    for (QPushButton* button :
         {m_planButton, m_saveButton, m_addNeed, m_removeNeeds, m_addExisting, m_removeExisting})
        button->setAccessibleName(nameFromCaption(button->text()));
    m_showMap->setAccessibleName(nameFromCaption(m_showMap->text()));
    m_nibble->setAccessibleName(nameFromCaption(m_nibble->text()));
    m_nibble->setAccessibleDescription(texts::nibbleHint());
    m_growth->setAccessibleDescription(texts::growthSuffix());
    // Gives Undo and Redo their first names and their disabled state, before there is a plan.
    updateEditActions();
}

// Puts the split page, built without a parent until now, into the tabs and gives the window its
// layout. Code that reads the window's layout, such as defaultWidth, has to run after this.
void PlannerWindow::buildPages(resultlist::SaveDialog& listSaveDialog) {
    m_addressPage = new AddressPage;
    m_setsPage = new SetsPage(listSaveDialog);
    m_pages = namedControl(new QTabWidget, "PlannerPages");
    m_pages->addTab(m_splitPage, texts::splitPage());
    m_pages->addTab(m_addressPage, texts::addressPage());
    m_pages->addTab(m_setsPage, texts::setsPage());
    // The pages are turned by their keys and Ctrl+Tab; Tab walks the controls of the page shown.
    m_pages->tabBar()->setFocusPolicy(Qt::NoFocus);
    auto* window = new QVBoxLayout(this);
    window->addWidget(m_pages);

    for (const auto& [keys, step] :
         {std::pair(QKeySequence::NextChild, 1), std::pair(QKeySequence::PreviousChild, -1)}) {
        auto* action = new QAction(this);
        // The platform's own keys come first; the loop below adds those of the usual ones that
        // this list lacks, so that no key is listed twice.
        QList<QKeySequence> shortcuts = QKeySequence::keyBindings(keys);
        // Ctrl+Shift+Tab comes as Ctrl+Shift+Backtab from some keyboards, as itself from others.
        const QList<QKeySequence> more =
            step < 0 ? QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
                                           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab)}
                     : QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Tab)};
        for (const QKeySequence& key : more) {
            if (!shortcuts.contains(key))
                shortcuts << key;
        }
        action->setShortcuts(shortcuts);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
        // The step is captured under an initialiser because a structured binding cannot be
        // captured by name alone before C++20.
        connect(action, &QAction::triggered, this, [this, step = step] { turnPage(step); });
    }
}

void PlannerWindow::turnPage(int step) {
    // The count is added before the remainder is taken because in C++ the remainder of a negative
    // number is negative. Of three pages, going back from page 0 gives (0 - 1 + 3) % 3 = 2, and
    // going on from page 2 gives (2 + 1 + 3) % 3 = 0.
    const int count = m_pages->count();
    m_pages->setCurrentIndex((m_pages->currentIndex() + step + count) % count);
}

void PlannerWindow::showMode(int mode) {
    // The argument is the combo box's index, read as a place in modes. The value field and the
    // needs panel take turns: one is shown when the other is hidden.
    const bool byNeeds = modes[mode] == PlanMode::Needs;
    m_valueLabel->setVisible(!byNeeds);
    m_value->setVisible(!byNeeds);
    m_value->setPlaceholderText(valuePlaceholder(modes[mode]));
    m_needsPanel->setVisible(byNeeds);
    // Choosing the needs mode sets the divider again, even if the user had moved it. In the other
    // modes the hidden panel leaves the results the whole height.
    if (byNeeds)
        giveResultsTheRoom();
}

void PlannerWindow::giveTableItsWidth() {
    // A map narrower than this shows too little to be worth the table's columns: on a narrow
    // screen it starts hidden, its box unchecked.
    const int leastMap = 160;
    // The handle between the two sides takes width too. With 1000 pixels left and a table of 800,
    // the map gets 200; with 900 left it would get 100, under the least, and is hidden instead.
    const int total = m_besideMap->width() - m_besideMap->handleWidth();
    const int table = fittedTableWidth();
    if (total - table < leastMap) {
        // The box's toggled signal hides the panel, and the splitter then gives the rows the whole
        // width.
        m_showMap->setChecked(false);
        return;
    }
    m_besideMap->setSizes({table, total - table});
}

void PlannerWindow::giveResultsTheRoom() {
    // The needs get the height they ask for and the results the rest: of 600, needs of 200 leave
    // 400. When the needs alone would fill the height, the splitter keeps its own division.
    const int total = m_splitter->height();
    const int needs = m_needsPanel->sizeHint().height();
    if (total > needs)
        m_splitter->setSizes({needs, total - needs});
}

void PlannerWindow::setBlock(const QString& block) {
    // Fills in the block and moves on to the field that is still to be typed; it does not plan. A
    // plan already shown goes out of date through the field's signal.
    m_pages->setCurrentWidget(m_splitPage);
    m_block->setText(block);
    if (modes[m_mode->currentIndex()] == PlanMode::Needs)
        m_needs->setFocus(Qt::OtherFocusReason);
    else
        m_value->setFocus(Qt::OtherFocusReason);
}

void PlannerWindow::planCount(const QString& block, const QString& count) {
    m_pages->setCurrentWidget(m_splitPage);
    m_block->setText(block);
    // Looked up in modes rather than written as 0, so the order of the list can change. Setting it
    // through the combo box also makes showMode swap the fields.
    m_mode->setCurrentIndex(
        int(std::find(std::begin(modes), std::end(modes), PlanMode::Count) - std::begin(modes)));
    m_value->setText(count);
    plan();
    m_table->setFocus(Qt::OtherFocusReason);
}

void PlannerWindow::showAndRaise() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

PlannerInput PlannerWindow::input() const {
    // The needs and existing subnets are pointers into the tables' own data, good only until a
    // table changes; callers read the result at once and do not keep it.
    PlannerInput fields;
    fields.block = m_block->text();
    fields.mode = modes[m_mode->currentIndex()];
    fields.value = m_value->text();
    fields.needs = &m_needs->needs();
    fields.existing = &m_existing->needs();
    fields.growth = m_growth->text();
    // A disabled box keeps its tick. Checking both leaves the option out of an IPv4 plan, and it
    // returns by itself when an IPv6 block is typed again.
    fields.nibble = m_nibble->isEnabled() && m_nibble->isChecked();
    return fields;
}

void PlannerWindow::plan() {
    // A cell may still be open for typing, as Ctrl+Enter plans from inside one. The editors are
    // closed before the fields are read, so that their text counts.
    m_needs->finishEditing();
    m_existing->finishEditing();
    // A million needs take a moment to place and measure.
    const resultlist::BusyCursor busy(std::chrono::microseconds(m_needs->rowCount()));
    auto read = readRequest(input());
    // Refused before the document is touched, so a plan already made stays as it was.
    if (read.isRefused()) {
        refuse(read.refusal());
        return;
    }
    ReadRequest& request = read.value();
    // The recipe goes into the plan whole: a million needs are not copied. A refusal reads the
    // fields again for the needs and subnets its message names.
    const auto refuseRecipe = [this](const planning::RecipeRefusal& refusal) {
        // By the time this runs, the recipe in request has been moved away. The fields have not
        // changed since the first reading, so this one names the same table rows.
        const auto again = readRequest(input());
        if (!again.isRefused())
            refuse(recipeRefusal(refusal, again.value()));
    };
    // The first plan makes the document. Later ones go through replan on the same document, which
    // makes planning again a step that undo can take back.
    if (!m_document) {
        auto made = planning::AddressPlan::make(std::move(request.recipe));
        if (made.isRefused()) {
            refuseRecipe(made.refusal());
            return;
        }
        m_document.emplace(std::move(made.value()));
    } else if (const std::optional<planning::RecipeRefusal> refused =
                   m_document->replan(std::move(request.recipe))) {
        refuseRecipe(*refused);
        return;
    }
    // Set only once the plan has been accepted: after a refusal the old plan stays, and its
    // summary still needs its own block and command. They must be in place before showDocument,
    // which builds the summary from them.
    m_given = std::move(request.given);
    m_command = std::move(request.command);
    showDocument(Change::Replaced);
    emit documentChanged();
}

void PlannerWindow::setDocument(planning::PlanDocument document) {
    // The order matters: fillFields ends by comparing the fields with m_document, and showDocument
    // then needs the block that comparison leaves in m_given.
    m_document.emplace(std::move(document));
    fillFields(m_document->plan().recipe());
    showDocument(Change::Replaced);
    emit documentChanged();
}

void PlannerWindow::fillFields(const planning::PlanRecipe& recipe) {
    // The fields' signals still fire, so showMode and updateNibble do their work; the flag stops
    // only markOutOfDate, which would otherwise flag the plan still in the table.
    m_fillingFields = true;
    // A block typed with host bits set stays as typed while it names the same block.
    const auto typed = ip::parseBlock(m_block->text().trimmed());
    if (typed.isRefused() || typed.value().block != recipe.block)
        m_block->setText(ip::blockText(recipe.block));
    const planning::PlanRequest& request = recipe.request;
    // The mode is set before the fields it uses, and changing it runs showMode at once.
    m_mode->setCurrentIndex(
        int(std::find(std::begin(modes), std::end(modes), request.mode) - std::begin(modes)));
    switch (request.mode) {
    case PlanMode::Count:
    case PlanMode::Hosts: {
        // A count typed in another form ("$10", "16 ") stays as typed while it reads the same.
        const auto amount = ip::parseCount(m_value->text().trimmed());
        if (amount.isRefused() || amount.value() != request.amount)
            m_value->setText(ip::countText(request.amount));
        break;
    }
    case PlanMode::Prefix: {
        const std::optional<ip::PrefixLength> prefix =
            ip::parsePrefixLength(m_value->text().trimmed());
        // Compared by value, as above, so a prefix typed in another form that reads the same is
        // kept.
        if (!prefix || *prefix != request.prefix)
            m_value->setText(QString::number(request.prefix.bits()));
        break;
    }
    // Only this mode writes to the two tables, the growth and the nibble box; for the other modes
    // whatever the user typed there stays.
    case PlanMode::Needs: {
        std::vector<NeedLine> needs;
        needs.reserve(request.needs.size());
        for (const planning::Need& need : request.needs)
            needs.push_back({need.name, ip::countText(need.hosts)});
        // Both tables are replaced as a whole, with counts and blocks turned back into text, since
        // the tables hold what is typed. Unlike the single fields, they do not keep the user's
        // spelling.
        m_needs->setNeedLines(needs);
        std::vector<NeedLine> existing;
        existing.reserve(recipe.existing.size());
        for (const planning::ExistingSubnet& subnet : recipe.existing)
            existing.push_back({subnet.name, ip::blockText(subnet.block)});
        m_existing->setNeedLines(existing);
        const std::optional<planning::GrowthPercent> growth =
            planning::parseGrowthPercent(m_growth->text());
        // No growth empties the field, and its placeholder then shows 0. A percentage typed in
        // another form that reads the same stays.
        if (recipe.sizing.growth.isNone())
            m_growth->clear();
        else if (!growth || *growth != recipe.sizing.growth)
            m_growth->setText(QString::number(recipe.sizing.growth.percent()));
        m_nibble->setChecked(recipe.sizing.nibble);
        break;
    }
    }
    m_fillingFields = false;
    // Comes after the fields are complete, because it reads them all again.
    readGivenBlock();
}

// Finds the block as typed and the command that go with the plan in m_document, which must be set.
// If the fields read to the plan's block, both come from them. Otherwise the plan's own block is
// used, without remarks, and there is no command.
void PlannerWindow::readGivenBlock() {
    const auto read = readRequest(input());
    const planning::PlanRecipe& recipe = m_document->plan().recipe();
    if (!read.isRefused() && read.value().given.block == recipe.block) {
        m_given = read.value().given;
        m_command = read.value().command;
    } else {
        m_given = ip::ParsedBlock(recipe.block);
        m_command.clear();
    }
}

// Shows why the fields cannot be planned and puts the focus where the fault is. What becomes of
// the result depends on whether there is a document to keep.
void PlannerWindow::refuse(const InputRefusal& refusal) {
    if (m_document) {
        // The plan stays, hand edits and all: the fields no longer make it.
        m_outOfDate = false;
        // The flag was cleared just above because markOutOfDate returns at once for a plan already
        // marked. The warning it shows is replaced by the reason below.
        markOutOfDate();
    } else {
        // No document means nothing to keep: the table, the summary and the actions go back to
        // their empty state.
        m_model->clear();
        m_outOfDate = false;
        m_table->setOutOfDate(false);
        m_table->setAccessibleDescription(QString());
        m_summary->clear();
        m_summary->hide();
        m_saveButton->setEnabled(false);
        m_saveAction->setEnabled(false);
        updateEditActions();
    }
    showMessage(texts::cannotPlan() + refusal.message, true);
    switch (refusal.field) {
    case InputField::Block: {
        m_block->setFocus(Qt::OtherFocusReason);
        if (refusal.position == wholeField) {
            m_block->selectAll();
            break;
        }
        // The cursor is put at the faulty character with nothing selected, so that typing there
        // does not replace the whole block.
        m_block->deselect();
        m_block->setCursorPosition(refusal.position);
        break;
    }
    case InputField::Value:
        m_value->setFocus(Qt::OtherFocusReason);
        m_value->selectAll();
        break;
    case InputField::Needs:
        // A row past the end of the table goes to its last row: position 5 in a table of three
        // rows becomes row 2.
        m_needs->setCurrentCell(std::min(refusal.position, m_needs->rowCount() - 1),
                                refusal.column);
        m_needs->setFocus(Qt::OtherFocusReason);
        break;
    case InputField::Existing:
        m_existing->setCurrentCell(std::min(refusal.position, m_existing->rowCount() - 1),
                                   refusal.column);
        m_existing->setFocus(Qt::OtherFocusReason);
        break;
    case InputField::Growth:
        m_growth->setFocus(Qt::OtherFocusReason);
        m_growth->selectAll();
        break;
    }
}

// Measuring a large plan takes time, so the widths of the versions seen are kept. The search runs
// from the newest back, as undo and redo mostly want a recent version; a version not found is
// measured in full and kept.
planning::ColumnWidths PlannerWindow::measuredWidths(const planning::AddressPlan& plan) {
    for (auto kept = m_measured.rbegin(); kept != m_measured.rend(); ++kept) {
        if (kept->first.isSameVersion(plan))
            return kept->second;
    }
    const planning::ColumnWidths widths = planning::columnWidths(plan, planning::terminalColumns);
    keepWidths(plan, widths);
    return widths;
}

void PlannerWindow::keepWidths(const planning::AddressPlan& plan,
                               const planning::ColumnWidths& widths) {
    // As many as undo is likely to go back through; the versions share their pieces.
    constexpr std::size_t mostKept = 256;
    // The oldest goes first: the 257th version pushes out the first, which would be measured again
    // if undo came back to it.
    if (m_measured.size() >= mostKept)
        m_measured.erase(m_measured.begin());
    m_measured.emplace_back(plan, widths);
}

void PlannerWindow::showDocument(Change change, std::optional<ip::Uint128> first,
                                 std::optional<ip::Uint128> last,
                                 std::optional<planning::ColumnWidths> widths) {
    // The table's place is read before setPlan, since the new plan replaces the rows that the
    // current index and the scroll position refer to.
    const planning::AddressPlan& plan = m_document->plan();
    // Where the rows stood: the current row's address, and its place on the screen.
    const int top = m_table->firstShownRow();
    const QModelIndex current = m_table->currentIndex();
    std::optional<ip::Address> held;
    // The address is remembered, not the row number, because the step may add or remove rows above
    // it. It is read from the model while that still holds the old plan, and only when the caller
    // has not named the rows to show.
    if (!first && current.isValid() && m_model->plan())
        held = m_model->planRow(current.row()).cells.block.network();
    const int column = current.isValid() ? current.column() : int(planning::RowColumn::Number);

    // The kept widths belong to edits of the plan being replaced; undoing a replan comes through
    // here too and measures afresh.
    if (change == Change::Replaced)
        m_measured.clear();
    // afterEdit passes widths it has already worked out, which spares an edit the full
    // measurement.
    m_model->setPlan(plan, widths ? *widths : measuredWidths(plan));
    // A replaced plan is what the fields now make, so the out-of-date marks and the message go. An
    // edit or a step leaves them alone, since the fields may still differ.
    if (change == Change::Replaced) {
        m_table->fitColumns();
        m_outOfDate = false;
        m_table->setOutOfDate(false);
        m_mapPanel->view()->setOutOfDate(false);
        m_table->setAccessibleDescription(QString());
        showMessage(QString(), false);
    } else {
        m_table->refitColumns();
    }
    // Uses m_given and m_command, so callers that change them must do so before this.
    m_summary->setText(summaryText(plan, m_given, m_command));
    m_summary->show();
    const bool rows = m_model->rowCount() > 0;
    m_saveButton->setEnabled(rows);
    m_saveAction->setEnabled(rows);
    updateEditActions();
    // A replaced plan has no earlier row worth returning to, and an empty one has no row at all.
    // Below this point the row count is at least one.
    if (!rows || change == Change::Replaced)
        return;
    if (!first && held) {
        // If undo turns four rows above the current one back into one, its block moves from row 10
        // to row 7; looking up the address finds it there.
        if (const std::optional<planning::RowNumber> row = plan.rowHolding(*held))
            first = row->index();
    }
    if (!first)
        return;
    const auto shown = [this](ip::Uint128 row) {
        // The plan can have more rows than the table lists, so a row past the listed ones becomes
        // the last listed one. With 1,000 rows listed, plan row 5,000 becomes 999.
        return int(std::min<ip::Uint128>(row, ip::Uint128(quint64(m_model->rowCount() - 1))));
    };
    // The old column and top row go along, so that the view moves no more than it must.
    m_table->showRows(shown(*first), shown(last ? *last : *first), column, top);
}

void PlannerWindow::updateEditActions() {
    // The row actions depend only on there being rows, not on the kind of row. An edit that does
    // not suit its row is refused when tried, with the reason in the message line.
    const bool rows = m_model->rowCount() > 0;
    for (QAction* edit :
         {m_splitAction, m_joinAction, m_renameAction, m_annotateAction, m_releaseAction})
        edit->setEnabled(rows);
    // The undo and redo names are asked for only when there is such a step; otherwise the plain
    // caption is shown, disabled.
    const bool undo = m_document && m_document->canUndo();
    const bool redo = m_document && m_document->canRedo();
    const QString undoText =
        undo ? texts::undoStep().arg(stepText(m_document->undoEdit())) : texts::undo();
    const QString redoText =
        redo ? texts::redoStep().arg(stepText(m_document->redoEdit())) : texts::redo();
    m_undoAction->setText(undoText);
    m_undoAction->setEnabled(undo);
    m_redoAction->setText(redoText);
    m_redoAction->setEnabled(redo);
    m_undoButton->setText(undoText);
    m_undoButton->setAccessibleName(nameFromCaption(undoText));
    m_undoButton->setEnabled(undo);
    m_redoButton->setText(redoText);
    m_redoButton->setAccessibleName(nameFromCaption(redoText));
    m_redoButton->setEnabled(redo);
}

void PlannerWindow::updateNibble() {
    // A block that cannot be read disables the option just as an IPv4 block does. The tick is left
    // alone.
    const auto block = ip::parseBlock(m_block->text().trimmed());
    m_nibble->setEnabled(!block.isRefused() &&
                         block.value().block.family() == ip::AddressFamily::V6);
}

// The row a single-row edit works on: the current row, or else the first selected one. With
// neither, it tells the user to select a row, so callers simply return.
std::optional<int> PlannerWindow::rowToEdit() {
    if (m_document && m_model->rowCount() > 0) {
        const QModelIndex current = m_table->currentIndex();
        if (current.isValid())
            return current.row();
        const std::vector<RowSpan> selected = m_table->selectedRows();
        if (!selected.empty())
            return selected.front().first;
    }
    showMessage(texts::nothingSelected(), true);
    return std::nullopt;
}

void PlannerWindow::showPlanState() {
    // An edit does not bring the plan back in line with the fields, so the warning is shown again
    // if it held before; otherwise a message left by an earlier refusal is cleared.
    if (m_outOfDate)
        showMessage(texts::planOutOfDate(), true);
    else
        showMessage(QString(), false);
}

void PlannerWindow::refuseEdit(planning::PlanEdit edit, const planning::EditRefusal& refusal) {
    QString text = texts::cannotEdit().arg(stepText(edit));
    // The row's place goes between the failed action and its reason, except when the reason is
    // that there is no such row to point to.
    if (refusal.problem != planning::EditProblem::NoSuchRow)
        text += texts::rowPlace().arg(groupedDigits(ip::countText(refusal.row.number())));
    showMessage(text + planning::texts::editRefusal(refusal).sentence, true);
}

// Finishes an edit the document has already made or refused. The address tells where it happened,
// since row numbers can shift, as when freed space joins its neighbours; more is how many further
// rows it made after the first.
void PlannerWindow::afterEdit(planning::PlanEdit edit,
                              const std::optional<planning::EditRefusal>& refused, ip::Address at,
                              ip::Uint128 more) {
    // A refused edit changes nothing on show but the message, and documentChanged is not sent.
    if (refused) {
        refuseEdit(edit, *refused);
        return;
    }
    const planning::AddressPlan& plan = m_document->plan();
    const std::optional<planning::RowNumber> row = plan.rowHolding(at);
    const ip::Uint128 first = row ? row->index() : 0;
    const ip::Uint128 lastRow = (plan.rowCount() - ip::Count(1)).lowUint128();
    // The distance is compared first, so that first + more cannot overflow. With last row 9 and
    // three more rows, an edit at row 8 ends at 9 and one at row 2 ends at 5.
    const ip::Uint128 last = lastRow - first < more ? lastRow : first + more;
    // The plan before was measured: what the edit made is measured on top, and the free blocks
    // around it, which a change of the free space can cut differently (at most two an address
    // bit).
    const ip::Uint128 slack = ip::Uint128(2 * plan.block().width());
    // The model has not been given the new plan yet, so these are still the widths from before the
    // edit.
    planning::ColumnWidths widths = m_model->columnWidths();
    // Only the rows near the edit are measured. With a slack of 64, an edit of rows 100 to 103 in
    // a plan ending at row 1,000 measures rows 36 to 167. The comparisons keep the unsigned
    // subtraction from wrapping near the start and the end from passing the last row.
    planning::widenColumnWidths(widths, plan, first > slack ? first - slack : 0,
                                lastRow - last > slack ? last + slack : lastRow,
                                planning::terminalColumns);
    // Kept under the new version, so that a later undo or redo to it finds the widths ready.
    keepWidths(plan, widths);
    showDocument(Change::Edited, first, last, widths);
    showPlanState();
    emit documentChanged();
}

void PlannerWindow::splitCurrentRow() {
    const std::optional<int> chosen = rowToEdit();
    if (!chosen)
        return;
    const int row = *chosen;
    // A copy of the row, so the block is still at hand after the split has changed the plan.
    const planning::PlanRow entry = m_model->planRow(row);
    const ip::Block block = entry.cells.block;
    const planning::RowNumber number = planning::RowNumber::fromIndex(ip::Uint128(row));
    // Checked before the dialog opens, so that the user is not asked how to split a subnet that
    // has to stay as it is.
    if (entry.kind == planning::EntryKind::Existing) {
        refuseEdit(planning::PlanEdit::Split, {planning::EditProblem::ExistingKept, number});
        return;
    }
    // A single address, such as an IPv4 /32, has no host bits to divide.
    if (block.hostBits() < 1) {
        showMessage(texts::cannotEdit().arg(texts::splitStep()) + texts::splitTooSmall(), true);
        return;
    }
    // No answer means the dialog was cancelled. The block's host bits are the most it can be split
    // by.
    const std::optional<int> bits = m_chooseSplit(this, block, block.hostBits());
    if (!bits)
        return;
    // Splitting by 2 bits makes four parts: the first row, which keeps the block's address, and
    // three more.
    afterEdit(planning::PlanEdit::Split, m_document->split(number, *bits), block.network(),
              ip::lowBits(*bits));
}

void PlannerWindow::joinSelectedRows() {
    if (!m_document || m_model->rowCount() == 0)
        return;
    const std::vector<RowSpan> selected = m_table->selectedRows();
    if (selected.empty()) {
        showMessage(texts::nothingSelected(), true);
        return;
    }
    const planning::RowNumber first =
        planning::RowNumber::fromIndex(ip::Uint128(selected.front().first));
    // Each span is a run of neighbouring rows: rows 3 to 4 and row 7 make two spans, and row 3 is
    // the one the message names.
    if (selected.size() > 1) {
        // Rows apart are never one block.
        refuseEdit(planning::PlanEdit::Join, {planning::EditProblem::NotOneBlock, first});
        return;
    }
    const planning::RowNumber last =
        planning::RowNumber::fromIndex(ip::Uint128(selected.front().last));
    // Taken before the join, while the rows still have their old numbers. The joined block starts
    // at the same address, so it leads to the new row.
    const ip::Address start = m_model->planRow(selected.front().first).cells.block.network();
    afterEdit(planning::PlanEdit::Join, m_document->join(first, last), start);
}

void PlannerWindow::renameCurrentRow() {
    const std::optional<int> chosen = rowToEdit();
    if (!chosen)
        return;
    const int row = *chosen;
    // Only opens the editor in the table; the new name comes back later through the model's
    // renameRequested, which calls renameRow.
    m_table->editName(row);
}

void PlannerWindow::renameRow(int row, const QString& name) {
    // The call is queued, so the plan may have been cleared or have fewer rows by the time it
    // arrives; the row is checked again before use.
    if (!m_document || row < 0 || row >= m_model->rowCount())
        return;
    const ip::Address at = m_model->planRow(row).cells.block.network();
    afterEdit(planning::PlanEdit::Rename,
              m_document->rename(planning::RowNumber::fromIndex(ip::Uint128(row)), name), at);
}

void PlannerWindow::annotateCurrentRow() {
    const std::optional<int> chosen = rowToEdit();
    if (!chosen)
        return;
    const int row = *chosen;
    const planning::PlanRow entry = m_model->planRow(row);
    const planning::RowNumber number = planning::RowNumber::fromIndex(ip::Uint128(row));
    // Checked before the dialog opens, so that no one types a note which free space cannot hold.
    if (entry.kind == planning::EntryKind::Free) {
        refuseEdit(planning::PlanEdit::Annotate, {planning::EditProblem::FreeHoldsNoNote, number});
        return;
    }
    // The present note goes to the dialog. No answer stops here, but an empty note is an answer
    // and is passed on to the document.
    const std::optional<QString> note = m_askNote(this, entry.cells.block, entry.note);
    if (!note)
        return;
    afterEdit(planning::PlanEdit::Annotate, m_document->annotate(number, *note),
              entry.cells.block.network());
}

void PlannerWindow::releaseCurrentRow() {
    const std::optional<int> chosen = rowToEdit();
    if (!chosen)
        return;
    const int row = *chosen;
    // Read before the release: the freed block can become part of a larger free row with another
    // number, and the address still finds it.
    const ip::Address at = m_model->planRow(row).cells.block.network();
    afterEdit(planning::PlanEdit::Release,
              m_document->release(planning::RowNumber::fromIndex(ip::Uint128(row))), at);
}

void PlannerWindow::undo() {
    if (m_document && m_document->canUndo())
        step(m_document->undoEdit(), [this] { m_document->undo(); });
}

void PlannerWindow::redo() {
    if (m_document && m_document->canRedo())
        step(m_document->redoEdit(), [this] { m_document->redo(); });
}

// Makes the move, then brings the window in line with the document. Undoing a replan changes the
// request as well, so the fields are filled again and the plan counts as current; any other step
// changes rows only.
void PlannerWindow::step(planning::PlanEdit edit, const std::function<void()>& move) {
    move();
    if (edit == planning::PlanEdit::Replan) {
        // The plan before (or after), and the request that made it.
        fillFields(m_document->plan().recipe());
        showDocument(Change::Replaced);
    } else {
        // No row is named, so showDocument finds the current one again by its address.
        showDocument(Change::Stepped);
        showPlanState();
    }
    emit documentChanged();
}

void PlannerWindow::markOutOfDate() {
    // Does nothing when no plan is shown, when the plan is already marked, so that typing on does
    // not repeat the alert, or when the window itself is writing the fields.
    if (!m_model->plan() || m_outOfDate || m_fillingFields)
        return;
    // Typing the old text back does not clear this; planning again does. While it is set, copying
    // and the CSV export are refused, but edits, undo and redo still work.
    m_outOfDate = true;
    m_table->setOutOfDate(true);
    m_mapPanel->view()->setOutOfDate(true);
    m_table->setAccessibleDescription(texts::resultOutOfDate());
    showMessage(texts::planOutOfDate(), true);
}

void PlannerWindow::showMessage(const QString& text, bool problem) {
    m_message->setText(text);
    // The summary takes the whole line while there is nothing beside it.
    m_message->setVisible(!text.isEmpty());
    m_messageIcon->setVisible(problem);
    // The sign is drawn when it is needed, so a change of style or screen while it was hidden
    // needs no handling.
    if (problem)
        updateMessageIcon();
    // Read at once by screen readers, as a box would be.
    if (problem && QAccessible::isActive()) {
        QAccessibleEvent alert(m_message, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void PlannerWindow::updateMessageIcon() {
    // The size is in logical pixels and the device ratio goes along separately, so at a scale of 2
    // a 16-pixel sign is drawn from 32 pixels.
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_messageIcon->setPixmap(style()
                                 ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                                 .pixmap(QSize(size, size), devicePixelRatioF()));
}

void PlannerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Change events can reach a widget before its controls are built, hence the check of the
    // pointer. A hidden sign is left for showMessage to draw.
    if (event->type() == QEvent::StyleChange && m_messageIcon && m_messageIcon->isVisible())
        updateMessageIcon();
}

int PlannerWindow::fittedTableWidth() const {
    // As wide as an IPv6 plan's table needs (2001:db8::/48 by /64).
    const auto plan =
        planning::planBlock(ip::parseBlock(QStringLiteral("2001:db8::/48")).value(),
                            planning::PlanRequest::subnetPrefix(ip::PrefixLength(64)));
    // Both values are taken without a check because the block and the prefix are fixed and fit
    // together: a /48 holds 65,536 subnets of /64.
    const planning::ColumnWidths widths = planning::columnWidths(plan.value());
    int table = 0;
    for (int column = 0; column < planning::RowColumnCount; ++column)
        table += m_table->fittedWidth(column, widths, QString(), false);
    // Room for the scroll bar is counted whether or not it shows, so that a long plan does not
    // cover the last column, and the frame is counted on both sides.
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_table);
    return table + scrollBar + 2 * m_table->frameWidth();
}

int PlannerWindow::defaultWidth() const {
    // The table as wide as an IPv6 plan needs, with the window's margins, and the map beside it.
    const QMargins margins = layout()->contentsMargins() + m_splitPage->layout()->contentsMargins();
    // What the tabs' frame takes around a page.
    QStyleOptionTabWidgetFrame frame;
    // Filled in by hand because QTabWidget keeps its own method for this protected.
    frame.initFrom(m_pages);
    // The size is arbitrary: only the difference between it and the page inside counts. If the
    // style leaves 996 of the 1000, the frame takes 4.
    frame.rect = QRect(0, 0, 1000, 600);
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_pages);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarSize = m_pages->tabBar()->sizeHint();
    const int pageFrame =
        frame.rect.width() -
        style()->subElementRect(QStyle::SE_TabWidgetTabContents, &frame, m_pages).width();
    // The page gets at least 900 pixels; the divider and the map are added on top, so the map does
    // not eat into the table's share.
    return std::max(900, fittedTableWidth() + margins.left() + margins.right() + pageFrame + 8) +
           m_besideMap->handleWidth() + m_mapPanel->sizeHint().width();
}

void PlannerWindow::fitToScreen() {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    // The title bar and borders, which the system adds around the window and which must fit on the
    // screen too.
    const QSize frame = frameGeometry().size() - geometry().size();
    // Never less than the window's minimum size, even if the screen is smaller than that.
    const QSize room = (available.size() - frame).expandedTo(minimumSize());
    if (width() > room.width() || height() > room.height())
        resize(size().boundedTo(room));
    // Wholly on the screen, where it fits.
    const QRect outer = frameGeometry();
    // QRect's right edge is its last pixel, so 1 is added. On a screen from 0 to 1919 a window
    // 1000 wide may start at 0 to 920. For a window wider than the screen the inner maximum keeps
    // the upper limit from falling below the lower one, and the window starts at the left edge.
    const int x = std::clamp(outer.x(), available.left(),
                             std::max(available.left(), available.right() + 1 - outer.width()));
    const int y = std::clamp(outer.y(), available.top(),
                             std::max(available.top(), available.bottom() + 1 - outer.height()));
    if (x != outer.x() || y != outer.y())
        move(x, y);
}

void PlannerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Done at the first showing only, so that a size or division the user chose later is kept. The
    // window is fitted before its space is divided, as both divisions start from the size it ends
    // up with.
    if (!m_fittedToScreen) {
        m_fittedToScreen = true;
        fitToScreen();
        giveResultsTheRoom();
        giveTableItsWidth();
    }
    // On a screen of another scale the warning sign is drawn afresh, sharp.
    if (QWindow* window = windowHandle(); window && !m_watchingScreen) {
        // The window handle exists only once the system's window has been made, so this cannot be
        // done in the constructor; the flag keeps later showings from connecting again.
        m_watchingScreen = true;
        connect(window, &QWindow::screenChanged, this, [this] {
            if (m_messageIcon->isVisible())
                updateMessageIcon();
        });
    }
}

void PlannerWindow::copySelectedRows() {
    const planning::AddressPlan* plan = m_model->plan();
    std::vector<RowSpan> rows = m_table->selectedRows();
    if (!plan || rows.empty())
        return;
    // The table still shows the plan from before the change, so copying it would pass on rows that
    // the fields no longer describe.
    if (m_outOfDate) {
        showMessage(texts::outOfDateNotCopied(), true);
        return;
    }
    // More text than the clipboard should be asked to hold: the CSV save writes any size.
    constexpr quint64 mostBytes = quint64(1) << 30;
    // The size is worked out before anything is copied. Exactly 1 GiB is still allowed, and the
    // limit means the size fits the signed number it is turned into below.
    const ip::Count bytes = tableTextBytes(*plan, rows);
    if (bytes > ip::Count(mostBytes)) {
        showMessage(texts::copyTooLarge().arg(byteSizeText(bytes)), true);
        return;
    }
    // The clipboard takes ownership of the new object, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(
        new PlanMimeData(*plan, std::move(rows), qint64(bytes.lowUint64())));
}

void PlannerWindow::saveCsv() {
    const planning::AddressPlan* plan = m_model->plan();
    if (!plan || m_model->rowCount() == 0)
        return;
    if (m_outOfDate) {
        showMessage(texts::outOfDateNotSaved(), true);
        return;
    }
    // Made from the plan, not from the table, so the rows that the table is too short to list are
    // saved too.
    const PlanCsv csv(*plan, m_given, !plan->recipe().existing.empty());
    const std::optional<resultlist::ChosenSave> save =
        resultlist::chooseAndSave(this, m_saveDialog, m_savePath, csv);
    // Without a result there was no save to report, and the message line stays as it was.
    if (save)
        showSaveOutcome(*save, byteSizeText(csv.bytes()));
}

void PlannerWindow::showSaveOutcome(const resultlist::ChosenSave& save, const QString& size) {
    // Success and failure share one path: the outcome brings its text and says whether it is a
    // problem, which decides on the warning sign.
    const SaveOutcomeText outcome = saveOutcomeText(save, size);
    showMessage(outcome.text, outcome.problem);
}

} // namespace planner
