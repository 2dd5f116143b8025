#pragma once
// The possible third members of an arc array seed (a, b, c), looked up instead of tried one
// by one. An arc seed needs one point equidistant (1e-4) from the other two: c as far from a
// as b is, or as far from b as a is. About every point m, the distances of the others are
// keyed in steps of 5e-4, and each point whose key has another within one step keeps those
// others as its mates; the seed's candidates are b's mates about a and a's mates about b.
// The lookup answers every point that may pass, and some that do not; the caller tests each
// one. A line seed's third member (one step beyond b, or on a) is as far from b as a is: a's
// mates about b hold it, so the same table serves the line seeds too (Middle::Second).
//
// The points with mates are found without sorting every centre's distances: a bitmap of
// coarse buckets of the squared distances marks the buckets met once and those met twice or
// next to one met, and only the points whose bucket is of the second kind (a few in a hundred
// where the points spread) pass and are keyed (the only roots taken); the same test on the
// keys in buckets 32 times finer, hashed into a small bitmap, sifts those, and the few left
// are sorted by key.
#include "geometrybase/Point2D.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace Quorvant {

class ArcSeedIndex {
public:
    // Which member of a seed (a, b, c) may be the one equidistant from the other two: a or b
    // (an arc seed), or only b (a line seed: c near b + (b - a), or near a, is as far from b
    // as a is).
    enum class Middle { FirstOrSecond, Second };

    // `maxMates` bounds the table (Usable answers false beyond it); a `matesPerCentre` other
    // than 0 bounds it as it is made too, to that many a centre made so far (plus a few
    // thousand), so that where the distances are much alike it gives up after a few centres.
    explicit ArcSeedIndex(std::vector<Point2D> const& points, size_t maxMates = kMaxMates, size_t matesPerCentre = 0);

    // False when the table would grow too large (points far apart, or too many distances
    // alike) or a coordinate is not finite; every point is then a candidate.
    bool Usable() const { return m_usable; }
    // Starts the seeds of first member a: lists the points b for which Candidates(a, b) may
    // answer anything (Partners, each once), for seeds whose middle member is as `middle` says.
    void Begin(uint32_t a, Middle middle = Middle::FirstOrSecond);
    std::vector<uint32_t> const* Partners() const { return &m_partners; }
    // No bound by x (the partners serve).
    double RightmostB() const { return std::numeric_limits<double>::infinity(); }
    // Appends to `out` the indices of the points that may complete the seed (a, b), a the
    // point of the last Begin.
    void Candidates(uint32_t a, uint32_t b, std::vector<uint32_t>& out) const;

    static constexpr size_t kMaxMates = size_t(1) << 25;

private:
    struct Entry {
        uint32_t point;
        uint32_t first;
        uint32_t count;
    };
    struct Scratch;
    bool AddCentre(uint32_t m, Scratch& scratch);
    void Append(uint32_t entry, std::vector<uint32_t>& out) const;

    size_t m_n = 0;
    size_t m_maxMates = kMaxMates;
    size_t m_matesPerCentre = 0;
    bool m_usable = false;
    // The entries of centre m are m_entries[m_starts[m] .. m_starts[m + 1]), by point.
    std::vector<uint32_t> m_starts;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_mates;
    // The entries naming point y, as (centre, entry): m_asPoint[m_pointStarts[y] ..
    // m_pointStarts[y + 1]).
    std::vector<uint32_t> m_pointStarts;
    std::vector<std::pair<uint32_t, uint32_t>> m_asPoint;
    // For the point of the last Begin: each partner's entry (+1) about that point and that
    // point's entry (+1) about the partner, 0 for none.
    std::vector<uint32_t> m_pointAbout, m_aboutPoint;
    std::vector<uint32_t> m_partners;
};

} // namespace Quorvant
