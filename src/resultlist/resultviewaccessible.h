#pragma once

#include <QAccessibleWidget>

#include <memory>

namespace resultlist {

class ResultView;
class TextOffsets;

// The result list as screen readers see it: multi-line text with a caret and a selection,
// read through Qt's text interface. Offsets count one character for each line end. Every
// answer is built from the lines it touches, so a reader can move through a listing of any
// length without the whole text ever being put together; a request for a longer stretch than
// MaxTextLength characters gets that many. Offsets beyond the range of an int (a list of more
// than some 2,000 million characters) cannot be reached.
class ResultViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    static constexpr int MaxTextLength = 1 << 20;

    explicit ResultViewAccessible(ResultView* view);
    ~ResultViewAccessible() override;

    // Makes Qt build this interface for every ResultView; safe to call more than once.
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text t) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    ResultView* view() const;
    int toInt(qint64 offset) const;
    // The unit of `boundary` around `offset`, as offsets [start, end).
    void unitAt(qint64 offset, QAccessible::TextBoundaryType boundary, qint64* start,
                qint64* end) const;

    std::unique_ptr<TextOffsets> m_offsets;
};

} // namespace resultlist
