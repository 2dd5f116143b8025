#pragma once

#include "geometrybase/DoublePair.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/NestPolyInfo.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/RectTypes.h"
#include "geometrybase/SmallObjList.h"

#include <boost/shared_ptr.hpp>

namespace Quorvant {

// The remnant calculations of a sheet whose parts are packed against one side (tagRectSide):
// a comb of parallel rays travelling towards that side finds, band by band, where the parts
// begin, and the used region is the stepped polygon from the packed side up to there. A
// ray's coordinate is the x of its start for the bottom and top sides, the y otherwise.
//
// The part order of a side ranks points by how early something travelling towards the side
// meets them (bottom: highest first, top: lowest, left: rightmost, right: leftmost); the sheet
// order is the reverse.
class NestHelper {
public:
    NestHelper() = delete;

    // The ray spacing: width / n for bottom and top, height / n for left and right, else 0.
    static double GetRayInfo(Rect2D const& r, tagRectSide side, int n);
    // Ray i, spaced from base's lower-left corner, reaching beyond span by its own width or
    // height at both ends; it ends beyond the packed side.
    static boost::shared_ptr<Line2D> GetRayLine(Rect2D const& span, Rect2D const& base, double step, tagRectSide side, int i);
    // Appends the projections of p on the two rays: one step of the used region.
    static void AddTwoPoint(boost::shared_ptr<Point2DList> const& pts, boost::shared_ptr<Line2D> const& rayA,
                            boost::shared_ptr<Line2D> const& rayB, tagRectSide side, Point2D const& p);
    // The parts whose box holds the ray's coordinate strictly inside.
    static boost::shared_ptr<NestPolyInfoList> GetPolysByRay(Line2D const* ray, tagRectSide side,
                                                             boost::shared_ptr<NestPolyInfoList> const& polys);
    // The parts that can be met first in the open band between the rays: the nearest one by
    // its box and those reaching its far edge.
    static boost::shared_ptr<NestPolyInfoList> GetPolysWithinBeam(boost::shared_ptr<Line2D> const& rayA,
                                                                  boost::shared_ptr<Line2D> const& rayB, tagRectSide side,
                                                                  boost::shared_ptr<NestPolyInfoList> const& polys);
    // Where the ray first meets a part; empty when it meets none.
    static boost::shared_ptr<Point2D> GetRayTouchPt(Line2D const* ray, tagRectSide side,
                                                    boost::shared_ptr<NestPolyInfoList> const& polys);
    // Where the ray meets the sheet contour nearest the packed side; empty, with warning
    // 20144, when it misses the sheet.
    static boost::shared_ptr<Point2D> GetRayTouchPt_to_mat(Line2D const* ray, tagRectSide side,
                                                           boost::shared_ptr<Polygon2D> const& sheet);
    // The first part vertex met strictly inside the band; empty when none.
    static boost::shared_ptr<Point2D> GetBeamTouchPt(boost::shared_ptr<Line2D> const& rayA,
                                                     boost::shared_ptr<Line2D> const& rayB, tagRectSide side,
                                                     boost::shared_ptr<NestPolyInfoList> const& polys);
    // The used region with n bands, clipped to the sheet. Parts again after an empty band set
    // split and give an empty polygon; no part at all gives an empty polygon. A band whose
    // parts give no touch point takes the far edge of its first part's box, so no part is
    // ever cut.
    static boost::shared_ptr<Polygon2D> CalcUsedRegion(boost::shared_ptr<Polygon2D> const& sheet,
                                                       boost::shared_ptr<NestPolyInfoList> const& polys,
                                                       Rect2D const& sheetRect, Rect2D const& partsRect, tagRectSide side,
                                                       int n, bool& split);
    // Grid translations over a no-fit polygon; a sweep that collects no stretch adds nothing.
    static SmallObjList<DoublePair> CalcSglGridTran(boost::shared_ptr<Polygon2D> const& nfp);
    static SmallObjList<DoublePair> CalcPairGridTran(boost::shared_ptr<Polygon2D> const& nfp, Point2D o);
    // The position of b among c's vertices and edge midpoints whose hull with a is smallest.
    static Point2D GetMinPairAreaPos(boost::shared_ptr<Polygon2D> const& a, boost::shared_ptr<Polygon2D> const& b,
                                     boost::shared_ptr<Polygon2D> const& c, double tol);
    // c's vertices, then per edge its midpoint and the points an average edge length apart.
    // With show, each position goes to a scene of the installed visualiser.
    static boost::shared_ptr<Point2DList> GetPairPosList(Polygon2D const* a, Polygon2D const* b, Polygon2D const* c,
                                                         bool show);

    static bool BeforeTo4Bottom(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b);
    static bool BeforeTo4Top(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b);
    static bool BeforeTo4Left(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b);
    static bool BeforeTo4Right(boost::shared_ptr<NestPolyInfo> const& a, boost::shared_ptr<NestPolyInfo> const& b);
};

} // namespace Quorvant
