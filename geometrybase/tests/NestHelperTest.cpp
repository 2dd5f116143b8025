/*
 * Checks the nesting helpers that scan a sheet with parallel rays towards one side and derive a
 * used region, touch points and pair positions. Small builders turn coordinate ranges into
 * polygons, part records and a joint box, which are passed to CalcUsedRegion with the sheet, a
 * side and a split flag that the call can set. Fixed rectangles pin exact results first; the last
 * test then packs random columns against each of the four sides and compares the result with areas
 * computed independently by Clipper.
 */
#include "geometrybase/NestHelper.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "geometrybase/tests/RecordingVisualizer.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Arguments follow Rect2D, the x range and then the y range, not two corner points. The vertices
// run counter-clockwise from the lower left.
boost::shared_ptr<Polygon2D> Rect(double x0, double x1, double y0, double y1)
{
    return boost::shared_ptr<Polygon2D>(
        new Polygon2D(Point2DList{Point2D(x0, y0), Point2D(x1, y0), Point2D(x1, y1), Point2D(x0, y1)}));
}

boost::shared_ptr<NestPolyInfo> Part(boost::shared_ptr<Polygon2D> const& p)
{
    return boost::shared_ptr<NestPolyInfo>(new NestPolyInfo(p, p->GetBoundaryRect()));
}

// The list must not be empty, because front() supplies the starting box. That is why the
// empty-list case further down passes the sheet's rectangle instead.
Rect2D Union(NestPolyInfoList const& parts)
{
    Rect2D r = parts.front()->GetPolyRect();
    for (auto const& p : parts)
        r.Unite(p->GetPolyRect());
    return r;
}

} // namespace

TEST(NestHelper, Rays)
{
    Rect2D r(0, 100, 0, 50);
    EXPECT_EQ(NestHelper::GetRayInfo(r, RECT_SIDE_BOTTOM, 10), 10);
    EXPECT_EQ(NestHelper::GetRayInfo(r, RECT_SIDE_TOP, 10), 10);
    // The ray value comes from the side's own length: 100 / 10 = 10 for bottom and top, but 50 /
    // 10 = 5 for left and right.
    EXPECT_EQ(NestHelper::GetRayInfo(r, RECT_SIDE_LEFT, 10), 5);
    EXPECT_EQ(NestHelper::GetRayInfo(r, RECT_SIDE_RIGHT, 10), 5);
    // A value outside the four sides yields 0, so a caller must not divide by the result
    // unchecked.
    EXPECT_EQ(NestHelper::GetRayInfo(r, static_cast<tagRectSide>(9), 10), 0);
    // Ray 0 stands on the left edge, x = 0, and runs beyond both ends of the first rectangle's y
    // range 0 to 50.
    boost::shared_ptr<Line2D> ray = NestHelper::GetRayLine(Rect2D(0, 100, 0, 50), Rect2D(0, 200, 0, 100), 10, RECT_SIDE_BOTTOM, 0);
    EXPECT_TRUE(ray->GetStartPoint() == Point2D(0, 100));
    EXPECT_TRUE(ray->GetEndPoint() == Point2D(0, -50));

    SmallObjList<DoublePair> list;
    // AddObj returns 1 when the pair is stored and 0 when a smaller x is already there, so the
    // list holds only pairs that share the smallest x.
    EXPECT_EQ(list.AddObj(DoublePair(2, 2)), 1);
    EXPECT_EQ(list.AddObj(DoublePair(1, 1)), 1); // removes (2, 2)
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.front().X(), 1);
    EXPECT_EQ(list.AddObj(DoublePair(3, 3)), 0);
    EXPECT_EQ(list.AddObj(DoublePair(1, 2)), 1); // equal in x: both kept
    EXPECT_EQ(list.size(), 2u);

    NestPolyInfo info(Rect(0, 1, 0, 1), Rect2D(0, 1, 0, 1));
    NestPolyInfo copy(info);
    // A copy keeps the ID, while a separately built record gets a new one even for identical
    // geometry. IDs therefore tell parts apart, not shapes.
    EXPECT_EQ(copy.GetID(), info.GetID());
    EXPECT_NE(NestPolyInfo(Rect(0, 1, 0, 1), Rect2D(0, 1, 0, 1)).GetID(), info.GetID());
}

TEST(NestHelper, UsedRegion)
{
    boost::shared_ptr<Polygon2D> sheet = Rect(0, 100, 0, 50);
    Rect2D sheetRect(0, 100, 0, 50);
    boost::shared_ptr<NestPolyInfoList> one(new NestPolyInfoList{Part(Rect(10, 30, 0, 20))});
    bool split = false;
    boost::shared_ptr<Polygon2D> used = NestHelper::CalcUsedRegion(sheet, one, sheetRect, Union(*one), RECT_SIDE_BOTTOM, 10, split);
    EXPECT_FALSE(split);
    EXPECT_EQ(*used == *Rect(10, 30, 0, 20), 1);

    // Nothing lies between x = 20 and x = 60, so one connected region cannot follow the parts. The
    // call reports this through split and returns an empty polygon, not a null pointer.
    boost::shared_ptr<NestPolyInfoList> apart(new NestPolyInfoList{Part(Rect(10, 20, 0, 20)), Part(Rect(60, 70, 0, 20))});
    used = NestHelper::CalcUsedRegion(sheet, apart, sheetRect, Rect2D(0, 100, 0, 20), RECT_SIDE_BOTTOM, 10, split);
    EXPECT_TRUE(split);
    EXPECT_TRUE(used->empty());

    // Corners exactly on two rays: no vertex inside the band, no counting edge on the rays;
    // the band still covers the part.
    split = false;
    boost::shared_ptr<NestPolyInfoList> onRays(new NestPolyInfoList{Part(Rect(20, 30, 0, 15))});
    used = NestHelper::CalcUsedRegion(sheet, onRays, sheetRect, Rect2D(0, 100, 0, 15), RECT_SIDE_BOTTOM, 10, split);
    EXPECT_FALSE(split);
    for (Point2D const& v : *onRays->front()->GetNestPoly())
        EXPECT_NE(used->GetPointPos(v), PT_POLYGON_OUTSIDE);
    // The part measures 10 x 15 = 150, so the region covers it without any surplus.
    EXPECT_NEAR(used->GetArea(), 150, 1e-6);

    boost::shared_ptr<NestPolyInfoList> none(new NestPolyInfoList);
    split = false;
    // No parts is not a split: the polygon is empty as in the split case, and only the flag
    // distinguishes the two.
    EXPECT_TRUE(NestHelper::CalcUsedRegion(sheet, none, sheetRect, sheetRect, RECT_SIDE_BOTTOM, 10, split)->empty());
    EXPECT_FALSE(split);
}

TEST(NestHelper, TouchPoints)
{
    auto quiet = std::make_shared<HeadlessMessageSink>();
    quiet->SetEchoToStderr(false);
    // Messages go to this sink while scope lives, so the test can count them.
    ScopedMessageSink scope(quiet);
    boost::shared_ptr<Polygon2D> sheet = Rect(0, 100, 0, 50);
    boost::shared_ptr<Line2D> inside(new Line2D(Point2D(50, 100), Point2D(50, -50)));
    // The ray crosses the sheet's outline at y = 50 and y = 0; the bottom side selects the
    // crossing at y = 0.
    boost::shared_ptr<Point2D> hit = NestHelper::GetRayTouchPt_to_mat(inside.get(), RECT_SIDE_BOTTOM, sheet);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(*hit == Point2D(50, 0));
    EXPECT_TRUE(quiet->Messages().empty());
    // x = 150 lies beyond the sheet's right edge at 100, so the result is null and exactly one
    // message is recorded.
    boost::shared_ptr<Line2D> miss(new Line2D(Point2D(150, 100), Point2D(150, -50)));
    EXPECT_FALSE(NestHelper::GetRayTouchPt_to_mat(miss.get(), RECT_SIDE_BOTTOM, sheet));
    ASSERT_EQ(quiet->Messages().size(), 1u);
    EXPECT_NE(quiet->LastText().find("20144"), std::string::npos);

    boost::shared_ptr<NestPolyInfoList> parts(new NestPolyInfoList{Part(Rect(40, 60, 0, 10)), Part(Rect(45, 55, 10, 30))});
    // For parts the choice is the opposite of the sheet's: of the crossings at x = 50 the one
    // farthest from the bottom counts, y = 30 on the upper part.
    boost::shared_ptr<Point2D> top = NestHelper::GetRayTouchPt(inside.get(), RECT_SIDE_BOTTOM, parts);
    ASSERT_TRUE(top);
    EXPECT_TRUE(*top == Point2D(50, 30));
    boost::shared_ptr<Line2D> a(new Line2D(Point2D(42, 100), Point2D(42, -50))), b(new Line2D(Point2D(48, 100), Point2D(48, -50)));
    // Between x = 42 and x = 48 the highest part vertex is (45, 30), the upper part's left corner.
    // The ray at 48 also reaches height 30, but the vertex is what comes back.
    boost::shared_ptr<Point2D> beam = NestHelper::GetBeamTouchPt(a, b, RECT_SIDE_BOTTOM, parts);
    ASSERT_TRUE(beam);
    EXPECT_TRUE(*beam == Point2D(45, 30));
    // The lower part spans 40 to 60 and has no corner inside the beam, yet it counts: overlapping
    // the beam is enough.
    EXPECT_EQ(NestHelper::GetPolysWithinBeam(a, b, RECT_SIDE_BOTTOM, parts)->size(), 2u);
}

TEST(NestHelper, Pairing)
{
    boost::shared_ptr<Polygon2D> sq = Rect(0, 10, 0, 10);
    boost::shared_ptr<Point2DList> pos = NestHelper::GetPairPosList(sq.get(), sq.get(), sq.get(), false);
    // Four corners and four edge midpoints make 8 positions. Index 4 is (5, 0), the midpoint of
    // the first edge, so the corners come first.
    EXPECT_EQ(pos->size(), 8u);
    EXPECT_TRUE((*pos)[4] == Point2D(5, 0));

    // The recorder must exist before the drawing call. The last argument, true, then produces one
    // scene for each of the 8 positions.
    RecordingVisualizer rec;
    NestHelper::GetPairPosList(sq.get(), sq.get(), sq.get(), true);
    std::vector<RecordedScene> scenes = rec.Scenes();
    ASSERT_EQ(scenes.size(), 8u);
    EXPECT_EQ(scenes[0].title, "The pairs found");
    ASSERT_EQ(scenes[0].items.size(), 3u);
    EXPECT_EQ(scenes[0].items[0].second, 0u);
    EXPECT_EQ(scenes[0].items[1].second, 65280u);
    EXPECT_EQ(scenes[0].items[2].second, 255u);
    EXPECT_EQ(scenes[0].shows, 1);

    boost::shared_ptr<Polygon2D> unit = Rect(0, 1, 0, 1);
    boost::shared_ptr<Polygon2D> nfp = Rect(-1, 1, -1, 1);
    // At (0, -1) the two unit squares share a full edge and their hull has area 2; corner to
    // corner, as at (-1, -1), it would be 3.
    EXPECT_TRUE(NestHelper::GetMinPairAreaPos(unit, unit, nfp, 1e-3) == Point2D(0, -1));
    SmallObjList<DoublePair> grid = NestHelper::CalcSglGridTran(nfp);
    ASSERT_FALSE(grid.empty());
    EXPECT_DOUBLE_EQ(grid.front().X(), 1);
}

TEST(NestHelper, UsedRegionCoversThePartsOnEverySide)
{
    std::mt19937_64 rng(55);
    std::uniform_real_distribution<double> height(5, 40), width(3, 20);
    // Layouts are built as if packed on the bottom and then moved to the wanted side. For example
    // (10, 5) becomes (10, 95) for the top, (5, 10) for the left and (95, 10) for the right.
    auto map = [](Point2D const& p, tagRectSide side) {
        switch (side) {
        case RECT_SIDE_TOP: return Point2D(p.X(), 100 - p.Y());
        case RECT_SIDE_LEFT: return Point2D(p.Y(), p.X());
        case RECT_SIDE_RIGHT: return Point2D(100 - p.Y(), p.X());
        default: return p;
        }
    };
    for (int round = 0; round < 12; ++round) {
        for (tagRectSide side : {RECT_SIDE_BOTTOM, RECT_SIDE_RIGHT, RECT_SIDE_TOP, RECT_SIDE_LEFT}) {
            boost::shared_ptr<NestPolyInfoList> parts(new NestPolyInfoList);
            ClipperLib::Clipper c;
            boost::shared_ptr<Polygon2D> sheet = Rect(0, 100, 0, 100);
            c.AddPath(ToClipper(*sheet), ClipperLib::ptSubject, true);
            for (double x = 0; x < 90;) { // columns from the packed side, touching: no empty band
                double w = width(rng), h = height(rng);
                boost::shared_ptr<Polygon2D> p(new Polygon2D);
                // The cap keeps the last column on the sheet: x = 85 with w = 20 would end at 105
                // and is cut at 100.
                boost::shared_ptr<Polygon2D> column = Rect(x, std::min(x + w, 100.0), 0, h);
                for (Point2D const& v : *column)
                    p->push_back(map(v, side));
                // The top and left mappings are mirror images and reverse the vertex order; the
                // right one is a rotation and keeps it.
                p->AdjustToCCW();
                parts->push_back(Part(p));
                c.AddPath(ToClipper(*p), ClipperLib::ptClip, true);
                x += w;
            }
            ClipperLib::Paths rest;
            // What remains of the sheet after subtracting the columns is the truly free area, the
            // reference for the check below.
            c.Execute(ClipperLib::ctDifference, rest, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            bool split = false;
            boost::shared_ptr<Polygon2D> used =
                NestHelper::CalcUsedRegion(sheet, parts, sheet->GetBoundaryRect(), Union(*parts), side, 25, split);
            ASSERT_FALSE(split) << round << " side " << side;
            for (auto const& part : *parts)
                for (Point2D const& v : *part->GetNestPoly())
                    EXPECT_NE(used->GetPointPos(v), PT_POLYGON_OUTSIDE) << round << " side " << side;
            // The sheet's area is 100 x 100 = 10000. Whatever the region leaves over may not
            // exceed the free area, or some part material would be offered as unused.
            EXPECT_LE(10000 - used->GetArea(), OuterArea(rest) + 1e-6) << round << " side " << side;
        }
    }
}
