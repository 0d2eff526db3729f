#pragma once

#include <QString>

namespace cli {

// Columns a terminal gives the text: two for the wide characters of East Asian scripts, one for
// any other.
int displayWidth(const QString& text);

} // namespace cli
