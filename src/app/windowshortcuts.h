#pragma once

#include <QKeySequence>
#include <QString>

#include <vector>

class QWidget;

namespace app {

// The keys that reach the window's controls that are no tab stops, or lie out of view in the
// compact layout: each presses its control as a click would.
struct WindowShortcut {
    const char* control; // objectName
    QKeySequence keys;
};

const std::vector<WindowShortcut>& windowShortcuts();

// The keys of `control`, or an empty sequence.
QKeySequence shortcutOf(const char* control);
// How the key is named to the user: "快捷键：Ctrl+S".
QString shortcutNote(const QKeySequence& keys);

// Makes each shortcut press its control in `window` while the window is active, and Shift+F10
// open the context menu of the focused control.
void installWindowShortcuts(QWidget* window);

} // namespace app
