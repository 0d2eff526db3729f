#include "planner/plannerwindow.h"

#include "planner/needstable.h"
#include "planner/plancsv.h"
#include "planner/planmime.h"
#include "planner/plannertexts.h"
#include "planner/plantablemodel.h"
#include "planner/plantableview.h"
#include "planner/summarytext.h"

#include "planning/blockplan.h"
#include "resultlist/chosensave.h"
#include "resultlist/savedialog.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>

namespace planner {

namespace {

using planning::PlanMode;

// The ways of planning, in the combo box's order.
constexpr PlanMode modes[] = {PlanMode::Count, PlanMode::Hosts, PlanMode::Prefix, PlanMode::Needs};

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

// A caption as a screen reader's name: without its key, "(&B)", and the dots after it.
QString nameFromCaption(QString caption) {
    const qsizetype key = caption.indexOf(QStringLiteral("(&"));
    if (key >= 0)
        caption.remove(key, 4);
    while (caption.endsWith(QLatin1Char('.')))
        caption.chop(1);
    return caption;
}

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLabel* captionFor(QWidget* buddy, const QString& caption, const char* name) {
    auto* label = named(new QLabel(caption), name);
    label->setBuddy(buddy);
    buddy->setAccessibleName(nameFromCaption(caption));
    return label;
}

} // namespace

PlannerWindow::PlannerWindow(resultlist::SaveDialog& saveDialog, QWidget* parent)
    : QWidget(parent, Qt::Window), m_saveDialog(saveDialog), m_savePath(texts::defaultCsvName()) {
    setObjectName(QStringLiteral("Planner"));
    setWindowTitle(texts::windowTitle());
    buildControls();
    buildActions();
    buildTabOrder();
    nameControls();
    showMode(0);
    resize(900, 600);
    m_block->setFocus(Qt::OtherFocusReason);
}

PlannerWindow::~PlannerWindow() = default;

void PlannerWindow::buildControls() {
    m_block = named(new QLineEdit, "BlockEdit");
    m_block->setPlaceholderText(texts::blockPlaceholder());
    m_block->setClearButtonEnabled(true);
    m_mode = named(new QComboBox, "ModeBox");
    for (PlanMode mode : modes)
        m_mode->addItem(modeText(mode));
    m_value = named(new QLineEdit, "ValueEdit");
    m_planButton = named(new QPushButton(texts::plan()), "PlanButton");
    m_planButton->setDefault(true);

    m_needs = named(new NeedsTable, "NeedsTable");
    m_needs->setToolTip(texts::needsHint());
    m_addNeed = named(new QPushButton(texts::addNeed()), "AddNeedButton");
    m_removeNeeds = named(new QPushButton(texts::removeNeeds()), "RemoveNeedsButton");

    m_model = new PlanTableModel(this);
    m_table = named(new PlanTableView, "ResultTable");
    m_table->setModel(m_model);
    m_summary = named(new QLabel, "SummaryLabel");
    m_summary->setWordWrap(true);
    m_summary->hide();
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_messageIcon = named(new QLabel, "MessageIcon");
    m_messageIcon->hide();
    m_message = named(new QLabel, "MessageLabel");
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_message->hide();
    m_saveButton = named(new QPushButton(texts::save()), "SaveButton");
    m_saveButton->setEnabled(false);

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

    m_needsPanel = named(new QWidget, "NeedsPanel");
    auto* needs = new QGridLayout(m_needsPanel);
    needs->setContentsMargins(0, 0, 0, 0);
    needs->addWidget(captionFor(m_needs, texts::needsLabel(), "NeedsLabel"), 0, 0, 1, 2);
    needs->addWidget(m_needs, 1, 0, 3, 1);
    needs->addWidget(m_addNeed, 1, 1);
    needs->addWidget(m_removeNeeds, 2, 1);
    needs->setRowStretch(3, 1);
    m_needs->setMinimumHeight(m_needs->verticalHeader()->defaultSectionSize() * 5);

    auto* message = new QHBoxLayout;
    message->addWidget(m_summary, 1);
    message->addWidget(m_messageIcon, 0, Qt::AlignTop);
    message->addWidget(m_message, 1);
    auto* saving = new QHBoxLayout;
    saving->addStretch(1);
    saving->addWidget(m_saveButton);

    auto* window = new QVBoxLayout(this);
    window->addLayout(request);
    window->addWidget(m_needsPanel);
    window->addWidget(captionFor(m_table, texts::resultLabel(), "ResultLabel"));
    window->addWidget(m_table, 1);
    window->addLayout(message);
    window->addLayout(saving);

    connect(m_mode, &QComboBox::currentIndexChanged, this, &PlannerWindow::showMode);
    connect(m_block, &QLineEdit::returnPressed, this, &PlannerWindow::plan);
    connect(m_value, &QLineEdit::returnPressed, this, &PlannerWindow::plan);
    connect(m_planButton, &QPushButton::clicked, this, &PlannerWindow::plan);
    connect(m_addNeed, &QPushButton::clicked, m_needs, &NeedsTable::addNeed);
    connect(m_removeNeeds, &QPushButton::clicked, m_needs, &NeedsTable::removeSelectedNeeds);
    connect(m_saveButton, &QPushButton::clicked, this, &PlannerWindow::saveCsv);
}

void PlannerWindow::buildActions() {
    m_copyAction = named(new QAction(texts::copy(), m_table), "CopyAction");
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_selectAllAction = named(new QAction(texts::selectAll(), m_table), "SelectAllAction");
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    m_selectAllAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_saveAction = named(new QAction(texts::save(), this), "SaveAction");
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setShortcutContext(Qt::WindowShortcut);
    m_saveAction->setEnabled(false);
    auto* separator = new QAction(m_table);
    separator->setSeparator(true);
    m_table->addActions({m_copyAction, m_selectAllAction, separator, m_saveAction});
    addAction(m_saveAction);
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_copyAction, &QAction::triggered, this, &PlannerWindow::copySelectedRows);
    connect(m_selectAllAction, &QAction::triggered, m_table, &QAbstractItemView::selectAll);
    connect(m_saveAction, &QAction::triggered, this, &PlannerWindow::saveCsv);

    // Shift+F10 opens the focused control's context menu, as the menu key does.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this, [this] {
        QWidget* target = focusWidget() ? focusWidget() : this;
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    });
}

void PlannerWindow::buildTabOrder() {
    QWidget* const chain[] = {m_block,       m_mode,       m_value, m_needs,     m_addNeed,
                              m_removeNeeds, m_planButton, m_table, m_saveButton};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void PlannerWindow::nameControls() {
    for (QPushButton* button : {m_planButton, m_saveButton, m_addNeed, m_removeNeeds})
        button->setAccessibleName(nameFromCaption(button->text()));
}

void PlannerWindow::showMode(int mode) {
    const bool byNeeds = modes[mode] == PlanMode::Needs;
    m_valueLabel->setVisible(!byNeeds);
    m_value->setVisible(!byNeeds);
    m_value->setPlaceholderText(valuePlaceholder(modes[mode]));
    m_needsPanel->setVisible(byNeeds);
}

void PlannerWindow::setBlock(const QString& block) {
    m_block->setText(block);
    if (modes[m_mode->currentIndex()] == PlanMode::Needs)
        m_needs->setFocus(Qt::OtherFocusReason);
    else
        m_value->setFocus(Qt::OtherFocusReason);
}

void PlannerWindow::showAndRaise() {
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

PlannerInput PlannerWindow::input() const {
    return {m_block->text(), modes[m_mode->currentIndex()], m_value->text(), m_needs->needLines()};
}

void PlannerWindow::plan() {
    auto planned = planInput(input());
    if (planned.isRefused())
        refuse(planned.refusal());
    else
        showPlan(std::move(planned.value()));
}

void PlannerWindow::refuse(const InputRefusal& refusal) {
    m_model->clear();
    m_summary->clear();
    m_summary->hide();
    m_saveButton->setEnabled(false);
    m_saveAction->setEnabled(false);
    showMessage(texts::cannotPlan() + refusal.message, true);
    switch (refusal.field) {
    case InputField::Block: {
        m_block->setFocus(Qt::OtherFocusReason);
        if (refusal.position == wholeField) {
            m_block->selectAll();
            break;
        }
        m_block->deselect();
        m_block->setCursorPosition(refusal.position);
        break;
    }
    case InputField::Value:
        m_value->setFocus(Qt::OtherFocusReason);
        m_value->selectAll();
        break;
    case InputField::Needs:
        m_needs->setCurrentCell(std::min(refusal.position, m_needs->rowCount() - 1),
                                refusal.column);
        m_needs->setFocus(Qt::OtherFocusReason);
        break;
    }
}

void PlannerWindow::showPlan(PlannedInput planned) {
    m_model->setPlan(planned.plan);
    const int rows = m_model->rowCount();
    if (rows > 0)
        m_table->fitColumns({0, rows - 1});
    m_summary->setText(summaryText(*planned.plan, planned.command));
    m_summary->show();
    showMessage(QString(), false);
    m_saveButton->setEnabled(rows > 0);
    m_saveAction->setEnabled(rows > 0);
}

void PlannerWindow::showMessage(const QString& text, bool problem) {
    m_message->setText(text);
    // The summary takes the whole line while there is nothing beside it.
    m_message->setVisible(!text.isEmpty());
    m_messageIcon->setVisible(problem);
    if (problem)
        updateMessageIcon();
    // Read at once by screen readers, as a box would be.
    if (problem && QAccessible::isActive()) {
        QAccessibleEvent alert(m_message, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void PlannerWindow::updateMessageIcon() {
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    m_messageIcon->setPixmap(style()
                                 ->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this)
                                 .pixmap(QSize(size, size), devicePixelRatioF()));
}

void PlannerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange && m_messageIcon && m_messageIcon->isVisible())
        updateMessageIcon();
}

void PlannerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // On a screen of another scale the warning sign is drawn afresh, sharp.
    if (QWindow* window = windowHandle(); window && !m_watchingScreen) {
        m_watchingScreen = true;
        connect(window, &QWindow::screenChanged, this, [this] {
            if (m_messageIcon->isVisible())
                updateMessageIcon();
        });
    }
}

void PlannerWindow::copySelectedRows() {
    const std::shared_ptr<const planning::BlockPlan>& plan = m_model->plan();
    std::vector<RowSpan> rows = m_table->selectedRows();
    if (!plan || rows.empty())
        return;
    QGuiApplication::clipboard()->setMimeData(new PlanMimeData(plan, std::move(rows)));
}

void PlannerWindow::saveCsv() {
    const std::shared_ptr<const planning::BlockPlan>& plan = m_model->plan();
    if (!plan || m_model->rowCount() == 0)
        return;
    const std::optional<resultlist::ChosenSave> save =
        resultlist::chooseAndSave(this, m_saveDialog, m_savePath, PlanCsv(plan));
    if (!save)
        return;
    const QString shown = save->shownPath();
    switch (save->outcome.kind) {
    case resultlist::SaveOutcome::Kind::Saved:
        showMessage(texts::saved().arg(shown), false);
        break;
    case resultlist::SaveOutcome::Kind::CannotCreate:
        showMessage(texts::cannotCreateFile().arg(shown, save->outcome.reason), true);
        break;
    case resultlist::SaveOutcome::Kind::WriteError:
    case resultlist::SaveOutcome::Kind::NoRoom:
        showMessage(texts::writeFailed().arg(shown), true);
        break;
    case resultlist::SaveOutcome::Kind::WriteErrorOldTextKept:
        showMessage(texts::writeFailedOldKept().arg(shown), true);
        break;
    }
}

} // namespace planner
