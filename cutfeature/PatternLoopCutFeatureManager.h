#pragma once
// Gives the loops of a part their cutting features from the rule items of a parameter
// configuration, and keeps existing features consistent with the loops after the geometry or
// the configuration changed. Stateless.
//
// Each loop's features are assigned in the order tool, start and end cut (with leads and
// pierce), micro-joints, corners. Micro-joints go only to closed loops (IsOpenPath(0.0001)
// false), corners only to closed polygon loops, each when switched on. The start cut is
// assigned on the contour when the tool instance the loop's tool names has cut-offset type 0;
// a name the tool rule does not hold counts as any other type. Absent rule items reach the
// feature managers as empty pointers, and what the removers answer is not used.
#include "cutfeature/PatternLoopCutFeature.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/PatternLoopList.h"

#include <vector>

namespace Quorvant {

class ParamConfig;

class PatternLoopCutFeatureManager {
public:
    PatternLoopCutFeatureManager() = delete;

    // Appends one new feature set per loop, in loop order; the list is not cleared and its own
    // flag is left as it is. The one switch serves micro-joints and corners. A start cut that
    // falls in a joint's gap is moved off it (MicroJointManager::KeepGapsOffStartCut).
    static void AssignFeatures(const PatternLoopList* loops, const PatternLoopCutFeatureListPtr& features,
                               const ParamConfig* config, int assignJointsAndCorners, const Matrix2D& transform);

    // With checkExisting on, erases the sets whose loop is gone (the list's flag is left as it
    // is) and removes the invalid parts of the others. Then completes the set of every loop,
    // or appends a new set for a loop without one: the surviving sets keep their order, new
    // ones follow in loop order. Existing tools, start cuts, joints and corners are kept;
    // joints and corners are assigned only to an empty list with their switch on. The start
    // cut of every closed loop is then moved off the gaps of its joints, as on assignment.
    static void CheckIntegrity(const PatternLoopList* loops, const PatternLoopCutFeatureListPtr& features,
                               const ParamConfig* config, int checkExisting, int assignJoints, int assignCorners,
                               const Matrix2D& transform);

    // Clears the list and assigns every loop afresh, joints and corners included.
    static void ResetLoopFeature(const PatternLoopListPtr& loops, const PatternLoopCutFeatureListPtr& features,
                                 const ParamConfig* config, const Matrix2D& transform);

    // What assignment does for one set once every loop has its features, for a reset of one
    // kind to give the same: the leads kept off the part's other closed loops (every copy of
    // an array loop), halved a few times, else dropped with a line in the event log, and the
    // pierce half a kerf off every contour of the part, its own loop's too; the cross
    // corners whose figure reaches another closed loop dropped. loops: the part's loops.
    static void FitStartCutOffOtherLoops(const PatternLoopCutFeature& feature, const std::vector<IPatternLoopPtr>& loops);
    static void FitCornersOffOtherLoops(const PatternLoopCutFeature& feature, const std::vector<IPatternLoopPtr>& loops);

    // For a set on an offset loop: drops joints and corners off the loop (all corners of a
    // polygon loop that became open) and repairs the start cut; the start cut object stays.
    static void Check4Offset(const PatternLoopCutFeaturePtr& feature);
};

} // namespace Quorvant
