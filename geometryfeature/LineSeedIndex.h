#pragma once
// The places where the third member of a line array seed (a, b, c) can lie, looked up in a
// grid of the base points instead of tried one by one. A line seed needs c in the direction
// of b from a (1e-4 rad) and b-c as long as a-b (1e-4): c then lies near b + (b - a), or near
// a itself. The lookup answers every point that may pass those tests, and some that do not;
// the caller tests each one as before.
#include "geometrybase/Point2D.h"

#include <cstdint>
#include <vector>

namespace Quorvant {

class LineSeedIndex {
public:
    explicit LineSeedIndex(std::vector<Point2D> const& points);

    // False when the points do not suit a grid (a coordinate not finite); every point is then
    // a candidate.
    bool Usable() const { return m_usable; }
    // Starts the seeds of first member a: finds the points that lie near a.
    void Begin(uint32_t a);
    // Appends to `out` the indices of the points that may complete the seed (a, b), a the
    // point of the last Begin.
    void Candidates(uint32_t a, uint32_t b, std::vector<uint32_t>& out) const;

private:
    void Near(Point2D const& at, double radius, std::vector<uint32_t>& out) const;
    int64_t Column(double x) const;
    int64_t Row(double y) const;

    std::vector<Point2D> const& m_points;
    bool m_usable = false;
    double m_minX = 0, m_minY = 0, m_cell = 1;
    int64_t m_columns = 0, m_rows = 0;
    // The points of cell (column, row) are m_members[m_starts[c] .. m_starts[c + 1]).
    std::vector<uint32_t> m_starts;
    std::vector<uint32_t> m_members;
    double m_span = 0;
    std::vector<uint32_t> m_nearFirst;
};

} // namespace Quorvant
