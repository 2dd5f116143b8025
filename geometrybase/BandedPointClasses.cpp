#include "geometrybase/BandedPointClasses.h"

#include "geometrybase/Line2D.h"

#include <algorithm>
#include <cmath>

namespace Quorvant {

namespace {

// The band of Point2D::operator<, in its own sums: x apart when a.x < b.x - 1e-4 (and then
// b.x > a.x + 1e-4 too, both asked), y apart when a.y < b.y - 1e-4, for a no greater than b.
bool XApart(double a, double b) { return a < b - 1e-4 && b > a + 1e-4; }
bool XTogether(double a, double b) { return !(a < b - 1e-4) && !(b > a + 1e-4); }
bool YApart(double a, double b) { return a < b - 1e-4; }

// Splits entries [from, to), sorted by coord, into runs: a run ends where a neighbour lies
// apart. False when a run's first and last are not together (a chain, where the order is not
// transitive); else calls run(begin, end) for each and passes its answer on. Rounding is
// monotonic, so all of a run lie together when its ends do, and all of two runs lie apart
// when their neighbours do.
template <typename Entries, typename Coord, typename Apart, typename Together, typename Run>
bool SplitRuns(Entries const& entries, size_t from, size_t to, Coord coord, Apart apart, Together together, Run run)
{
    size_t begin = from;
    for (size_t k = from + 1; k <= to; ++k) {
        if (k < to && !apart(coord(entries[k - 1]), coord(entries[k])))
            continue;
        if (!together(coord(entries[begin]), coord(entries[k - 1])) || !run(begin, k))
            return false;
        begin = k;
    }
    return true;
}

} // namespace

void BandedPointClasses::SortByX()
{
    size_t const n = m_entries.size();
    auto byX = [](Entry const& a, Entry const& b) { return a.x < b.x; };
    double lo = m_entries[0].x, hi = lo;
    for (Entry const& e : m_entries) {
        lo = std::min(lo, e.x);
        hi = std::max(hi, e.x);
    }
    double const scale = static_cast<double>(n) / (hi - lo);
    if (n < 64 || !std::isfinite(scale)) {
        std::sort(m_entries.begin(), m_entries.end(), byX);
        return;
    }
    // Buckets of equal width in x, one a point on average: the bucket rises with x, so the
    // buckets in turn, each sorted, are the whole in order (equal x are told apart by nothing
    // that is read, so any order among them serves).
    auto bucket = [&](double x) { return std::min(n - 1, static_cast<size_t>((x - lo) * scale)); };
    m_bucketFirst.assign(n + 1, 0);
    for (Entry const& e : m_entries)
        ++m_bucketFirst[bucket(e.x) + 1];
    for (size_t b = 1; b <= n; ++b)
        m_bucketFirst[b] += m_bucketFirst[b - 1];
    m_sorted.resize(n);
    m_bucketFill.assign(m_bucketFirst.begin(), m_bucketFirst.end() - 1);
    for (Entry const& e : m_entries)
        m_sorted[m_bucketFill[bucket(e.x)]++] = e;
    for (size_t b = 0; b < n; ++b) {
        auto const first = m_sorted.begin() + static_cast<long>(m_bucketFirst[b]);
        auto const last = m_sorted.begin() + static_cast<long>(m_bucketFirst[b + 1]);
        if (last - first > 1)
            std::sort(first, last, byX);
    }
    m_entries.swap(m_sorted);
}

bool BandedPointClasses::Assign(std::span<Point2D const> points)
{
    size_t const n = points.size();
    m_count = 0;
    m_band.clear();
    m_bandFirst.clear();
    m_entries.resize(n);
    m_class.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Point2D const& p = points[i];
        if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
            return false;
        m_entries[i] = Entry{p.X(), p.Y(), static_cast<uint32_t>(i)};
    }
    if (n == 0)
        return true;
    auto x = [](Entry const& e) { return e.x; };
    auto y = [](Entry const& e) { return e.y; };
    SortByX();
    // Runs by x decide apart from y; within one, the runs by y give the classes.
    auto yTogether = [](double a, double b) { return !YApart(a, b); };
    auto classes = [&](size_t b, size_t e) {
        for (size_t k = b; k < e; ++k)
            m_class[m_entries[k].i] = m_count;
        m_band.push_back(static_cast<uint32_t>(m_bandFirst.size() - 1));
        ++m_count;
        return true;
    };
    bool const strict = SplitRuns(m_entries, 0, n, x, XApart, XTogether, [&](size_t begin, size_t end) {
        m_bandFirst.push_back(m_count);
        if (end - begin == 1)
            return classes(begin, end);
        std::sort(m_entries.begin() + static_cast<long>(begin), m_entries.begin() + static_cast<long>(end),
                  [](Entry const& a, Entry const& b) { return a.y < b.y; });
        return SplitRuns(m_entries, begin, end, y, YApart, yTogether, classes);
    });
    m_bandFirst.push_back(m_count);
    return strict;
}

template <typename LineAt>
void BandedPointClasses::TakeEnds(size_t n, LineAt line)
{
    m_lines = n;
    m_points.resize(2 * m_lines);
    for (size_t i = 0; i < m_lines; ++i) {
        m_points[i] = line(i).GetStartPoint();
        m_points[m_lines + i] = line(i).GetEndPoint();
    }
}

template <typename LineAt>
bool BandedPointClasses::AssignEndsOf(size_t n, LineAt line)
{
    TakeEnds(n, line);
    if (!Assign(m_points))
        return false;
    FindFirstStarts();
    return true;
}

template <typename LineAt>
void BandedPointClasses::AssignEndsInClassesOf(size_t n, LineAt line, std::span<uint32_t const> startClass,
                                               std::span<uint32_t const> endClass, uint32_t count)
{
    TakeEnds(n, line);
    m_class.resize(2 * m_lines);
    for (size_t i = 0; i < m_lines; ++i) {
        m_class[i] = startClass[i];
        m_class[m_lines + i] = endClass[i];
    }
    m_count = count;
    FindFirstStarts();
}

bool BandedPointClasses::AssignEnds(Line2DList const& lines)
{
    return AssignEndsOf(lines.size(), [&lines](size_t i) -> Line2D const& { return *lines[i]; });
}

bool BandedPointClasses::AssignEnds(std::span<Segment2D const> lines)
{
    return AssignEndsOf(lines.size(), [lines](size_t i) -> Segment2D const& { return lines[i]; });
}

void BandedPointClasses::AssignEndsInClasses(Line2DList const& lines, std::span<uint32_t const> startClass,
                                             std::span<uint32_t const> endClass, uint32_t count)
{
    AssignEndsInClassesOf(lines.size(), [&lines](size_t i) -> Line2D const& { return *lines[i]; }, startClass,
                          endClass, count);
}

void BandedPointClasses::AssignEndsInClasses(std::span<Segment2D const> lines, std::span<uint32_t const> startClass,
                                             std::span<uint32_t const> endClass, uint32_t count)
{
    AssignEndsInClassesOf(lines.size(), [lines](size_t i) -> Segment2D const& { return lines[i]; }, startClass,
                          endClass, count);
}

void BandedPointClasses::FindFirstStarts()
{
    m_firstStart.assign(m_count, -1);
    for (size_t i = m_lines; i-- > 0;)
        m_firstStart[m_class[i]] = static_cast<int>(i);
}

} // namespace Quorvant
