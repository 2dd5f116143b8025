#pragma once
// A plain grid over the boxes of the loops cut so far, filled as the sequences are cut, so that
// a rapid move looks only at the loops near its line instead of every loop of the sheet.
#include "geometrybase/GeomLoop.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Rect2D.h"
#include "partlayout/model/LoopInstanceList.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quorvant {

class CutLoopGrid {
public:
    // cell: the side of a cell (a loop's typical size serves well); a side not above zero
    // takes 1.
    explicit CutLoopGrid(double cell);

    // The side fitting the loops: the mean of their boxes' sides (1 when there is none).
    static double CellFor(LoopInstanceList const& loops);

    void Add(LoopInstancePtr const& loop);
    void Add(LoopInstanceList const& loops);
    size_t Size() const { return m_loops.size(); }

    // The contours of the loops whose boxes the segment from a to b, widened by margin, may
    // meet, as GetGeomLoops_inRect builds them for the segment's box widened by margin: the same
    // contours that meet the segment, of far fewer loops.
    boost::shared_ptr<GeomLoopList> Near(Point2D const& a, Point2D const& b, double margin) const;

private:
    long long CellX(double x) const;
    long long CellY(double y) const;
    static std::uint64_t Key(long long ix, long long iy);

    double m_cell;
    LoopInstanceList m_loops;
    std::vector<Rect2D> m_boxes;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> m_cells;
    std::vector<std::uint32_t> m_wide; // boxes over too many cells, looked at by every query
    mutable std::vector<std::uint32_t> m_seen;
    mutable std::uint32_t m_stamp = 0;
};

} // namespace Quorvant
