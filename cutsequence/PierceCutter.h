#pragma once
// The single pierce node that starts a cut and the single un-pierce node that ends it.
#include "cutfeature/LoopCutSide.h"
#include "cutsequence/CutNodeList.h"
#include "geometrybase/Point2D.h"

namespace Quorvant {

class PierceCutter {
public:
    // A list of one DoPierceNode at the point with the given side and flags.
    static CutNodeListPtr GenDoPierceCutNodes(const Point2D& pt, tagLoopCutSide side, int dropHead, int realPierce,
                                              int startFlyCut);
    // A list of one UnPierceNode at the point with the given flags.
    static CutNodeListPtr GenUnPierceCutNodes(const Point2D& pt, int raiseHead, int endFlyCut);
};

} // namespace Quorvant
