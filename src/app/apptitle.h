#pragma once

#include "buildconfig.h"

#include <QString>

namespace app {

// The application title: the taskbar name and the caption of plain message boxes.
inline QString applicationTitle() {
    return QStringLiteral("TavrelV" TAVREL_VERSION);
}

} // namespace app
