#pragma once

#include <QIcon>

namespace app {

// The program icon, a spiral notebook with a pocket calculator in front of it, from 16 to 256
// pixels: the caption and taskbar picture of every window of the program.
QIcon programIcon();

} // namespace app
