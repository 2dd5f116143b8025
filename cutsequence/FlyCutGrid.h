#pragma once
// The grid of holes of a fly-cut sequence, as FlyCutSequence::Build_FlyCutGrid works it out
// from the holes' geometry: the holes' loops on the sheet in hole order, the corner hole (the
// lowest, then leftmost), the hole that gives the first grid direction from it and the count
// along it, and the same for the second direction. -1 and 0 where nothing was found.
#include "geometrybase/GeomLoopList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

struct FlyCutGrid {
    boost::shared_ptr<GeomLoopList> geomLoops;
    int cornerHoleIdx = -1;
    int firstDirHoleIdx = -1;
    int firstDirHoleCount = 0;
    int secondDirHoleIdx = -1;
    int secondDirHoleCount = 0;
};

} // namespace Quorvant
