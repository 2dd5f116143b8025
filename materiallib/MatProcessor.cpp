/*
 * Answers geometric questions about sheet sizes and builds sizes from drawing loops or contour
 * files. Queries sort a size with IsRect and AsPolygon: rectangles are worked out from their
 * dimensions, polygons from their stored loops. PolygonOf is the one route from a stored loop to a
 * polygon, so areas and borders use the same arc approximation. Both builders take a polygon's
 * width and height from the box of its outer loop, but only BuildMatSize moves the result to the
 * origin.
 */
#include "materiallib/MatProcessor.h"

#include "geometrybase/GeomLoop.h"
#include "geometrybase/GeomLoopMgr.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/Matrix2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "materiallib/RectMaterial.h"
#include "utility/DebugWarner.h"
#include "utility/NumberText.h"
#include "utility/PathHelper.h"
#include "utility/StringUtil.h"

#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <cmath>

namespace Quorvant {

namespace {

// Half of pi: a quarter turn in radians, counter-clockwise when positive.
constexpr double kQuarterTurn = 1.5707963267948966;

// Gives null for a null size, another type or a failed cast, so callers need to test just the one
// pointer.
const PolygonMaterial* AsPolygon(const IMaterialSize* size)
{
    return size && size->GetType() == MAT_SIZE_POLYGON ? dynamic_cast<const PolygonMaterial*>(size) : nullptr;
}

bool IsRect(const IMaterialSize* size)
{
    return size && size->GetType() == MAT_SIZE_RECT;
}

boost::shared_ptr<Polygon2D> PolygonOf(const LineArc2DListPtr& loop)
{
    if (!loop)
        return boost::shared_ptr<Polygon2D>();
    return PolygonBuilder::BuildPolyFromLineArc(loop, POLY_FROM_ARC_TANGENT, MatProcessor::PolygonTolerance, 1);
}

// The absolute value makes the result independent of the direction of the loop. A missing loop
// counts as 0, which lets GetArea subtract regions without checking them.
double AbsArea(const LineArc2DListPtr& loop)
{
    boost::shared_ptr<Polygon2D> polygon = PolygonOf(loop);
    return polygon ? std::fabs(polygon->GetArea()) : 0.0;
}

// Copies the pointers, not the elements: both lists then refer to the same lines and arcs.
// Rot90Degree depends on this.
void Append(LineArc2DList& to, const LineArc2DListPtr& from)
{
    if (from)
        to.insert(to.end(), from->begin(), from->end());
}

// The vertices of a contour element's text; empty without text. An odd count is reported
// with the code and the last number left out.
boost::shared_ptr<Polygon2D> ContourPolygon(const tinyxml2::XMLElement* element, const char* oddCode)
{
    const char* text = element ? element->GetText() : nullptr;
    if (!text)
        return boost::shared_ptr<Polygon2D>();
    const std::vector<std::string> items = StringUtil::SplitString(text, ",");
    if (items.size() % 2 != 0)
        DebugWarner::Warn(std::string(oddCode));
    auto polygon = boost::make_shared<Polygon2D>();
    // The bound i + 1 < size drops an unpaired last number: "1,2,3" gives the single vertex (1,2).
    for (size_t i = 0; i + 1 < items.size(); i += 2)
        polygon->push_back(Point2D(NumberText::Atof(items[i]), NumberText::Atof(items[i + 1])));
    // The file may list a contour in either direction; from here on it runs counter-clockwise.
    polygon->AdjustToCCW();
    return polygon;
}

// One loop of exactly four lines with equal opposite sides and a right angle between the first
// two; arcs are not looked at.
bool IsRectLoop(const LineArc2DList& elements)
{
    std::vector<const Line2D*> lines;
    for (const auto& element : elements) {
        if (element && element->GetType() == LINE_2D)
            lines.push_back(dynamic_cast<const Line2D*>(element.get()));
    }
    // The null tests cover an element that reports LINE_2D but fails the cast to Line2D.
    if (lines.size() != 4 || !lines[0] || !lines[1] || !lines[2] || !lines[3])
        return false;
    // The dot product of two adjacent sides is zero at a right angle. Sides (100,0) and (0,50)
    // give 0 and pass; a slanted second side (10,50) gives 1000 and fails, even though its
    // opposite sides are equal.
    const double dot = lines[0]->GetDX() * lines[1]->GetDX() + lines[0]->GetDY() * lines[1]->GetDY();
    return std::fabs(lines[0]->GetLength() - lines[2]->GetLength()) <= 1e-4 &&
           std::fabs(lines[1]->GetLength() - lines[3]->GetLength()) <= 1e-4 && std::fabs(dot) <= 1e-9;
}

} // namespace

double MatProcessor::GetArea(const IMaterialSize* size)
{
    if (IsRect(size))
        return size->GetWidth() * size->GetHeight();
    const PolygonMaterial* polygon = AsPolygon(size);
    if (!polygon)
        return 0.0;
    // An outer loop of 100 x 50 with one region of 10 x 10 gives 5000 - 100 = 4900. Regions that
    // overlap each other are subtracted in full each time.
    double area = AbsArea(polygon->GetOuterLoop());
    for (const LineArc2DListPtr& region : polygon->GetUselessRegion())
        area -= AbsArea(region);
    return area;
}

LineArc2DListPtr MatProcessor::GetBorderGeoms(const IMaterialSize* size)
{
    auto border = boost::make_shared<LineArc2DList>();
    if (IsRect(size)) {
        const double w = size->GetWidth();
        const double h = size->GetHeight();
        const Point2D corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        // The modulo closes the border: for i = 3 the line runs from (0,h) back to corner 0.
        for (int i = 0; i < 4; ++i)
            border->push_back(boost::make_shared<Line2D>(corners[i], corners[(i + 1) % 4]));
    } else if (const PolygonMaterial* polygon = AsPolygon(size)) {
        Append(*border, polygon->GetOuterLoop());
    }
    return border;
}

boost::shared_ptr<Polygon2D> MatProcessor::GetBorderPoly(const IMaterialSize* size)
{
    if (IsRect(size)) {
        // Uses the size's own outer rectangle, whereas GetBorderGeoms builds its lines from width
        // and height starting at (0,0).
        const Rect2D r = size->GetOuterRect();
        return boost::make_shared<Polygon2D>(std::initializer_list<Point2D>{
            Point2D(r.GetXMin(), r.GetYMin()), Point2D(r.GetXMax(), r.GetYMin()), Point2D(r.GetXMax(), r.GetYMax()),
            Point2D(r.GetXMin(), r.GetYMax())});
    }
    const PolygonMaterial* polygon = AsPolygon(size);
    return polygon ? PolygonOf(polygon->GetOuterLoop()) : boost::shared_ptr<Polygon2D>();
}

boost::shared_ptr<Polygon2D> MatProcessor::BuildOuterPolyFromMat(const IMaterialSize* size)
{
    return GetBorderPoly(size);
}

LineArc2DListPtr MatProcessor::GetUselessRegions(const IMaterialSize* size)
{
    auto all = boost::make_shared<LineArc2DList>();
    if (const PolygonMaterial* polygon = AsPolygon(size)) {
        for (const LineArc2DListPtr& region : polygon->GetUselessRegion())
            Append(*all, region);
    }
    return all;
}

LineArc2DListVector MatProcessor::GetUselessRegionsA(const IMaterialSize* size)
{
    const PolygonMaterial* polygon = AsPolygon(size);
    return polygon ? polygon->GetUselessRegion() : LineArc2DListVector();
}

// Changes the object only; nothing is stored and no modified flag is set here. A polygon without
// an outer loop is left as it is.
void MatProcessor::Rot90Degree(const IMaterialSizePtr& size)
{
    if (IsRect(size.get())) {
        const double width = size->GetWidth();
        size->SetWidth(size->GetHeight());
        size->SetHeight(width);
        return;
    }
    auto polygon = boost::dynamic_pointer_cast<PolygonMaterial>(size);
    if (!polygon || polygon->GetType() != MAT_SIZE_POLYGON || !polygon->GetOuterLoop())
        return;
    LineArc2DList all;
    Append(all, polygon->GetOuterLoop());
    for (const LineArc2DListPtr& region : polygon->GetUselessRegion())
        Append(all, region);
    Matrix2D turn;
    turn.SetRotate(kQuarterTurn);
    // The list is local but its elements are those of the polygon, so this one call turns the
    // outer loop and the regions together and keeps them aligned.
    all.Transform(turn);
    // Turning about the origin sends (x,y) to (-y,x), so a sheet in the positive quadrant ends up
    // at negative x and has to be moved back.
    polygon->AdjustToOrigin();
    // A 100 x 50 sheet turns into a box of 50 x 100. The box spans regions as well as the outer
    // loop.
    const Rect2D box = all.GetRectBox();
    polygon->SetWidth(box.GetXMax() - box.GetXMin());
    polygon->SetHeight(box.GetYMax() - box.GetYMin());
}

IMaterialSizePtr MatProcessor::BuildMatSize(const std::string& name, const boost::shared_ptr<GeomLoopList>& loops)
{
    if (!loops || loops->empty())
        return IMaterialSizePtr();
    // Only a single loop can become a rectangle; a rectangular outline with holes must stay a
    // polygon, because RectMaterial is written without regions.
    if (loops->size() == 1 && loops->front() && IsRectLoop(*loops->front()->GetLineArc2Ds())) {
        const Rect2D box = loops->front()->GetLineArc2Ds()->GetRectBox();
        auto rect = boost::make_shared<RectMaterial>();
        rect->SetName(name);
        rect->SetWidth(box.GetXMax() - box.GetXMin());
        rect->SetHeight(box.GetYMax() - box.GetYMin());
        return rect;
    }
    // The index refers to the unfiltered list, so the loop below must count null entries too for
    // the comparison with i to hold.
    const int outer = GeomLoopMgr::GetOuterGeomLoop(loops);
    if (outer < 0)
        return IMaterialSizePtr();
    auto polygon = boost::make_shared<PolygonMaterial>();
    polygon->SetName(name);
    for (size_t i = 0; i < loops->size(); ++i) {
        const LineArc2DListPtr elements = (*loops)[i] ? (*loops)[i]->GetLineArc2Ds() : LineArc2DListPtr();
        if (static_cast<int>(i) == outer) {
            polygon->SetOuterLoop(elements);
            const Rect2D box = elements->GetRectBox();
            polygon->SetWidth(box.GetXMax() - box.GetXMin());
            polygon->SetHeight(box.GetYMax() - box.GetYMin());
        } else if (elements) {
            polygon->AddUselessRegion(elements);
        }
    }
    // Width and height were taken before this move and stay valid, since shifting a loop does not
    // change the extent of its box. Parent id and sheet counts are not set here; that is left to
    // the caller.
    polygon->AdjustToOrigin();
    return polygon;
}

PolygonMaterialPtr MatProcessor::BuildPolyMaterialFromCcdXmlFile(const std::string& path, int64_t parentId)
{
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS)
        return PolygonMaterialPtr();
    const tinyxml2::XMLElement* root = document.RootElement();
    if (!root)
        return PolygonMaterialPtr();
    // The outer contour is found by position, whatever the element is called, while the regions
    // are found by the name SubContours.
    boost::shared_ptr<Polygon2D> outer = ContourPolygon(root->FirstChildElement(), "02441");
    if (!outer)
        return PolygonMaterialPtr();
    auto size = boost::make_shared<PolygonMaterial>();
    size->SetParentID(parentId);
    size->SetName(PathHelper::GetFileName(path));
    size->SetOuterLoop(outer->GetLineArc2Ds());
    const Rect2D box = size->GetOuterLoop()->GetRectBox();
    size->SetWidth(box.GetXMax() - box.GetXMin());
    size->SetHeight(box.GetYMax() - box.GetYMin());
    if (const tinyxml2::XMLElement* regions = root->FirstChildElement("SubContours")) {
        for (const tinyxml2::XMLElement* e = regions->FirstChildElement(); e; e = e->NextSiblingElement()) {
            // A region element without text yields no polygon and is passed over; the rest are
            // still read.
            if (boost::shared_ptr<Polygon2D> region = ContourPolygon(e, "54109"))
                size->AddUselessRegion(region->GetLineArc2Ds());
        }
    }
    // The file supplies no quantity to this function, so the size starts as one sheet, available
    // for use.
    size->SetTotalNum(1);
    size->SetAvailableNum(1);
    return size;
}

} // namespace Quorvant
