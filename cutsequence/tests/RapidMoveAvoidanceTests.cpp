// The preparation of rapid-move avoidance: search regions, the cut loops in them as
// obstacles, and the cutters' searches, with the real finder on plates of the fixture.
#include "cutsequence/RapidMoveAvoidance.h"
#include "cutsequence/tests/support/LiteralObstacles.h"
#include "cutsequence/tests/support/SeqSheetFixture.h"
#include "cutsequence/tests/support/SequenceSheet.h"

#include "geometrybase/LineArc2DList.h"
#include "geometryfeature/PatternLoopCache.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

AvoidDataPtr Avoid(double ratio, Rect2D work, double distance = 2)
{
    auto d = boost::make_shared<AvoidData>();
    d->isGenerateAvoidPath = 1;
    d->avoidRatio = ratio;
    d->avoidDis = distance;
    d->rect = work;
    return d;
}

bool SameRect(Rect2D const& a, Rect2D const& b)
{
    return std::fabs(a.GetXMin() - b.GetXMin()) < 1e-9 && std::fabs(a.GetXMax() - b.GetXMax()) < 1e-9 &&
           std::fabs(a.GetYMin() - b.GetYMin()) < 1e-9 && std::fabs(a.GetYMax() - b.GetYMax()) < 1e-9;
}

class Avoidance : public ::testing::Test {
protected:
    // A 60 x 40 plate with one round hole at (x, y), cut without leads; all its loops.
    LoopInstanceListPtr PlateAt(double x, double y)
    {
        CutSetup setup;
        setup.leadIn = setup.leadOut = false;
        m_sheet.Layout().Place(SheetFixture::HolePlatePart(60, 40, HoleGrid(), setup), Point2D(x, y));
        m_sheet.RebuildInstances();
        return SequenceSheet::LoopsOf(m_sheet.Instances()->back());
    }
    // Every loop instance of the sheet, caches filled.
    LoopInstanceListPtr AllLoops()
    {
        LoopInstanceListPtr out(new LoopInstanceList);
        for (PartInstancePtr const& instance : *m_sheet.Instances()) {
            LoopInstanceListPtr const loops = SequenceSheet::LoopsOf(instance);
            out->insert(out->end(), loops->begin(), loops->end());
        }
        return out;
    }
    SequenceSheet m_sheet;
};

} // namespace

TEST(AvoidSearchRect, IsTheSquareAboutTheMoveCutByTheWorkingRect)
{
    Rect2D const big(-1000, 1000, -1000, 1000);
    struct Case {
        std::string name;
        Point2D a, b;
        AvoidDataPtr data;
        Rect2D want;
    };
    Case const cases[] = {
        {"ratio 1", {0, 0}, {100, 0}, Avoid(1, big), Rect2D(0, 100, -50, 50)},
        {"ratio 2", {0, 0}, {100, 0}, Avoid(2, big), Rect2D(-50, 150, -100, 100)},
        {"cut by the working rect", {0, 0}, {100, 0}, Avoid(1, Rect2D(0, 80, -20, 1000)), Rect2D(0, 80, -20, 50)},
        {"a move of no length", {5, 5}, {5, 5}, Avoid(1, big), Rect2D(5, 5, 5, 5)},
    };
    for (Case const& c : cases) {
        Rect2D const got = CalcAvoidSearchRect(c.a, c.b, c.data);
        EXPECT_TRUE(SameRect(got, c.want)) << c.name << ": " << got.GetXMin() << " " << got.GetXMax() << " " << got.GetYMin()
                                           << " " << got.GetYMax();
    }
    // A square wholly outside the working rect is no region at all: nothing is searched there.
    Rect2D const off = CalcAvoidSearchRect({0, 0}, {100, 0}, Avoid(1, Rect2D(500, 600, 500, 600)));
    EXPECT_TRUE(IsEmptySearchRect(off));
    EXPECT_FALSE(off.ContainPt({0, 0}));
    EXPECT_TRUE(IsEmptySearchRect(CalcAvoidSearchRect({0, 0}, {100, 0}, AvoidDataPtr())));
    // A working rect that is itself no region (a machine off the sheet) clips everything away.
    EXPECT_TRUE(IsEmptySearchRect(CalcAvoidSearchRect({0, 0}, {100, 0}, Avoid(1, EmptySearchRect()))));
}

TEST(CutterTracePts, MapsAFinderPathToPointsAndFlag)
{
    struct Case {
        size_t size;
        size_t points;
        int flag;
    };
    // 1 point: a free move (flag 0), where the flag was once left as it was.
    Case const cases[] = {{0, 0, 1}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}, {5, 3, 0}};
    for (Case const& c : cases) {
        Point2DList path;
        for (size_t i = 0; i < c.size; ++i)
            path.push_back(Point2D(static_cast<double>(i), static_cast<double>(i * i)));
        int flag = 7;
        boost::shared_ptr<Point2DList> const pts = CutterTracePts(path, flag);
        EXPECT_EQ(flag, c.flag) << c.size;
        ASSERT_EQ(pts->size(), c.points) << c.size;
        for (size_t i = 0; i < pts->size(); ++i)
            EXPECT_EQ((*pts)[i].X(), static_cast<double>(i + 1)) << c.size;
    }
}

TEST_F(Avoidance, TheCuttersSearchAroundTheLoopsCut)
{
    LoopInstanceListPtr const plate = PlateAt(100, 0); // (100, 0)-(160, 40), hole at (130, 20)
    Rect2D const sheet(0, 1000, -100, 500);
    int flag = 7;
    // Blocked by the plate: a detour of inner points, flag 0.
    boost::shared_ptr<Point2DList> pts = FindAvoidTrace_4_comCut({50, 20}, {200, 20}, plate.get(), &flag, Avoid(1.5, sheet));
    EXPECT_EQ(flag, 0);
    ASSERT_GE(pts->size(), 1u);
    for (Point2D const& p : *pts)
        EXPECT_TRUE(p.Y() > 40 || p.Y() < 0) << p.X() << ", " << p.Y();
    // A free move: no points, flag 0.
    pts = FindAvoidTrace_4_comCut({50, 100}, {200, 100}, plate.get(), &flag, Avoid(1.5, sheet));
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(pts->empty());
    // Every detour leaves a narrow working rect: no path, flag 1.
    pts = FindAvoidTrace_4_comCut({50, 20}, {200, 20}, plate.get(), &flag, Avoid(1.5, Rect2D(0, 1000, 10, 30)));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(pts->empty());
    // The move lies off the working rect: no search, flag 1.
    flag = 0;
    pts = FindAvoidTrace_4_comCut({50, 20}, {200, 20}, plate.get(), &flag, Avoid(1.5, Rect2D(500, 600, 500, 600)));
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(pts->empty());

    // The array cutter hands its own region and obstacles.
    Rect2D const region = CalcAvoidSearchRect({50, 20}, {200, 20}, Avoid(1.5, sheet));
    boost::shared_ptr<GeomLoopList> const obstacles = GetGeomLoops_inRect(plate, region);
    EXPECT_EQ(obstacles->size(), 2u);
    pts = FindAvoidTrace_4_arrayPattern({50, 20}, {200, 20}, region, &flag, obstacles, 2);
    EXPECT_EQ(flag, 0);
    EXPECT_FALSE(pts->empty());
    pts = FindAvoidTrace_4_arrayPattern({50, 20}, {200, 20}, EmptySearchRect(), &flag, obstacles, 2);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(pts->empty());
}

TEST_F(Avoidance, OpenPathsAreNoObstacles)
{
    m_sheet.Layout().Place(SheetPart::Open, Point2D(100, 100));
    m_sheet.RebuildInstances();
    LoopInstanceListPtr const loops = AllLoops();
    ASSERT_FALSE(loops->empty());
    EXPECT_TRUE(GetGeomLoops_inRect(loops, Rect2D(-1e4, 1e4, -1e4, 1e4))->empty());
}

TEST_F(Avoidance, ThePrefilterKeepsTheDocumentedObstacles)
{
    m_sheet.PlaceHolePlates(300, 31);
    LoopInstanceListPtr const loops = AllLoops();
    Rect2D all;
    for (LoopInstancePtr const& l : *loops)
        all.Unite(l->GetCacheData()->GetOuterRect());
    std::mt19937_64 rng(91);
    std::uniform_real_distribution<double> x(all.GetXMin() - 20, all.GetXMax() + 20), y(all.GetYMin() - 20, all.GetYMax() + 20),
        side(0, 150);
    for (int n = 0; n < 50; ++n) {
        double const x0 = x(rng), y0 = y(rng);
        Rect2D const region(x0, x0 + side(rng), y0, y0 + side(rng));
        boost::shared_ptr<GeomLoopList> const got = GetGeomLoops_inRect(loops, region), want = LiteralObstacles(loops, region);
        ASSERT_EQ(got->size(), want->size()) << "region " << n;
        for (size_t i = 0; i < got->size(); ++i)
            EXPECT_TRUE(SameRect((*got)[i]->GetLineArc2Ds()->GetRectBox(), (*want)[i]->GetLineArc2Ds()->GetRectBox()))
                << "region " << n << " loop " << i;
    }
}

// An array loop's copies are each in the way of a rapid move, not its first copy alone: a move
// over the cut discs of an array went straight over all but the first.
TEST(AvoidanceOfArrays, EveryCopyOfAnArrayLoopIsAnObstacle)
{
    SeqSheetFixture fixture(SeqSheetFixture::Leads::None);
    PartPlacementPtr const placement = fixture.Place(SeqPart::Array, Point2D(100, 100));
    fixture.Sheet().RebuildInstances();
    LoopInstancePtr const array = fixture.LoopOf(placement, 1);
    ASSERT_TRUE(array && array->CachedLoop());
    ASSERT_EQ(array->CachedLoop()->GetLoopType(), LOOP_ARRAY);
    LoopInstanceListPtr const loops(new LoopInstanceList{array});
    struct Case {
        const char* what;
        Rect2D region;
        size_t copies;
    } const cases[] = {
        {"the whole sheet", Rect2D(0, 3000, 0, 1500), 9},
        {"round the upper right copy alone", Rect2D(150, 170, 150, 170), 1},
        {"the middle row", Rect2D(0, 3000, 137, 143), 3},
        {"between the copies", Rect2D(126, 134, 126, 134), 0},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        boost::shared_ptr<GeomLoopList> const got = GetGeomLoops_inRect(loops, c.region);
        ASSERT_EQ(got->size(), c.copies);
        for (boost::shared_ptr<GeomLoop> const& copy : *got) {
            Rect2D const box = copy->GetLineArc2Ds()->GetRectBox();
            EXPECT_NEAR(box.GetWidth(), 10, 1e-6);
            EXPECT_NEAR(box.GetHeight(), 10, 1e-6);
            EXPECT_TRUE(box & c.region);
        }
    }
}
