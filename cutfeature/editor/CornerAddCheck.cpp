/*
 * Puts a proposed corner through a row of checks and stops at the first that fails, handing back
 * an empty pointer and the text id to show. A returned corner with refusal 0 means success; the
 * corner is built but not yet added to the set.
 */
#include "cutfeature/editor/CornerAddCheck.h"

#include "cutfeature/CornerManager.h"
#include "cutfeature/editor/CutFeatureEditorText.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPatternLoop.h"

#include <cmath>
#include <numbers>

namespace Quorvant {

namespace {

constexpr double kTolerance = 0.0001;

} // namespace

ICornerPtr CornerAddCheck::Build(PatternLoopCorner const& set, IPatternLoopPtr const& loop, Point2D const& pt,
                                 ReadKind const& readKind, int& refusal)
{
    refusal = 0;
    if (set.GetCornerAtLoc(pt)) {
        refusal = CutFeatureEditorText::CornerExists;
        return {};
    }
    if (loop->IsOpenPath(kTolerance)) {
        refusal = CutFeatureEditorText::OpenLoopCorner;
        return {};
    }
    // An angle within the tolerance of pi means that the loop runs straight through the point.
    if (std::fabs(PatternLoopProcessor::GetAngAtLoopCorner(loop, pt) - std::numbers::pi) <= kTolerance) {
        refusal = CutFeatureEditorText::SmoothCorner;
        return {};
    }
    // Zero kind and zero value mean nothing was given. If the reader leaves either at zero no
    // corner is built, and the empty pointer ends in the same refusal as a value that does not
    // fit.
    auto type = static_cast<tagCornerType>(0);
    double value = 0.0;
    readKind(type, value);
    ICornerPtr corner;
    if (static_cast<int>(type) != 0 && value != 0.0)
        corner = CornerManager::BuildCorner(set.GetID(), boost::dynamic_pointer_cast<PolygonPatternLoop>(loop), pt,
                                            type, value);
    if (!corner || !CornerManager::CheckCornerVal(loop, corner)) {
        refusal = CutFeatureEditorText::ImproperCornerParam;
        return {};
    }
    return corner;
}

} // namespace Quorvant
