/*
 * Watches the paint events of the view's viewport and compares caret and anchor with the pair last
 * seen. When either differs, the new pair is stored and, if accessibility is active, a selection
 * event where one is due and then a cursor event are sent.
 */
#include "resultlist/caretreporter.h"

#include "resultlist/resultview.h"

#include <QAccessible>
#include <QEvent>

namespace resultlist {

CaretReporter::CaretReporter(ResultView* view)
    : QObject(view), m_view(view), m_caret(view->caretPosition()),
      m_anchor(view->anchorPosition()) {
    // The view is the parent and so deletes the reporter. The positions stored above are the
    // present ones, so a first paint without a move reports nothing.
    view->viewport()->installEventFilter(this);
}

bool CaretReporter::eventFilter(QObject*, QEvent* event) {

    if (event->type() == QEvent::Paint)
        report();
    // False lets the viewport go on to paint.
    return false;
}

void CaretReporter::report() {
    const TextPosition caret = m_view->caretPosition();
    const TextPosition anchor = m_view->anchorPosition();
    if (caret == m_caret && anchor == m_anchor)
        return;
    // A selection appeared, changed or went away.
    const bool selectionMoved = caret != anchor || m_caret != m_anchor;
    // Stored only after the old pair has been read for selectionMoved, and before the check below,
    // so that a reader started later is not told of an old move.
    m_caret = caret;
    m_anchor = anchor;
    // Qt passes events on only while a screen reader listens; the offsets need not be found
    // before that.
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(m_view);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    if (!text)
        return;
    if (selectionMoved) {
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QAccessibleTextSelectionEvent selection(m_view, start, end);
        selection.setCursorPosition(text->cursorPosition());
        QAccessible::updateAccessibility(&selection);
    }
    QAccessibleTextCursorEvent moved(m_view, text->cursorPosition());
    QAccessible::updateAccessibility(&moved);
}

} // namespace resultlist
