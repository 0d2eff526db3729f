#pragma once

#include "resultlist/textposition.h"

#include <QObject>

namespace resultlist {

class ResultView;

// Tells screen readers when the caret or the selection of a result view has moved. The view
// repaints after every such move, so the reporter compares caret and anchor as a paint begins,
// which spares the view a signal of its own. Quiet while no screen reader listens.
class CaretReporter : public QObject {
    Q_OBJECT
public:
    explicit CaretReporter(ResultView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    ResultView* m_view;
    TextPosition m_caret;
    TextPosition m_anchor;
};

} // namespace resultlist
