#include "support/PatternDoubles.h"

#include "geometrybase/Arc2D.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// The closed square (0,0) -> (10,0) -> (10,10) -> (0,10) -> (0,0).
LineArc2DListPtr Square()
{
    LineArc2DListPtr list(new LineArc2DList);
    Point2D const pts[] = {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)};
    for (int i = 0; i < 4; ++i)
        list->push_back(boost::make_shared<Line2D>(pts[i], pts[(i + 1) % 4]));
    return list;
}

} // namespace

TEST(PolygonPattern, ChainAccessAndCopies)
{
    LineArc2DListPtr chain = Square();
    auto poly = boost::make_shared<PolygonPattern>(chain);
    EXPECT_EQ(poly->GetPatternType(), PATTERN_POLYGON);
    EXPECT_EQ(poly->GetConnectedLineArc2Ds(), chain);
    EXPECT_TRUE(poly->GetStartPoint().IsEqual(Point2D(0, 0), 1e-12));
    EXPECT_TRUE(poly->GetEndPoint().IsEqual(Point2D(0, 0), 1e-12));
    EXPECT_DOUBLE_EQ(poly->DistanceTo(Point2D(5, 12)), 2);
    EXPECT_THROW(PolygonPattern().GetStartPoint(), std::out_of_range);

    // A line keeps its end when the start moves.
    poly->SetStartPoint(Point2D(1, -1));
    EXPECT_TRUE(chain->at(0)->GetStartPoint().IsEqual(Point2D(1, -1), 1e-12));
    EXPECT_TRUE(chain->at(0)->GetEndPoint().IsEqual(Point2D(10, 0), 1e-12));
    poly->SetEndPoint(Point2D(1, -1));
    EXPECT_TRUE(poly->GetEndPoint().IsEqual(Point2D(1, -1), 1e-12));

    PolygonPattern copy(*poly);
    EXPECT_EQ(copy.GetConnectedLineArc2Ds(), chain);

    // The expansion is a deep copy in the chain's own order.
    LineArc2DListPtr expansion = poly->Calculate2DLineArcs();
    ASSERT_EQ(expansion->size(), 4u);
    EXPECT_NE(expansion->at(0), chain->at(0));
    EXPECT_TRUE(expansion->at(1)->GetStartPoint().IsEqual(Point2D(10, 0), 1e-12));
}

TEST(PolygonPattern, SnapPointsSkipKnownPoints)
{
    PolygonPattern poly(Square());
    Point2DList pts;
    poly.GetSnapPoints(pts);
    EXPECT_EQ(pts.size(), 4u);
    // Points already in the list count too.
    Point2DList withOne{Point2D(10, 10.00001)};
    poly.GetSnapPoints(withOne);
    EXPECT_EQ(withOne.size(), 4u);
}

TEST(PolygonPattern, CloneUpdateFromAndRows)
{
    auto poly = boost::make_shared<PolygonPattern>(Square());
    poly->SetIsFromOdDb2dPolyline(true);
    poly->SetIsOpenOdDb2dPolyline(true);
    poly->SetStartPt_of_OdDb2dPolyline(Point2D(5, 5));
    poly->SetBeControlPat(boost::make_shared<FakeArray>());

    auto clone = boost::dynamic_pointer_cast<PolygonPattern>(poly->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), poly->GetID());
    EXPECT_FALSE(clone->GetIsFromOdDb2dPolyline());
    EXPECT_FALSE(clone->GetIsOpenOdDb2dPolyline());
    EXPECT_TRUE(clone->GetStartPt_of_OdDb2dPolyline().IsEqual(Point2D(0, 0), 1e-12));
    EXPECT_EQ(clone->GetPatRelationList()->GetCount(), 0);
    EXPECT_NE(clone->GetConnectedLineArc2Ds(), poly->GetConnectedLineArc2Ds());
    EXPECT_EQ(clone->GetConnectedLineArc2Ds()->size(), 4u);

    // UpdateFrom takes a deep copy of the chain and keeps the polyline fields.
    LineArc2DListPtr one(new LineArc2DList);
    one->push_back(boost::make_shared<Arc2D>(Point2D(0, 0), 1.0, 0.0, MathEx::PI));
    auto other = boost::make_shared<PolygonPattern>(one);
    poly->UpdateFrom(other);
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);
    EXPECT_NE(poly->GetConnectedLineArc2Ds()->at(0), one->at(0));
    EXPECT_TRUE(poly->GetIsFromOdDb2dPolyline());
    poly->UpdateFrom(boost::make_shared<LinePattern>());
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);

    DataProperty props = poly->GetProperty();
    ASSERT_EQ(props.Count(), 2);
    EXPECT_EQ(props.GetItem(0).GetValue().ToText(), "Line");
    EXPECT_EQ(props.GetItem(0).IsReadOnly(), 1);
    EXPECT_EQ(props.GetItem(1).GetItemName(), 12105);
    EXPECT_NEAR(props.GetItem(1).GetValue().ToDouble(), MathEx::PI, 1e-9);
    DataPropItem edit = props.GetItem(1);
    poly->UpdateProperty(edit);
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);

    auto visitor = boost::make_shared<CountingVisitor>();
    EXPECT_EQ(poly->Accept(visitor), 201);
    EXPECT_EQ(visitor->polygons, 1);
    EXPECT_EQ(visitor->lines + visitor->others, 0);
}
