#pragma once
// A hash grid of the end points of a set of patterns, for loop building: which patterns may
// have an end within the tolerance of a point. Cells are at least the tolerance wide, so the
// 3 x 3 cells around a point hold every end that lies within the tolerance of it (and
// others that the caller's exact test rejects). Patterns are named by their slot, the
// position they had in the vector the index was built from; ends that are no finite point
// are left out, as they never lie within a tolerance of anything.
#include "geometrybase/Point2D.h"
#include "geometryfeature/IPattern.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Quorvant {

class PatternEndIndex {
public:
    PatternEndIndex(std::vector<IPatternPtr> const& patterns, double tol);

    // Takes the slot out of the index (placed patterns are no candidates any more).
    void Remove(std::size_t slot);
    // Appends to out the slots with an end in the cells around p; a slot may be listed twice.
    void Near(Point2D const& p, std::vector<std::size_t>& out) const;

private:
    struct Cell {
        std::int64_t x = 0;
        std::int64_t y = 0;
        bool valid = false;
    };
    Cell CellOf(Point2D const& p) const;
    static std::uint64_t Key(std::int64_t x, std::int64_t y);

    double m_cellSize;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> m_cells;
    // Per slot the cells of its two ends.
    std::vector<Cell> m_startCell;
    std::vector<Cell> m_endCell;
};

} // namespace Quorvant
