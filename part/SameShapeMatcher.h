#pragma once
// Whether two parts have the same shape, and the matrix that carries the first onto the
// second; the merge of a part list into one part per shape.
//
// Two parts have the same shape when one matrix carries the first part's outer loop onto the
// second's (PatternLoopProcessor::TwoCloseLoops_sameShape) and, under that same matrix, every
// closed and every open inner loop of the first coincides with one of the second's (a loop of
// the second may partner several of the first). Where the outer loops leave the rotation open
// (one circle, or several matrices), the candidate matrices come from the gravity rays: rays
// from the outer loop's centre to the centres of the closed inner loops and to both ends of
// the open ones, matched rotation by rotation; such a matrix counts only where it carries the
// outer loop onto the other's as well.
//
// A loop that gives no polygon, and so no centre, is reported with the debug warning and
// leaves its part without rays: the comparison that needs them answers no.
#include "geometrybase/Matrix2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/GravityRay.h"
#include "part/PartList.h"
#include "part/PartShape.h"
#include "part/SameShapeStats.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Quorvant {

using SameShapeMatrixMap = std::map<int64_t, std::vector<Matrix2D>>;

class SameShapeMatcher {
public:
    SameShapeMatcher() = delete;

    // Tolerance of loop openness, of angles, lengths and coinciding centres.
    static constexpr double Tolerance = 0.0001;
    // Angle tolerance of MathEx::GetUnsignedAng.
    static constexpr double AngleTolerance = 1e-9;
    // Largest distance of an arc from its polygon.
    static constexpr double ArcTolerance = 0.0052;

    // Same shape: out gets the matrix carrying a onto b. On false out is untouched.
    static bool SameShape(PartShape const& a, PartShape const& b, Matrix2D& out, SameShapeStats* stats = nullptr);

    // Keeps, of every group of parts of one shape, the first; each later one's matrix (from the
    // kept part onto it) is appended under the kept part's id. The result shares the parts.
    static PartListPtr Merge(PartList const* parts, SameShapeMatrixMap& matrices, SameShapeStats* stats = nullptr);

    // The candidate matrices of the gravity rays of two parts, one per rotation of b's rays
    // that matches a's, in rotation order. noRays is set when neither part has a ray.
    static std::vector<Matrix2D> CalcMatrix_by_innerLoops(IPatternLoop const* outerA, PatternLoopList const* closedA,
                                                          PatternLoopList const* openA, IPatternLoop const* outerB,
                                                          PatternLoopList const* closedB, PatternLoopList const* openB,
                                                          bool& noRays);
    static std::vector<Matrix2D> MatricesByRays(PartShape::Rays const& a, PartShape::Rays const& b, bool& noRays);

    // The sorted rays of a part; valid (when given) is cleared when a loop gave no centre,
    // and the rays are then empty.
    static GravityRayList CalcGravityRayData(IPatternLoop const* outer, PatternLoopList const* closed,
                                             PatternLoopList const* open, bool* valid = nullptr);
    // The turns and lengths of sorted rays (PartShape::Rays).
    static PartShape::Rays MakeRays(GravityRayList rays, bool valid);
};

} // namespace Quorvant
