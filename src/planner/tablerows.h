#pragma once

#include "ip/count.h"

#include <limits>

// A plan's table: its rows in address order, counted from 0 here, as tables count them.
namespace planner {

// The most rows the window shows; a plan with more shows its first rows.
constexpr int maxShownRows = std::numeric_limits<int>::max();

// The rows the window shows of a plan of `rows`: all of them, or the first maxShownRows.
int shownRowCount(ip::Count rows);

} // namespace planner
