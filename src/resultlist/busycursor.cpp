#include "resultlist/busycursor.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

#include <limits>

namespace resultlist {

namespace {

// characters × nanosecondsEach, held at the largest duration: a text's size may be an estimate
// saturated at the largest qint64 (a plan of more rows than a file could hold).
std::chrono::nanoseconds expectedTime(qint64 characters, qint64 nanosecondsEach) {
    const qint64 most = std::numeric_limits<qint64>::max();
    if (characters > most / nanosecondsEach)
        return std::chrono::nanoseconds(most);
    return std::chrono::nanoseconds(characters * nanosecondsEach);
}

} // namespace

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
    return expectedTime(characters, 3);
}

std::chrono::nanoseconds BusyCursor::rendering(qint64 characters) {
    return expectedTime(characters, 2);
}

std::chrono::nanoseconds BusyCursor::saving(qint64 characters) {
    return expectedTime(characters, 2);
}

std::chrono::nanoseconds BusyCursor::layingOut(qint64 characters) {
    return expectedTime(characters, 1000);
}

} // namespace resultlist
