#pragma once
// Points hashed by cells of the coincidence tolerance, to answer "is some point at p"
// (|dx| + |dy| < 0.0001) without walking them all: a point at p lies in p's cell or in one of
// the eight around it.
#include "geometrybase/Point2D.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quorvant {

class PointLattice {
public:
    static constexpr double Tolerance = 0.0001;

    explicit PointLattice(std::vector<Point2D> const& points);
    bool Has(Point2D const& p) const;

private:
    static std::int64_t Cell(double v);
    static std::uint64_t Key(std::int64_t cx, std::int64_t cy);

    std::unordered_map<std::uint64_t, std::vector<Point2D>> m_cells;
};

} // namespace Quorvant
