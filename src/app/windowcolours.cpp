#include "app/windowcolours.h"

#include <QPalette>

namespace app {

WindowColours WindowColours::forPalette(const QPalette& desktop) {
    if (isDark(desktop)) {
        return {desktop.color(QPalette::Window), desktop.color(QPalette::WindowText),
                desktop.color(QPalette::Base), desktop.color(QPalette::Text), QColor(Qt::red)};
    }
    // The right end of an active title bar's gradient on the desktop the window was drawn for.
    return {QColor(0xB9, 0xD1, 0xEA), QColor(Qt::black), QColor(Qt::white), QColor(Qt::black),
            QColor(Qt::red)};
}

bool WindowColours::isDark(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() >
           palette.color(QPalette::Window).lightness();
}

} // namespace app
