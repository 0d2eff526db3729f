#pragma once

#include "app/maincontrols.h"

class QWidget;

// How the main window looks: its caption, icon, font and size, every control in its place with
// its text, font and hint, the tab order, and the colours under the desktop's palette. What the
// controls do is the window's own.
namespace app::mainlayout {

inline constexpr int compactClientWidth = 396;
inline constexpr int wideClientWidth = 724;
inline constexpr int clientHeight = 365;

// Sets up `window` in the compact layout and creates its controls; returns them.
MainControls build(QWidget* window);

// Colours the window and its fields for the application's palette, light or dark.
void applyColours(QWidget* window, const MainControls& controls);

} // namespace app::mainlayout
