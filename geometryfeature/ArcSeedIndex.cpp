#include "geometryfeature/ArcSeedIndex.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// Distances are keyed in units of 5e-4: two within 1e-4 of each other have keys at most 1
// apart, rounding included.
constexpr double kKeyScale = 2e3;
constexpr double kMaxKey = 4.0e9;
constexpr uint32_t kWindow = 1;
constexpr size_t kMaxMates = size_t(1) << 25;

// Sorts `order` by `keys`: one counting pass on the keys' high bits, about one key a bucket,
// then an insertion sort within each bucket.
void BucketSort(std::vector<uint32_t> const& keys, std::vector<uint32_t>& order, std::vector<uint32_t>& scratch,
                std::vector<uint32_t>& count, uint32_t maxKey)
{
    int shift = 0;
    while ((maxKey >> shift) >= std::max<size_t>(order.size(), 1))
        ++shift;
    count.assign((maxKey >> shift) + 2, 0);
    for (uint32_t i : order)
        ++count[(keys[i] >> shift) + 1];
    for (size_t b = 1; b < count.size(); ++b)
        count[b] += count[b - 1];
    scratch.resize(order.size());
    for (uint32_t i : order)
        scratch[count[keys[i] >> shift]++] = i;
    order.swap(scratch);
    auto const byKey = [&keys](uint32_t l, uint32_t r) { return keys[l] < keys[r]; };
    for (size_t b = 0, first = 0; b + 1 < count.size(); ++b) {
        size_t const last = count[b];
        if (last - first > 16) {
            std::sort(order.begin() + static_cast<std::ptrdiff_t>(first),
                      order.begin() + static_cast<std::ptrdiff_t>(last), byKey);
        } else {
            for (size_t j = first + 1; j < last; ++j) {
                uint32_t const v = order[j];
                size_t t = j;
                for (; t > first && byKey(v, order[t - 1]); --t)
                    order[t] = order[t - 1];
                order[t] = v;
            }
        }
        first = last;
    }
}

} // namespace

ArcSeedIndex::ArcSeedIndex(std::vector<Point2D> const& points) : m_points(points)
{
    uint32_t const n = static_cast<uint32_t>(points.size());
    m_starts.reserve(size_t(n) + 1);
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

bool ArcSeedIndex::AddCentre(uint32_t m, std::vector<uint32_t>& keys, std::vector<uint32_t>& order,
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
        if (!(key >= 0 && key < kMaxKey))
            return false;
        keys[y] = static_cast<uint32_t>(key);
        maxKey = std::max(maxKey, keys[y]);
        order.push_back(y);
    }
    BucketSort(keys, order, scratch, m_count, maxKey);
    size_t const firstEntry = m_entries.size();
    size_t lo = 0, hi = 0;
    for (size_t j = 0; j < order.size(); ++j) {
        uint32_t const k = keys[order[j]];
        while (keys[order[lo]] + kWindow < k)
            ++lo;
        while (hi < order.size() && keys[order[hi]] <= k + kWindow)
            ++hi;
        if (hi - lo < 2)
            continue;
        m_entries.push_back({order[j], static_cast<uint32_t>(m_mates.size()), static_cast<uint32_t>(hi - lo - 1)});
        for (size_t t = lo; t < hi; ++t)
            if (t != j)
                m_mates.push_back(order[t]);
        if (m_mates.size() > kMaxMates)
            return false;
    }
    std::sort(m_entries.begin() + static_cast<std::ptrdiff_t>(firstEntry), m_entries.end(),
              [](Entry const& l, Entry const& r) { return l.point < r.point; });
    m_starts.push_back(static_cast<uint32_t>(m_entries.size()));
    return true;
}

void ArcSeedIndex::MatesOf(uint32_t centre, uint32_t point, std::vector<uint32_t>& out) const
{
    auto const first = m_entries.begin() + m_starts[centre];
    auto const last = m_entries.begin() + m_starts[centre + 1];
    auto const it = std::lower_bound(first, last, point, [](Entry const& e, uint32_t p) { return e.point < p; });
    if (it == last || it->point != point)
        return;
    out.insert(out.end(), m_mates.begin() + it->first, m_mates.begin() + it->first + it->count);
}

void ArcSeedIndex::Candidates(uint32_t a, uint32_t b, std::vector<uint32_t>& out) const
{
    MatesOf(a, b, out);
    MatesOf(b, a, out);
}

} // namespace Quorvant
