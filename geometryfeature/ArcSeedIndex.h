#pragma once
// The possible third members of an arc array seed (a, b, c), looked up instead of tried one
// by one. An arc seed needs one point equidistant (1e-4) from the other two: c as far from a
// as b is, or as far from b as a is. For every point m the others are sorted by their
// distance from m, and each one that shares a narrow band of distance with others keeps
// them as its mates; the seed's candidates are b's mates about a and a's mates about b. The
// lookup answers every point that may pass, and some that do not; the caller tests each one.
#include "geometrybase/Point2D.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class ArcSeedIndex {
public:
    explicit ArcSeedIndex(std::vector<Point2D> const& points);

    // False when the table would grow too large (points far apart, or too many distances
    // alike); every point is then a candidate.
    bool Usable() const { return m_usable; }
    // Starts the seeds of first member a (nothing to prepare).
    void Begin(uint32_t) {}
    // Appends to `out` the indices of the points that may complete the seed (a, b).
    void Candidates(uint32_t a, uint32_t b, std::vector<uint32_t>& out) const;

private:
    struct Entry {
        uint32_t point;
        uint32_t first;
        uint32_t count;
    };
    bool AddCentre(uint32_t m, std::vector<uint32_t>& keys, std::vector<uint32_t>& order,
                   std::vector<uint32_t>& scratch);
    void MatesOf(uint32_t centre, uint32_t point, std::vector<uint32_t>& out) const;

    std::vector<Point2D> const& m_points;
    bool m_usable = false;
    // The entries of centre m are m_entries[m_starts[m] .. m_starts[m + 1]), by point.
    std::vector<uint32_t> m_starts;
    std::vector<Entry> m_entries;
    std::vector<uint32_t> m_mates;
    std::vector<uint32_t> m_count;
};

} // namespace Quorvant
