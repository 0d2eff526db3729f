/*
 * Keeps one table that pairs control names with keys, and both the lookup and the installer read
 * it, so a key shown to the user is the key that works. Installing resolves each name to a control
 * inside the window, so the controls must exist and be named by then.
 */
#include "app/windowshortcuts.h"

#include "app/clicklabel.h"
#include "app/namedcontrol.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QShortcut>
#include <QWidget>

#include <cstring>

namespace app {

const std::vector<WindowShortcut>& windowShortcuts() {
    static const std::vector<WindowShortcut> shortcuts = {
        {"SaveResult", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"CopyResult", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
        {"SavePreResult", QKeySequence(Qt::ALT | Qt::Key_K)},
        {"CanModify", QKeySequence(Qt::ALT | Qt::Key_E)},
        // F9 shows and hides a side panel in many desktop programs.
        {"Label16", QKeySequence(Qt::Key_F9)},
        {"Help1", QKeySequence(Qt::Key_F1)},
    };
    return shortcuts;
}

// Compares the characters, not the pointers, and case counts. The name must not be null; an
// unlisted name gives an empty sequence.
QKeySequence shortcutOf(const char* control) {
    for (const WindowShortcut& shortcut : windowShortcuts()) {
        if (std::strcmp(shortcut.control, control) == 0)
            return shortcut.keys;
    }
    return {};
}

QString shortcutNote(const QKeySequence& keys) {
    return QStringLiteral("快捷键：") + keys.toString(QKeySequence::NativeText);
}

void installWindowShortcuts(QWidget* window) {
    // Shift+F10 opens the context menu of the focused control, as the menu key does.
    auto* menuKey = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), window);
    QObject::connect(menuKey, &QShortcut::activated, window, [window] {
        QWidget* target = window->focusWidget() ? window->focusWidget() : window;
        // A key press has no mouse position, so the menu is placed at the control's centre, given
        // in both local and screen coordinates.
        const QPoint at = target->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
    });

    for (const WindowShortcut& shortcut : windowShortcuts()) {
        QWidget* control = namedControl(window, QLatin1String(shortcut.control));
        auto* key = new QShortcut(shortcut.keys, window);
        // The control is the connection's context, so the connection ends with it and the lambda
        // never uses a deleted pointer.
        QObject::connect(key, &QShortcut::activated, control, [control] {
            if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->click();
            else if (auto* label = qobject_cast<ClickLabel*>(control))
                label->click();
        });
    }
}

} // namespace app
