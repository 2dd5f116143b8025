#include "geometryfeature/ArcSeedIndex.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Quorvant {

namespace {

// Distances are keyed in units of 5e-4: two within 1e-4 of each other have keys at most 1
// apart, rounding included.
constexpr double kKeyScale = 2e3;
// Keys stay below 2^31 (the conversion from double is then a plain one).
constexpr double kMaxKey = 2.0e9;
constexpr uint32_t kWindow = 1;
// 32 to 64 buckets a point: a point with no mate passes the bitmap with a chance of a few in
// a hundred where the distances spread evenly.
constexpr size_t kBucketsPerPoint = 128;
// The room a bound a centre gives the first centres.
constexpr size_t kMatesAtStart = 4096;

// The second sieve: buckets 32 times finer, hashed into 32,768 bits.
constexpr int kFineShift = 5;
constexpr int kFineBits = 15;
constexpr size_t kFineWords = (size_t(1) << kFineBits) / 64;

// The same test again on the points that passed the first bitmap, on their keys in buckets
// of 2^(shift - 5) keys (the mates of a point passed too, and stay within one fine bucket
// of it); a hash of the fine buckets into a small table only lets more through. Keeps those
// that pass (at the front of `passed`, their number answered) and leaves `table` cleared.
size_t ArcSeedSift(uint64_t* passed, size_t count, int shift, std::vector<uint64_t>& table)
{
    int const fineShift = std::max(shift - kFineShift, 0);
    uint64_t* bits = table.data();
    auto const slot = [fineShift](uint64_t packed, int64_t step) {
        uint64_t const bucket = ((packed >> 32) >> fineShift) + 1 + static_cast<uint64_t>(step);
        return static_cast<uint32_t>((bucket * 0x9E3779B97F4A7C15ULL) >> (64 - kFineBits));
    };
    auto const once = [bits](uint32_t b) { return (bits[2 * (b >> 6)] >> (b & 63)) & 1; };
    auto const twice = [bits](uint32_t b) { return (bits[2 * (b >> 6) + 1] >> (b & 63)) & 1; };
    for (size_t j = 0; j < count; ++j) {
        uint32_t const b = slot(passed[j], 0);
        uint64_t* const word = bits + 2 * (b >> 6);
        uint64_t const mask = uint64_t(1) << (b & 63);
        word[1] |= word[0] & mask;
        word[0] |= mask;
    }
    // Those kept go to the front by swaps, so that all are still there to clear the bits.
    size_t kept = 0;
    for (size_t j = 0; j < count; ++j) {
        uint64_t const packed = passed[j];
        uint64_t const keep = twice(slot(packed, 0)) | once(slot(packed, -1)) | once(slot(packed, 1));
        passed[j] = passed[kept];
        passed[kept] = packed;
        kept += keep;
    }
    for (size_t j = 0; j < count; ++j) {
        uint32_t const b = slot(passed[j], 0);
        bits[2 * (b >> 6)] = bits[2 * (b >> 6) + 1] = 0;
    }
    return kept;
}

} // namespace

struct ArcSeedIndex::Scratch {
    std::vector<double> xs, ys;
    // The squared distances about the centre.
    std::vector<double> squares;
    // Bucket b (the squared distance over the bucket width, plus one) is bit b & 63 of words[2 (b >> 6)] where met
    // and of words[2 (b >> 6) + 1] where met twice or a neighbour of it was met at all.
    std::vector<uint64_t> words;
    std::vector<uint64_t> passed;
    std::vector<uint64_t> fine = std::vector<uint64_t>(2 * kFineWords, 0);
};

ArcSeedIndex::ArcSeedIndex(std::vector<Point2D> const& points, size_t maxMates, size_t matesPerCentre)
    : m_n(points.size()), m_maxMates(maxMates), m_matesPerCentre(matesPerCentre)
{
    if (points.empty())
        return;
    Scratch scratch;
    double minX = points[0].X(), maxX = minX, minY = points[0].Y(), maxY = minY;
    for (Point2D const& p : points) {
        if (!std::isfinite(p.X()) || !std::isfinite(p.Y()))
            return;
        minX = std::min(minX, p.X());
        maxX = std::max(maxX, p.X());
        minY = std::min(minY, p.Y());
        maxY = std::max(maxY, p.Y());
        scratch.xs.push_back(p.X());
        scratch.ys.push_back(p.Y());
    }
    // No distance is longer than the box's diagonal (give or take a rounding).
    if (!(std::hypot(maxX - minX, maxY - minY) * kKeyScale * (1 + 1e-9) + 1 < kMaxKey))
        return;
    scratch.squares.resize(m_n);
    scratch.passed.resize(m_n);

    m_starts.reserve(m_n + 1);
    m_starts.push_back(0);
    for (uint32_t m = 0; m < m_n; ++m) {
        if (!AddCentre(m, scratch)) {
            m_starts.clear();
            m_entries.clear();
            m_mates.clear();
            return;
        }
    }

    m_pointStarts.assign(m_n + 1, 0);
    for (Entry const& e : m_entries)
        ++m_pointStarts[e.point + 1];
    for (size_t y = 1; y <= m_n; ++y)
        m_pointStarts[y] += m_pointStarts[y - 1];
    m_asPoint.resize(m_entries.size());
    std::vector<uint32_t> fill(m_pointStarts.begin(), m_pointStarts.end() - 1);
    for (uint32_t m = 0; m < m_n; ++m)
        for (uint32_t e = m_starts[m]; e < m_starts[m + 1]; ++e)
            m_asPoint[fill[m_entries[e].point]++] = {m, e};
    m_pointAbout.assign(m_n, 0);
    m_aboutPoint.assign(m_n, 0);
    m_usable = true;
}

namespace {

// squares[y] = |c - p_y|^2 for y in [0, n), by the expression of Point2D::DistanceTo under
// its root (SSE2 computes the same values two at a time). Answers the largest.
double ArcSeedSquares(double cx, double cy, double const* xs, double const* ys, size_t n, double* squares)
{
    size_t y = 0;
    double top = 0;
#if defined(__SSE2__)
    __m128d const vcx = _mm_set1_pd(cx), vcy = _mm_set1_pd(cy);
    __m128d vtop = _mm_setzero_pd();
    for (; y + 2 <= n; y += 2) {
        __m128d const dx = _mm_sub_pd(vcx, _mm_loadu_pd(xs + y));
        __m128d const dy = _mm_sub_pd(vcy, _mm_loadu_pd(ys + y));
        __m128d const q = _mm_add_pd(_mm_mul_pd(dx, dx), _mm_mul_pd(dy, dy));
        vtop = _mm_max_pd(vtop, q);
        _mm_storeu_pd(squares + y, q);
    }
    double lanes[2];
    _mm_storeu_pd(lanes, vtop);
    top = std::max(lanes[0], lanes[1]);
#endif
    for (; y < n; ++y) {
        double const q = (cx - xs[y]) * (cx - xs[y]) + (cy - ys[y]) * (cy - ys[y]);
        top = std::max(top, q);
        squares[y] = q;
    }
    return top;
}

// floor(|c - p| kKeyScale) from the squared distance, as Point2D::DistanceTo rounds it.
uint32_t ArcSeedKey(double square)
{
    return static_cast<uint32_t>(static_cast<int32_t>(std::sqrt(square) * kKeyScale));
}

} // namespace

bool ArcSeedIndex::AddCentre(uint32_t m, Scratch& scratch)
{
    uint32_t const n = static_cast<uint32_t>(m_n);
    double const* squares = scratch.squares.data();
    double const top = ArcSeedSquares(scratch.xs[m], scratch.ys[m], scratch.xs.data(), scratch.ys.data(), n,
                                      scratch.squares.data());
    // The buckets are of squared distances, so that only the points that pass need the root:
    // two keys at most kWindow apart are distances less than 2 / kKeyScale apart, no longer
    // than the longest, so their squares differ by less than 4 longest / kKeyScale (rounding
    // included with the margin); a bucket that wide puts them in the same bucket or in
    // neighbours. Wider where the points are few, for the bitmap's sake.
    double const longest = std::sqrt(top);
    double const width = std::max(longest * (4.4 / kKeyScale), top / double(kBucketsPerPoint * n));
    double const perWidth = width > 0 ? 1 / width : 0;
    // The sift's buckets are of keys: 2^(shift - 5) keys, where 2^shift keys make about
    // kBucketsPerPoint buckets a point.
    uint32_t const topKey = ArcSeedKey(top);
    int shift = 0;
    while ((topKey >> shift) >= kBucketsPerPoint * n)
        ++shift;
    size_t const bucketWords = (static_cast<uint32_t>(top * perWidth) + 3) / 64 + 1;
    size_t const words = 2 * bucketWords;
    scratch.words.assign(words, 0);
    uint64_t* bits = scratch.words.data();
    auto const bucket = [squares, perWidth](uint32_t y) { return static_cast<uint32_t>(squares[y] * perWidth) + 1; };
    // A point with a key within kWindow of another's lies in the same bucket as that one
    // (then met twice) or in a neighbour; both pass. Marking a bucket marks its neighbours
    // as passing at once (in the next word's or the last one's at a word's ends), so that
    // the test of a point reads one bit.
    auto const mark = [&](uint32_t from, uint32_t to) {
        for (uint32_t y = from; y < to; ++y) {
            uint32_t const b = bucket(y);
            uint64_t* const word = bits + 2 * (b >> 6);
            uint64_t const mask = uint64_t(1) << (b & 63);
            word[1] |= (word[0] & mask) | mask << 1 | mask >> 1;
            word[0] |= mask;
            if ((b & 63) == 0)
                word[-1] |= uint64_t(1) << 63;
            else if ((b & 63) == 63)
                word[3] |= 1;
        }
    };
    mark(0, m);
    mark(m + 1, n);
    uint64_t* passed = scratch.passed.data();
    size_t count = 0;
    auto const pass = [&](uint32_t from, uint32_t to) {
        for (uint32_t y = from; y < to; ++y) {
            uint32_t const b = bucket(y);
            passed[count] = y;
            count += (bits[2 * (b >> 6) + 1] >> (b & 63)) & 1;
        }
    };
    pass(0, m);
    pass(m + 1, n);
    for (size_t j = 0; j < count; ++j)
        passed[j] |= uint64_t(ArcSeedKey(squares[passed[j]])) << 32;
    count = ArcSeedSift(passed, count, shift, scratch.fine);
    std::sort(passed, passed + count);

    auto const keyOf = [passed](size_t j) { return static_cast<uint32_t>(passed[j] >> 32); };
    size_t const firstEntry = m_entries.size();
    size_t lo = 0, hi = 0;
    for (size_t j = 0; j < count; ++j) {
        uint32_t const k = keyOf(j);
        while (keyOf(lo) + kWindow < k)
            ++lo;
        while (hi < count && keyOf(hi) <= k + kWindow)
            ++hi;
        if (hi - lo < 2)
            continue;
        m_entries.push_back({static_cast<uint32_t>(passed[j]), static_cast<uint32_t>(m_mates.size()),
                             static_cast<uint32_t>(hi - lo - 1)});
        for (size_t t = lo; t < hi; ++t)
            if (t != j)
                m_mates.push_back(static_cast<uint32_t>(passed[t]));
        if (m_mates.size() > m_maxMates)
            return false;
        if (m_matesPerCentre && m_mates.size() > m_matesPerCentre * (m + size_t(1)) + kMatesAtStart)
            return false;
    }
    std::sort(m_entries.begin() + static_cast<std::ptrdiff_t>(firstEntry), m_entries.end(),
              [](Entry const& l, Entry const& r) { return l.point < r.point; });
    m_starts.push_back(static_cast<uint32_t>(m_entries.size()));
    return true;
}

void ArcSeedIndex::Begin(uint32_t a, Middle middle)
{
    for (uint32_t b : m_partners)
        m_pointAbout[b] = m_aboutPoint[b] = 0;
    m_partners.clear();
    if (middle == Middle::FirstOrSecond) {
        for (uint32_t e = m_starts[a]; e < m_starts[a + 1]; ++e) {
            uint32_t const b = m_entries[e].point;
            m_pointAbout[b] = e + 1;
            m_partners.push_back(b);
        }
    }
    for (uint32_t t = m_pointStarts[a]; t < m_pointStarts[a + 1]; ++t) {
        auto const [b, e] = m_asPoint[t];
        m_aboutPoint[b] = e + 1;
        if (!m_pointAbout[b])
            m_partners.push_back(b);
    }
}

void ArcSeedIndex::Append(uint32_t entry, std::vector<uint32_t>& out) const
{
    Entry const& e = m_entries[entry];
    out.insert(out.end(), m_mates.begin() + e.first, m_mates.begin() + e.first + e.count);
}

void ArcSeedIndex::Candidates(uint32_t, uint32_t b, std::vector<uint32_t>& out) const
{
    if (m_pointAbout[b])
        Append(m_pointAbout[b] - 1, out);
    if (m_aboutPoint[b])
        Append(m_aboutPoint[b] - 1, out);
}

} // namespace Quorvant
