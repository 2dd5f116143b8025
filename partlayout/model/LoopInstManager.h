#pragma once
// Static queries over loop instances: the builders (caches filled), the cache refresh, the
// searches by position, the cut direction, the pierce points on the sheet, and the polygons
// and geometric loops of the kernel. Keeps no state. A loop instance that no builder here
// made (a clone, one rebuilt from stored ids) needs UpdateCache first; until then it gives
// the neutral answers of LoopInstance.
#include "cutfeature/PatternLoopCutFeature.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/Point2D.h"
#include "geometrybase/Polygon2D.h"
#include "geometrybase/Rect2D.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstanceList.h"

#include <vector>

namespace Quorvant {

class LoopInstManager {
public:
    LoopInstManager() = delete;

    static constexpr const char* kNoGeomLoopText =
        "LoopInstManager::LoopInst_2_GeomLoop cannot generate a GeomLoop, the pLoopInstance may be not closed!";
    static constexpr const char* kNoExpandedLoopText =
        "LoopInstManager::ExpandLoopInst cannot generate a GeomLoop, the pLoopInstance may be not closed!";

    static Point2D GetPiercePt(const LoopInstance* loopInst);
    // The int is handed on to PatternLoopStartCutDataProcessor::CalcUnPiercePt.
    static Point2D GetUnPiercePt(const LoopInstance* loopInst, int atLastCopy);

    // One loop instance per feature of the placement's CAM data set, in list order.
    static LoopInstanceListPtr GetLoopInstList(PartInstanceListPtr partInsts);
    static LoopInstanceListPtr GetLoopInstList(PartInstancePtr partInst);
    static LoopInstanceListPtr GetLoopInstances_hasValidTool(PartInstancePtr partInst);
    static LoopInstanceListPtr GetOuterLoopInsts(PartInstanceListPtr partInsts);
    // Empty for a part without a boundary loop or a set without its feature.
    static LoopInstancePtr GetOuterLoopInst(PartInstancePtr partInst);
    static LoopInstanceListPtr GetInnerLoopInsts(PartInstancePtr partInst);

    // The nearest loop instance; of equally near ones the earlier.
    static LoopInstancePtr GetClosestLoopInst(LoopInstanceListPtr loopInsts, const Point2D& pt);
    // The nearest among those whose outer rect, made square about its centre, holds the point.
    static LoopInstancePtr GetClosestLoopInstEx(LoopInstanceListPtr loopInsts, const Point2D& pt);
    static LoopInstanceListPtr GetLoopInstsInRect(LoopInstanceListPtr loopInsts, const Rect2D& rect);
    // The loop's direction, swapped when the start cut runs against it.
    static tagDirection GetCloseLoopInstDir(LoopInstancePtr loopInst);
    // 1 when every element is cut in the direction of the first (1 for fewer than two).
    static int CloseLoopSameDir(LoopInstanceListPtr loopInsts);

    // Finds the feature by the stored loop id; a set without it leaves the cache as it was.
    static void UpdateCache(LoopInstancePtr loopInst);
    static void UpdateCache(LoopInstancePtr loopInst, PatternLoopCutFeaturePtr feature);

    static boost::shared_ptr<Polygon2D> LoopInst2Poly(LoopInstancePtr loopInst);
    // The polygons of every copy of an array loop (its placed elements hold the copies one
    // after the other), the loop's own polygon otherwise; empty when none is made.
    static std::vector<boost::shared_ptr<Polygon2D>> LoopInst2CopyPolys(LoopInstancePtr loopInst);
    // Where each copy lies, read from the placed elements without making polygons: the box of
    // the copy's elements and a point of its contour (the start of its first element). Every
    // copy of an array loop, the loop itself otherwise; empty without a cache.
    struct CopyPlace {
        Rect2D box;
        Point2D probe;
    };
    static std::vector<CopyPlace> GetCopyPlaces(const LoopInstance& loopInst);
    static boost::shared_ptr<GeomLoopList> LoopInsts_2_GeomLoops(LoopInstanceListPtr loopInsts);
    static boost::shared_ptr<GeomLoop> LoopInst_2_GeomLoop(const LoopInstance* loopInst);
    // The loop offset outwards by the distance on clones; the part's own loop stays as it is.
    static boost::shared_ptr<GeomLoop> ExpandLoopInst(const LoopInstance* loopInst, double distance);
    // The points of an open path that tell whether it enters a closed loop: both ends of its
    // first and of its last element (its own ends among them, whichever way the list runs) and
    // the middle of its first, and points half a millimetre apart along every element, placed
    // on the sheet; empty without a cache.
    static std::vector<Point2D> GetOpenPathProbes(const LoopInstance& loopInst);
    // Inside one of the listed loops; on an outline is not inside.
    static bool Point_is_insidePartInst(const Point2D& pt, const LoopInstanceList* loopInsts);
};

} // namespace Quorvant
