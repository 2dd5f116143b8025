#include "geometrybase/Line2DList.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "testsupport/GermanLocale.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

boost::shared_ptr<Polygon2D> RandomConvex(std::mt19937_64& rng, int n, double size)
{
    std::uniform_real_distribution<double> c(-size, size);
    Point2DList pts;
    for (int i = 0; i < n; ++i)
        pts.push_back(Point2D(c(rng), c(rng)));
    return PolygonBuilder::BuildHullFromPtList(&pts);
}

double MinkowskiOuterArea(Polygon2D const& a, Polygon2D const& b)
{
    ClipperLib::Paths out;
    ClipperLib::MinkowskiDiff(ToClipper(b), ToClipper(a), out);
    return OuterArea(out);
}

} // namespace

TEST(NoFitPolygon, Squares)
{
    boost::shared_ptr<Polygon2D> unit = SharedPoly(Square(0, 0, 1));
    boost::shared_ptr<Polygon2D> nfp(new Polygon2D);
    PolygonProcessor::BuildNFP(unit.get(), unit.get(), nfp, 1);
    EXPECT_EQ(nfp->size(), 8u); // the sliding edges meet halfway along each side
    PolygonProcessor::SleekPolygon(nfp, 0, 1);
    EXPECT_EQ(*nfp == Polygon2D(Point2DList{Point2D(-1, -1), Point2D(1, -1), Point2D(1, 1), Point2D(-1, 1)}), 1);

    boost::shared_ptr<Polygon2D> boundary = SharedPoly(Square(0, 0, 10));
    boost::shared_ptr<Polygon2D> part = SharedPoly(Square(0, 0, 2));
    boost::shared_ptr<Poly2DList> inner = PolygonProcessor::BuildInnerNFP(
        boundary.get(), boundary->GetLineList().get(), part.get(), part->GetLineList().get(), Point2D(0, 0));
    ASSERT_EQ(inner->size(), 1u);
    EXPECT_EQ(*(*inner)[0] == Polygon2D(Point2DList{Point2D(0, 0), Point2D(8, 0), Point2D(8, 8), Point2D(0, 8)}), 1);
}

// A non-convex pair whose outline traces: the retry keeps it and does not fall back to the
// hulls. A unit square around a 10 x 10 plate with a slot 2 wide and 7 deep from the top:
// 11 x 11 less the channel of 1 x 7 that the square can enter, 114; the hulls' 121.
TEST(NoFitPolygon, ATracedNonConvexOutlineIsKept)
{
    boost::shared_ptr<Polygon2D> slotted = SharedPoly({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(6, 10),
                                                       Point2D(6, 3), Point2D(4, 3), Point2D(4, 10), Point2D(0, 10)});
    boost::shared_ptr<Polygon2D> unit = SharedPoly(Square(0, 0, 1));
    for (int retry : {0, 1}) {
        boost::shared_ptr<Polygon2D> nfp(new Polygon2D);
        PolygonProcessor::BuildNFP(slotted.get(), unit.get(), nfp, retry);
        EXPECT_NEAR(nfp->GetArea(), 114, 1e-9) << retry;
        EXPECT_EQ(nfp->GetPointPos(Point2D(4.5, 8)), PT_POLYGON_OUTSIDE) << "the channel, retry " << retry;
        EXPECT_EQ(nfp->GetPointPos(Point2D(4, 8)), PT_POLYGON_ON_BOUNDARY) << retry;
    }
    // Run clockwise, the moving square slides the wrong way round: the outline comes out far
    // too small (59), and the retry builds the no-fit polygon of the hulls, 11 x 11.
    boost::shared_ptr<Polygon2D> clockwise = SharedPoly({Point2D(0, 0), Point2D(0, 1), Point2D(1, 1), Point2D(1, 0)});
    boost::shared_ptr<Polygon2D> traced(new Polygon2D), retried(new Polygon2D);
    PolygonProcessor::BuildNFP(slotted.get(), clockwise.get(), traced, 0);
    PolygonProcessor::BuildNFP(slotted.get(), clockwise.get(), retried, 1);
    EXPECT_LT(std::sqrt(std::max(0.0, traced->GetArea())), std::sqrt(slotted->GetArea()) + 1);
    EXPECT_NEAR(retried->GetArea(), 121, 1e-9);
    for (Point2D const& corner : {Point2D(-1, -1), Point2D(10, -1), Point2D(10, 10), Point2D(-1, 10)})
        EXPECT_EQ(retried->GetPointPos(corner), PT_POLYGON_ON_BOUNDARY);
}

TEST(NoFitPolygon, AgreesWithClipperMinkowski)
{
    std::mt19937_64 rng(8080);
    for (int round = 0; round < 40; ++round) {
        boost::shared_ptr<Polygon2D> a = RandomConvex(rng, 5 + round, 10);
        boost::shared_ptr<Polygon2D> b = RandomConvex(rng, 4 + round % 7, 5);
        boost::shared_ptr<Polygon2D> nfp(new Polygon2D);
        PolygonProcessor::BuildNFP(a.get(), b.get(), nfp, 1);
        double ref = MinkowskiOuterArea(*a, *b);
        EXPECT_NEAR(nfp->GetArea(), ref, 1e-6 * ref) << "convex round " << round;
    }
    // Star-shaped pairs: never smaller than the true outline, or parts placed on it overlap.
    for (int round = 0; round < 20; ++round) {
        std::vector<Point2D> pa = RandomSimplePolygon(rng, 10 + round * 3, false);
        std::vector<Point2D> pb = RandomSimplePolygon(rng, 10 + round, false);
        for (Point2D& p : pb)
            p = Point2D(p.X() / 2, p.Y() / 2);
        boost::shared_ptr<Polygon2D> a = SharedPoly(pa), b = SharedPoly(pb);
        boost::shared_ptr<Polygon2D> nfp(new Polygon2D);
        PolygonProcessor::BuildNFP(a.get(), b.get(), nfp, 1);
        double ref = MinkowskiOuterArea(*a, *b);
        EXPECT_GE(nfp->GetArea(), ref * (1 - 1e-6)) << "star round " << round;
    }
}

TEST(NoFitPolygon, RaysThroughPolygons)
{
    boost::shared_ptr<Polygon2D> sq = SharedPoly(Square(0, 0, 10));
    std::list<Dist> inside;
    PolygonProcessor::ThroughPolygon(sq, Point2D(5, 5), 1, 0, inside);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside.front().start, 0);
    EXPECT_DOUBLE_EQ(inside.front().end, 5);

    boost::shared_ptr<Polygon2D> diamond = SharedPoly({Point2D(0, -5), Point2D(5, 0), Point2D(0, 5), Point2D(-5, 0)});
    std::list<Dist> through;
    PolygonProcessor::ThroughPolygon(diamond, Point2D(-10, 0), 1, 0, through); // through two vertices
    ASSERT_EQ(through.size(), 1u);
    EXPECT_DOUBLE_EQ(through.front().start, 5);
    EXPECT_DOUBLE_EQ(through.front().end, 15);
    std::list<Dist> graze;
    PolygonProcessor::ThroughPolygon(diamond, Point2D(-10, 5), 1, 0, graze); // touches the top vertex
    EXPECT_TRUE(graze.empty());
    std::list<Dist> behind;
    PolygonProcessor::ThroughPolygon(sq, Point2D(20, 5), 1, 0, behind);
    EXPECT_TRUE(behind.empty());

    boost::shared_ptr<Polygon2D> comb = SharedPoly({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(7, 10),
                                                    Point2D(7, 3), Point2D(3, 3), Point2D(3, 10), Point2D(0, 10)});
    boost::shared_ptr<Point2DList> right = PolygonProcessor::GetCrossPt(comb, Point2D(-1, 5), POSITION_RIGHT, 1);
    ASSERT_EQ(right->size(), 4u);
    for (size_t i = 1; i < right->size(); ++i)
        EXPECT_LT((*right)[i - 1].X(), (*right)[i].X());
    boost::shared_ptr<Point2DList> down = PolygonProcessor::GetCrossPt(comb, Point2D(5, 20), POSITION_BOTTOM, 1);
    ASSERT_EQ(down->size(), 2u);
    EXPECT_DOUBLE_EQ((*down)[0].Y(), 3);
    EXPECT_DOUBLE_EQ((*down)[1].Y(), 0);
    EXPECT_TRUE(PolygonProcessor::GetCrossPt(comb, Point2D(5, 20), static_cast<tagPosition>(7), 1)->empty());

    Point2D pt(-99, -99);
    Polygon2D triangle(Point2DList{Point2D(0, 0), Point2D(10, 0), Point2D(0, 10)});
    ASSERT_TRUE(PolygonProcessor::GetPointInsidePoly(&triangle, pt));
    EXPECT_EQ(triangle.GetPointPos(pt), PT_POLYGON_INSIDE);
    Polygon2D none;
    EXPECT_FALSE(PolygonProcessor::GetPointInsidePoly(&none, pt));
}

TEST(NoFitPolygon, PairPositions)
{
    boost::shared_ptr<Polygon2D> a = SharedPoly(Square(0, 0, 1)), b = SharedPoly(Square(0, 0, 1));
    // Side by side beats corner to corner; of the equal midpoints the first stays.
    boost::shared_ptr<Polygon2D> nfp = SharedPoly({Point2D(-1, -1), Point2D(1, -1), Point2D(1, 1), Point2D(-1, 1)});
    EXPECT_TRUE(PolygonProcessor::GetMinPairAreaPos(a, b, nfp, 1e-3) == Point2D(0, -1));
    // Of midpoints with equal hull areas, the one on the longer edge wins.
    boost::shared_ptr<Polygon2D> c = SharedPoly({Point2D(1, -0.5), Point2D(1, 0.5), Point2D(1, 1), Point2D(-1, 1), Point2D(-5, -5)});
    EXPECT_TRUE(PolygonProcessor::GetMinPairAreaPos(a, b, c, 1e-3) == Point2D(0, 1));

    // Vertices whose hulls differ by less than 1 %: the denser bounding box wins even over a
    // smaller hull. Corner to corner at (1, 1) gives a hull of 3 in a box of 4; at (1.5, 0.5)
    // the hull is 3 as well, in a box of 3.75; at (2, 0.1) it is 3.1 (3.3 % more), in a box
    // of 3.3. The far vertices keep every edge midpoint out of the running.
    struct Case {
        Point2D first, second;
        bool denser;
        Point2D expected;
    } cases[] = {
        {Point2D(1, 1), Point2D(1.5, 0.5), true, Point2D(1.5, 0.5)},
        {Point2D(1.5, 0.5), Point2D(1, 1), true, Point2D(1.5, 0.5)},
        {Point2D(1, 1), Point2D(1.5, 0.5), false, Point2D(1, 1)},
        {Point2D(1, 1), Point2D(2, 0.1), true, Point2D(1, 1)},
    };
    for (Case const& k : cases) {
        boost::shared_ptr<Polygon2D> spots = SharedPoly({k.first, Point2D(40, 0), k.second, Point2D(0, 40)});
        Point2D got = PolygonProcessor::GetMinPairAreaPos(a, b, spots, 1e-3, k.denser);
        EXPECT_TRUE(got == k.expected) << k.first.X() << "," << k.first.Y() << " then " << k.second.X() << ","
                                       << k.second.Y() << ": " << got.X() << "," << got.Y();
    }
}

using PolygonFile = GermanLocale;

TEST_F(PolygonFile, SaveAndLoad)
{
    TempDir dir;
    boost::shared_ptr<Polygon2D> p = SharedPoly({Point2D(0.1, 1.0 / 3), Point2D(-12345.125, 2.5e-7), Point2D(7, 8)});
    ASSERT_TRUE(PolygonProcessor::SavePolygon(p, dir / "p.txt"));
    std::ifstream in(dir / "p.txt");
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "0.1000000000000000,0.3333333333333333");
    boost::shared_ptr<Polygon2D> back = PolygonProcessor::LoadPolygon(dir / "p.txt");
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 3u);
    EXPECT_NE(back->GetID(), p->GetID());
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR((*back)[i].X(), (*p)[i].X(), 1e-16 * std::max(1.0, std::fabs((*p)[i].X())) * 10);
        EXPECT_NEAR((*back)[i].Y(), (*p)[i].Y(), 1e-16);
    }

    std::ofstream(dir / "crlf.txt", std::ios::binary) << "1.5,2.5\r\n3.0,4.0\r\n\r\nignored";
    boost::shared_ptr<Polygon2D> crlf = PolygonProcessor::LoadPolygon(dir / "crlf.txt");
    ASSERT_TRUE(crlf);
    ASSERT_EQ(crlf->size(), 2u);
    EXPECT_EQ((*crlf)[1].Y(), 4.0);

    EXPECT_FALSE(PolygonProcessor::LoadPolygon(dir / "missing.txt"));
    std::ofstream(dir / "bad.txt") << "1.5,2.5\nabc,def\n";
    EXPECT_FALSE(PolygonProcessor::LoadPolygon(dir / "bad.txt"));
    std::ofstream(dir / "nocomma.txt") << "1.5 2.5\n";
    EXPECT_FALSE(PolygonProcessor::LoadPolygon(dir / "nocomma.txt"));
    EXPECT_FALSE(PolygonProcessor::SavePolygon(p, dir / "no" / "such" / "folder.txt"));
}
