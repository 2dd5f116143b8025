/*
 * Groups, for each point taken as a centre, the other points whose distances from it fall in the
 * same or a neighbouring integer key. The constructor does all the work and appends its results to
 * three flat arrays, which Mates then reads by binary search. If one centre fails, the arrays are
 * emptied and Usable stays false. Mates reads m_starts without a check, so ask Usable first.
 */
#pragma once
// Test-only: the arc seed index as it was first written, every point's others sorted by
// distance (a bucket sort a centre) and the mates read off a sliding window of keys; the
// definition of the mates that ArcSeedIndex must give exactly. Mates(a, b) answers what
// Candidates(a, b) answered: b's mates about a, then a's mates about b.
#include "geometrybase/Point2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Quorvant::Testing {

class ReferenceArcSeedIndex {
public:
    explicit ReferenceArcSeedIndex(std::vector<Point2D> const& points) : m_points(points)
    {
        uint32_t const n = static_cast<uint32_t>(points.size());
        m_starts.push_back(0);
        std::vector<uint32_t> keys(n), order, scratch;
        for (uint32_t m = 0; m < n; ++m) {
            if (!AddCentre(m, keys, order, scratch)) {
                m_starts.clear();
                m_entries.clear();
                m_mates.clear();
                return;
            }
        }
        m_usable = true;
    }
    bool Usable() const { return m_usable; }
    void Mates(uint32_t a, uint32_t b, std::vector<uint32_t>& out) const
    {
        MatesOf(a, b, out);
        MatesOf(b, a, out);
    }

private:
    // A key is the distance times 2000, rounded down: 1.2345 gives 2469, so one key step spans
    // 0.0005.
    static constexpr double kKeyScale = 2e3;
    // Below 2^32, so the cast to uint32_t fits and adding kWindow to a key cannot wrap.
    static constexpr double kMaxKey = 4.0e9;
    static constexpr uint32_t kWindow = 1;
    static constexpr size_t kMaxMates = size_t(1) << 25;
    struct Entry {
        uint32_t point;
        uint32_t first;
        uint32_t count;
    };

    void BucketSort(std::vector<uint32_t> const& keys, std::vector<uint32_t>& order, std::vector<uint32_t>& scratch,
                    uint32_t maxKey)
    {
        // Finds the smallest shift that leaves fewer buckets than points, or one bucket. With 10
        // points and maxKey 1000 the shift is 7, as 1000 >> 6 is 15 and 1000 >> 7 is 7.
        int shift = 0;
        while ((maxKey >> shift) >= std::max<size_t>(order.size(), 1))
            ++shift;
        // Counts go one slot up, so after the running sum m_count[b] is where bucket b starts.
        m_count.assign((maxKey >> shift) + 2, 0);
        for (uint32_t i : order)
            ++m_count[(keys[i] >> shift) + 1];
        for (size_t b = 1; b < m_count.size(); ++b)
            m_count[b] += m_count[b - 1];
        scratch.resize(order.size());
        for (uint32_t i : order)
            scratch[m_count[keys[i] >> shift]++] = i;
        order.swap(scratch);
        // Buckets order only the high bits of the keys; this pass finishes the job. Both passes
        // are stable, so equal keys stay in ascending point order, which fixes the order of the
        // mates.
        std::stable_sort(order.begin(), order.end(), [&keys](uint32_t l, uint32_t r) { return keys[l] < keys[r]; });
    }

    bool AddCentre(uint32_t m, std::vector<uint32_t>& keys, std::vector<uint32_t>& order,
                   std::vector<uint32_t>& scratch)
    {
        uint32_t const n = static_cast<uint32_t>(m_points.size());
        uint32_t maxKey = 0;
        order.clear();
        Point2D const centre = m_points[m];
        for (uint32_t y = 0; y < n; ++y) {
            if (y == m)
                continue;
            double const key = std::floor(centre.DistanceTo(m_points[y]) * kKeyScale);
            // Written as a negation so that a NaN distance is refused too.
            if (!(key >= 0 && key < kMaxKey))
                return false;
            keys[y] = static_cast<uint32_t>(key);
            maxKey = std::max(maxKey, keys[y]);
            order.push_back(y);
        }
        BucketSort(keys, order, scratch, maxKey);
        size_t const firstEntry = m_entries.size();
        size_t lo = 0, hi = 0;
        for (size_t j = 0; j < order.size(); ++j) {
            uint32_t const k = keys[order[j]];
            // Keys 10, 11, 12 and 14 give 11 the window 10 to 12, while 14 stands alone. Both
            // bounds only move forward because the keys ascend.
            while (keys[order[lo]] + kWindow < k)
                ++lo;
            while (hi < order.size() && keys[order[hi]] <= k + kWindow)
                ++hi;
            // The window holds the point itself, so fewer than two members means no mates and no
            // entry.
            if (hi - lo < 2)
                continue;
            m_entries.push_back({order[j], static_cast<uint32_t>(m_mates.size()), static_cast<uint32_t>(hi - lo - 1)});
            for (size_t t = lo; t < hi; ++t)
                if (t != j)
                    m_mates.push_back(order[t]);
            if (m_mates.size() > kMaxMates)
                return false;
        }
        // MatesOf searches by point number, so this centre's entries leave distance order here.
        std::sort(m_entries.begin() + static_cast<std::ptrdiff_t>(firstEntry), m_entries.end(),
                  [](Entry const& l, Entry const& r) { return l.point < r.point; });
        m_starts.push_back(static_cast<uint32_t>(m_entries.size()));
        return true;
    }

    void MatesOf(uint32_t centre, uint32_t point, std::vector<uint32_t>& out) const
    {
        auto const first = m_entries.begin() + m_starts[centre];
        auto const last = m_entries.begin() + m_starts[centre + 1];
        auto const it =
            std::lower_bound(first, last, point, [](Entry const& e, uint32_t p) { return e.point < p; });
        // A point without mates has no entry, and out is left as it was.
        if (it == last || it->point != point)
            return;
        out.insert(out.end(), m_mates.begin() + it->first, m_mates.begin() + it->first + it->count);
    }

    std::vector<Point2D> const& m_points;
    bool m_usable = false;
    std::vector<uint32_t> m_starts;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_mates;
    std::vector<uint32_t> m_count;
};

} // namespace Quorvant::Testing
