#pragma once

#include <QtGlobal>

#include <vector>

namespace planner {

// Rows first to last of a table, both included, counted from 0.
struct RowSpan {
    int first = 0;
    int last = 0;

    int count() const { return last - first + 1; }
    friend bool operator==(RowSpan a, RowSpan b) { return a.first == b.first && a.last == b.last; }
};

// The spans in row order, overlapping and adjoining ones joined.
std::vector<RowSpan> joinedSpans(std::vector<RowSpan> spans);

} // namespace planner
