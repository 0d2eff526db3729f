#include "app/screencentredmessagebox.h"

#include <QScreen>

namespace app {

void ScreenCentredMessageBox::showEvent(QShowEvent* event) {
    // The box has its final size, and has been placed over its owner, only once the base
    // class has handled the event.
    QMessageBox::showEvent(event);
    const QScreen* where = parentWidget() ? parentWidget()->screen() : screen();
    if (!where)
        return;
    const QRect desk = where->geometry();
    // With its frame, where the platform knows it by now.
    const QSize outer = frameGeometry().size();
    move(desk.x() + (desk.width() - outer.width()) / 2,
         desk.y() + (desk.height() - outer.height()) / 2);
}

} // namespace app
