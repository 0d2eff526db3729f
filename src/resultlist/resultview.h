#pragma once

#include "resultlist/linesource.h"
#include "resultlist/textposition.h"

#include <QAbstractScrollArea>
#include <QString>

#include <memory>

namespace resultlist {

class ResultDocument;

// The result list on screen: a memo over a ResultDocument that lays out and paints only the lines
// in sight, so it stays as quick with millions of lines as with ten. Read-only by default. On a
// desktop with a primary selection, a selection made in it becomes the primary selection and a
// middle click pastes it where the list is editable.
class ResultView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ResultView(QWidget* parent = nullptr);
    ~ResultView() override;

    ResultDocument* document() const;

    // Forwarded to the document; after appending, the view shows the last line.
    void appendLine(const QString& line);
    void appendLines(std::shared_ptr<const LineSource> source, LineNumber first, LineCount count);
    void clear();
    QString toPlainText() const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    void setWordWrap(bool wrap);
    bool wordWrap() const;
    // Shown greyed while the list is empty, as a text box's hint; none by default.
    void setPlaceholderText(const QString& text);
    QString placeholderText() const;

    void selectAll();
    // Puts the selection on the clipboard as the list holds it, whatever its size; its text is
    // produced when a program asks for it. An empty selection leaves the clipboard alone.
    void copy();
    void cut();
    // The list's own copy goes in as it was held; another program's text as text.
    void paste();
    void undo();

    TextPosition caretPosition() const;
    TextPosition anchorPosition() const;
    // Moves the caret; with keepAnchor the selection stretches from the anchor to it.
    void setCaretPosition(TextPosition position, bool keepAnchor = false);
    bool hasSelection() const;
    QString selectedText() const;

    // Puts line `line` at the top of the view (as far as the end of the list allows).
    void scrollToLine(LineNumber line);
    LineNumber firstVisibleLine() const;
    // The last line that is at least partly in sight.
    LineNumber lastVisibleLine() const;

    // The viewport rectangle of the character at a position (the caret's height, the width up to
    // the next position), or an empty rectangle when it is not in sight.
    QRect characterRect(TextPosition position) const;
    // The position nearest to a point of the viewport.
    TextPosition positionAt(QPoint viewportPoint) const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

signals:
    // Every change of the document: each appended line or block and each edit, never clear().
    void textChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    friend struct Impl;
};

} // namespace resultlist
