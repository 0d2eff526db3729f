#pragma once

#include "resultlist/linenumber.h"
#include "resultlist/textposition.h"

#include <QObject>
#include <QtGlobal>

#include <optional>
#include <utility>

class QAction;
class QWidget;

namespace resultlist {
class LineSource;
class ResultView;
} // namespace resultlist

namespace app {

class FindDialog;
class MessageBoxes;

// Finding in the result list from the window: Ctrl+F opens the find box, its button and the
// keys F3 (down) and Shift+F3 (up) search for the box's query, also while the box is closed.
// A match is selected and brought into view; the user is told when there is none and asked
// before a text search goes on round the list's end (an address's line is gone to at once), and the
// window the search was asked from has the focus again after those boxes. Closing the find box on a
// match found gives the list the focus, so that Ctrl+C copies the match. The list itself is never
// changed.
class ResultSearch : public QObject {
    Q_OBJECT
public:
    // The boxes are borrowed and must outlive this object.
    ResultSearch(QWidget* window, resultlist::ResultView* list, MessageBoxes& boxes);

    FindDialog* findBox() const { return m_box; }

public slots:
    void openFindBox();
    void findDown();
    void findUp();

signals:
    // An address query found line `sourceLine` of `source`, the block that holds `address`.
    // The pointer is good only while the list stays as it is.
    void addressFound(const resultlist::LineSource* source, resultlist::LineNumber sourceLine,
                      quint32 address);

private:
    void find(bool up);
    void findBoxClosed();
    // A box closes back to the main window, which owns it: the window that asked (the find box,
    // perhaps) takes the focus again.
    void returnFocusTo(QWidget* asker);
    bool matchIsSelected() const;

    QWidget* m_window;
    resultlist::ResultView* m_list;
    MessageBoxes& m_boxes;
    FindDialog* m_box;
    bool m_searching = false;
    // Where the last match found lies; it may have been unselected since.
    std::optional<std::pair<resultlist::TextPosition, resultlist::TextPosition>> m_match;
};

} // namespace app
