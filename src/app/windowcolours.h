#pragma once

#include <QColor>

class QPalette;

namespace app {

// The main window's colours under the desktop's palette. Under a light palette the window keeps
// its own look: a light blue ground with black text, white output fields with black text. Under
// a dark palette (text lighter than the window) it takes every ground and text from the palette,
// so that nothing forces a ground whose text the palette then paints unreadably.
struct WindowColours {
    QColor ground;
    QColor text;
    QColor fieldGround;
    QColor fieldText;
    // The arrow that widens the window is red under any palette.
    QColor arrow;

    static WindowColours forPalette(const QPalette& desktop);
    static bool isDark(const QPalette& palette);
};

} // namespace app
