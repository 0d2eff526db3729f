/*
 * Paints the whole group box by hand, without the base class's paintEvent: two offset rectangles
 * form the frame, then the caption goes over a patch of window colour that breaks the top line.
 */
#include "app/captiongroup.h"

#include <QFontMetrics>
#include <QPainter>

namespace app {

CaptionGroup::CaptionGroup(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void CaptionGroup::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int lineY = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, lineY, -1, -1);
    // An etched frame: a dark line with a light one inside it.
    const QColor ground = palette().color(QPalette::Window);
    const QColor dark = ground.darker(140);
    painter.setPen(ground.lightness() > 127 ? QColor(Qt::white) : ground.lighter(160));
    // With a one-pixel pen drawRect reaches one pixel past the given size. In a box 100 wide the
    // light line spans x 1 to 99 and the dark one 0 to 98.
    painter.drawRect(frame.translated(1, 1).adjusted(0, 0, -1, -1));
    painter.setPen(dark);
    painter.drawRect(frame.adjusted(0, 0, -1, -1));

    const QString caption = title();
    if (caption.isEmpty())
        return;
    const int captionX = 8;
    const QRect captionRect(captionX, 0, metrics.horizontalAdvance(caption) + 2, metrics.height());
    painter.fillRect(captionRect, palette().color(QPalette::Window));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(captionRect.adjusted(1, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, caption);
}

} // namespace app
