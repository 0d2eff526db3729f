#include "ip/overlaps.h"

#include <algorithm>
#include <numeric>

namespace ip {

namespace {

// For each item j in the order given: the earliest item i < j that shares an address with it.
// Two ranges share an address exactly when the larger of their first addresses lies in both, so
// only the items' first addresses need looking at ("points", sorted and without repeats). Each
// point is marked with the earliest item that holds it, and item j asks for the earliest mark
// among the points inside it, then marks the points it holds that no earlier item marked. A
// minimum tree over the points answers each question in logarithmic time; each point is marked
// once, found through a pointer to the next unmarked point.
template <class Bits>
void overlapsOf(const std::vector<AddressSpan<Bits>>& spans, AddressFamily family,
                std::vector<Overlap>* overlaps) {
    const qint64 n = qint64(spans.size());
    if (n < 2)
        return;
    std::vector<qint64> order(std::size_t(n), 0);
    std::iota(order.begin(), order.end(), qint64(0));
    std::sort(order.begin(), order.end(), [&spans](qint64 a, qint64 b) {
        const Bits& firstA = spans[std::size_t(a)].first;
        const Bits& firstB = spans[std::size_t(b)].first;
        return firstA != firstB ? firstA < firstB : a < b;
    });

    std::vector<Bits> points;
    std::vector<qint64> pointOf(std::size_t(n), 0);
    for (const qint64 i : order) {
        const Bits first = spans[std::size_t(i)].first;
        if (points.empty() || points.back() != first)
            points.push_back(first);
        pointOf[std::size_t(i)] = qint64(points.size()) - 1;
    }
    const qint64 m = qint64(points.size());

    const qint64 none = n;
    // The minimum tree: leaf p at m + p, node k over nodes 2k and 2k + 1.
    std::vector<qint64> marks(std::size_t(2 * m), none);
    // nextUnmarked[p]: a point at or after p; unmarked when it points at itself.
    std::vector<qint64> nextUnmarked(std::size_t(m + 1), 0);
    std::iota(nextUnmarked.begin(), nextUnmarked.end(), qint64(0));
    const auto findUnmarked = [&nextUnmarked](qint64 p) {
        while (nextUnmarked[std::size_t(p)] != p) {
            const qint64 skip = nextUnmarked[std::size_t(nextUnmarked[std::size_t(p)])];
            nextUnmarked[std::size_t(p)] = skip;
            p = skip;
        }
        return p;
    };

    std::vector<qint64> earlier(std::size_t(n), none);
    for (qint64 j = 0; j < n; ++j) {
        const AddressSpan<Bits>& span = spans[std::size_t(j)];
        const qint64 low = pointOf[std::size_t(j)];
        const qint64 high =
            qint64(std::upper_bound(points.begin(), points.end(), span.last) - points.begin()) - 1;

        qint64 earliest = none;
        for (qint64 l = low + m, r = high + m + 1; l < r; l >>= 1, r >>= 1) {
            if (l & 1)
                earliest = std::min(earliest, marks[std::size_t(l++)]);
            if (r & 1)
                earliest = std::min(earliest, marks[std::size_t(--r)]);
        }
        earlier[std::size_t(j)] = earliest;

        // Every mark so far is below j, so a node already marked keeps its minimum.
        for (qint64 p = findUnmarked(low); p <= high; p = findUnmarked(p + 1)) {
            nextUnmarked[std::size_t(p)] = p + 1;
            for (qint64 node = p + m; node >= 1 && marks[std::size_t(node)] == none; node >>= 1)
                marks[std::size_t(node)] = j;
        }
    }

    for (const qint64 i : order) {
        if (earlier[std::size_t(i)] != none)
            overlaps->push_back({{family, i}, {family, earlier[std::size_t(i)]}});
    }
}

} // namespace

std::vector<Overlap> findOverlaps(const AddressItems& items) {
    std::vector<Overlap> overlaps;
    overlapsOf(items.ipv4Spans(), AddressFamily::V4, &overlaps);
    overlapsOf(items.ipv6Spans(), AddressFamily::V6, &overlaps);
    return overlaps;
}

} // namespace ip
