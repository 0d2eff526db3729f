/*
 * Turns a typed list and a chosen operation into lines that can be copied or saved. compute()
 * locks the inputs and has a reader on the window's thread feed the list in slices to a worker
 * thread; when the worker finishes, finish() unlocks the page and passes its outcome to refuse()
 * or showResult(). The model holds the shared result, and copying and saving take their lines from
 * there, not from the view. Editing an input afterwards keeps that result and only marks it as out
 * of date. m_busy bars a second computation, and also a save, while one runs.
 */
#include "planner/setspage.h"

#include "planner/bytesize.h"
#include "planner/documenttextreader.h"
#include "planner/pagecontrols.h"
#include "planner/pagetexts.h"
#include "planner/plannertexts.h"
#include "planner/refusaltexts.h"
#include "planner/saveoutcometext.h"
#include "planner/setresultmodel.h"
#include "planner/setresulttext.h"
#include "planner/setworker.h"

#include "ip/addresstext.h"
#include "ip/texts.h"
#include "resultlist/chosensave.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QTextBlock>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace planner {

namespace {

// The operations in the order of the box.
constexpr SetOperation setOperations[] = {SetOperation::Summarize, SetOperation::Ranges,
                                          SetOperation::Supernet, SetOperation::Exclude,
                                          SetOperation::Overlaps};

// Counts the blanks a position in the trimmed text has to be moved by: with two blanks in front,
// position 3 of the block is cursor position 5 in the field. A text of blanks alone gives its full
// length.
qsizetype leadingBlanks(const QString& text) {
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks].isSpace())
        ++blanks;
    return blanks;
}

// No more is put on the clipboard: a larger result is saved instead.
constexpr qsizetype mostCopiedCharacters = qsizetype(1) << 28;

} // namespace

SetsPage::SetsPage(resultlist::SaveDialog& saveDialog, QWidget* parent)
    : QWidget(parent), m_saveDialog(saveDialog), m_savePath(texts::defaultListName()) {
    setObjectName(QStringLiteral("SetsPage"));
    buildControls();
    buildActions();
    // Needed once by hand, as the box took its first index before its signal was connected.
    showOperation();
    keepBlockFieldReadable();
}

// The worker is a child of the page, so Qt deletes it after this body has run, and its own
// destructor then waits for the thread to end.
SetsPage::~SetsPage() {
    // The worker's outcome is for the page alone: once the page goes, it is not wanted.
    if (m_worker)
        m_worker->disconnect(this);
}

void SetsPage::buildControls() {
    m_list = namedControl(new QPlainTextEdit, "AddressListEdit");
    m_list->setToolTip(texts::addressListHint());
    m_list->setPlaceholderText(texts::addressListHint());
    m_list->setTabChangesFocus(true);
    m_list->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_operation = namedControl(new QComboBox, "OperationBox");
    // These texts must stay in the order of setOperations, because operation() uses the box's
    // index to look the operation up there.
    m_operation->addItems(texts::operations());
    m_block = namedControl(new QLineEdit, "ExcludeBlockEdit");
    m_block->setPlaceholderText(texts::excludedBlockPlaceholder());
    m_computeButton = namedControl(new QPushButton(texts::compute()), "ComputeButton");
    m_computeButton->setDefault(true);

    m_model = new SetResultModel(this);
    m_view = namedControl(new QTableView, "SetResultList");
    m_view->setModel(m_model);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setTabKeyNavigation(false);
    m_view->setWordWrap(false);
    m_view->setShowGrid(false);
    m_view->horizontalHeader()->hide();
    m_view->horizontalHeader()->setStretchLastSection(true);
    m_view->verticalHeader()->hide();
    // One height for all rows, taken from the font, so that no row's text has to be fetched to
    // measure it.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    // The context menu is made of the view's own actions, which buildActions() adds.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);

    m_message = messageLine(namedControl(new QLabel, "SetMessageLabel"));
    m_saveButton = namedControl(new QPushButton(texts::save()), "SetSaveButton");
    m_saveButton->setEnabled(false);
    for (QPushButton* button : {m_computeButton, m_saveButton})
        button->setAccessibleName(nameFromCaption(button->text()));

    auto* request = new QHBoxLayout;
    request->addWidget(captionFor(m_operation, texts::operationLabel(), "OperationLabel"));
    request->addWidget(m_operation);
    m_blockLabel = captionFor(m_block, texts::excludedBlockLabel(), "ExcludeBlockLabel");
    request->addWidget(m_blockLabel);
    request->addWidget(m_block, 1);
    request->addWidget(m_computeButton);

    auto* saving = new QHBoxLayout;
    saving->addWidget(m_message, 1);
    saving->addWidget(m_saveButton, 0, Qt::AlignTop);

    auto* page = new QGridLayout(this);
    page->addWidget(captionFor(m_list, texts::addressListLabel(), "AddressListLabel"), 0, 0);
    page->addWidget(captionFor(m_view, texts::setResultLabel(), "SetResultLabel"), 0, 1);
    page->addWidget(m_list, 1, 0);
    page->addWidget(m_view, 1, 1);
    page->addLayout(request, 2, 0, 1, 2);
    page->addLayout(saving, 3, 0, 1, 2);
    page->setRowStretch(1, 1);
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);

    QWidget* const chain[] = {m_list, m_view, m_operation, m_block, m_computeButton, m_saveButton};
    for (size_t i = 1; i < std::size(chain); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    setFocusProxy(m_list);

    // Connected only now that all the controls exist: showOperation() uses the block field and its
    // label, and filling the box above already changed its index from -1 to 0.
    connect(m_operation, &QComboBox::currentIndexChanged, this, &SetsPage::showOperation);
    connect(m_computeButton, &QPushButton::clicked, this, &SetsPage::compute);
    connect(m_block, &QLineEdit::returnPressed, this, &SetsPage::compute);
    connect(m_saveButton, &QPushButton::clicked, this, &SetsPage::saveResult);
    connect(m_list, &QPlainTextEdit::textChanged, this, &SetsPage::markOutOfDate);
    connect(m_operation, &QComboBox::currentIndexChanged, this, &SetsPage::markOutOfDate);
    connect(m_block, &QLineEdit::textChanged, this, &SetsPage::markOutOfDate);
}

void SetsPage::buildActions() {
    m_copyAction = namedControl(new QAction(texts::copy(), m_view), "CopyResultAction");
    m_copyAction->setShortcut(QKeySequence::Copy);
    // Works only while the focus is in the result view, so that Ctrl+C in the list or the block
    // field still copies from there.
    m_copyAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* selectAll = namedControl(new QAction(texts::selectAll(), m_view), "SelectResultAction");
    selectAll->setShortcut(QKeySequence::SelectAll);
    selectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Ctrl+S while the page is shown: the page is hidden behind the others' tabs.
    m_saveAction = namedControl(new QAction(texts::save(), this), "SaveResultAction");
    m_saveAction->setShortcut(QKeySequence::Save);
    m_saveAction->setShortcutContext(Qt::WindowShortcut);
    // The action and the save button are always switched together, here and in refuse() and
    // showResult(); a new place that changes one must change the other.
    m_saveAction->setEnabled(false);
    auto* separator = new QAction(m_view);
    separator->setSeparator(true);
    m_view->addActions({m_copyAction, selectAll, separator, m_saveAction});
    addAction(m_saveAction);
    connect(m_copyAction, &QAction::triggered, this, &SetsPage::copySelectedLines);
    connect(selectAll, &QAction::triggered, m_view, &QAbstractItemView::selectAll);
    connect(m_saveAction, &QAction::triggered, this, &SetsPage::saveResult);

    // Ctrl+Enter computes from anywhere on the page, the list too, where Enter starts a line.
    for (const QKeySequence& keys :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        // Return and the keypad's Enter are different keys to Qt, hence a shortcut for each.
        auto* computeKey = new QShortcut(keys, this);
        connect(computeKey, &QShortcut::activated, this, &SetsPage::compute);
    }
}

// A box with nothing chosen has index -1, which the clamp turns into 0, Summarize; an index past
// the end becomes the last operation.
SetOperation SetsPage::operation() const {
    return setOperations[std::clamp(m_operation->currentIndex(), 0,
                                    int(std::size(setOperations)) - 1)];
}

// Runs when the box changes and from setBusy(), as the field depends on both: it takes input only
// for Exclude and only while nothing is computed. The label follows the operation alone.
void SetsPage::showOperation() {
    const bool exclude = operation() == SetOperation::Exclude;
    m_block->setEnabled(exclude && !isComputing());
    m_blockLabel->setEnabled(exclude);
}

void SetsPage::setBusy(bool busy) {
    // Set before showOperation() is called below, which reads it through isComputing().
    m_busy = busy;
    // Read-only rather than disabled: the reader goes through the live document in slices, so the
    // text must not change under it, yet the user can still scroll and select.
    m_list->setReadOnly(busy);
    m_operation->setEnabled(!busy);
    m_computeButton->setEnabled(!busy);
    showOperation();
    if (busy) {
        setCursor(Qt::BusyCursor);
        showMessage(texts::computing(), false);
    } else {
        unsetCursor();
    }
}

void SetsPage::compute() {
    // The disabled button is not enough of a guard, since the Ctrl+Enter shortcuts and other
    // callers of this slot do not go through it.
    if (isComputing())
        return;
    setBusy(true);
    // The list's lines read a slice at a time while the list is read-only, and each worked on
    // by the worker, which touches no widget, while the next is read.
    auto* worker = new SetWorker(operation(), m_block->text(), this);
    m_worker = worker;
    auto* reader = new DocumentTextReader(*m_list->document(), this);
    // With the page as context this runs on the window's thread. Once the worker has refused
    // something, reading the rest of a long list would be wasted, so the reader is stopped.
    connect(reader, &DocumentTextReader::slice, this, [worker, reader](const QString& lines) {
        worker->addLines(lines);
        if (!worker->wantsLines())
            reader->stop();
    });
    // The worker's run() returns only after endLines(), so without this connection the computation
    // would never finish.
    connect(reader, &DocumentTextReader::finished, worker, &SetWorker::endLines);
    // QThread emits finished() from the worker's thread; the page as context brings the call over
    // to the window's thread, where widgets may be touched. The outcome is moved out before the
    // worker is given up for deletion.
    connect(worker, &QThread::finished, this, [this, worker] {
        // Cleared so that the page's destructor does not reach for a worker already deleted.
        m_worker = nullptr;
        ip::Outcome<SetResult, SetRefusal> outcome = worker->takeOutcome();
        worker->deleteLater();
        finish(std::move(outcome));
    });
    worker->start();
    reader->start();
}

void SetsPage::finish(ip::Outcome<SetResult, SetRefusal> outcome) {
    // Comes first because refuse() may put the focus in the block field, and a field still
    // disabled would not take it.
    setBusy(false);
    // The inputs were locked meanwhile, so the outcome matches them; the next edit may mark it
    // again.
    m_outOfDate = false;
    if (outcome.isRefused())
        refuse(outcome.refusal());
    else
        showResult(std::make_shared<const SetResult>(std::move(outcome.value())));
    emit computed();
}

void SetsPage::refuse(const SetRefusal& refusal) {
    // The earlier result goes as well. With none in the model markOutOfDate() does nothing, so the
    // refusal stays readable while the user corrects the text.
    m_model->clear();
    m_saveButton->setEnabled(false);
    m_saveAction->setEnabled(false);
    switch (refusal.kind) {
    case SetRefusal::Kind::Item: {
        const ip::ItemRefusal& item = refusal.item;
        const QString reason = ip::texts::addressTextProblem(item.reason).sentence;
        // A problem at or past the item's end has no character to point to, so the message names
        // only the line: for an item of 7 characters that is position 7 or more. Otherwise the
        // column is given too, counted from 0 inside and from 1 in the message, so column 4 is
        // shown as 5.
        const QString where =
            item.reason.position >= item.item.size()
                ? texts::badItemAtEnd().arg(item.fault.line).arg(typedPiece(item.item))
                : texts::badItem()
                      .arg(item.fault.line)
                      .arg(item.fault.column + 1)
                      .arg(typedPiece(item.item));
        showMessage(where + reason, true);
        placeCaret(item.fault.line, item.fault.column);
        return;
    }
    case SetRefusal::Kind::Block:
        showMessage(texts::badExcludedBlock() + blockProblem(refusal.block), true);
        m_block->setFocus(Qt::OtherFocusReason);
        m_block->deselect();
        // The block is read without the blanks around it.
        m_block->setCursorPosition(int(refusal.block.position + leadingBlanks(m_block->text())));
        return;
    case SetRefusal::Kind::Supernet:
        showMessage(ip::texts::supernetProblem(refusal.supernet).sentence, true);
        // This refusal carries no line or column to go to, so the list gets the focus and its
        // caret stays where it was.
        m_list->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void SetsPage::placeCaret(qint64 line, qsizetype column) {
    QTextDocument* document = m_list->document();
    QTextBlock block = document->findBlockByNumber(
        int(std::min<qint64>(line - 1, qint64(std::numeric_limits<int>::max()))));
    if (!block.isValid())
        block = document->lastBlock();
    QTextCursor cursor(block);
    // A block's length includes its separator, so length - 1 is the end of the line: in a line of
    // 8 characters the length is 9, and column 20 is brought back to 8.
    cursor.setPosition(block.position() + int(std::min<qsizetype>(column, block.length() - 1)));
    m_list->setTextCursor(cursor);
    m_list->ensureCursorVisible();
    m_list->setFocus(Qt::OtherFocusReason);
}

void SetsPage::showResult(std::shared_ptr<const SetResult> result) {
    // Worded before the result is moved into the model on the next line, after which the pointer
    // here is empty.
    const QString message = resultMessage(*result);
    m_model->setResult(std::move(result));
    m_view->scrollToTop();
    // An empty result is still kept in the model, so a later edit can mark it as out of date, but
    // there is nothing to save.
    const bool lines = m_model->lineCount() > 0;
    m_saveButton->setEnabled(lines);
    m_saveAction->setEnabled(lines);
    showMessage(message, false);
}

// Builds one text: first the line count or the word that there are none, then a remark for each
// thing the result has to report, appended in a fixed order.
QString SetsPage::resultMessage(const SetResult& result) const {
    const qint64 lines = result.lineCount();
    QString message;
    if (lines == 0)
        message = result.operation() == SetOperation::Overlaps ? texts::noOverlaps()
                                                               : texts::emptyResult();
    else
        message = texts::resultLines().arg(lines);
    // Replaces the plain count when the model cannot list every line: for 3,000,000,000 lines it
    // names the 2,147,483,647 listed and then the total.
    if (lines > std::numeric_limits<int>::max())
        message = texts::firstLinesOnly().arg(std::numeric_limits<int>::max()).arg(lines);
    if (const std::optional<ip::Supernet>& supernet = result.supernet())
        message += texts::supernetUncovered().arg(ip::countText(supernet->uncovered));
    if (const std::optional<ip::ParsedBlock>& block = result.excludedBlock();
        block && block->hostPartSet())
        message += ip::texts::itemHostPartSet(typedPiece(block->text), block->block).sentence;
    // Only the first item with host bits set is quoted; the others are counted, so 5 such items
    // give one quote and "4" in the text after it.
    if (const std::optional<ip::HostPartNote>& note = result.firstHostPart()) {
        message += texts::hostPartOnLine().arg(note->place.line) +
                   ip::texts::itemHostPartSet(typedPiece(note->item), note->block).sentence;
        if (result.hostPartCount() > 1)
            message += texts::moreHostParts().arg(result.hostPartCount() - 1);
    }
    return message;
}

// Only the first edit after a result writes the message. Later ones return at the flag, so typing
// on does not overwrite what has been shown since, such as the outcome of a save.
void SetsPage::markOutOfDate() {
    if (!m_model->result() || m_outOfDate || isComputing())
        return;
    m_outOfDate = true;
    showMessage(texts::outOfDateList(), false);
}

void SetsPage::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The disabled colours set on the field and its label are fixed values mixed from the old
    // palette, so they have to be mixed again when it changes.
    if (event->type() == QEvent::PaletteChange)
        keepBlockFieldReadable();
}

void SetsPage::keepBlockFieldReadable() {
    // Greyed as the palette's disabled colours grey, but from its own colours: some desktops'
    // disabled text hardly reads at all.
    const QPalette page = palette();
    // Moves each colour channel 35% of the way from the text to the ground: black on white goes
    // from 0 to 0.35, a dark grey.
    const auto greyed = [](const QColor& text, const QColor& ground) {
        constexpr float towardGround = 0.35f;
        const auto mix = [](float a, float b) { return a + (b - a) * towardGround; };
        return QColor::fromRgbF(mix(text.redF(), ground.redF()),
                                mix(text.greenF(), ground.greenF()),
                                mix(text.blueF(), ground.blueF()));
    };
    const QColor window = page.color(QPalette::Active, QPalette::Window);
    QPalette field = page;
    // The disabled field gets the window's colour as its ground, the same one its text is mixed
    // toward below.
    field.setColor(QPalette::Disabled, QPalette::Base, window);
    field.setColor(QPalette::Disabled, QPalette::Text,
                   greyed(page.color(QPalette::Active, QPalette::Text), window));
    m_block->setPalette(field);
    QPalette label = page;
    label.setColor(QPalette::Disabled, QPalette::WindowText,
                   greyed(page.color(QPalette::Active, QPalette::WindowText), window));
    m_blockLabel->setPalette(label);
}

void SetsPage::showMessage(const QString& text, bool problem) {
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
    m_message->setProperty("problem", problem);
}

void SetsPage::copySelectedLines() {
    const std::shared_ptr<const SetResult>& result = m_model->result();
    if (!result)
        return;
    // Ranges are gathered instead of single indexes, so selecting millions of rows does not create
    // an object for each. They come in no promised order and are sorted by their first row.
    std::vector<std::pair<int, int>> spans;
    for (const QItemSelectionRange& range : m_view->selectionModel()->selection())
        spans.emplace_back(range.top(), range.bottom());
    std::sort(spans.begin(), spans.end());
    QString text;
    int next = 0;
    for (const auto& [top, bottom] : spans) {
        // `next` is the first row not yet passed, so overlapping spans give each line once: after
        // 2 to 5, the span 4 to 8 starts at 6.
        for (int row = std::max(top, next); row <= bottom; ++row) {
            text += result->lineText(row);
            text += QLatin1Char('\n');
            // Checked after each line, so the text passes the limit by one line at most; the
            // clipboard is then left as it was.
            if (text.size() > mostCopiedCharacters) {
                showMessage(texts::copyTooLargeList(), true);
                return;
            }
        }
        // A span inside an earlier one must not move this back: after 0 to 9, the span 3 to 4
        // leaves it at 10.
        next = std::max(next, bottom + 1);
    }
    if (!text.isEmpty())
        QGuiApplication::clipboard()->setText(text);
}

void SetsPage::saveResult() {
    const std::shared_ptr<const SetResult>& result = m_model->result();
    // The button and the action stay enabled during a computation if there was a result before, so
    // this check is what holds a save back then.
    if (!result || result->lineCount() == 0 || isComputing())
        return;
    // Takes its own share of the result, which therefore lives until the save is done, whatever
    // happens to the model meanwhile.
    const SetResultText text(result);
    const std::optional<resultlist::ChosenSave> save =
        resultlist::chooseAndSave(this, m_saveDialog, m_savePath, text);
    if (save) {
        const SaveOutcomeText outcome = saveOutcomeText(*save, QString());
        showMessage(outcome.text, outcome.problem);
    }
}

} // namespace planner
