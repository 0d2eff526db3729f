#pragma once

#include <QScrollBar>

namespace app {

// The scroll bar that chooses the subnet shown in detail. Right and Down show the next subnet,
// Left and Up the previous one (a plain horizontal scroll bar steps the other way on Left and
// Right), and a frame in the highlight colour shows when it has the focus.
class SubnetScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit SubnetScrollBar(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app
