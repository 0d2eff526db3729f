/*
 * Lets the style paint the button, then adds a dotted rectangle on top while it has the focus.
 */
#include "app/focusframebutton.h"

#include <QPainter>

namespace app {

FocusFrameButton::FocusFrameButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent) {}

void FocusFrameButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The extra pixel at right and bottom offsets drawRect's overreach, leaving three pixels on
    // each side.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
}

} // namespace app
