#pragma once
// The preparation of rapid-move avoidance searches and their use by the cutters: the search
// region of a move, the cut loops in it as obstacles, and the detour points of the searches
// inside a common-cut group and between the copies of an array pattern. Free functions, no
// state; the path itself comes from AvoidPathFinder.
#include "cutsequence/AvoidData.h"
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/Rect2D.h"
#include "partlayout/model/LoopInstanceList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

// The square about the middle of a to b with half side 0.5 |ab| times ratio.
Rect2D AvoidSearchSquare(Point2D const& a, Point2D const& b, double ratio);
// The region as cut by clip; an empty region when clip does not overlap it at all, so that no
// move is searched outside the machine's travel.
Rect2D ClipSearchRect(Rect2D const& region, Rect2D const& clip);
// The rectangle that holds no point: what a region cut away entirely becomes.
Rect2D EmptySearchRect();
bool IsEmptySearchRect(Rect2D const& r);

// The search region of a to b with the avoidance data's ratio, cut by its working rectangle.
Rect2D CalcAvoidSearchRect(Point2D const& a, Point2D const& b, AvoidDataPtr const& data);

// The closed contours, in sheet coordinates and in list order, of the loop instances that are
// no open path and whose boxes meet the region. A loop whose cached outer rectangle misses the
// region is passed by before its contour is built.
boost::shared_ptr<GeomLoopList> GetGeomLoops_inRect(LoopInstanceListPtr const& loops, Rect2D const& region);

// The loops whose cached boxes (widened as above) meet the region, in their order.
LoopInstanceListPtr GetLoops_inRect(LoopInstanceList const& loops, Rect2D const& region);

// Whether the point lies on the material of a part whose boundary loop is among the cut loops:
// strictly inside that boundary and inside an even number of the part's other cut loops (its
// holes, islands in them); each copy of an array loop counts. A rapid move that begins or ends
// there runs over that part whatever way it takes. The part instance except is passed over (the
// one the head has just cut, which it leaves).
bool OnCutPart(LoopInstanceList const& cutLoops, Point2D const& point, int64_t except = -1);

// The detour points of a finder path for a cutter, and its failure flag: no path, flag 1; a
// free straight move or a single point, no points and flag 0; else the points between the
// ends, flag 0.
boost::shared_ptr<Point2DList> CutterTracePts(Point2DList const& path, int& noPath);

// The search between two edges of a common-cut group around the loops already cut, in the
// region of the avoidance data. An empty region gives flag 1 without a search.
boost::shared_ptr<Point2DList> FindAvoidTrace_4_comCut(Point2D const& a, Point2D const& b, LoopInstanceList const* cutLoops,
                                                       int* noPath, AvoidDataPtr const& data);
// The search between two copies of an array pattern, with the region and obstacles that the
// array's cutter built once for the whole array.
boost::shared_ptr<Point2DList> FindAvoidTrace_4_arrayPattern(Point2D const& a, Point2D const& b, Rect2D const& region,
                                                             int* noPath, boost::shared_ptr<GeomLoopList> const& loops,
                                                             double distance);

} // namespace Quorvant
