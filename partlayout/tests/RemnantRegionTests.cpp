// Free regions of the sheet and of the holes, and the stick polygons of carried parts against
// a neighbour and inside a region.
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

bool SameRect(const Rect2D& a, const Rect2D& b, double tol = 1e-3)
{
    return std::fabs(a.GetXMin() - b.GetXMin()) < tol && std::fabs(a.GetXMax() - b.GetXMax()) < tol &&
           std::fabs(a.GetYMin() - b.GetYMin()) < tol && std::fabs(a.GetYMax() - b.GetYMax()) < tol;
}

int64_t LoopID(const PartPtr& part, size_t index)
{
    return part->GetCadData()->GetPatternLoopList()->at(index)->GetID();
}

// A 30 x 30 square with a 10 x 10 hole, small enough for the rectangular hole of P.
PartPtr Washer()
{
    return SheetFixture::BuildPart("washer", {PointLoop({Point2D(0, 0), Point2D(30, 0), Point2D(30, 30), Point2D(0, 30)}),
                                              PointLoop({Point2D(10, 10), Point2D(20, 10), Point2D(20, 20), Point2D(10, 20)})});
}

class RemnantRegions : public ::testing::Test {
protected:
    void SetUp() override { m_sink->SetEchoToStderr(false); }

    RemnantRegionListPtr Regions(double minWidth, double minHeight) const
    {
        return PartPmtManager::CalcRemnantRegions(SheetFixture::SheetSize(), m_sheet.Instances(), minWidth, minHeight);
    }

    SheetFixture m_sheet;
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped{m_sink};
};

} // namespace

TEST_F(RemnantRegions, AnEmptySheetIsOneBorderRegion)
{
    RemnantRegionListPtr const regions = Regions(10, 10);
    ASSERT_EQ(regions->size(), 1u);
    EXPECT_EQ(regions->front()->borderFlag, 1);
    EXPECT_TRUE(regions->front()->neighbours.empty());
    EXPECT_TRUE(SameRect(regions->front()->rect, SheetFixture::SheetRect()));
    EXPECT_TRUE(Regions(1001, 10)->empty());
}

TEST_F(RemnantRegions, HolesComeInLoopIdOrderBeforeTheSheet)
{
    m_sheet.Place(SheetPart::P, Point2D(100, 100));
    PartPtr const p = m_sheet.GetPart(SheetPart::P);
    Rect2D const rectHole(170, 230, 130, 170), roundHole(260, 280, 140, 160);
    bool const rectFirst = LoopID(p, 1) < LoopID(p, 2);

    RemnantRegionListPtr const all = Regions(0, 0);
    ASSERT_EQ(all->size(), 3u);
    // The polygon of the round hole lies on the circle's tangents: a little larger.
    EXPECT_TRUE(SameRect(all->at(0)->rect, rectFirst ? rectHole : roundHole, 0.05));
    EXPECT_TRUE(SameRect(all->at(1)->rect, rectFirst ? roundHole : rectHole, 0.05));
    EXPECT_EQ(all->at(0)->borderFlag, 0);
    EXPECT_EQ(all->at(1)->borderFlag, 0);
    EXPECT_EQ(all->at(2)->borderFlag, 1);
    EXPECT_EQ(all->at(2)->neighbours.size(), 1u);
    EXPECT_TRUE(all->at(0)->neighbours.empty());

    // The round hole is narrower than 21; the rectangular one exactly 60 wide stays.
    RemnantRegionListPtr const wide = Regions(21, 0);
    ASSERT_EQ(wide->size(), 2u);
    EXPECT_TRUE(SameRect(wide->front()->rect, rectHole));
    EXPECT_EQ(Regions(60, 40)->size(), 2u);
    EXPECT_EQ(Regions(60.01, 0)->size(), 1u);
    EXPECT_EQ(Regions(0, 40.01)->size(), 1u);
}

TEST_F(RemnantRegions, APartInAHoleIsItsNeighbourAndItsHolesComeFirst)
{
    PartPtr const washer = Washer();
    m_sheet.Place(SheetPart::P, Point2D(100, 100));
    m_sheet.Placements()->push_back(SheetFixture::Make(washer, Point2D(185, 135)));

    RemnantRegionListPtr const regions = Regions(0, 0);
    ASSERT_EQ(regions->size(), 4u);
    auto const at = [&](const Rect2D& r) {
        return std::find_if(regions->begin(), regions->end(), [&](const RemnantRegionPtr& g) { return SameRect(g->rect, r, 0.01); }) -
               regions->begin();
    };
    auto const washerHole = at(Rect2D(195, 205, 145, 155));
    auto const rectHole = at(Rect2D(170, 230, 130, 170));
    ASSERT_LT(rectHole, 4);
    EXPECT_LT(washerHole, rectHole);
    ASSERT_EQ(regions->at(static_cast<size_t>(rectHole))->neighbours.size(), 1u);
    EXPECT_TRUE(SameRect(std::get<1>(regions->at(static_cast<size_t>(rectHole))->neighbours.front()),
                         Rect2D(185, 215, 135, 165)));
    EXPECT_EQ(regions->back()->neighbours.size(), 1u);

    // The rectangular hole is too low for 45: neither it nor the washer's hole in it.
    EXPECT_EQ(Regions(0, 45)->size(), 1u);
}

TEST_F(RemnantRegions, AHoleWithoutAPolygonIsReportedAndSkipped)
{
    PartPtr const plate =
        SheetFixture::BuildPart("plate", {PointLoop({Point2D(0, 0), Point2D(100, 0), Point2D(100, 50), Point2D(0, 50)}),
                                          PointLoop({Point2D(10, 10), Point2D(30, 10), Point2D(30, 30), Point2D(10, 30)}),
                                          PointLoop({Point2D(60, 10), Point2D(80, 10), Point2D(80, 30), Point2D(60, 30)})});
    // The second hole's cached curves no longer close.
    boost::shared_ptr<LineArc2DList> const curves =
        plate->GetCadData()->GetPatternLoopList()->at(2)->GetCacheData()->GetLoopLineArc2Ds();
    curves->resize(1);
    m_sheet.Placements()->push_back(SheetFixture::Make(plate, Point2D(0, 0)));

    RemnantRegionListPtr const regions = Regions(0, 0);
    ASSERT_EQ(regions->size(), 2u);
    EXPECT_TRUE(SameRect(regions->front()->rect, Rect2D(10, 30, 10, 30)));
    ASSERT_EQ(m_sink->Messages().size(), 1u);
    EXPECT_NE(m_sink->LastText().find(PartPmtManager::kWarnHoleWithoutPolygon), std::string::npos);
}

namespace {

boost::shared_ptr<Polygon2D> Square(double x0, double y0, double side)
{
    return boost::make_shared<Polygon2D>(std::initializer_list<Point2D>{
        Point2D(x0, y0), Point2D(x0 + side, y0), Point2D(x0 + side, y0 + side), Point2D(x0, y0 + side)});
}

boost::shared_ptr<Poly2DList> PolyListOf(std::initializer_list<boost::shared_ptr<Polygon2D>> polys)
{
    return boost::make_shared<Poly2DList>(polys);
}

Rect2D BoxOf(const Poly2DList& polys)
{
    return polys.GetRectBox();
}

double SegmentDistance(const Point2D& p, const Point2D& a, const Point2D& b)
{
    double const dx = b.X() - a.X(), dy = b.Y() - a.Y();
    double t = ((p.X() - a.X()) * dx + (p.Y() - a.Y()) * dy) / (dx * dx + dy * dy);
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.X() - a.X() - t * dx, p.Y() - a.Y() - t * dy);
}

// The gap between two convex polygons apart from each other.
double Gap(const Polygon2D& a, const Polygon2D& b)
{
    double gap = 1e300;
    for (int pass = 0; pass < 2; ++pass) {
        const Polygon2D& p = pass ? b : a;
        const Polygon2D& q = pass ? a : b;
        for (const Point2D& v : p)
            for (size_t i = 0; i < q.size(); ++i)
                gap = std::min(gap, SegmentDistance(v, q[i], q[(i + 1) % q.size()]));
    }
    return gap;
}

RemnantRegionPtr RegionOf(boost::shared_ptr<Polygon2D> polygon)
{
    auto region = boost::make_shared<RemnantRegion>();
    region->rect = polygon->GetBoundaryRect();
    region->polygon = std::move(polygon);
    return region;
}

} // namespace

// For a square carried along a square neighbour, every vertex of the outer stick polygon puts
// the carried square at the distance from the neighbour.
TEST(StickPolygons, EveryOuterStickPositionKeepsTheDistance)
{
    boost::shared_ptr<Polygon2D> const neighbour = Square(100, 100, 50);
    for (double distance : {0.0, 3.0, 10.0}) {
        boost::shared_ptr<Polygon2D> const carried = Square(0, 0, 20);
        Rect2D const rect = carried->GetBoundaryRect();
        boost::shared_ptr<Polygon2D> const stick =
            PartPmtManager::CalcOuterStickPolys(neighbour, PolyListOf({carried}), rect, distance);
        ASSERT_TRUE(stick && stick->size() >= 4) << distance;
        for (const Point2D& at : *stick) {
            Polygon2D placed = *carried;
            placed.Transfer(Point2D(at.X() - rect.GetCenterPt().X(), at.Y() - rect.GetCenterPt().Y()));
            Rect2D const box = placed.GetBoundaryRect();
            // Beside a side of the neighbour the gap is the distance. Off a corner the grown
            // neighbour's rounding is coarse (its vertices are thinned by the optimisation
            // rate), so the gap lies between the distance and that of a corner cut in two.
            bool const besideASide = box.GetXMax() > 100 + 1e-6 && box.GetXMin() < 150 - 1e-6;
            bool const besideAnEnd = box.GetYMax() > 100 + 1e-6 && box.GetYMin() < 150 - 1e-6;
            double const gap = Gap(placed, *neighbour);
            if (besideASide || besideAnEnd) {
                EXPECT_NEAR(gap, distance, 1e-3) << distance << " at " << at.X() << ", " << at.Y();
            } else {
                EXPECT_GE(gap, distance - 1e-3) << distance << " at " << at.X() << ", " << at.Y();
                EXPECT_LE(gap, distance / std::cos(MathEx::PI / 8) + 1e-3) << distance << " at " << at.X() << ", " << at.Y();
            }
        }
    }
    EXPECT_FALSE(PartPmtManager::CalcOuterStickPolys(neighbour, PolyListOf({}), Rect2D(0, 1, 0, 1), 1.0));
}

TEST(StickPolygons, TheRegionShrinksByThePositiveDistanceAndGrowsByTheNegative)
{
    RemnantRegionPtr const region = RegionOf(Square(0, 0, 100));
    boost::shared_ptr<Polygon2D> const carried = Square(0, 0, 10);
    Rect2D const rect = carried->GetBoundaryRect();
    struct Case {
        double distance, lo, hi;
    } const cases[] = {{0.0, 5, 95}, {5.0, 10, 90}, {-5.0, 0, 100}};
    for (const Case& c : cases) {
        boost::shared_ptr<Poly2DList> const fits =
            PartPmtManager::CalcInnerStickPolys(region, PolyListOf({carried}), rect, c.distance);
        ASSERT_TRUE(fits && !fits->empty()) << c.distance;
        EXPECT_TRUE(SameRect(BoxOf(*fits), Rect2D(c.lo, c.hi, c.lo, c.hi), 0.01)) << c.distance;
    }

    // 20 wide: the square fits without the distance, not with 6 on both sides.
    RemnantRegionPtr const narrow = RegionOf(boost::make_shared<Polygon2D>(
        std::initializer_list<Point2D>{Point2D(0, 0), Point2D(20, 0), Point2D(20, 100), Point2D(0, 100)}));
    EXPECT_TRUE(PartPmtManager::CalcInnerStickPolys(narrow, PolyListOf({carried}), rect, 0.0));
    EXPECT_FALSE(PartPmtManager::CalcInnerStickPolys(narrow, PolyListOf({carried}), rect, 6.0));
    EXPECT_FALSE(PartPmtManager::CalcInnerStickPolys(region, PolyListOf({}), rect, 0.0));
}

TEST(StickPolygons, SeveralCarriedOutlinesMustAllFit)
{
    RemnantRegionPtr const region = RegionOf(Square(0, 0, 100));
    // Nested: the larger square's positions lie inside the smaller one's, in either order.
    boost::shared_ptr<Polygon2D> const small = Square(10, 10, 10), large = Square(0, 0, 30);
    Rect2D const rect(0, 30, 0, 30);
    for (bool largeFirst : {false, true}) {
        boost::shared_ptr<Poly2DList> const fits = PartPmtManager::CalcInnerStickPolys(
            region, largeFirst ? PolyListOf({large, small}) : PolyListOf({small, large}), rect, 0.0);
        ASSERT_TRUE(fits && fits->size() == 1u) << largeFirst;
        EXPECT_TRUE(SameRect(BoxOf(*fits), Rect2D(15, 85, 15, 85), 0.01)) << largeFirst;
    }

    // Crossing: a square at each end of a 60-long rectangle.
    boost::shared_ptr<Polygon2D> const left = Square(0, 0, 10), right = Square(50, 0, 10);
    boost::shared_ptr<Poly2DList> const both =
        PartPmtManager::CalcInnerStickPolys(region, PolyListOf({left, right}), Rect2D(0, 60, 0, 10), 0.0);
    ASSERT_TRUE(both && !both->empty());
    EXPECT_TRUE(SameRect(BoxOf(*both), Rect2D(30, 70, 5, 95), 0.01));

    // Apart: the two squares 105 apart never fit in the 100 square together.
    boost::shared_ptr<Polygon2D> const far = Square(95, 0, 10);
    EXPECT_FALSE(PartPmtManager::CalcInnerStickPolys(region, PolyListOf({left, far}), Rect2D(0, 105, 0, 10), 0.0));
}
