/*
 * Sorts row spans by their first row, then joins them in one pass that compares each span only
 * with the last joined one.
 */
#include "planner/rowspan.h"

#include <algorithm>

namespace planner {

std::vector<RowSpan> joinedSpans(std::vector<RowSpan> spans) {
    std::sort(spans.begin(), spans.end(), [](RowSpan a, RowSpan b) { return a.first < b.first; });
    std::vector<RowSpan> joined;
    for (const RowSpan& span : spans) {
        // Adjoining spans join too: 0 to 4 and 5 to 9 become 0 to 9. The sum is made in 64 bits
        // because last + 1 would overflow at the largest int.
        if (!joined.empty() && qint64(span.first) <= qint64(joined.back().last) + 1)
            joined.back().last = std::max(joined.back().last, span.last);
        else
            joined.push_back(span);
    }
    return joined;
}

} // namespace planner
