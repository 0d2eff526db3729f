/*
 * Turns a plain Enter press in a watched control into a button click and swallows the key; other
 * events go on to the control.
 */
#include "app/defaultbuttonfilter.h"

#include <QKeyEvent>
#include <QPushButton>

namespace app {

DefaultButtonFilter::DefaultButtonFilter(QPushButton* defaultButton, QObject* parent)
    : QObject(parent), m_defaultButton(defaultButton) {}

void DefaultButtonFilter::watch(QWidget* control) {
    control->installEventFilter(this);
}

bool DefaultButtonFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // The keypad modifier is not tested, so the keypad's Enter counts as plain.
    if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    // A focused push button answers Enter itself, as a click.
    auto* button = qobject_cast<QPushButton*>(watched);
    (button ? button : m_defaultButton)->click();
    // Swallowed even when the button is disabled and click() does nothing.
    return true;
}

} // namespace app
