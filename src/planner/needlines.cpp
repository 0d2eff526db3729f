/*
 * Drains a NeedLineReader over the pasted text into one compact list and a cell count for each
 * line.
 */
#include "planner/needlines.h"

#include "planning/needlines.h"

#include <algorithm>
#include <limits>

namespace planner {

PastedLines readPastedLines(QStringView text) {
    PastedLines lines;
    planning::NeedLineReader reader(text);
    // Room is taken once, up front; the row count is held to the int range that
    // NeedList::reserve() takes.
    const qsizetype bound = reader.lineBound();
    lines.cells.reserve(int(std::min<qsizetype>(bound, std::numeric_limits<int>::max())),
                        text.size());
    lines.cellCounts.reserve(size_t(bound));
    planning::NeedLineCells read;
    while (reader.next(read)) {
        lines.cells.append(read.cells[0], read.cells[1]);
        lines.cellCounts.push_back(quint8(read.count));
    }
    return lines;
}

} // namespace planner
