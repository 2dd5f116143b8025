// The remnant cut line beyond the parts seen from the remnant side, and the useful region.
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/tests/support/SheetFixture.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The sides by the landed values: 1 remnant above, 2 left, 3 below, 4 right.
constexpr tagRectSide kRemnantAbove = RECT_SIDE_BOTTOM;
constexpr tagRectSide kRemnantLeft = RECT_SIDE_RIGHT;
constexpr tagRectSide kRemnantBelow = RECT_SIDE_TOP;
constexpr tagRectSide kRemnantRight = RECT_SIDE_LEFT;

// The order is x0, x1, y0, y1, unlike Seg, which goes point by point. {10, 160, 0, 50} spans x
// from 10 to 160 and y from 0 to 50.
struct Box {
    double x0, x1, y0, y1;
};

struct Seg {
    double x0, y0, x1, y1;
};

class RemnantLine : public ::testing::Test {
protected:
    void SetUp() override { m_sink->SetEchoToStderr(false); }

    // Rectangular parts at the given places of the 1000 x 500 sheet.
    void PlaceBoxes(std::initializer_list<Box> boxes)
    {
        for (const Box& b : boxes) {
            // The outline starts at (0, 0), so the placement point is also the lower left corner
            // on the sheet: {310, 360, 0, 50} becomes a 50 x 50 part put at (310, 0). Boxes are
            // appended, so a test that loops over cases has to clear the placements first.
            PartPtr const part = SheetFixture::BuildPart(
                "box", {PointLoop({Point2D(0, 0), Point2D(b.x1 - b.x0, 0), Point2D(b.x1 - b.x0, b.y1 - b.y0),
                                   Point2D(0, b.y1 - b.y0)})});
            m_sheet.Placements()->push_back(SheetFixture::Make(part, Point2D(b.x0, b.y0)));
        }
    }

    // The result is dereferenced unchecked, so the cases that expect "" rely on an empty list
    // coming back, not a null one.
    std::string Line(tagRectSide side, int count, double distance) const
    {
        return Text(*PartPmtManager::CalcRemCutLine(m_sheet.Placements(), m_size.get(), side, count, distance));
    }

    static std::string Text(const Line2DList& lines)
    {
        std::ostringstream s;
        for (const auto& l : lines)
            s << "(" << Round(l->GetStartPoint().X()) << "," << Round(l->GetStartPoint().Y()) << ")-("
              << Round(l->GetEndPoint().X()) << "," << Round(l->GetEndPoint().Y()) << ") ";
        return s.str();
    }

    // Expected segments go through the same formatter as the computed ones, so a comparison also
    // covers the order of the segments and the direction of each.
    static std::string Text(std::initializer_list<Seg> segs)
    {
        Line2DList lines;
        for (const Seg& g : segs)
            lines.push_back(boost::make_shared<Line2D>(Point2D(g.x0, g.y0), Point2D(g.x1, g.y1)));
        return Text(lines);
    }

    // Values to 1e-6: equal texts are equal lines.
    static double Round(double v) { return std::round(v * 1e6) / 1e6 + 0.0; }

    SheetFixture m_sheet;
    RectMaterialPtr const m_size = SheetFixture::SheetSize();
    // Must stay above m_scoped, which is built from it; members are initialised in the order of
    // their declaration.
    std::shared_ptr<HeadlessMessageSink> m_sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped{m_sink};
};

} // namespace

TEST_F(RemnantLine, OnePartAtTheBottomClimbsAlongTheFirstEmptyRay)
{
    PlaceBoxes({{10, 160, 0, 50}});
    // Ten beams over 1000 are 100 wide. The part from 10 to 160 reaches into the beams 0-100 and
    // 100-200, so the line runs at 50 + 5 = 55 up to x = 200, where the first empty beam begins,
    // and drops to the sheet's edge there.
    EXPECT_EQ(Line(kRemnantAbove, 10, 5.0), Text({{0, 55, 200, 55}, {200, 55, 200, 0}}));
    // One beam over the whole sheet: one segment, no drop.
    EXPECT_EQ(Line(kRemnantAbove, 1, 5.0), Text({{0, 55, 1000, 55}}));
    // No beams or an unknown side: no line, no rays.
    EXPECT_EQ(Line(kRemnantAbove, 0, 5.0), "");
    EXPECT_EQ(Line(kRemnantAbove, -3, 5.0), "");
    EXPECT_EQ(Line(static_cast<tagRectSide>(0), 10, 5.0), "");
}

TEST_F(RemnantLine, TheCarriedTouchPointHoldsTheLevelOverTheNextBeam)
{
    PlaceBoxes({{0, 150, 0, 80}, {210, 400, 0, 30}});
    // The beam 200-300 meets only the lower part, whose own level would be 30 + 5 = 35, yet the
    // line stays at 80 + 5 = 85 until 300. The step down comes one beam later, and the empty beam
    // from 400 ends the line.
    EXPECT_EQ(Line(kRemnantAbove, 10, 5.0),
              Text({{0, 85, 300, 85}, {300, 85, 300, 35}, {300, 35, 400, 35}, {400, 35, 400, 0}}));
}

TEST_F(RemnantLine, WhereTheScanBeginsAndEnds)
{
    // The line opens with a rise when the first touched beam is not at the sheet's start, and has
    // no closing drop when the last touched beam ends at the sheet's edge. In the third case the
    // part at 510 is higher but lies behind the empty beam from 200, so it does not count.
    struct Case {
        const char* name;
        std::initializer_list<Box> boxes;
        std::initializer_list<Seg> line;
    } const cases[] = {
        {"from a middle beam", {{310, 360, 0, 50}}, {{300, 0, 300, 55}, {300, 55, 400, 55}, {400, 55, 400, 0}}},
        {"to the last beam", {{850, 1000, 0, 50}}, {{800, 0, 800, 55}, {800, 55, 1000, 55}}},
        {"the first group only", {{0, 150, 0, 50}, {510, 600, 0, 90}}, {{0, 55, 200, 55}, {200, 55, 200, 0}}},
        // The jog of 5e-5 between the beams is dropped and the levels merge into one line.
        {"tiny segments", {{10, 90, 0, 50}, {110, 190, 0, 50.00005}}, {{0, 55, 200, 55.00005}, {200, 55.00005, 200, 0}}},
    };
    for (const Case& c : cases) {
        m_sheet.Placements()->clear();
        PlaceBoxes(c.boxes);
        EXPECT_EQ(Line(kRemnantAbove, 10, 5.0), Text(c.line)) << c.name;
    }
}

TEST_F(RemnantLine, EverySideGivesTheFirstCaseTurned)
{
    // The level is the part's inner edge moved 5 into the sheet: 450 - 5 = 445, 950 - 5 = 945 and
    // 50 + 5 = 55. For the left and right sides the beams are 500 / 10 = 50 high, so a part up to
    // y = 160 fills the beams up to 200, and the line turns there to the edge the part lies on.
    struct Case {
        tagRectSide side;
        Box box;
        std::initializer_list<Seg> line;
    } const cases[] = {
        {kRemnantBelow, {10, 160, 450, 500}, {{0, 445, 200, 445}, {200, 445, 200, 500}}},
        {kRemnantLeft, {950, 1000, 10, 160}, {{945, 0, 945, 200}, {945, 200, 1000, 200}}},
        {kRemnantRight, {0, 50, 10, 160}, {{55, 0, 55, 200}, {55, 200, 0, 200}}},
    };
    for (const Case& c : cases) {
        m_sheet.Placements()->clear();
        PlaceBoxes({c.box});
        // Rays every 100 across the width, every 50 across the height.
        EXPECT_EQ(Line(c.side, 10, 5.0), Text(c.line)) << c.side;
    }
}

TEST_F(RemnantLine, APartWithoutAnOuterPolygonStopsTheRaysByItsBox)
{
    m_sheet.Place(SheetPart::Open, Point2D(10, 0));
    // The level 25 is the top of the part's box at 20 plus the distance of 5.
    EXPECT_EQ(Line(kRemnantAbove, 10, 5.0), Text({{0, 25, 100, 25}, {100, 25, 100, 0}}));
}

TEST_F(RemnantLine, TheUsefulRegionIsTheLargestFreePiece)
{
    // A count of zero gives a null region, even on an empty sheet.
    EXPECT_FALSE(PartPmtManager::CalcUsefulRegion(m_sheet.Placements(), m_size.get(), kRemnantAbove, 0));
    PlaceBoxes({{0, 1000, 0, 50}, {0, 300, 50, 120}});
    boost::shared_ptr<Polygon2D> const free = PartPmtManager::CalcUsefulRegion(m_sheet.Placements(), m_size.get(), kRemnantAbove, 10);
    ASSERT_TRUE(free);
    // The free area is 500000 - 50000 - 21000 = 429000. The absolute value keeps the check
    // independent of the sign GetArea gives.
    EXPECT_NEAR(std::fabs(free->GetArea()), 1000.0 * 500 - 1000 * 50 - 300 * 70, 1.0);
    EXPECT_NEAR(free->GetBoundaryRect().GetYMax(), 500.0, 1e-6);
    // The lower bound is 50, not 120, because right of x = 300 the free piece reaches down to the
    // full-width part.
    EXPECT_NEAR(free->GetBoundaryRect().GetYMin(), 50.0, 1e-6);

    // The whole sheet used: no piece.
    m_sheet.Placements()->clear();
    PlaceBoxes({{0, 1000, 0, 500}});
    EXPECT_FALSE(PartPmtManager::CalcUsefulRegion(m_sheet.Placements(), m_size.get(), kRemnantAbove, 10));
}
