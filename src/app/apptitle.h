#pragma once

#include <QString>

// The application title: the taskbar name and the caption of plain message boxes.
inline QString applicationTitle() {
    return QStringLiteral("TavrelV4.0");
}
