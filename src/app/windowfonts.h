#pragma once

#include <QFont>

// Fonts of the main window by pixel height. The first family of each list is the one the
// window was drawn with; the later ones are what Linux desktops have.
namespace app::windowfonts {

QFont standard(int pixelSize, bool bold = false);
// The large dots between the octet fields.
QFont kai(int pixelSize);

} // namespace app::windowfonts
