#include "geometrybase/Line2DList.h"
#include "geometrybase/PolygonProcessor.h"
#include "geometrybase/tests/ClipperOracle.h"
#include "geometrybase/tests/GeomFixtures.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

TEST(PolygonSetOps, Merge)
{
    boost::shared_ptr<Polygon2D> a = SharedPoly(Square(0, 0, 10)), b = SharedPoly(Square(5, 5, 10));
    boost::shared_ptr<Polygon2D> u = PolygonProcessor::MergePolygon(a, b);
    EXPECT_NEAR(u->GetArea(), 175, 1e-9);
    EXPECT_EQ(u->size(), 8u);
    EXPECT_NE(u->GetID(), a->GetID());
    EXPECT_NE(u->GetID(), b->GetID());

    // Disjoint inputs have no one outline: the envelope, and each part's outline.
    boost::shared_ptr<Polygon2D> far = SharedPoly(Square(30, 0, 10));
    boost::shared_ptr<Polygon2D> envelope = PolygonProcessor::MergePolygon(a, far);
    EXPECT_NEAR(envelope->GetArea(), 400, 1e-9);
    for (boost::shared_ptr<Polygon2D> const& p : {a, far})
        for (Point2D const& v : *p)
            EXPECT_NE(envelope->GetPointPos(v), PT_POLYGON_OUTSIDE);
    boost::shared_ptr<Poly2DList> parts = PolygonProcessor::MergePolygonParts(
        boost::shared_ptr<Poly2DList>(new Poly2DList{a, b, far}), 0, 0);
    ASSERT_EQ(parts->size(), 2u);
    EXPECT_NEAR((*parts)[0]->GetArea(), 175, 1e-9);
    EXPECT_NEAR((*parts)[1]->GetArea(), 100, 1e-9);

    // One inside the other is one part: the outer outline.
    EXPECT_NEAR(PolygonProcessor::MergePolygon(a, SharedPoly(Square(2, 2, 3)))->GetArea(), 100, 1e-9);
    // A clockwise input merges like its counter-clockwise twin.
    std::vector<Point2D> cw = Square(5, 5, 10);
    std::reverse(cw.begin(), cw.end());
    EXPECT_NEAR(PolygonProcessor::MergePolygon(a, SharedPoly(cw))->GetArea(), 175, 1e-9);

    // A trace that fails gives the hull: a pentagram winds twice around its middle, so its
    // outline (the star) is smaller than its signed area.
    std::vector<Point2D> star;
    for (int k = 0; k < 5; ++k)
        star.push_back(Point2D(10 * std::cos(Pi / 2 + k * 4 * Pi / 5), 10 * std::sin(Pi / 2 + k * 4 * Pi / 5)));
    double const pentagon = 2.5 * 100 * std::sin(2 * Pi / 5);
    boost::shared_ptr<Polygon2D> const hull =
        PolygonProcessor::MergePolygon(boost::shared_ptr<Poly2DList>(new Poly2DList{SharedPoly(star)}), 0, 0);
    EXPECT_NEAR(hull->GetArea(), pentagon, 1e-9);
    EXPECT_EQ(hull->size(), 5u);
}

// The same polygons at every size and place give the same union relative to their size: one
// polygon alone, with a small one inside it, and with a second one over it, against Clipper.
// The hull used to replace traces that rounding alone made 1e-9 smaller than the input.
TEST(PolygonSetOps, MergeAgreesWithClipperAtEveryScaleAndPosition)
{
    for (int round = 0; round < 40; ++round) {
        std::mt19937_64 rng(7000 + round);
        std::vector<Point2D> const pa = RandomSimplePolygon(rng, 10 + round % 50, false);
        std::vector<Point2D> pb = RandomSimplePolygon(rng, 10 + round % 30, false);
        std::vector<Point2D> inner;
        for (Point2D const& p : pa)
            inner.push_back(Point2D(p.X() * 0.05, p.Y() * 0.05));
        for (Point2D& p : pb)
            p = Point2D(p.X() * 0.6 + 4, p.Y() * 0.6 - 3);
        for (Placement const& at : Placements()) {
            boost::shared_ptr<Polygon2D> a(new Polygon2D(Placed(pa, at)));
            boost::shared_ptr<Polygon2D> b(new Polygon2D(Placed(pb, at)));
            boost::shared_ptr<Polygon2D> in(new Polygon2D(Placed(inner, at)));
            double const tol = 2e-6 * (a->GetLength() + b->GetLength()) + 1e-9 * a->GetArea();
            std::string const where = "round " + std::to_string(round) + " at " + std::to_string(at.scale) +
                                      " times, moved by " + std::to_string(at.shift);
            boost::shared_ptr<Poly2DList> alone(new Poly2DList{a});
            EXPECT_NEAR(PolygonProcessor::MergePolygon(alone, 0, 0)->GetArea(), a->GetArea(), tol) << where;
            EXPECT_NEAR(PolygonProcessor::MergePolygon(a, in)->GetArea(), a->GetArea(), tol) << where;
            EXPECT_NEAR(PolygonProcessor::MergePolygon(a, b)->GetArea(), ClipperOuterArea(*a, *b, ClipperLib::ctUnion),
                        tol)
                << where;
        }
    }
}

TEST(PolygonSetOps, MergeAgreesWithClipper)
{
    std::mt19937_64 rng(2468);
    std::uniform_real_distribution<double> shift(-6, 6);
    std::uniform_int_distribution<int> count(10, 200);
    int compared = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<Point2D> pa = RandomSimplePolygon(rng, count(rng), false);
        std::vector<Point2D> pb = RandomSimplePolygon(rng, count(rng), false);
        double dx = shift(rng), dy = shift(rng);
        for (Point2D& p : pb)
            p = Point2D(p.X() * 0.6 + dx, p.Y() * 0.6 + dy);
        boost::shared_ptr<Polygon2D> a = SharedPoly(pa), b = SharedPoly(pb);
        if (round % 5 == 0) { // a pair that meets only at one shared vertex
            Point2D top = *std::max_element(pa.begin(), pa.end(), [](Point2D const& u, Point2D const& v) { return u.Y() < v.Y(); });
            Point2D low = *std::min_element(pb.begin(), pb.end(), [](Point2D const& u, Point2D const& v) { return u.Y() < v.Y(); });
            for (Point2D& p : *b)
                p = Point2D(p.X() - low.X() + top.X(), p.Y() - low.Y() + top.Y());
        }
        bool clear = true;
        for (auto const& [p, q] : {std::pair{a, b}, std::pair{b, a}})
            for (Point2D const& v : *p)
                clear = clear && (q->GetClosestPt(v).DistanceTo(v) > 1e-3 || round % 5 == 0);
        if (!clear)
            continue;
        ++compared;
        double ref = ClipperOuterArea(*a, *b, ClipperLib::ctUnion);
        boost::shared_ptr<Polygon2D> u = PolygonProcessor::MergePolygon(a, b);
        EXPECT_NEAR(u->GetArea(), ref, (a->GetLength() + b->GetLength()) * 1e-6 + 1e-9) << "round " << round;
    }
    EXPECT_GT(compared, 30);
}

TEST(PolygonSetOps, Clusters)
{
    boost::shared_ptr<Polygon2D> a = SharedPoly(Square(0, 0, 10)), b = SharedPoly(Square(20, 0, 10)),
                                 c = SharedPoly({Point2D(5, 5), Point2D(25, 5), Point2D(25, 6), Point2D(5, 6)});
    boost::shared_ptr<Poly2DList> polys(new Poly2DList{a, b, c});
    auto clusters = PolygonProcessor::MergePolyEx(polys, {});
    EXPECT_TRUE(polys->empty());
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(*clusters[0], (Poly2DList{a, c, b}));

    boost::shared_ptr<Poly2DList> apart(new Poly2DList{a, b});
    EXPECT_EQ(PolygonProcessor::MergePolyEx(apart, {}).size(), 2u);
}

TEST(PolygonSetOps, SubtractFromASet)
{
    auto quiet = std::make_shared<HeadlessMessageSink>();
    quiet->SetEchoToStderr(false);
    ScopedMessageSink scope(quiet);

    std::vector<Polygon2D> set{Poly(Square(0, 0, 10)), Poly(Square(20, 0, 10))};
    EXPECT_EQ(PolygonProcessor::SubtractPolygon(set, Poly(Square(2, 2, 3))), POLY_SUB_INSIDE);
    EXPECT_EQ(set.size(), 2u);

    // Inside B lies inside A: A's outline and B reversed.
    std::vector<Polygon2D> inner = PolygonProcessor::SubtractPolygon(Poly(Square(0, 0, 10)), Poly(Square(2, 2, 3)));
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_NEAR(inner[0].GetArea(), 100, 1e-9);
    EXPECT_NEAR(inner[1].GetArea(), -9, 1e-9);

    // A notch from the top: the member is replaced by its piece, which moves to the end.
    Polygon2D notch = Poly({Point2D(24, 5), Point2D(26, 5), Point2D(26, 10), Point2D(24, 10)});
    EXPECT_EQ(PolygonProcessor::SubtractPolygon(set, notch), POLY_SUB_REPLACED);
    ASSERT_EQ(set.size(), 2u);
    EXPECT_NEAR(set[0].GetArea(), 100, 1e-9);
    EXPECT_NEAR(set[1].GetArea(), 90, 1e-9);

    // Straddling both members from the gap between them.
    EXPECT_EQ(PolygonProcessor::SubtractPolygon(
                  set, Poly({Point2D(15, 5), Point2D(25, 5), Point2D(25, 6), Point2D(5, 6), Point2D(5, 5)})),
              POLY_SUB_NOTHING);
    EXPECT_EQ(PolygonProcessor::SubtractPolygon(set, Poly(Square(50, 50, 1))), POLY_SUB_NOTHING);

    // Pieces of area 1e-4 or less are dropped: a cut that leaves a thin sliver of 1e-5.
    std::vector<Polygon2D> sliver{Poly(Square(0, 0, 10))};
    Polygon2D wide = Poly({Point2D(-1, 0.000001), Point2D(11, 0.000001), Point2D(11, 11), Point2D(-1, 11)});
    std::vector<Polygon2D> pieces = PolygonProcessor::SubtractPolygon(sliver[0], wide);
    EXPECT_FALSE(pieces.empty());
    std::vector<Polygon2D> cutSet{Poly(Square(0, 0, 10))};
    Polygon2D deep = Poly({Point2D(2, 0.00001), Point2D(8, 0.00001), Point2D(8, 10), Point2D(2, 10)});
    EXPECT_EQ(PolygonProcessor::SubtractPolygon(cutSet, deep), POLY_SUB_REPLACED);
    for (Polygon2D const& p : cutSet)
        EXPECT_GT(p.GetArea(), 1e-4);
}

TEST(PolygonSetOps, CutOffAndCommonEdges)
{
    Polygon2D a = Poly(Square(0, 0, 10));
    Polygon2D b = Poly(Square(30, 0, 5));
    boost::shared_ptr<Line2DList> la = a.GetLineList(), lb = b.GetLineList();
    boost::shared_ptr<Line2D> firstLine = (*lb)[0];
    Point2D firstB = firstLine->GetStartPoint();
    boost::shared_ptr<Poly2DList> pieces = PolygonProcessor::CutOffPolygon(&a, &b, la.get(), lb.get());
    ASSERT_EQ(pieces->size(), 1u);
    EXPECT_EQ(*(*pieces)[0] == a, 1);
    EXPECT_EQ(lb->back(), firstLine); // linesB comes back reversed, in place
    EXPECT_TRUE(firstLine->GetEndPoint() == firstB);

    Polygon2D over = Poly(Square(5, -5, 10));
    boost::shared_ptr<Line2DList> lo = over.GetLineList();
    boost::shared_ptr<Poly2DList> cut = PolygonProcessor::CutOffPolygon(&a, &over, a.GetLineList().get(), lo.get());
    ASSERT_FALSE(cut->empty());
    EXPECT_NEAR((*cut)[0]->GetArea(), 75, 1e-9);

    boost::shared_ptr<Polygon2D> left = SharedPoly({Point2D(0, 0), Point2D(10, 0), Point2D(10, 5), Point2D(0, 5)});
    boost::shared_ptr<Polygon2D> right = SharedPoly({Point2D(10, 0), Point2D(20, 0), Point2D(20, 5), Point2D(10, 5)});
    EXPECT_EQ(PolygonProcessor::GetCommonEdges(left, right), std::vector<int>{2});
}

// B cuts the one member holding it into pieces: the member goes, its pieces of area above
// 1e-4 join the end of the set, and a smaller piece is dropped.
TEST(PolygonSetOps, SubtractFromASetDropsSlivers)
{
    auto quiet = std::make_shared<HeadlessMessageSink>();
    quiet->SetEchoToStderr(false);
    ScopedMessageSink scope(quiet);

    struct Case {
        char const* name;
        Polygon2D b;
        std::vector<double> areas; // the set's areas afterwards, in order
    };
    Case const cases[] = {
        // a band over the lower half that spares the corner triangle (0, 0), (0.01, 0), (0, 0.005)
        // of area 2.5e-5: only the upper half stays
        {"a corner sliver", Poly({Point2D(0.01, 0), Point2D(10, 0), Point2D(10, 5), Point2D(0, 5), Point2D(0, 0.005)}),
         {100, 50}},
        // the spared corner (0, 0), (0.04, 0), (0, 0.02) has area 4e-4: kept
        {"a corner piece above the drop", Poly({Point2D(0.04, 0), Point2D(10, 0), Point2D(10, 5), Point2D(0, 5), Point2D(0, 0.02)}),
         {100, 4e-4, 50}},
        {"a band down the middle", Poly({Point2D(4, 0), Point2D(6, 0), Point2D(6, 10), Point2D(4, 10)}), {100, 40, 40}},
    };
    for (Case const& c : cases) {
        std::vector<Polygon2D> set{Poly(Square(0, 0, 10)), Poly(Square(20, 0, 10))};
        ASSERT_EQ(PolygonProcessor::SubtractPolygon(set, c.b), POLY_SUB_REPLACED) << c.name;
        ASSERT_EQ(set.size(), c.areas.size()) << c.name;
        std::vector<double> got;
        for (Polygon2D const& p : set)
            got.push_back(p.GetArea());
        // the pieces come in the tracer's order; compare them sorted after the kept member
        std::sort(got.begin() + 1, got.end());
        std::vector<double> want = c.areas;
        std::sort(want.begin() + 1, want.end());
        EXPECT_NEAR(set[0].GetBoundaryRect().GetXMin(), 20, 1e-12) << c.name; // the untouched member moved down
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_NEAR(got[i], want[i], 1e-9) << c.name << " piece " << i;
    }
}

// A covered by B leaves nothing of A, with or without contact between the outlines; only
// B's side of the trace (negative area) may remain.
TEST(PolygonSetOps, SubtractACoveredPolygon)
{
    auto quiet = std::make_shared<HeadlessMessageSink>();
    quiet->SetEchoToStderr(false);
    ScopedMessageSink scope(quiet);

    Polygon2D a = Poly(Square(0, 0, 10));
    struct Case {
        char const* name;
        Polygon2D a, b;
    } const cases[] = {
        {"well inside", a, Poly(Square(-1, -1, 12))},
        {"a triangle well inside", Poly({Point2D(5, 1), Point2D(8, 5), Point2D(2, 5)}), a},
        {"on one side", a, Poly({Point2D(-5, 0), Point2D(15, 0), Point2D(15, 15), Point2D(-5, 15)})},
        {"in a corner", a, Poly({Point2D(0, 0), Point2D(20, 0), Point2D(20, 20), Point2D(0, 20)})},
    };
    for (Case const& c : cases) {
        for (Polygon2D const& p : PolygonProcessor::SubtractPolygon(c.a, c.b))
            EXPECT_LT(p.GetArea(), 0) << c.name;
    }
    EXPECT_TRUE(quiet->Messages().empty());
}

// A lead's hull, a rectangle 2e-7 wide about a line, crosses the notch of an L at its corner:
// the union's outline takes in the corner the two enclose (0.4 x 0.4 / 2 = 0.08). Each edge
// that the hull crosses is cut at two points within 1e-4, which the trace joins into one
// vertex; the short pieces between them let the walk turn back along the hull into the corner
// (an outline of 256 that leaves it out) or run along the hull and cut the L's bottom off (the
// hull of both, 328, in its place). Clipper is no oracle here: its 1e-6 grid flattens the hull.
TEST(PolygonSetOps, MergeTakesInTheCornerAThinPolygonCutsOff)
{
    std::vector<Point2D> const hole{Point2D(0, 0), Point2D(20, 0), Point2D(20, 8),
                                    Point2D(8, 8), Point2D(8, 20), Point2D(0, 20)};
    Point2D const from(16.4, 0), to(6.6, 9.8);
    double const w = 1e-7 / std::sqrt(2.0);
    std::vector<Point2D> const hull{Point2D(to.X() - w, to.Y() - w), Point2D(from.X() - w, from.Y() - w),
                                    Point2D(from.X() + w, from.Y() + w), Point2D(to.X() + w, to.Y() + w)};
    for (Placement const& at : Placements()) {
        SCOPED_TRACE("at " + std::to_string(at.scale) + " times, moved by " + std::to_string(at.shift));
        boost::shared_ptr<Polygon2D> const merged =
            PolygonProcessor::MergePolygon(boost::shared_ptr<Polygon2D>(new Polygon2D(Placed(hole, at))),
                                           boost::shared_ptr<Polygon2D>(new Polygon2D(Placed(hull, at))));
        double const unit = at.scale * at.scale;
        EXPECT_NEAR(merged->GetArea() / unit, 256.08, 1e-5);
        Polygon2D const corner = Placed({Point2D(8.1, 8.1)}, at);
        EXPECT_EQ(merged->GetPointPos(corner[0]), PT_POLYGON_INSIDE);
        // Every vertex of the L stays on the outline or inside it.
        for (Point2D const& v : Placed(hole, at))
            EXPECT_NE(merged->GetPointPos(v), PT_POLYGON_OUTSIDE);
    }
}

// A large part is traced whole where its polygons lie as along a chain, and united pairwise,
// neighbours first, where each overlaps many; either way its outlines must be those of the
// part traced as one set through the ordered graph and those of the pairwise union: as many,
// of the same areas, of the outer area of Clipper's union (or the area the case gives), and
// no input vertex outside them. The chains are long and narrow, where the banded order of
// the pieces' ends is not strict and the one trace walks on the grid.
TEST(PolygonSetOps, UnionsOfALargeSetAgree)
{
    auto stars = [](Poly2DList& out, int count, uint64_t seed, double pitch, int perRow, double x0, double y0) {
        for (int k = 0; k < count; ++k)
            out.push_back(boost::shared_ptr<Polygon2D>(new Polygon2D(
                Star(24, seed + static_cast<uint64_t>(k), 1, x0 + (k % perRow) * pitch, y0 + (k / perRow) * pitch))));
    };
    // Stars of 16 vertices up to 100 across, 12 apart in one column, offset by 1 (round
    // corners): each box meets about 20 others.
    auto offsetColumn = [](Poly2DList& out, int count, uint64_t seed) {
        for (int k = 0; k < count; ++k) {
            boost::shared_ptr<Polygon2D> p(new Polygon2D(Star(16, seed + static_cast<uint64_t>(k), 10, 0, k * 12.0)));
            PolygonProcessor::EnlargePolygon(p, 1, 0.0052, 0);
            out.push_back(p);
        }
    };
    auto squares = [](Poly2DList& out, int side, bool checkered) {
        for (int i = 0; i < side; ++i)
            for (int j = 0; j < side; ++j)
                if (!checkered || (i + j) % 2 == 0)
                    out.push_back(SharedPoly(Square(i * 4.0, j * 4.0, 4)));
    };
    struct Case {
        char const* name;
        std::function<void(Poly2DList&)> make;
        size_t parts;
        double area; // 0: Clipper's
    };
    std::vector<Case> const cases{
        {"three groups apart", [&](Poly2DList& p) {
             for (int g = 0; g < 3; ++g)
                 stars(p, 20, 100 * static_cast<uint64_t>(g) + 1, 3, 5, g * 100.0, 0);
         }, 3, 0},
        {"one blob", [&](Poly2DList& p) { stars(p, 36, 500, 4, 6, 0, 0); }, 1, 0},
        {"nested in a plate, some across its edge", [&](Poly2DList& p) {
             stars(p, 20, 700, 15, 5, 20, 20);
             p.push_back(SharedPoly(Square(0, 0, 100)));
             stars(p, 20, 800, 5, 20, 2, 100);
         }, 1, 0},
        {"squares sharing edges", [&](Poly2DList& p) { squares(p, 6, false); }, 1, 24 * 24},
        // The outline round squares that touch at their corners holds the empty squares
        // inside: 7 x 7 cells less the 12 empty ones on the border. Clipper keeps the squares
        // apart.
        {"squares touching at corners", [&](Poly2DList& p) { squares(p, 7, true); }, 1, 16 * (49 - 12)},
        {"offset stars in a column", [&](Poly2DList& p) { offsetColumn(p, 40, 7); }, 1, 0},
        {"offset stars in a column, other seeds", [&](Poly2DList& p) { offsetColumn(p, 40, 1007); }, 1, 0},
        {"two columns apart", [&](Poly2DList& p) {
             stars(p, 30, 900, 3, 1, 0, 0);
             stars(p, 30, 950, 3, 1, 40, 0);
         }, 2, 0},
        {"a row of squares sharing edges", [&](Poly2DList& p) {
             for (int i = 0; i < 40; ++i)
                 p.push_back(SharedPoly(Square(i * 4.0, 0, 4)));
         }, 1, 40 * 16},
        // Each square's corner on the next one's: the outline runs through the touching
        // corners, as the squares' own.
        {"a diagonal of squares touching at corners", [&](Poly2DList& p) {
             for (int i = 0; i < 30; ++i)
                 p.push_back(SharedPoly(Square(i * 4.0, i * 4.0, 4)));
         }, 1, 30 * 16},
        // A closed ring of squares, each overlapping the next, with a star on each: the outer
        // outline only, the hole inside it left out.
        {"a ring round a hole", [&](Poly2DList& p) {
             for (int k = 0; k < 72; ++k) {
                 double const a = 2 * Pi * k / 72, x = 60 * std::cos(a), y = 60 * std::sin(a);
                 p.push_back(SharedPoly(Square(x - 3, y - 3, 6)));
                 p.push_back(boost::shared_ptr<Polygon2D>(
                     new Polygon2D(Star(20, 300 + static_cast<uint64_t>(k), 0.8, x, y))));
             }
         }, 1, 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        boost::shared_ptr<Poly2DList> polys(new Poly2DList);
        c.make(*polys);
        ASSERT_GT(polys->size(), 16u);
        boost::shared_ptr<Poly2DList> const united = PolygonProcessor::MergePolygonParts(polys, 0, 0);
        boost::shared_ptr<Poly2DList> const pairwise = PolygonProcessor::MergePolygonPartsPairwise(polys, 0, 0);
        boost::shared_ptr<Poly2DList> const whole = PolygonProcessor::MergePolygonPartsInOneTrace(polys, 0, 0);
        ASSERT_EQ(united->size(), c.parts);
        ASSERT_EQ(pairwise->size(), c.parts);
        ASSERT_EQ(whole->size(), c.parts);
        double expected = c.area;
        if (expected == 0) {
            ClipperLib::Clipper clipper;
            for (boost::shared_ptr<Polygon2D> const& p : *polys)
                clipper.AddPath(ToClipper(*p), ClipperLib::ptSubject, true);
            ClipperLib::Paths out;
            clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
            expected = OuterArea(out);
        }
        double total = 0;
        for (size_t k = 0; k < c.parts; ++k) {
            double const area = std::fabs((*united)[k]->GetArea());
            EXPECT_NEAR(area, std::fabs((*pairwise)[k]->GetArea()), 1e-7 * area) << "part " << k;
            EXPECT_NEAR(area, std::fabs((*whole)[k]->GetArea()), 1e-7 * area) << "part " << k;
            total += area;
        }
        EXPECT_NEAR(total, expected, 1e-6 * total);
        for (boost::shared_ptr<Polygon2D> const& p : *polys)
            for (Point2D const& v : *p)
                EXPECT_TRUE(std::any_of(united->begin(), united->end(), [&](boost::shared_ptr<Polygon2D> const& o) {
                    return o->GetPointPos(v) != PT_POLYGON_OUTSIDE;
                }));
    }
}
