// The avoid path finder on squares as obstacles: the straight move, the one-bend moves in
// their order, the walk around the box of the loops in the way, the route over its corners,
// the cleaning of the result, and a property test over seeded layouts checked by
// Boost.Geometry.
#include "cutsequence/AvoidDetourSearch.h"
#include "cutsequence/AvoidPathFinder.h"
#include "cutsequence/AvoidRouteTable.h"
#include "geometrybase/tests/GeomFixtures.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace Quorvant {

// The tests' access to the single steps of the finder.
class AvoidPathFinderSeam {
public:
    static boost::shared_ptr<Point2DList> CenterSearch(AvoidPathFinder const& f, Point2D p1, Point2D p2, Rect2D avoidRect)
    {
        boost::shared_ptr<GeomLoopList> crossed(new GeomLoopList);
        return f.FindCenterRegionPath(p1, p2, AvoidRectInfoPtr(new AvoidRectInfo(avoidRect)), crossed);
    }
    static void Clean(Point2DList& pts, Point2D start)
    {
        boost::shared_ptr<Point2DList> list(new Point2DList(pts));
        AvoidPathFinder::ProcessPtList(list, start);
        pts = *list;
    }
    // Whether the first region attempt of FindTracePath fails (and the retry decides).
    static bool FirstAttemptFails(AvoidPathFinder const& f)
    {
        boost::shared_ptr<GeomLoopList> crossed(new GeomLoopList);
        if (!f.Blocked(f.m_start, f.m_end, crossed) || f.FindCornerPath(f.m_start, f.m_end, crossed))
            return false;
        Point2D p1 = f.m_start, p2 = f.m_end;
        if (p1.Y() > p2.Y())
            std::swap(p1, p2);
        return f.FindRandomPath(p1, p2, AvoidPathFinder::CalcAvoidRectInfo(*crossed, f.m_avoidDistance), crossed)->empty();
    }
};

} // namespace Quorvant

namespace {

Rect2D const kSearch(-10, 110, -60, 110);

// The 10 x 10 square centred at (x, y).
boost::shared_ptr<GeomLoop> SquareAt(double x, double y, double side = 10)
{
    return LoopOf(Chain(Square(x - side / 2, y - side / 2, side)));
}

boost::shared_ptr<GeomLoopList> Loops(std::vector<boost::shared_ptr<GeomLoop>> loops)
{
    return boost::shared_ptr<GeomLoopList>(new GeomLoopList(loops.begin(), loops.end()));
}

AvoidPathFinder Finder(Point2D s, Point2D e, boost::shared_ptr<GeomLoopList> loops, double d = 1, Rect2D search = kSearch)
{
    AvoidPathFinder f;
    f.Init(s, e, std::move(loops), search, d);
    return f;
}

std::string Text(Point2DList const& pts)
{
    std::string out;
    for (Point2D const& p : pts)
        out += "(" + std::to_string(p.X()) + ", " + std::to_string(p.Y()) + ")";
    return out;
}

void ExpectPath(Point2DList const& got, std::vector<Point2D> const& want, std::string const& name)
{
    ASSERT_EQ(got.size(), want.size()) << name << ": " << Text(got);
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_LT(got[i].DistanceTo(want[i]), 1e-9) << name << " point " << i << ": " << Text(got);
}

} // namespace

TEST(AvoidPathFinder, FindsTheFirstMoveOfItsOrder)
{
    struct Case {
        std::string name;
        Point2D s, e;
        std::vector<boost::shared_ptr<GeomLoop>> squares;
        std::vector<Point2D> want;
    };
    Case const cases[] = {
        {"free straight move", {0, 0}, {100, 60}, {SquareAt(50, 0)}, {{0, 0}, {100, 60}}},
        {"free straight move, end outside the search rectangle", {0, 0}, {200, 0}, {SquareAt(50, 30)}, {{0, 0}, {200, 0}}},
        {"45 degrees first", {0, 0}, {100, 60}, {SquareAt(50, 30)}, {{0, 0}, {60, 60}, {100, 60}}},
        {"exact 45-degree move: axis bends only", {0, 0}, {100, 100}, {SquareAt(50, 50)}, {{0, 0}, {100, 0}, {100, 100}}},
        {"boundary walk below", {0, 0}, {100, 0}, {SquareAt(50, 0)}, {{0, 0}, {0, -6}, {100, -6}, {100, 0}}},
        {"equal heights keep the start first: over the top", {100, 0}, {0, 0}, {SquareAt(50, 0)},
         {{100, 0}, {100, 6}, {0, 6}, {0, 0}}},
        {"searched upward from the lower end, then reversed", {100, 1}, {0, 0}, {SquareAt(50, 0.5)},
         {{100, 1}, {100, -5.5}, {0, -5.5}, {0, 0}}},
    };
    for (Case const& c : cases) {
        AvoidPathFinder const f = Finder(c.s, c.e, Loops(c.squares));
        ExpectPath(*f.FindTracePath(), c.want, c.name);
        ExpectPath(*f.FindTracePath(), c.want, c.name + ", asked again");
    }
}

TEST(AvoidPathFinder, BendsOutsideTheSearchRectangleFail)
{
    // Every detour leaves the band -3 < y < 3 that the search rectangle allows.
    AvoidPathFinder const f = Finder({0, 0}, {100, 0}, Loops({SquareAt(50, 0)}), 1, Rect2D(-10, 110, -3, 3));
    EXPECT_TRUE(f.FindTracePath()->empty());
}

TEST(AvoidPathFinder, APointInsideTheAvoidRectangleFollowsTheRouteTable)
{
    // A cup open at the top; the start sits inside it, the end below.
    boost::shared_ptr<GeomLoop> cup = LoopOf(Chain({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}));
    AvoidPathFinder const f = Finder({15, 20}, {15, -20}, Loops({cup}));
    // Lower point (15, -20) below (region 2), upper (15, 20) inside (9): routes 0 and 1 have
    // no link out of the cup, 0-3 runs up the left side and into the cup from above.
    ExpectPath(*f.FindTracePath(), {{15, 20}, {15, 31}, {-1, 31}, {-1, -4}, {15, -20}}, "cup");
}

TEST(AvoidPathFinder, ACentreSearchOfAPairWithoutRouteIsEmpty)
{
    AvoidPathFinder const f = Finder({0, 0}, {100, 0}, Loops({SquareAt(50, 0)}));
    Rect2D const avoid(40, 60, -10, 10);
    // Region 5 (above-right) as the lower point and 1 (below-left) as the upper: no row.
    EXPECT_TRUE(AvoidPathFinderSeam::CenterSearch(f, {70, 20}, {30, -20}, avoid)->empty());
    // Region 4 to 4: no row either.
    EXPECT_TRUE(AvoidPathFinderSeam::CenterSearch(f, {70, 0}, {80, 5}, avoid)->empty());
    // A pair with a row finds its route: 8 to 4 over the bottom edge.
    ExpectPath(*AvoidPathFinderSeam::CenterSearch(f, {0, 0}, {100, 0}, avoid),
               {{0, 0}, {10, -10}, {40, -10}, {60, -10}, {90, -10}, {100, 0}}, "8 to 4");
}

TEST(AvoidPathFinder, TheRetryCoversTheLoopsMetByTheFirstAttempt)
{
    // Layout 21 of the property test below: the first attempt fails, the retry's box (over
    // the loops that blocked the corner routes) gives a walk below the squares.
    struct Sq {
        double x, y, side;
    };
    Sq const squares[] = {{29.051780629041652, 55.205870313216749, 7.3303929478958807},
                          {22.648380543065045, 60.783543690656003, 8.5312260846367778},
                          {28.574037129272789, 80.363932271019621, 7.3364848001321548},
                          {37.235485854146368, 40.110976317692035, 13.703136061681995},
                          {92.047071099067409, 49.760735015349915, 10.585520220721932},
                          {65.376652973225077, -2.2600201675213665, 13.719598632734545},
                          {68.67339048055193, 61.750229364208749, 14.265415116467011},
                          {38.870954046374592, 0.93599826645053863, 12.889389604624519},
                          {40.773587727891297, 82.61876268417592, 5.870671592566147}};
    std::vector<boost::shared_ptr<GeomLoop>> loops;
    for (Sq const& q : squares)
        loops.push_back(LoopOf(Chain(Square(q.x, q.y, q.side))));
    Point2D const s(97.072352742740648, 88.612206395525178), e(37.477945329426376, 12.127421607507303);
    AvoidPathFinder const f = Finder(s, e, Loops(loops), 1);
    ASSERT_TRUE(AvoidPathFinderSeam::FirstAttemptFails(f));
    boost::shared_ptr<Point2DList> const path = f.FindTracePath();
    ASSERT_EQ(path->size(), 5u) << Text(*path);
    EXPECT_LT(path->front().DistanceTo(s), 1e-9);
    EXPECT_LT(path->back().DistanceTo(e), 1e-9);
    // The bottom of the retry's box: the lowest square grown by the avoid distance.
    EXPECT_NEAR((*path)[2].Y(), -2.2600201675213665 - 1, 1e-9);
    EXPECT_NEAR((*path)[3].Y(), -2.2600201675213665 - 1, 1e-9);
}

TEST(AvoidPathFinder, TheCleanedListKeepsOnlyTurningPoints)
{
    Point2DList pts{{0, 0}, {0, 5}, {0, 10}, {5, 10}, {10, 10}, {15, 15}, {20, 20}, {20, 30}};
    AvoidPathFinderSeam::Clean(pts, {0, 0});
    ExpectPath(pts, {{0, 0}, {0, 10}, {10, 10}, {20, 20}, {20, 30}}, "collinear bends");
    // A list that begins at the end of the move is turned round.
    Point2DList back{{20, 30}, {20, 20}, {0, 0}};
    AvoidPathFinderSeam::Clean(back, {0, 0});
    ExpectPath(back, {{0, 0}, {20, 20}, {20, 30}}, "reversed");
}

TEST(AvoidPathFinder, TheRouteTableIsTheDocumentedOne)
{
    // The table of the centre search as documented for the sequencing, row by row.
    std::vector<std::string> const documented = {
        "1 4 1, 0-1, 3-2, 0-3-2",
        "1 5 1, 0-1, 1-2, 0-1-2, 3, 0-3, 3-2, 0-3-2",
        "1 6 1-2, 0-1-2, 3, 0-3",
        "1 9 0, 1, 0-1, 3, 0-3, 1-2, 3-2, 0-1-2, 0-3-2",
        "2 4 1, 0-3-2",
        "2 5 1, 1-2, 0-3, 0-3-2",
        "2 6 1-2, 0-3",
        "2 7 1-2, 1-2-3, 0, 0-3",
        "2 8 1-2-3, 0",
        "2 9 0, 1, 0-3, 1-2, 0-3-2, 1-2-3",
        "3 6 2, 1-2, 0-3, 1-0-3",
        "3 7 2, 1-2, 2-3, 1-2-3, 0, 0-3, 1-0, 1-0-3",
        "3 8 2-3, 1-2-3, 0, 1-0",
        "3 9 1, 0, 1-0, 2, 1-2, 0-3, 2-3, 1-0-3, 1-2-3",
        "4 6 2, 1-0-3",
        "4 7 2, 2-3, 1-0, 1-0-3",
        "4 8 2-3, 1-0",
        "4 9 1, 2, 1-0, 2-3, 1-0-3, 2-3-0",
        "8 4 0-1, 3-2",
        "8 5 0-1, 0-1-2, 3, 3-2",
        "8 6 0-1-2, 3",
        "8 9 0, 3, 0-1, 3-2, 0-1-2, 3-2-1",
        "9 4 1, 2, 0-1, 3-2, 0-3-2, 3-0-1",
        "9 5 2, 1, 3, 1-2, 3-2, 0-1, 0-3, 0-1-2, 0-3-2",
        "9 6 2, 3, 1-2, 0-3, 0-1-2, 1-0-3",
        "9 7 3, 2, 0, 2-3, 0-3, 1-2, 1-0, 1-2-3, 1-0-3",
        "9 8 0, 3, 2-3, 1-0, 1-2-3, 2-1-0",
        "9 9 0, 1, 2, 3, 0-1, 0-3, 1-2, 1-0, 0-1-2, 0-3-2, 1-2-3, 1-0-3",
    };
    auto const rows = AvoidRouteTable::Rows();
    ASSERT_EQ(rows.size(), documented.size());
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::to_string(rows[i].lowerRegion) + " " + std::to_string(rows[i].upperRegion) + " " + rows[i].routes,
                  documented[i]);
    EXPECT_EQ(AvoidRouteTable::Routes(2, 9)[4], (std::vector<int>{0, 3, 2}));
    EXPECT_EQ(AvoidRouteTable::Routes(9, 9).size(), 12u);
    EXPECT_TRUE(AvoidRouteTable::Routes(5, 9).empty());
    EXPECT_TRUE(AvoidRouteTable::Routes(4, 4).empty());
}

TEST(AvoidRectInfo, RegionsCountTheLeftAndBottomSidesAsInside)
{
    AvoidRectInfo const info(Rect2D(0, 10, 0, 10));
    struct Case {
        Point2D p;
        int region;
    };
    Case const cases[] = {{{-1, -1}, 1}, {{5, -1}, 2}, {{11, -1}, 3}, {{11, 5}, 4}, {{11, 11}, 5}, {{5, 11}, 6},
                          {{-1, 11}, 7}, {{-1, 5}, 8}, {{5, 5}, 9},   {{0, 0}, 9},   {{10, 5}, 4}, {{5, 10}, 6},
                          {{10, 10}, 5}, {{0, 10}, 6}, {{10, 0}, 4}};
    for (Case const& c : cases)
        EXPECT_EQ(info.GetPtRegion(c.p), c.region) << c.p.X() << ", " << c.p.Y();
}

namespace {

// The square shrunk by 1e-4: a leg may touch a square but not enter it.
BgPolygon Interior(boost::shared_ptr<GeomLoop> const& square)
{
    Rect2D r = square->GetLineArc2Ds()->GetRectBox();
    r.Expand(-1e-4);
    return ToBg(Square(r.GetXMin(), r.GetYMin(), r.GetWidth()));
}

struct Layout {
    std::vector<boost::shared_ptr<GeomLoop>> squares;
    Point2D s, e;
};

// 1 to 12 squares of side 4 to 20 inside (0, 100)^2, and two points outside all of them.
Layout RandomLayout(std::mt19937_64& rng)
{
    std::uniform_int_distribution<int> count(1, 12);
    std::uniform_real_distribution<double> pos(0, 100), side(4, 20);
    Layout out;
    int n = count(rng);
    for (int i = 0; i < n; ++i) {
        double a = side(rng);
        out.squares.push_back(LoopOf(Chain(Square(pos(rng) - a / 2, pos(rng) - a / 2, a))));
    }
    auto outside = [&](Point2D const& p) {
        for (auto const& sq : out.squares) {
            Rect2D r = sq->GetLineArc2Ds()->GetRectBox();
            r.Expand(0.5);
            if (r.ContainPt(p))
                return false;
        }
        return true;
    };
    do
        out.s = Point2D(pos(rng), pos(rng));
    while (!outside(out.s));
    do
        out.e = Point2D(pos(rng), pos(rng));
    while (!outside(out.e));
    return out;
}

} // namespace

TEST(AvoidPathFinder, EveryDetourOfSeededLayoutsIsSound)
{
    std::mt19937_64 rng(88);
    int found = 0, retried = 0;
    for (int n = 0; n < 500; ++n) {
        Layout const l = RandomLayout(rng);
        AvoidPathFinder const f = Finder(l.s, l.e, Loops(l.squares), 1);
        boost::shared_ptr<Point2DList> const path = f.FindTracePath();
        ASSERT_TRUE(path);
        if (AvoidPathFinderSeam::FirstAttemptFails(f) && !path->empty()) {
            ++retried;
        }
        if (path->empty())
            continue;
        ++found;
        ASSERT_GE(path->size(), 2u) << "layout " << n;
        EXPECT_LT(path->front().DistanceTo(l.s), 1e-9) << "layout " << n;
        EXPECT_LT(path->back().DistanceTo(l.e), 1e-9) << "layout " << n;
        for (size_t i = 0; i + 1 < path->size(); ++i) {
            bg::model::linestring<BgPoint> leg{BgPoint((*path)[i].X(), (*path)[i].Y()),
                                               BgPoint((*path)[i + 1].X(), (*path)[i + 1].Y())};
            for (auto const& sq : l.squares)
                EXPECT_FALSE(bg::intersects(leg, Interior(sq))) << "layout " << n << " leg " << i << ": " << Text(*path);
        }
        for (size_t i = 1; i + 1 < path->size(); ++i)
            EXPECT_TRUE(kSearch.ContainPt((*path)[i])) << "layout " << n << ": " << Text(*path);
    }
    EXPECT_GT(found, 400);
    EXPECT_GT(retried, 0); // the retry is exercised
}

// A rapid move that leaves the part just cut (a loop cut without lead-out ends on its
// contour): from a vertex, from a reflex corner in a notch, from an edge and from a lead-out
// end just off the contour, free or with that part or another in the way. The finder and the
// free-space search both find a path, and no leg of it passes over the inside of a part
// (sampled legs, Boost.Geometry's within).
TEST(AvoidPathFinder, MovesThatLeaveThePartJustCutFindAPathFreeOfEveryPart)
{
    // The 40 x 40 plate with a notch 25 deep and 10 wide open to the right.
    std::vector<Point2D> const notched{{0, 0},   {40, 0},  {40, 15}, {15, 15},
                                       {15, 25}, {40, 25}, {40, 40}, {0, 40}};
    // A bar 5 high with an arc bitten into each end (radius 2.56, 2 deep), cut without
    // lead-out to a point of its right bite: the routes over the corners of its box began
    // with a leg from there into the bar, to a bend inside it.
    double const biteSweep = 2 * std::acos(0.56 / 2.56);
    auto biteArcs = boost::make_shared<LineArc2DList>();
    biteArcs->push_back(Ln(16, 2.5, 1, 2.5));
    biteArcs->push_back(Arc(0.44, 0, 2.56, biteSweep / 2, -biteSweep));
    biteArcs->push_back(Ln(1, -2.5, 16, -2.5));
    biteArcs->push_back(Arc(16.56, 0, 2.56, M_PI + biteSweep / 2, -biteSweep));
    std::vector<Point2D> bitten;
    for (auto const& element : *biteArcs)
        for (int k = 0; k < 64; ++k)
            bitten.push_back(element->GetPointByPercent(k / 64.0));
    Point2D const onBite(16.56 - std::sqrt(2.56 * 2.56 - 0.25), -0.5);
    struct Case {
        std::string name;
        Point2D s, e;
        std::vector<boost::shared_ptr<GeomLoop>> others;
        bool straight; // the straight move is free
        std::vector<Point2D> const* outline = nullptr; // the part just cut, the notched plate when null
    };
    Case const cases[] = {
        {"from a vertex, free", {40, 40}, {60, 50}, {}, true},
        {"from a vertex, another part in the way", {40, 0}, {80, 0}, {SquareAt(60, 0)}, false},
        {"from a vertex across the part just cut", {40, 40}, {-5, -5}, {}, false},
        {"from the reflex corner in the notch, out of it", {15, 15}, {60, 20}, {}, true},
        {"from the reflex corner in the notch, another part ahead", {15, 25}, {90, 25}, {SquareAt(65, 25)}, false},
        {"from an edge, another part in the way", {40, 8}, {80, 8}, {SquareAt(60, 8)}, false},
        {"from an edge across the part just cut", {0, 20}, {60, 20}, {}, false},
        {"from a lead-out end, round the part just cut", {42, 35}, {-5, 35}, {}, false},
        {"from a bite, across the bar", onBite, {-9, 0}, {}, false, &bitten},
        {"from a bite, across the bar and past another part", onBite, {-9, 0}, {SquareAt(-5, 0, 3)}, false, &bitten},
        {"from a bite, out of it", onBite, {30, -0.5}, {}, true, &bitten},
    };
    for (Case const& c : cases) {
        std::vector<Point2D> const& outline0 = c.outline ? *c.outline : notched;
        std::vector<boost::shared_ptr<GeomLoop>> loops{c.outline ? LoopOf(biteArcs) : LoopOf(Chain(notched))};
        loops.insert(loops.end(), c.others.begin(), c.others.end());
        std::vector<std::vector<Point2D>> outlines{outline0};
        for (auto const& o : c.others)
            outlines.push_back(Square(o->GetLineArc2Ds()->GetRectBox().GetXMin(), o->GetLineArc2Ds()->GetRectBox().GetYMin(),
                                      o->GetLineArc2Ds()->GetRectBox().GetWidth()));
        std::vector<std::pair<BgPolygon, bg::model::linestring<BgPoint>>> parts;
        for (auto const& outline : outlines) {
            bg::model::linestring<BgPoint> edges;
            for (size_t i = 0; i <= outline.size(); ++i)
                edges.emplace_back(outline[i % outline.size()].X(), outline[i % outline.size()].Y());
            parts.emplace_back(ToBg(outline), edges);
        }
        auto expectFree = [&](Point2DList const& path, std::string const& who) {
            ASSERT_GE(path.size(), 2u) << c.name << ", " << who << ": no path";
            EXPECT_LT(path.front().DistanceTo(c.s), 1e-9) << c.name << ", " << who;
            EXPECT_LT(path.back().DistanceTo(c.e), 1e-9) << c.name << ", " << who;
            if (c.straight) {
                EXPECT_EQ(path.size(), 2u) << c.name << ", " << who << ": " << Text(path);
            }
            for (size_t i = 0; i + 1 < path.size(); ++i)
                for (int k = 1; k < 400; ++k) {
                    double const t = k / 400.0;
                    BgPoint const p(path[i].X() + t * (path[i + 1].X() - path[i].X()),
                                    path[i].Y() + t * (path[i + 1].Y() - path[i].Y()));
                    for (auto const& [part, edges] : parts)
                        if (bg::within(p, part) && bg::distance(p, edges) > 1e-3) {
                            ADD_FAILURE() << c.name << ", " << who << ": leg " << i << " runs over a part at "
                                          << p.x() << " " << p.y() << ": " << Text(path);
                            return;
                        }
                }
        };
        expectFree(*Finder(c.s, c.e, Loops(loops)).FindTracePath(), "path finder");
        expectFree(*AvoidDetourSearch(Loops(loops), kSearch, 1).Find(c.s, c.e), "free-space search");
    }
}
