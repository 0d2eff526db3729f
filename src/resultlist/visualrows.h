#pragma once

#include "resultlist/linelayout.h"
#include "resultlist/listrow.h"
#include "resultlist/textposition.h"

#include <QBrush>
#include <QRect>
#include <QString>
#include <QTextCharFormat>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace resultlist {

class ResultDocument;

// The list's caret lines as the rows the view shows, and the row at the top of the view. A line
// is laid out when something reaches it (a paint, a walk over rows, the caret) and kept for the
// next paint; of a long line only the pieces reached. Every answer is a value: a layout never
// leaves this class, and the layouts kept are cut back to their limit only when the outermost
// call into it returns, so no call loses a layout it is still using.
//
// Columns are the layout's positions: UTF-16 units of the line with the composition inserted.
class VisualRows {
public:
    // What a paint shows besides the text.
    struct Decoration {
        qreal left = 0; // where the rows begin in the painter's coordinates
        TextPosition selectionStart;
        TextPosition selectionEnd;
        QTextCharFormat selected;
        // A selected line end shows as a block this wide after the line's last row.
        QBrush lineEndBrush;
        qreal lineEndWidth = 0;
        std::optional<TextPosition> cursor;
    };

    explicit VisualRows(const ResultDocument* document);
    ~VisualRows();
    VisualRows(const VisualRows&) = delete;
    VisualRows& operator=(const VisualRows&) = delete;

    // How lines are laid out and how many whole rows the view shows; a new format forgets every
    // layout. Returns whether the format changed.
    bool setFormat(const LineLayout::Format& format, int screenRows);
    // The input method's composition: `text` shown before `at` (nothing when empty).
    void setComposition(TextPosition at, const QString& text);
    // Caret lines [first, first + removed) became `inserted` lines: the layouts go and the top
    // stays on the text it showed.
    void linesReplaced(LineNumber first, LineCount removed, LineCount inserted);

    ListRow top() const { return m_top; }
    // Puts `row` at the top, as far as the end of the list allows.
    void setTop(ListRow row);
    // The top that shows the last row at the bottom of the view.
    ListRow lastTop();
    // The row `delta` rows further down (up, when negative), as far as the list goes.
    ListRow advance(ListRow from, qint64 delta);
    // How many rows `row` lies below the top; nothing when it lies above the top or more than a
    // screen below it.
    std::optional<int> rowsFromTop(ListRow row);

    ListRow rowAt(TextPosition position);
    qreal xAt(TextPosition position);
    // The position in `row` nearest to `x`, measured from where the rows begin.
    TextPosition positionIn(ListRow row, qreal x);
    TextPosition rowStart(ListRow row);
    // Where the End key leaves the caret on a row.
    TextPosition rowEnd(ListRow row);
    TextPosition nextCursorPosition(TextPosition from, QTextLayout::CursorMode mode);
    TextPosition previousCursorPosition(TextPosition from, QTextLayout::CursorMode mode);
    // Where the character at `position` shows, from where the rows begin and from the top row:
    // as wide as up to the next position on its row. Nothing when it is out of sight.
    std::optional<QRect> characterRect(TextPosition position);
    // The same for a caret before `position`: as wide as a caret.
    std::optional<QRect> caretRect(TextPosition position);

    // Paints the rows in sight within `clip`.
    void paint(QPainter* painter, const QRectF& clip, const Decoration& decoration);

    // The widest unwrapped line laid out so far.
    int widestLine() const { return m_widestLine; }
    // Lines that keep their layout: the limit, or more while a call is still using them.
    std::size_t keptLayouts() const { return m_layouts.size(); }
    static constexpr std::size_t KeptLayoutLimit = 1024;

private:
    class Call;
    struct Composition {
        TextPosition at;
        QString text;
    };

    LineLayout& layout(LineNumber line);
    std::optional<QRect> rectAt(TextPosition position, bool wholeCharacter);
    void keepForReuse(std::unique_ptr<LineLayout> layout);
    void dropLayout(LineNumber line);
    void dropLayouts();
    void trim();
    LineNumber lastLine() const;

    const ResultDocument* m_doc;
    LineLayout::Format m_format;
    int m_screenRows = 1;
    Composition m_composition;
    ListRow m_top;
    int m_widestLine = 0;
    int m_calls = 0; // calls under way, one inside another
    std::unordered_map<qint64, std::unique_ptr<LineLayout>> m_layouts;
    // Layouts of long lines kept across an edit, so that the pieces it left alone are not laid
    // out again.
    std::vector<std::unique_ptr<LineLayout>> m_reusable;
};

} // namespace resultlist
