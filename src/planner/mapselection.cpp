/*
 * Normalises row ranges once, in the constructor, into a sorted list with gaps between them, which
 * contains() then searches by halves.
 */
#include "planner/mapselection.h"

#include <algorithm>

namespace planner {

MapSelection::MapSelection(std::vector<Range> ranges) {
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.first < b.first; });
    for (const Range& range : ranges) {
        if (range.last < range.first)
            continue;
        // Ranges that overlap or meet are joined (minding the last row of 2^128).
        if (!m_ranges.empty() &&
            (range.first.index() == 0 || range.first.index() - 1 <= m_ranges.back().last.index())) {
            // The later range may lie inside the earlier one: 2-9 followed by 4-5 must stay 2-9,
            // hence the max.
            m_ranges.back().last = std::max(m_ranges.back().last, range.last);
            continue;
        }
        m_ranges.push_back(range);
    }
}

bool MapSelection::contains(planning::RowNumber row) const {
    // The first range that starts after the row; only the one before it can hold the row.
    const auto after =
        std::upper_bound(m_ranges.begin(), m_ranges.end(), row,
                         [](planning::RowNumber r, const Range& range) { return r < range.first; });
    return after != m_ranges.begin() && !(std::prev(after)->last < row);
}

} // namespace planner
