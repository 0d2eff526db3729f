#include "ip/overlaps.h"

#include "ip/spansort.h"

#include <algorithm>
#include <limits>

namespace ip {

namespace {

// For each item, in address order: the earliest given item that shares an address with it.
// Such an item either starts no later, and then reaches the item's first address (the items
// passed in the sweep, kept in a heap by the order given, the least on top; those that no
// longer reach are dropped when they come to the top), or starts later but within the item (a
// run of the following items in address order, whose least number a minimum tree over the
// sorted items answers). Either is found in logarithmic time.
template <class Bits, class Index>
void overlapsOf(const std::vector<AddressSpan<Bits>>& spans, AddressFamily family,
                std::vector<Overlap>* overlaps) {
    const std::size_t n = spans.size();
    if (n < 2)
        return;
    struct Entry {
        Bits first;
        Bits last;
        Index index;
    };
    std::vector<Entry> sorted(n);
    for (std::size_t i = 0; i < n; ++i)
        sorted[i] = {spans[i].first, spans[i].last, Index(i)};
    sortByAddress(
        sorted.data(), sorted.data() + n, [](const Entry& e) { return e.first; },
        [](const Entry& a, const Entry& b) {
            return a.first != b.first ? a.first < b.first : a.index < b.index;
        });

    // The minimum tree over the sorted items' numbers: leaf p at n + p.
    std::vector<Index> least(2 * n);
    for (std::size_t p = 0; p < n; ++p)
        least[n + p] = sorted[p].index;
    for (std::size_t k = n - 1; k >= 1; --k)
        least[k] = std::min(least[2 * k], least[2 * k + 1]);
    const auto leastIn = [&least, n](std::size_t from, std::size_t to) { // [from, to)
        Index best = std::numeric_limits<Index>::max();
        for (std::size_t l = from + n, r = to + n; l < r; l >>= 1, r >>= 1) {
            if (l & 1)
                best = std::min(best, least[l++]);
            if (r & 1)
                best = std::min(best, least[--r]);
        }
        return best;
    };

    struct Passed {
        Index index;
        Bits last;
    };
    const auto laterOnTop = [](const Passed& a, const Passed& b) { return a.index > b.index; };
    std::vector<Passed> passed;
    // The earliest item each sorted item meets (none: the greatest number), so that the result
    // is made at its size at the end.
    std::vector<Index> earliestOf(n);
    std::size_t found = 0;

    for (std::size_t p = 0; p < n; ++p) {
        const Entry& entry = sorted[p];
        while (!passed.empty() && passed.front().last < entry.first) {
            std::pop_heap(passed.begin(), passed.end(), laterOnTop);
            passed.pop_back();
        }
        Index earliest = passed.empty() ? std::numeric_limits<Index>::max() : passed.front().index;

        // The following items that start within this one: found by galloping, as most items
        // hold few others.
        std::size_t inside = p + 1;
        std::size_t step = 1;
        while (p + step < n && sorted[p + step].first <= entry.last) {
            inside = p + step + 1;
            step *= 2;
        }
        std::size_t beyond = std::min(n, p + step);
        while (inside < beyond) {
            const std::size_t middle = inside + (beyond - inside) / 2;
            if (sorted[middle].first <= entry.last)
                inside = middle + 1;
            else
                beyond = middle;
        }
        if (inside > p + 1)
            earliest = std::min(earliest, leastIn(p + 1, inside));

        earliestOf[p] = earliest;
        found += earliest < entry.index ? 1 : 0;
        passed.push_back({entry.index, entry.last});
        std::push_heap(passed.begin(), passed.end(), laterOnTop);
    }

    overlaps->reserve(overlaps->size() + found);
    for (std::size_t p = 0; p < n; ++p) {
        if (earliestOf[p] < sorted[p].index)
            overlaps->push_back({family, qint64(sorted[p].index), qint64(earliestOf[p])});
    }
}

template <class Bits>
void overlapsOf(const std::vector<AddressSpan<Bits>>& spans, AddressFamily family,
                std::vector<Overlap>* overlaps) {
    // Item numbers in 32 bits while they fit: less memory to sort and sweep.
    if (spans.size() <= std::numeric_limits<quint32>::max())
        overlapsOf<Bits, quint32>(spans, family, overlaps);
    else
        overlapsOf<Bits, quint64>(spans, family, overlaps);
}

} // namespace

std::vector<Overlap> findOverlaps(const AddressItems& items) {
    std::vector<Overlap> overlaps;
    overlapsOf(items.ipv4Spans(), AddressFamily::V4, &overlaps);
    overlapsOf(items.ipv6Spans(), AddressFamily::V6, &overlaps);
    return overlaps;
}

} // namespace ip
