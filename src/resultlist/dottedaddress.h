#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace resultlist {

// An IPv4 address in the dotted forms people write: four decimal parts of one to three digits,
// each 0 to 255, leading zeros allowed ("10.123.45.67", "010.123.045.067"), blanks around the
// whole ignored. The value has the first part in its highest byte.
std::optional<quint32> parseDottedAddress(QStringView text);

} // namespace resultlist
