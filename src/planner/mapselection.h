#pragma once

#include "planning/rownumber.h"

#include <vector>

namespace planner {

// The rows a plan map outlines as selected: ranges of rows, kept joined and in order, so that a
// selection of millions of rows is a few ranges and asking about a row takes logarithmic time.
class MapSelection {
public:
    // Rows first to last, both included.
    struct Range {
        planning::RowNumber first;
        planning::RowNumber last;
    };

    MapSelection() = default;
    // The ranges in any order, overlapping or not.
    explicit MapSelection(std::vector<Range> ranges);

    bool isEmpty() const { return m_ranges.empty(); }
    bool contains(planning::RowNumber row) const;
    const std::vector<Range>& ranges() const { return m_ranges; }

private:
    std::vector<Range> m_ranges;
};

} // namespace planner
