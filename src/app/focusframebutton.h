#pragma once

#include <QPushButton>

namespace app {

// A push button that draws a dotted frame inside its edge while it has the focus. Some styles
// draw the default button with the same outline as a focused one, so that a keyboard user
// cannot see the focus arrive on it.
class FocusFrameButton : public QPushButton {
    Q_OBJECT
public:
    explicit FocusFrameButton(const QString& text, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace app
