#pragma once

#include <QString>

class QWidget;

// What screen readers announce for the main window's controls: each field named by the label
// or caption the window shows beside it, the octet fields as the octets of the address, the
// pictures and the arrow by what pressing them does. Hints become descriptions, and the keys
// that press a control are named in its description and its What's This text.
namespace app::screenreader {

void nameControls(QWidget* window);

// The arrow's name in the compact layout (it widens) and in the wide one (it narrows).
QString arrowName(bool wide);

} // namespace app::screenreader
