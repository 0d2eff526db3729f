#include "resultlist/busycursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace resultlist {

BusyCursor::BusyCursor(std::chrono::nanoseconds expected) {
    // Without a window system (a program with QCoreApplication alone) there is no cursor.
    if (expected < Noticeable || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_shown = true;
}

BusyCursor::~BusyCursor() {
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

std::chrono::nanoseconds BusyCursor::pasting(qint64 characters) {
    return std::chrono::nanoseconds(characters * 3);
}

std::chrono::nanoseconds BusyCursor::rendering(qint64 characters) {
    return std::chrono::nanoseconds(characters * 2);
}

std::chrono::nanoseconds BusyCursor::saving(qint64 characters) {
    return std::chrono::nanoseconds(characters * 2);
}

std::chrono::nanoseconds BusyCursor::layingOut(qint64 characters) {
    return std::chrono::nanoseconds(characters * 1000);
}

} // namespace resultlist
