#pragma once
// Test support: parts of known geometry for the editor tests, every list and loop real.
// MakeFactoryPart's layout, in world units (the bed shows 0 .. 100):
//  - the boundary: a square of four lines (5, 5) - (95, 95), counter-clockwise from (5, 5);
//  - a circle hole at (20, 20), radius 5;
//  - a line array of a circle (control pattern at (40, 20), radius 3) along +x, spacing 10,
//    3 copies (40, 50, 60);
//  - an open chain of two lines (20, 70) - (40, 70) - (40, 85).
// List order: the four square lines, the hole, the control circle, the array, the chain.
// Loops are built by PatternLoopBuilder, caches filled, the boundary chosen, flags cleared.
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"

#include <array>
#include <memory>
#include <vector>

namespace Quorvant::Testing {

struct FactoryPart {
    PatternListPtr patterns;
    PatternLoopListPtr loops;
    std::array<IPatternPtr, 4> square;
    IPatternPtr hole;
    IPatternPtr control;
    IArrayPatternPtr array;
    std::array<IPatternPtr, 2> chain;
};

FactoryPart MakeFactoryPart();

// The loops of the patterns built anew as the part's loader would: caches filled, boundary
// chosen.
PatternLoopListPtr BuildLoops(PatternListPtr const& patterns);

// A circle array's control pattern made and tied both ways (relations 100 and 101); the
// control gets its cache, the array too.
void TieArray(IArrayPatternPtr const& array, IPatternPtr const& control);

// One pattern of every kind (line, rectangle, arc, circle, single-D, round corner, line
// array, triangle, obround, ellipse, double-D, radius slot, arc array, circle array, grid
// array, polygon), in that order, caches filled; each array tied to a control circle of its
// own, which is not in the list.
std::vector<IPatternPtr> OnePatternOfEveryKind();

// Clears the modified flags of both lists and of every pattern, as a save does.
void ClearModifiedFlags(PatternListPtr const& patterns, PatternLoopListPtr const& loops);

} // namespace Quorvant::Testing
