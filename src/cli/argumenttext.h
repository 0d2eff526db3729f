#pragma once

#include <QString>

namespace cli {

// An argument's bytes as text, every character kept. Arguments are UTF-8 here, as on every Qt 6
// Unix system, but the usual decoders (QString::fromLocal8Bit, fromUtf8) drop a byte-order mark
// at the start, so "\xEF\xBB\xBF2" would read as 2 where the window's field, holding the same
// characters, refuses them. Bytes that are no UTF-8 become U+FFFD.
QString argumentText(const char* bytes);

} // namespace cli
