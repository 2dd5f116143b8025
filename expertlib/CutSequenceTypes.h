#pragma once
// The values that the cut sequence and nesting rules store and sequencing and nesting read.
// The start corner is the geometry kernel's tagRectCorner (1 lower left, 2 lower right,
// 3 upper left, 4 upper right), the cut direction its tagDirection (0 CW, 1 CCW) and the
// global cut direction its tagPosition (0 toward -X, 1 toward +X, 2 toward +Y, 3 toward -Y).
#include "geometrybase/GeomLoop.h"
#include "geometrybase/RectTypes.h"

namespace Quorvant {

// The order in which parts or the loops of a part are sequenced.
enum tagSeqPolicyType { SEQ_POLICY_SHORTEST = 0, SEQ_POLICY_X = 1, SEQ_POLICY_Y = 2 };

// Which loops collision avoidance may move the start cut point of.
enum AdjustStartCutPtType { ADJUST_INNER_HOLES = 0, ADJUST_ALL_CONTOURS = 1 };

// The direction in which nesting fills a sheet.
enum tagXYDirection { XY_DIRECTION_X = 1, XY_DIRECTION_Y = 2 };

} // namespace Quorvant
