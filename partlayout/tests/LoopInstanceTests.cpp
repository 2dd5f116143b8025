// Loop instances and their queries: points on the sheet through a turned grid copy, shared
// caches, the list rules, the nearest searches, directions, polygons and geometric loops, the
// expanded loop, and the neutral answers of an unfilled cache.
#include "partlayout/model/LayoutLimits.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "geometryfeature/tests/support/LoopSnapshot.h"
#include "utility/DebugWarner.h"
#include "utility/HeadlessMessageSink.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <functional>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Checks loop instances against the CAM data they are built from. A test places parts on a fixture
// sheet, has LoopInstManager list the loop instances of a part instance or of the whole sheet, and
// compares their answers in sheet coordinates with part coordinates carried over by hand. The
// cache of a listed instance points at the start cut, tool and joints of the part's CAM data, so a
// change made through one copy shows on the others. An instance made or cloned directly has an
// empty cache until UpdateCache fills it, and several tests rest on that difference.
constexpr double kEps = 1e-6;

// The member order matters: sink is constructed before scoped, which takes it in the initialiser
// list, and is destroyed after it. Messages raised by the code under test then land in sink, where
// the tests read them.
class LoopInstances : public ::testing::Test {
protected:
    LoopInstances() : scoped(sink) { sink->SetEchoToStderr(false); }

    // Each call puts one more placement on the sheet and wraps it in a new part instance, so two
    // calls with the same kind give two separate instances.
    PartInstancePtr Instance(SheetPart kind, const Point2D& at, double angle = 0.0)
    {
        return boost::make_shared<PartInstance>(sheet.Place(kind, at, angle));
    }

    // The loop instance of the part's loop k on the instance, cache filled.
    static LoopInstancePtr LoopOf(const PartInstancePtr& instance, size_t k)
    {
        // k counts in the order of the list. On the array plate A, for instance, 0 is the outline
        // and 1 the row of holes.
        LoopInstanceListPtr const all = LoopInstManager::GetLoopInstList(instance);
        return all->at(k);
    }

    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    SheetFixture sheet;
};

// Compares the axes one by one, so each may differ by up to kEps. The checks are non-fatal, and a
// caller's loop goes on to its remaining points.
void ExpectPoint(const Point2D& actual, const Point2D& expected, const std::string& what)
{
    EXPECT_NEAR(actual.X(), expected.X(), kEps) << what;
    EXPECT_NEAR(actual.Y(), expected.Y(), kEps) << what;
}

} // namespace

TEST_F(LoopInstances, PointsOfATurnedGridCopyTurnThenShift)
{
    // Three rows of four columns, 10 apart along x and 20 along y, with the part turned a quarter.
    // The pitches differ, so a mix-up of rows and columns would show in the points.
    PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::R, Point2D(500, 100), 3, 4, 10, 20, MathEx::PI / 2);
    PartInstanceListPtr const instances = sheet.Instances();
    // Copies are listed row by row, so the index is row times 4 plus column: 2 * 4 + 3 = 11, the
    // last of the twelve.
    PartInstancePtr const copy = instances->at(2 * 4 + 3); // row 2, column 3
    ASSERT_EQ(copy->GetRow(), 2);
    ASSERT_EQ(copy->GetColumn(), 3);
    LoopInstancePtr const li = LoopOf(copy, 0);
    PatternLoopCutFeaturePtr const feature = sheet.GetCamData(SheetPart::R)->GetLoopFeatureList()->front();
    PatternLoopStartCutPtr const cut = feature->GetLoopStartCutData();
    // Expected position of a part point on this copy: the placement's matrix first, then 3 columns
    // * 10 = 30 in x and 2 rows * 20 = 40 in y. The shift follows the sheet's axes; turned along
    // with the part, its 30 and 40 would change places. The point is taken by value, so the part's
    // own data stays as it is.
    auto onSheet = [&](Point2D p) {
        p *= grid->GetMatrix();
        return Point2D(p.X() + 30, p.Y() + 40);
    };
    // One row of the table: how to ask the loop instance for its points, and the same points in
    // part coordinates. The sheet side is a function and runs when its row is checked, while the
    // part side is worked out as the table is built.
    struct Kind {
        const char* name;
        std::function<std::vector<Point2D>()> sheet;
        std::vector<Point2D> part;
    };
    auto both = [](const boost::shared_ptr<Point2DList>& pts) { return std::vector<Point2D>(pts->begin(), pts->end()); };
    std::vector<Point2D> mjPairs, cornerPairs;
    for (const auto& pair : feature->GetLoopMicroJoint()->GetAllMJPtPair())
        mjPairs.push_back(pair.second);
    for (const auto& pair : feature->GetLoopCorner()->GetAllCornerPtPair())
        cornerPairs.push_back(pair.second);
    // End cut and un-pierce depend on an argument, so both sides of those rows are given the same
    // 1.
    std::vector<Kind> const kinds{
        {"start cut", [&] { return std::vector<Point2D>{li->GetStartCutPt()}; }, {cut->GetCacheData()->GetStartCutPt()}},
        {"end cut", [&] { return std::vector<Point2D>{li->GetEndCutPt(1)}; }, {cut->CalculateEndCutPt(1)}},
        {"pierce", [&] { return std::vector<Point2D>{LoopInstManager::GetPiercePt(li.get())}; },
         {cut->GetCacheData()->GetPiercePt()}},
        {"un-pierce", [&] { return std::vector<Point2D>{LoopInstManager::GetUnPiercePt(li.get(), 1)}; },
         {PatternLoopStartCutDataProcessor::CalcUnPiercePt(cut.get(), 1)}},
        {"micro-joints", [&] { return both(li->GetAllMJPt()); }, both(feature->GetLoopMicroJoint()->GetAllMJPt())},
        {"micro-joint pairs",
         [&] {
             std::vector<Point2D> pts;
             for (const auto& pair : li->GetAllMJPtPair())
                 pts.push_back(pair.second);
             return pts;
         },
         mjPairs},
        {"corners", [&] { return both(li->GetAllCornerPt()); }, both(feature->GetLoopCorner()->GetAllCornerPt())},
        {"corner pairs",
         [&] {
             std::vector<Point2D> pts;
             for (const auto& pair : li->GetAllCornerPtPair())
                 pts.push_back(pair.second);
             return pts;
         },
         cornerPairs},
    };
    for (const Kind& k : kinds) {
        std::vector<Point2D> const got = k.sheet();
        // The sizes must agree before k.part is indexed by i. The check for an empty result keeps
        // a row from passing without a single point compared.
        ASSERT_EQ(got.size(), k.part.size()) << k.name;
        ASSERT_FALSE(got.empty()) << k.name;
        for (size_t i = 0; i < got.size(); ++i)
            ExpectPoint(got[i], onSheet(k.part[i]), k.name + std::string(" ") + std::to_string(i));
    }
    // In a pair only the second member, the point, is moved onto the sheet. The first comes
    // through unchanged from the part's data.
    EXPECT_EQ(li->GetAllMJPtPair().front().first, feature->GetLoopMicroJoint()->GetAllMJPtPair().front().first);
    EXPECT_EQ(li->EnableLeadIn(), 1);
    EXPECT_EQ(li->EnableLeadOut(), 1);
}

TEST_F(LoopInstances, CachesPointIntoTheCamDataSet)
{
    PartPlacementPtr const grid = sheet.PlaceGrid(SheetPart::P, Point2D(0, 0), 1, 2, 300, 0);
    PartInstanceListPtr const instances = sheet.Instances();
    // Two copies with three loops each make six entries, copy by copy: 0 to 2 belong to the first
    // copy and 3 to 5 to the second, so entry k + 3 is the same loop as entry k.
    LoopInstanceListPtr const all = LoopInstManager::GetLoopInstList(instances);
    ASSERT_EQ(all->size(), 6u);
    PatternLoopCutFeatureListPtr const features = sheet.GetCamData(SheetPart::P)->GetLoopFeatureList();
    for (size_t k = 0; k < 3; ++k) {
        // The comparisons below are between pointers: the cache must hold the feature's own
        // objects, as equal copies would not pass on a later edit.
        const LoopInstanceCache& cache = *all->at(k)->GetCacheData();
        PatternLoopCutFeaturePtr const f = features->at(k);
        EXPECT_EQ(cache.GetPatternLoop(), f->GetPatternLoop());
        EXPECT_EQ(cache.GetLoopTool(), f->GetLoopTool());
        EXPECT_EQ(cache.GetLoopStartCutData(), f->GetLoopStartCutData());
        EXPECT_EQ(cache.GetLoopMicroJoint(), f->GetLoopMicroJoint());
        EXPECT_EQ(cache.GetLoopCorner(), f->GetLoopCorner());
        EXPECT_EQ(all->at(k)->GetLoopID(), f->GetPatternLoop()->GetID());
    }
    // A start point moved through the first copy shows on the second, 300 along.
    all->at(0)->GetCacheData()->GetLoopStartCutData()->GetCacheData()->SetStartCutPt(Point2D(1, 2));
    // The point was set in part coordinates, so the second copy adds its column shift: 1 + 300 =
    // 301, with y still 2.
    ExpectPoint(all->at(3)->GetStartCutPt(), Point2D(301, 2), "second copy");

    // A copy shares the cache; a clone has a new id and an empty cache until refreshed.
    LoopInstance const copy(*all->at(1));
    EXPECT_EQ(copy.GetID(), all->at(1)->GetID());
    // The arguments run x min, x max, y min, y max, which is why an x max of 2 is expected back.
    // Writing through the copy and reading from the source shows that the two hold one cache.
    copy.GetCacheData()->SetOuterRect(Rect2D(1, 2, 3, 4));
    EXPECT_EQ(all->at(1)->GetCacheData()->GetOuterRect().GetXMax(), 2);
    // Clone returns a more general pointer, hence the cast. The clone keeps the loop ID and the
    // part instance, which is what UpdateCache needs to fill it later.
    auto const clone = boost::dynamic_pointer_cast<LoopInstance>(all->at(2)->Clone());
    ASSERT_TRUE(clone);
    EXPECT_NE(clone->GetID(), all->at(2)->GetID());
    EXPECT_EQ(clone->GetLoopID(), all->at(2)->GetLoopID());
    EXPECT_EQ(clone->GetPartInstance(), all->at(2)->GetPartInstance());
    EXPECT_NE(clone->GetCacheData(), all->at(2)->GetCacheData());
    EXPECT_EQ(clone->GetCacheData()->GetOuterRect().GetXMax(), 0);
    LoopInstManager::UpdateCache(clone);
    // The hole's centre at x = 170 plus its radius of 10 gives 180; the first copy has no shift.
    EXPECT_NEAR(clone->GetCacheData()->GetOuterRect().GetXMax(), 180, 1e-6) << "the Ø20 hole about (170, 50)";
    (void)grid;
}

TEST_F(LoopInstances, ListRules)
{
    PartInstancePtr const plate = Instance(SheetPart::P, Point2D(0, 0));
    LoopInstanceListPtr const three = LoopInstManager::GetLoopInstList(plate);
    ASSERT_EQ(three->size(), 3u);
    // Despite the plate's three loops the result has one entry: the search gives just the first
    // match. An ID that no entry has gives an empty list, not a null pointer.
    LoopInstanceListPtr const first = three->GetLoopInstance_ByPartInstance(plate->GetID());
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(first->front(), three->front());
    EXPECT_TRUE(three->GetLoopInstance_ByPartInstance(-2)->empty());

    // This instance is in no list and has an empty cache. IncludeLoopInst still finds it at index
    // 2, since it goes by part instance and loop ID and not by the object.
    auto outside = boost::make_shared<LoopInstance>(plate);
    outside->SetLoopID(three->at(2)->GetLoopID());
    int index = -1;
    EXPECT_EQ(three->IncludeLoopInst(outside.get(), index), 1);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(three->GetLoopInstance_ByPartInstanceAndPatternLoop(plate->GetID(), outside->GetLoopID()), three->at(2));
    outside->SetLoopID(-7);
    EXPECT_EQ(three->IncludeLoopInst(outside.get(), index), 0);
    // A miss writes the index too: it becomes the size of the list, 3, replacing the 2 of the
    // earlier hit. The return value tells hit from miss.
    EXPECT_EQ(index, 3);
    // Two different IDs are at work: GetLoopInst goes by the ID of the pattern loop,
    // GetLoopInstByID by the loop instance's own.
    EXPECT_EQ(three->GetLoopInst(three->at(1)->GetLoopID()), three->at(1));
    EXPECT_EQ(three->GetLoopInstByID(three->at(1)->GetID()), three->at(1));
    EXPECT_FALSE(three->GetLoopInst(-7));

    // [A, B, C, D]: DeleteLoopInst(A) gives [D, B, C] and 0; an absent one 4; [A, D] gives [C, B].
    LoopInstanceList abcd{three->at(0), three->at(1), three->at(2), LoopOf(Instance(SheetPart::R, Point2D(0, 0)), 0)};
    LoopInstanceList const original = abcd;
    LoopInstanceList once = abcd;
    // The last entry moves into the gap, so the order is not kept. The return value is the index
    // of the removed entry, or the size of the list when nothing matched.
    EXPECT_EQ(once.DeleteLoopInst(original[0]), 0);
    EXPECT_EQ(once, (LoopInstanceList{original[3], original[1], original[2]}));
    EXPECT_EQ(abcd.DeleteLoopInst(outside), 4);
    EXPECT_EQ(abcd, original);
    // Traced: removing A from [A, B, C, D] moves D to the front, giving [D, B, C]; removing D then
    // moves C there, giving [C, B].
    abcd.DeleteLoopInsts(boost::make_shared<LoopInstanceList>(LoopInstanceList{original[0], original[3]}));
    EXPECT_EQ(abcd, (LoopInstanceList{original[2], original[1]}));
    EXPECT_EQ(original.GetLoopInstances_ByPatternLoop(original[1]->GetLoopID())->size(), 1u);

    // A joint at (10, 10): found within |dx| + |dy| < 1e-4.
    PatternLoopMicroJointPtr const joints = three->front()->GetCacheData()->GetLoopMicroJoint();
    ASSERT_FALSE(joints->GetAllMJPt()->empty());
    Point2D const joint = three->front()->GetAllMJPt()->front();
    LoopInstanceList one{three->front()};
    // The differences add up to 0.00009, just within the limit. In the next check they make
    // 0.00011 and miss, although each alone, and even the straight distance of about 0.00008, is
    // below 0.0001.
    EXPECT_EQ(one.GetInstByMJPt(Point2D(joint.X() + 0.00004, joint.Y() + 0.00005)), three->front());
    EXPECT_FALSE(one.GetInstByMJPt(Point2D(joint.X() + 0.00006, joint.Y() + 0.00005)));
    EXPECT_EQ(three->GetAllMJPt()->size(), three->GetAllMJPtPair().size());
    EXPECT_EQ(three->GetAllStartCutPt()->size(), 3u);
    EXPECT_EQ(three->GetAllStaEndPtPair().front().first, three->front()->CachedStartCut());
    EXPECT_EQ(three->GetAllEndCutPt(1)->size(), 3u);
    EXPECT_EQ(three->GetAllCornerPt()->size(), three->GetAllCornerPtPair().size());

    // A lead of kind None is no lead, though the object exists.
    PatternLoopStartCutPtr const cut = three->front()->CachedStartCut();
    ASSERT_TRUE(cut->GetLeadIn());
    cut->SetLeadIn(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN));
    ASSERT_TRUE(cut->GetLeadIn());
    EXPECT_EQ(three->front()->EnableLeadIn(), 0);
}

TEST_F(LoopInstances, NearestSearches)
{
    // Two squares mirrored about x = 50: equally near, the earlier wins.
    LoopInstancePtr const left = LoopOf(Instance(SheetPart::S, Point2D(20, 0)), 0);
    // The squares span x from 20 to 30 and from 70 to 80, so the point at x = 50 is 20 from both
    // and the order in the list decides.
    LoopInstancePtr const right = LoopOf(Instance(SheetPart::S, Point2D(70, 0)), 0);
    auto pair = boost::make_shared<LoopInstanceList>(LoopInstanceList{left, right});
    EXPECT_EQ(LoopInstManager::GetClosestLoopInst(pair, Point2D(50, 5)), left);
    EXPECT_FALSE(LoopInstManager::GetClosestLoopInst(boost::make_shared<LoopInstanceList>(), Point2D(0, 0)));

    // The bar (100 x 10 at (0, 300)) squares up to 100 x 100: 45 beyond it in y still counts.
    auto bar = boost::make_shared<LoopInstanceList>(LoopInstanceList{LoopOf(Instance(SheetPart::Bar, Point2D(0, 300)), 0)});
    // The bar spans y from 300 to 310 about its middle at 305. Squared up to a height of 100 it
    // reaches from 255 to 355, so 355 is still a hit and 355.1 is not.
    EXPECT_EQ(LoopInstManager::GetClosestLoopInstEx(bar, Point2D(50, 355)), bar->front());
    EXPECT_FALSE(LoopInstManager::GetClosestLoopInstEx(bar, Point2D(50, 355.1)));
    // Squaring up widens the short side alone. In x the reach stays 0 to 100, and a point 0.2
    // beyond the end finds nothing.
    EXPECT_FALSE(LoopInstManager::GetClosestLoopInstEx(bar, Point2D(100.2, 305))) << "beside the bar, outside its square";

    // R's outer rect (0..100, 0..40) against windows 0.00005 and 0.0002 too small.
    auto r = boost::make_shared<LoopInstanceList>(LoopInstanceList{LoopOf(Instance(SheetPart::R, Point2D(0, 0)), 0)});
    // An overhang of 0.00005 is forgiven and one of 0.0002 is not, so the tolerance of the window
    // test lies between the two.
    EXPECT_EQ(LoopInstManager::GetLoopInstsInRect(r, Rect2D(0, 99.99995, 0, 40))->size(), 1u);
    EXPECT_TRUE(LoopInstManager::GetLoopInstsInRect(r, Rect2D(0, 99.9998, 0, 40))->empty());
}

TEST_F(LoopInstances, PrunedNearestLoopEqualsMeasuringEveryLoop)
{
    sheet.GenerateLayout(73, 3000);
    LoopInstanceListPtr const all = LoopInstManager::GetLoopInstList(sheet.Instances());
    // Makes sure the layout is large enough for the comparison to mean something.
    ASSERT_GE(all->size(), 5000u);
    for (const Point2D& pt : SheetFixture::RandomPoints(11, 1000)) {
        LoopInstancePtr exact;
        double best = 0;
        // The plain search to compare with. The strict less-than keeps the earlier of two equally
        // near loops, and the check below compares objects, so the fast search has to settle ties
        // the same way.
        for (const LoopInstancePtr& li : *all) {
            double const d = li->DistanceTo(pt);
            if (!exact || d < best) {
                exact = li;
                best = d;
            }
        }
        ASSERT_EQ(LoopInstManager::GetClosestLoopInst(all, pt), exact) << pt.X() << ", " << pt.Y();
    }
}

TEST_F(LoopInstances, DirectionsAndBuilders)
{
    PartInstancePtr const r = Instance(SheetPart::R, Point2D(0, 0));
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(r);
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->CachedLoop()->GetDirection(), tagDirection(1));
    // The direction of the cut is the loop's own direction, 1, until the start cut is reversed.
    // ReverseCutDir below then turns the answer to 0.
    EXPECT_EQ(LoopInstManager::GetCloseLoopInstDir(outer), tagDirection(1));
    LoopInstancePtr const other = LoopOf(Instance(SheetPart::S, Point2D(300, 0)), 0);
    auto both = boost::make_shared<LoopInstanceList>(LoopInstanceList{outer, other});
    EXPECT_EQ(LoopInstManager::CloseLoopSameDir(both), 1);
    PatternLoopStartCutDataProcessor::ReverseCutDir(outer->CachedStartCut());
    EXPECT_EQ(LoopInstManager::GetCloseLoopInstDir(outer), tagDirection(0)) << "cut against a counter-clockwise loop";
    EXPECT_EQ(LoopInstManager::CloseLoopSameDir(both), 0);
    // An empty list counts as running in one direction, so callers get 1 and not a failure.
    EXPECT_EQ(LoopInstManager::CloseLoopSameDir(boost::make_shared<LoopInstanceList>()), 1);

    PartInstancePtr const open = Instance(SheetPart::Open, Point2D(0, 200));
    // An open contour bounds nothing, so its part has no outer loop instance. The list form below
    // leaves such a part out instead of adding a null entry: two parts go in and one comes back.
    EXPECT_FALSE(LoopInstManager::GetOuterLoopInst(open));
    auto parts = boost::make_shared<PartInstanceList>();
    parts->push_back(open);
    parts->push_back(r);
    LoopInstanceListPtr const outers = LoopInstManager::GetOuterLoopInsts(parts);
    ASSERT_EQ(outers->size(), 1u);
    EXPECT_EQ(outers->front()->GetPartInstance(), r);
    EXPECT_TRUE(LoopInstManager::GetInnerLoopInsts(r)->empty());
    PartInstancePtr const plate = Instance(SheetPart::P, Point2D(300, 300));
    EXPECT_EQ(LoopInstManager::GetInnerLoopInsts(plate)->size(), 2u);

    // A disabled tool drops its loop, start cut or not.
    LoopInstanceListPtr const plateLoops = LoopInstManager::GetLoopInstList(plate);
    // The tool belongs to the CAM data and not to this list, so disabling it here also reaches the
    // new list that GetLoopInstances_hasValidTool builds from the plate.
    plateLoops->at(1)->GetCacheData()->GetLoopTool()->SetIsToolDiabled(true);
    LoopInstanceListPtr const valid = LoopInstManager::GetLoopInstances_hasValidTool(plate);
    ASSERT_EQ(valid->size(), 2u);
    EXPECT_EQ(valid->IncludeLoopInst(plateLoops->at(1).get()), 0);

    // The feature of the boundary gone from the set: no outer loop instance, and a rebuilt
    // loop instance keeps its empty cache.
    PartPlacementPtr const bare = sheet.Make(SheetPart::R, Point2D(0, 0));
    auto cam = boost::make_shared<PartCamData>();
    // Gives this placement an empty set of its own. The set behind outer is untouched, so its loop
    // ID can still be used below.
    bare->SetCamData(cam);
    auto bareInst = boost::make_shared<PartInstance>(bare);
    EXPECT_FALSE(LoopInstManager::GetOuterLoopInst(bareInst));
    auto rebuilt = boost::make_shared<LoopInstance>(bareInst);
    // The ID names a real loop of the part. With no feature for it in the set, UpdateCache has
    // nothing to fill in.
    rebuilt->SetLoopID(outer->GetLoopID());
    LoopInstManager::UpdateCache(rebuilt);
    EXPECT_FALSE(rebuilt->CachedLoop());
}

TEST_F(LoopInstances, PolygonsAndGeometricLoops)
{
    PartInstancePtr const plate = Instance(SheetPart::P, Point2D(100, 100));
    LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(plate);
    // With the outline alone in the list, the hole does not count as a gap and a point in it is
    // inside. A point on the outline itself, at x = 100, is outside.
    LoopInstanceList const outerOnly{loops->front()};
    EXPECT_TRUE(LoopInstManager::Point_is_insidePartInst(Point2D(200, 150), &outerOnly)) << "in the hole";
    EXPECT_FALSE(LoopInstManager::Point_is_insidePartInst(Point2D(100, 150), &outerOnly)) << "on the outline";
    EXPECT_FALSE(LoopInstManager::Point_is_insidePartInst(Point2D(400, 150), &outerOnly));
    boost::shared_ptr<Polygon2D> const poly = LoopInstManager::LoopInst2Poly(loops->front());
    ASSERT_TRUE(poly);
    EXPECT_NEAR(poly->GetBoundaryRect().GetXMax(), 300, 1e-6);
    EXPECT_EQ(LoopInstManager::LoopInsts_2_GeomLoops(loops)->size(), 3u);
    EXPECT_TRUE(LoopInstManager::LoopInst_2_GeomLoop(loops->front().get()));
    // No message so far, so the one read further down comes from the loop without lines.
    EXPECT_TRUE(sink->Messages().empty());

    // A loop whose lines chain into two squares gives the first; one without lines the warning.
    auto twoPieces = boost::make_shared<PatternLoopCache>();
    // Two separate closed squares, x from 0 to 10 and from 50 to 60, put into one cache. The index
    // (i + 1) % 4 joins the fourth corner back to the first.
    for (double x0 : {0.0, 50.0}) {
        std::vector<Point2D> const c{Point2D(x0, 0), Point2D(x0 + 10, 0), Point2D(x0 + 10, 10), Point2D(x0, 10)};
        for (size_t i = 0; i < 4; ++i)
            twoPieces->GetLoopLineArc2Ds()->push_back(boost::make_shared<Line2D>(c[i], c[(i + 1) % 4]));
    }
    IPatternLoopPtr const strange = PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10)});
    // The cache replaces the triangle's own lines: the geometric loop is built from what the cache
    // holds, not from the points the loop was made of.
    strange->SetCacheData(twoPieces);
    auto li = boost::make_shared<LoopInstance>(plate);
    li->GetCacheData()->SetPatLoop(strange);
    boost::shared_ptr<GeomLoop> const first = LoopInstManager::LoopInst_2_GeomLoop(li.get());
    ASSERT_TRUE(first);
    // The named pointer keeps the list alive for the whole loop below. With the call written in
    // the range expression, its temporary pointer could be gone before the first pass.
    boost::shared_ptr<Point2DList> const firstPoints = first->GetPointList();
    for (const Point2D& p : *firstPoints) {
        Point2D local = p;
        // The points come back in sheet coordinates. The inverse of the plate's transform returns
        // them to part coordinates, where x below 10.0001 means the first square, as the second
        // starts at 50.
        Matrix2D back = plate->GetTransformMat();
        back.Inverse();
        local *= back;
        EXPECT_LT(local.X(), 10.0001);
    }
    strange->SetCacheData(boost::make_shared<PatternLoopCache>());
    EXPECT_FALSE(LoopInstManager::LoopInst_2_GeomLoop(li.get()));
    EXPECT_EQ(sink->LastText(), DebugWarner::Text(LoopInstManager::kNoGeomLoopText));
    // Cleared so that the check on the list form sees its own messages only. That form leaves the
    // failing loop out and returns an empty list.
    sink->Clear();
    EXPECT_TRUE(LoopInstManager::LoopInsts_2_GeomLoops(boost::make_shared<LoopInstanceList>(LoopInstanceList{li}))->empty());
    EXPECT_TRUE(sink->Messages().empty()) << "the list form warns nothing";
}

// Where each copy lies, read from the placed elements: a turned plate with a row of four
// round holes (one array loop) gives each hole's box round its placed centre and a point on
// its circle, beside the copies' polygons; the plate's outline is one place, its placed box.
TEST_F(LoopInstances, CopyPlacesOfATurnedArrayLoop)
{
    for (double const angle : {0.0, 0.5, MathEx::PI / 2, 2.0}) {
        SCOPED_TRACE(angle);
        PartInstancePtr const plate = Instance(SheetPart::A, Point2D(300, 200), angle);
        Matrix2D const placed = plate->GetTransformMat();
        LoopInstancePtr const holes = LoopOf(plate, 1);
        std::vector<LoopInstManager::CopyPlace> const places = LoopInstManager::GetCopyPlaces(*holes);
        ASSERT_EQ(places.size(), 4u);
        std::vector<boost::shared_ptr<Polygon2D>> const polygons = LoopInstManager::LoopInst2CopyPolys(holes);
        // Needed before polygons is indexed by k: both lists must hold one entry per hole, in the
        // same order.
        ASSERT_EQ(polygons.size(), places.size());
        for (size_t k = 0; k < places.size(); ++k) {
            // Hole centres in part coordinates: x = 15, 45, 75 and 105 at y = 20, then carried
            // onto the sheet by the plate's transform.
            Point2D centre(15 + 30.0 * static_cast<double>(k), 20);
            centre *= placed;
            Rect2D const& box = places[k].box;
            // A circle's box is the same at any angle, its centre plus and minus the radius of 4.
            // Turning the unturned box and boxing the result would be too large: at 0.5 radians
            // about 5.4 to each side.
            EXPECT_NEAR(box.GetXMin(), centre.X() - 4, kEps) << k;
            EXPECT_NEAR(box.GetXMax(), centre.X() + 4, kEps) << k;
            EXPECT_NEAR(box.GetYMin(), centre.Y() - 4, kEps) << k;
            EXPECT_NEAR(box.GetYMax(), centre.Y() + 4, kEps) << k;
            EXPECT_NEAR(places[k].probe.DistanceTo(centre), 4, kEps) << k;
            // The copy's polygon lies round the same hole, within its chord tolerance.
            Rect2D const polygonBox = polygons[k]->GetBoundaryRect();
            EXPECT_NEAR(polygonBox.GetCenterPt().DistanceTo(centre), 0, 0.01) << k;
        }
        std::vector<LoopInstManager::CopyPlace> const outline = LoopInstManager::GetCopyPlaces(*LoopOf(plate, 0));
        ASSERT_EQ(outline.size(), 1u);
        // The outline has straight edges, so the box round its four placed corners is exact. The
        // first corner has to start the box, since uniting with a default rectangle could pull the
        // sheet's origin into it.
        Rect2D expected;
        bool first = true;
        for (Point2D corner : {Point2D(0, 0), Point2D(120, 0), Point2D(120, 40), Point2D(0, 40)}) {
            corner *= placed;
            Rect2D const at(corner.X(), corner.X(), corner.Y(), corner.Y());
            if (first)
                expected = at;
            else
                expected.Unite(at);
            first = false;
        }
        EXPECT_NEAR(outline.front().box.GetXMin(), expected.GetXMin(), kEps);
        EXPECT_NEAR(outline.front().box.GetXMax(), expected.GetXMax(), kEps);
        EXPECT_NEAR(outline.front().box.GetYMin(), expected.GetYMin(), kEps);
        EXPECT_NEAR(outline.front().box.GetYMax(), expected.GetYMax(), kEps);
    }
    // Made directly and not taken from a list, so its cache was never filled.
    auto empty = boost::make_shared<LoopInstance>(Instance(SheetPart::A, Point2D(0, 0)));
    EXPECT_TRUE(LoopInstManager::GetCopyPlaces(*empty).empty()) << "no cache, no place";
}

TEST_F(LoopInstances, ExpandedLoopLeavesThePartsLoopAsItWas)
{
    PartInstancePtr const r = Instance(SheetPart::R, Point2D(200, 100));
    LoopInstancePtr const li = LoopOf(r, 0);
    IPatternLoopPtr const loop = li->CachedLoop();
    // Taken before the expansion, so that ExpectUnchanged can compare the part's loop and patterns
    // with their earlier state.
    LoopSnapshot const before(loop, sheet.GetPart(SheetPart::R)->GetCadData()->GetPatternList());
    Rect2D const cacheRect = loop->GetCacheData()->GetLoopRect();
    boost::shared_ptr<GeomLoop> const expanded = LoopInstManager::ExpandLoopInst(li.get(), 2);
    ASSERT_TRUE(expanded);
    Rect2D box;
    bool firstPoint = true;
    boost::shared_ptr<Point2DList> const expandedPoints = expanded->GetPointList();
    for (const Point2D& p : *expandedPoints) {
        // The first point starts the box; extending a default one could take in the origin and
        // spoil width and centre.
        if (firstPoint)
            box = Rect2D(p.X(), p.X(), p.Y(), p.Y());
        box.Extend(p.X(), p.Y());
        firstPoint = false;
    }
    // The offset of 2 applies on both sides: 100 + 2 * 2 = 104 and 40 + 2 * 2 = 44. The centre
    // stays that of the placed part, (200 + 50, 100 + 20).
    EXPECT_NEAR(box.GetWidth(), 104, 1e-6);
    EXPECT_NEAR(box.GetHeight(), 44, 1e-6);
    EXPECT_NEAR(box.GetCenterPt().X(), 250, 1e-6);
    EXPECT_NEAR(box.GetCenterPt().Y(), 120, 1e-6);
    before.ExpectUnchanged();
    EXPECT_EQ(loop->GetCacheData()->GetLoopRect().GetXMax(), cacheRect.GetXMax());
    // The cached lines still end at 100 in part coordinates, so they were neither widened nor
    // moved onto the sheet.
    EXPECT_EQ(loop->GetCacheData()->GetLoopLineArc2Ds()->GetRectBox().GetXMax(), 100);
}

TEST_F(LoopInstances, UnfilledCachesGiveNeutralAnswers)
{
    PartInstancePtr const r = Instance(SheetPart::R, Point2D(0, 0));
    LoopInstancePtr const filled = LoopOf(r, 0);
    auto const clone = boost::dynamic_pointer_cast<LoopInstance>(filled->Clone());
    auto const orphan = boost::make_shared<LoopInstance>();
    // Two kinds of unfilled instance: the clone knows its part instance and loop ID but has an
    // empty cache, the orphan was given none of these. Both must answer without failing.
    for (const LoopInstancePtr& li : {clone, orphan}) {
        ExpectPoint(li->GetStartCutPt(), Point2D(), "start");
        ExpectPoint(li->GetEndCutPt(1), Point2D(), "end");
        ExpectPoint(li->GetClosestPt(Point2D(5, 5)), Point2D(), "closest");
        ExpectPoint(LoopInstManager::GetPiercePt(li.get()), Point2D(), "pierce");
        ExpectPoint(LoopInstManager::GetUnPiercePt(li.get(), 1), Point2D(), "un-pierce");
        EXPECT_EQ(li->EnableLeadIn(), 0);
        EXPECT_EQ(li->EnableLeadOut(), 0);
        EXPECT_TRUE(li->GetAllMJPt()->empty());
        EXPECT_TRUE(li->GetAllMJPtPair().empty());
        EXPECT_TRUE(li->GetAllCornerPt()->empty());
        EXPECT_TRUE(li->GetAllCornerPtPair().empty());
        EXPECT_DOUBLE_EQ(li->DistanceTo(Point2D(5, 5)), kNoDistance);
        // 0 is also the answer for a loop that is really cut in that direction, so the result
        // alone does not reveal an empty cache.
        EXPECT_EQ(LoopInstManager::GetCloseLoopInstDir(li), tagDirection(0));
        EXPECT_FALSE(LoopInstManager::LoopInst2Poly(li));
        EXPECT_FALSE(LoopInstManager::ExpandLoopInst(li.get(), 1));
        LoopInstanceList const one{li};
        // The clone carries the very loop ID asked for and is still not found: GetLoopInst
        // compares the ID of the cached loop, unlike IncludeLoopInst, which goes by the instance's
        // own.
        EXPECT_FALSE(LoopInstanceList(one).GetLoopInst(filled->GetLoopID()));
        EXPECT_FALSE(LoopInstManager::Point_is_insidePartInst(Point2D(0, 0), &one));
    }
    auto mixed = boost::make_shared<LoopInstanceList>(LoopInstanceList{clone, filled});
    // The clone stands first but reports kNoDistance, so the filled instance behind it wins.
    EXPECT_EQ(LoopInstManager::GetClosestLoopInst(mixed, Point2D(50, 50)), filled);
    EXPECT_EQ(mixed->GetLoopInst(filled->GetLoopID()), filled) << "the scan passes over the empty cache";
    LoopInstManager::UpdateCache(clone);
    ExpectPoint(clone->GetStartCutPt(), filled->GetStartCutPt(), "after the refresh");
}
