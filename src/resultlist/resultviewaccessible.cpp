/*
 * Translates between the flat int offsets of Qt's text interface and the line and column positions
 * a ResultView works in. install() comes first: it registers the factory through which Qt creates
 * an interface for a view. Offsets coming in pass through m_offsets to become positions for the
 * view or document; positions going out pass back through it and are capped by toInt(). Reading by
 * character, word, sentence or line rests on unitAt(), whose ranges the before, at and after
 * queries chain together.
 */
#include "resultlist/resultviewaccessible.h"

#include "resultlist/caretreporter.h"
#include "resultlist/resultdocument.h"
#include "resultlist/resultview.h"
#include "resultlist/textoffsets.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>

namespace resultlist {

namespace {

// Qt tries the class name with its namespace, as the meta-object spells it. A null answer lets Qt
// go on to other factories.
QAccessibleInterface* resultViewFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("resultlist::ResultView") && object && object->isWidgetType())
        return new ResultViewAccessible(static_cast<ResultView*>(object));
    return nullptr;
}

} // namespace

ResultViewAccessible::ResultViewAccessible(ResultView* view)
    : QAccessibleWidget(view, QAccessible::EditableText),
      m_offsets(std::make_unique<TextOffsets>(view->document())) {
    // The lookup finds a reporter already among the view's children, so a second interface for the
    // same view does not add another.
    if (!view->findChild<CaretReporter*>())
        new CaretReporter(view);
}

// Defined here, where TextOffsets is complete; the header only declares it, and unique_ptr cannot
// delete an incomplete type.
ResultViewAccessible::~ResultViewAccessible() = default;

void ResultViewAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(resultViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ResultView* ResultViewAccessible::view() const {
    return static_cast<ResultView*>(widget());
}

// Caps rather than wraps: offset 3,000,000,000 becomes 2,147,483,647, where a plain cast would
// turn negative.
int ResultViewAccessible::toInt(qint64 offset) const {
    return int(std::min<qint64>(offset, INT_MAX));
}

void* ResultViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ResultViewAccessible::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    s.multiLine = true;
    s.selectableText = true;
    s.readOnly = view()->isReadOnly();
    s.editable = !view()->isReadOnly();
    return s;
}

// Restated because the text(int, int) overload declared in this class would otherwise hide it.
QString ResultViewAccessible::text(QAccessible::Text t) const {
    return QAccessibleWidget::text(t);
}

void ResultViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !view()->hasSelection())
        return;
    // The caret stands before the anchor when the user selected backwards, so the two are put in
    // order below.
    const qint64 caret = m_offsets->offsetOf(view()->caretPosition());
    const qint64 anchor = m_offsets->offsetOf(view()->anchorPosition());
    *startOffset = toInt(std::min(caret, anchor));
    *endOffset = toInt(std::max(caret, anchor));
}

int ResultViewAccessible::selectionCount() const {
    return view()->hasSelection() ? 1 : 0;
}

void ResultViewAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

// Setting the caret where it already stands, without keepAnchor, drops the selection and leaves
// the caret in place.
void ResultViewAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        view()->setCaretPosition(view()->caretPosition());
}

void ResultViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    // The order counts: the first call sets the anchor, the second stretches from it. With 9 and 4
    // the caret ends at 4, and selection() reports 4 to 9.
    view()->setCaretPosition(m_offsets->positionAt(startOffset));
    view()->setCaretPosition(m_offsets->positionAt(endOffset), true);
}

int ResultViewAccessible::cursorPosition() const {
    return toInt(m_offsets->offsetOf(view()->caretPosition()));
}

void ResultViewAccessible::setCursorPosition(int position) {
    view()->setCaretPosition(m_offsets->positionAt(position));
}

// A negative end means the end of the text, and an end before the start gives an empty string. In
// a text of 10 characters, (4, -1) reads 4 to 10 and (7, 3) reads nothing.
QString ResultViewAccessible::text(int startOffset, int endOffset) const {
    const qint64 total = m_offsets->length();
    const qint64 start = std::clamp<qint64>(startOffset, 0, total);
    qint64 end = endOffset < 0 ? total : std::clamp<qint64>(endOffset, start, total);
    end = std::min<qint64>(end, start + MaxTextLength);
    if (start == end)
        return QString();
    QString text =
        view()->document()->text(m_offsets->positionAt(start), m_offsets->positionAt(end));
    // Offsets count a line end as one character, so a CR LF has to shrink to one for the string to
    // match them.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text;
}

// For the lines "ab cd" and "ef", 8 characters with the line end: the line around offset 1 is [0,
// 6), the last line is [6, 8), the word at 3 is [3, 5), and offset 5 is the line end [5, 6). At
// offset 8 a word is the empty [8, 8), since the last line has no line end.
void ResultViewAccessible::unitAt(qint64 offset, QAccessible::TextBoundaryType boundary,
                                  qint64* start, qint64* end) const {
    const ResultDocument* document = view()->document();
    const qint64 total = m_offsets->length();
    offset = std::clamp<qint64>(offset, 0, total);
    if (boundary == QAccessible::NoBoundary) {
        *start = 0;
        *end = total;
        return;
    }
    const TextPosition at = m_offsets->positionAt(offset);
    const qint64 lineStart = m_offsets->lineStart(at.line);
    const QString line = document->line(at.line);
    const qint64 lineEnd = lineStart + line.size();
    const bool lastLine = at.line == document->lastCaretLine();
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        *start = lineStart;
        *end = lastLine ? lineEnd : lineEnd + 1;
        return;
    }
    // Characters, words and sentences end at the line end, which is a unit of its own.
    if (at.column >= line.size()) {
        *start = lineEnd;
        *end = lastLine ? lineEnd : lineEnd + 1;
        return;
    }
    const QTextBoundaryFinder::BoundaryType type =
        boundary == QAccessible::CharBoundary   ? QTextBoundaryFinder::Grapheme
        : boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                : QTextBoundaryFinder::Sentence;
    QTextBoundaryFinder finder(type, line);
    finder.setPosition(at.column);
    qsizetype from = finder.isAtBoundary() ? at.column : finder.toPreviousBoundary();
    // toPreviousBoundary() may have moved the finder, so it is set back before looking forward.
    finder.setPosition(at.column);
    qsizetype to = finder.toNextBoundary();
    *start = lineStart + std::max<qsizetype>(from, 0);
    *end = lineStart + (to < 0 ? line.size() : to);
}

QString ResultViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    qint64 start = 0;
    qint64 end = 0;
    unitAt(offset, boundaryType, &start, &end);
    *startOffset = toInt(start);
    *endOffset = toInt(end);
    return text(*startOffset, *endOffset);
}

// Steps to the unit holding the character just before the current one. Gaps count as units: in "ab
// cd", the word before offset 3 is the space [2, 3).
QString ResultViewAccessible::textBeforeOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const {
    qint64 start = 0;
    qint64 end = 0;
    unitAt(offset, boundaryType, &start, &end);
    if (start == 0) {
        *startOffset = *endOffset = 0;
        return QString();
    }
    return textAtOffset(toInt(start - 1), boundaryType, startOffset, endOffset);
}

QString ResultViewAccessible::textAfterOffset(int offset,
                                              QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    qint64 start = 0;
    qint64 end = 0;
    unitAt(offset, boundaryType, &start, &end);
    // The end is exclusive, so it is also the first offset of the next unit, unless the text stops
    // there.
    if (end >= m_offsets->length()) {
        *startOffset = *endOffset = characterCount();
        return QString();
    }
    return textAtOffset(toInt(end), boundaryType, startOffset, endOffset);
}

int ResultViewAccessible::characterCount() const {
    return toInt(m_offsets->length());
}

QRect ResultViewAccessible::characterRect(int offset) const {
    const QRect rect = view()->characterRect(m_offsets->positionAt(offset));
    // Tested before mapping, or a character out of sight would get a place on the screen.
    if (rect.isEmpty())
        return {};
    return QRect(view()->viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int ResultViewAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = view()->viewport()->mapFromGlobal(point);
    // positionAt() gives the nearest position for any point, so points outside the viewport must
    // be turned away first.
    if (!view()->viewport()->rect().contains(local))
        return -1;
    return toInt(m_offsets->offsetOf(view()->positionAt(local)));
}

// Only the start counts. A line even partly in sight causes no scrolling; any other goes to the
// top of the view.
void ResultViewAccessible::scrollToSubstring(int startIndex, int) {
    const LineNumber line = m_offsets->positionAt(startIndex).line;
    if (line < view()->firstVisibleLine() || line > view()->lastVisibleLine())
        view()->scrollToLine(line);
}

// The answer is the same single run, the whole text, whichever offset is asked about.
QString ResultViewAccessible::attributes(int, int* startOffset, int* endOffset) const {
    // One face and colour throughout.
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
}

} // namespace resultlist
