#pragma once
// The geometry of sheet sizes: area, border, border polygon and unusable regions of a size, a
// quarter turn, and polygon sizes built from the loops of a drawing or from a contour file.
// Static functions. A size of a type other than rectangle or polygon gives empty results and
// is not changed.
//
// Lists handed out share their elements with the size: a caller that transforms a returned
// element transforms the size. Building the polygon of a polygon size's loop or region turns
// that stored list counter-clockwise first, in place (also through a constant size).
#include "geometrybase/GeomLoopList.h"
#include "geometrybase/Polygon2D.h"
#include "materiallib/IMaterialSize.h"
#include "materiallib/PolygonMaterial.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace Quorvant {

class MatProcessor {
public:
    // The tolerance with which the polygons of loops are built.
    static constexpr double PolygonTolerance = 0.0052;

    // Width x height; or |outer polygon| minus |region polygon| of every region (not clamped,
    // so it may be negative).
    static double GetArea(const IMaterialSize* size);
    // A rectangle's four new border lines from the origin, counter-clockwise; a polygon's outer
    // loop elements. Never null.
    static LineArc2DListPtr GetBorderGeoms(const IMaterialSize* size);
    // The outer rectangle's vertices counter-clockwise from (XMin, YMin); or the polygon of the
    // outer loop. Empty for another type.
    static boost::shared_ptr<Polygon2D> GetBorderPoly(const IMaterialSize* size);
    static boost::shared_ptr<Polygon2D> BuildOuterPolyFromMat(const IMaterialSize* size);
    // The elements of every region, region after region, in one list; never null.
    static LineArc2DListPtr GetUselessRegions(const IMaterialSize* size);
    // A copy of the region vector (the same lists).
    static LineArc2DListVector GetUselessRegionsA(const IMaterialSize* size);

    // A rectangle swaps width and height; a polygon's loop and regions turn a quarter turn
    // counter-clockwise about the origin and move back to it, and width and height follow.
    static void Rot90Degree(const IMaterialSizePtr& size);

    // One loop of four lines with equal opposite sides and a right angle gives a rectangle of
    // the loop's box; anything else a polygon whose outer loop is the loop of the largest box
    // (the others unusable regions, in list order), moved to the origin. Empty when there is
    // no outer loop (no loop, or every box of zero area).
    static IMaterialSizePtr BuildMatSize(const std::string& name, const boost::shared_ptr<GeomLoopList>& loops);

    // The polygon size of a contour file (UTF-8 path): the root's first child element holds
    // the outer contour as "x1,y1,x2,y2,..." ("C" locale), its child "SubContours" one element
    // per unusable region. Named after the file, coordinates as they stand. Empty when the file
    // does not parse, has no root, no child element, or an outer contour without text. An odd
    // count of numbers is reported (02441 outer, 54109 region) and its last number ignored.
    static PolygonMaterialPtr BuildPolyMaterialFromCcdXmlFile(const std::string& path, int64_t parentId);
};

} // namespace Quorvant
