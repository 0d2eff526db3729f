/*
 * Caps a plan's row count before narrowing it to int.
 */
#include "planner/tablerows.h"

namespace planner {

int shownRowCount(ip::Count rows) {
    if (rows > ip::Count(quint64(maxShownRows)))
        return maxShownRows;
    return int(rows.lowUint64());
}

} // namespace planner
