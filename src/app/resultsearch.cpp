/*
 * Runs searches in the result list on behalf of its window. The shortcuts and the find box's
 * button lead to find, which takes the query and the case setting from the box, searches from the
 * present selection, reports a miss or asks before going round, and then scrolls to the match and
 * selects it. The range of the last match is kept, so that closing the box can tell whether it is
 * still selected.
 */
#include "app/resultsearch.h"

#include "app/cancellablewait.h"
#include "app/finddialog.h"
#include "app/messageboxes.h"
#include "app/uitexts.h"

#include "resultlist/finder.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include <algorithm>

namespace app {

ResultSearch::ResultSearch(QWidget* window, resultlist::ResultView* list, MessageBoxes& boxes)
    : QObject(window), m_window(window), m_list(list), m_boxes(boxes),
      m_box(new FindDialog(window)) {
    auto shortcut = [&](const char* name, const QKeySequence& keys, auto slot) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // In both windows, so F3 also works while the find box is active.
        window->addAction(action);
        m_box->addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    shortcut("FindAction", QKeySequence(Qt::CTRL | Qt::Key_F), &ResultSearch::openFindBox);
    shortcut("FindDownAction", QKeySequence(Qt::Key_F3), &ResultSearch::findDown);
    shortcut("FindUpAction", QKeySequence(Qt::SHIFT | Qt::Key_F3), &ResultSearch::findUp);
    connect(m_box, &FindDialog::findNextClicked, this, [this] { find(m_box->searchesUp()); });
    connect(m_box, &QDialog::finished, this, &ResultSearch::findBoxClosed);
}

void ResultSearch::openFindBox() {
    // A selection within one line is what the user most likely wants to find.
    if (m_list->hasSelection() && m_list->caretPosition().line == m_list->anchorPosition().line)
        m_box->setQuery(m_list->selectedText());
    m_box->showBox();
}

void ResultSearch::findDown() {
    find(false);
}

void ResultSearch::findUp() {
    find(true);
}

void ResultSearch::find(bool up) {
    // A request that arrives while findNext is still running is dropped.
    if (m_searching)
        return;
    const QString query = m_box->query();
    if (query.isEmpty()) {
        openFindBox();
        return;
    }
    m_searching = true;
    const resultlist::Finder finder(query,
                                    m_box->matchesCase() ? Qt::CaseSensitive : Qt::CaseInsensitive);
    const resultlist::ResultDocument& document = *m_list->document();
    const resultlist::TextPosition caret = m_list->caretPosition();
    const resultlist::TextPosition anchor = m_list->anchorPosition();
    CancellableWait wait;
    // The caret may stand before or after the anchor, so the two ends are passed in text order.
    const resultlist::Finder::Result result =
        finder.findNext(document, std::min(caret, anchor), std::max(caret, anchor), up,
                        [&wait] { return wait.keepGoing(); });
    wait.finish();
    m_searching = false;

    using Status = resultlist::Finder::Status;
    // A cancelled search leaves the selection and the remembered match as they were.
    if (result.status == Status::Cancelled)
        return;
    // Taken before a box opens, since the box would then be the active window itself.
    QWidget* const asker = QApplication::activeWindow();
    if (result.status == Status::NotFound) {
        m_boxes.plain(texts::findNotFound(query));
        returnFocusTo(asker);
        return;
    }
    // An address has one line, found by its run's arithmetic wherever the caret stands: the
    // search goes straight to it. Text can match many lines, so going round the end is asked.
    const bool foundByAddress = result.match.source && finder.address();
    if (result.wrapped && !foundByAddress) {
        const bool goRound =
            m_boxes.question(up ? texts::findWrapAtStart() : texts::findWrapAtEnd());
        returnFocusTo(asker);
        if (!goRound)
            return;
    }

    // A match out of sight comes to the middle of the list, as editors bring it.
    const resultlist::Finder::Match& match = result.match;
    const resultlist::LineNumber top = m_list->firstVisibleLine();
    const resultlist::LineNumber bottom = m_list->lastVisibleLine();
    if (match.start.line < top || match.start.line > bottom) {
        const resultlist::LineCount above((bottom - top).get() / 2);
        m_list->scrollToLine(std::max(resultlist::LineNumber(), match.start.line - above));
    }
    // The first call puts the caret at the start of the match, the second extends the selection
    // from there to its end.
    m_list->setCaretPosition(match.start);
    m_list->setCaretPosition(match.end, true);
    m_match = std::pair(match.start, match.end);

    // A match without a source lies outside any generated block, so there is no source line to
    // report.
    if (match.source && finder.address())
        emit addressFound(match.source, match.sourceLine, *finder.address());
}

void ResultSearch::returnFocusTo(QWidget* asker) {
    // The asking window may be null or may have been hidden in the meantime; then the focus is
    // left alone.
    if (!asker || !asker->isVisible())
        return;
    asker->raise();
    asker->activateWindow();
}

void ResultSearch::findBoxClosed() {
    m_window->activateWindow();
    // Only a match that is still selected draws the focus to the list, not a selection the user
    // has made since.
    if (matchIsSelected())
        m_list->setFocus(Qt::OtherFocusReason);
}

bool ResultSearch::matchIsSelected() const {
    if (!m_match || !m_list->hasSelection())
        return false;
    const resultlist::TextPosition caret = m_list->caretPosition();
    const resultlist::TextPosition anchor = m_list->anchorPosition();
    // Both ends are compared in text order, so the direction of the selection makes no difference.
    return std::min(caret, anchor) == m_match->first && std::max(caret, anchor) == m_match->second;
}

} // namespace app
