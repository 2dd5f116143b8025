#pragma once
// Pairs of boxes whose x ranges meet, found by sorting and sweeping instead of walking every
// pair. The duplicate and containment tests of polylines and loops all require the boxes to
// agree or include each other within 1e-4, so a pair whose x ranges lie farther apart can
// never match and is not visited.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <utility>
#include <vector>

namespace Quorvant {

struct XRange {
    double lo = 0;
    double hi = 0;
};

// Calls visit(i, j), i < j (indexes into ranges), for every pair whose ranges come within
// slack of each other, in no particular order. The bounds may come in either order. An
// entry with a bound that is no number meets every other entry, so nothing is missed.
template <typename Visit>
void ForPairsOfMeetingRanges(std::vector<XRange> const& ranges, double slack, Visit&& visit)
{
    std::vector<std::size_t> sorted, odd;
    std::vector<XRange> r(ranges.size());
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        double const a = ranges[i].lo, b = ranges[i].hi;
        if (std::isnan(a) || std::isnan(b)) {
            odd.push_back(i);
            continue;
        }
        r[i] = XRange{std::min(a, b), std::max(a, b)};
        sorted.push_back(i);
    }
    std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
        return r[a].lo < r[b].lo || (r[a].lo == r[b].lo && a < b);
    });
    for (std::size_t p = 0; p < sorted.size(); ++p) {
        std::size_t const a = sorted[p];
        double const reach = r[a].hi + slack;
        for (std::size_t q = p + 1; q < sorted.size(); ++q) {
            std::size_t const b = sorted[q];
            if (!(r[b].lo <= reach))
                break;
            visit(std::min(a, b), std::max(a, b));
        }
    }
    for (std::size_t k = 0; k < odd.size(); ++k) {
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            bool const alsoOdd = std::isnan(ranges[i].lo) || std::isnan(ranges[i].hi);
            if (i == odd[k] || (alsoOdd && i < odd[k]))
                continue;
            visit(std::min(i, odd[k]), std::max(i, odd[k]));
        }
    }
}

} // namespace Quorvant
