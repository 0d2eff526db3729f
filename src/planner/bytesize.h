#pragma once

#include "ip/count.h"

#include <QString>

namespace planner {

// A size in bytes as messages give it: exact, grouped by thousands, and from a KiB up also
// in the largest binary unit that keeps it at 1 or more ("359,006,243 字节（约 342.4 MiB）").
QString byteSizeText(ip::Count bytes);

} // namespace planner
