/*
 * Lets a long loop on the GUI thread be interrupted with Escape. Once the quiet time has passed,
 * keepGoing() installs an application-wide event filter and processes pending events at intervals;
 * the filter records Escape in m_cancelled and swallows input, while paints and timers pass
 * through. finish(), which the destructor also runs, takes the filter and cursor away again.
 */
#include "app/cancellablewait.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>

namespace app {

namespace {

// How often a long search looks up from its work.
constexpr int LookEveryMs = 40;

bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

} // namespace

CancellableWait::CancellableWait(int quietMs) : m_nextLookMs(quietMs) {
    m_clock.start();
}

CancellableWait::~CancellableWait() {
    finish();
}

bool CancellableWait::keepGoing() {
    if (m_cancelled)
        return false;
    if (m_clock.elapsed() < m_nextLookMs)
        return true;
    if (!m_watching) {
        m_watching = true;
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    QCoreApplication::processEvents();
    // Counted from after the events are handled, so slow repaints cannot eat up the pause: done at
    // 155 ms, the next look comes at 195.
    m_nextLookMs = m_clock.elapsed() + LookEveryMs;
    return !m_cancelled;
}

void CancellableWait::finish() {
    if (!m_watching)
        return;
    // Cleared so that a second call, such as the destructor's, returns early; override cursors are
    // stacked, and each must be restored just once.
    m_watching = false;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
}

bool CancellableWait::eventFilter(QObject*, QEvent* event) {
    if (!isInput(event->type()))
        return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        m_cancelled = true;
    return true;
}

} // namespace app
