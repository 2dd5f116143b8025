// Lead interference on the sheet: over-long leads, clean and open loops, repairs by halving
// and by moving the start point, the point constraints, nested parts against their hole and
// holes against their parts, parts sharing a hole, and a repair shared by grid copies.
#include "partlayout/calc/PartPmtManager.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "testsupport/TempInstallation.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/LeadManager.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutRules.h"
#include "expertlib/ParamConfigItemType.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <memory>

using namespace Quorvant;
using namespace Quorvant::Testing;
using Processor = PatternLoopStartCutDataProcessor;

namespace {

constexpr double kNear = 1e-6;

class LeadInterference : public ::testing::Test {
protected:
    // The event log in an installation of the test's own.
    LeadInterference() { QvFolderHelper::SetProductPath(m_install.Root()); }
    ~LeadInterference() override { QvFolderHelper::SetProductPath({}); }

    // A new sheet whose parts have CAM data sets of their own.
    void Fresh()
    {
        m_sheet = std::make_unique<SheetFixture>();
        m_instances.reset();
    }
    SheetFixture& sheet() { return *m_sheet; }
    // The sheet's instances built afresh (after placing more parts).
    void Refresh() { m_instances = sheet().Instances(); }
    // The loop instance of the loop (0 the boundary, then the holes in order) of the
    // placement's instance (the copy's), from the sheet's instances; the repairs below run
    // over that instance list.
    LoopInstancePtr Loop(const PartPlacementPtr& placement, size_t index = 0, int copy = 0)
    {
        if (!m_instances)
            m_instances = sheet().Instances();
        PartInstanceListPtr const mine = m_instances->GetPartInstanceByPartPlacement(placement);
        LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList((*mine)[copy]);
        return (*loops)[index];
    }

    // Moves the start point onto the part point (part coordinates) with the rule's leads;
    // the modified flag cleared.
    void SetStart(const LoopInstancePtr& loopInst, const Point2D& partPoint)
    {
        PatternLoopStartCutPtr const cut = loopInst->CachedStartCut();
        int const nodes = static_cast<int>(loopInst->CachedLoop()->GetLoopNodes()->size());
        for (int node = 0; node < nodes; ++node) {
            Processor::ChangeStartCutPt(cut, node, partPoint, m_rule.get());
            if (cut->GetCacheData()->GetStartCutPt().DistanceTo(partPoint) < kNear)
                break;
        }
        ASSERT_LT(cut->GetCacheData()->GetStartCutPt().DistanceTo(partPoint), kNear);
        cut->SetModified(0);
    }

    static double LeadIn(const LoopInstancePtr& loopInst)
    {
        return loopInst->CachedStartCut()->GetCacheData()->GetLeadInGeom()->GetTotalLength();
    }
    static double LeadOut(const LoopInstancePtr& loopInst)
    {
        return loopInst->CachedStartCut()->GetCacheData()->GetLeadOutGeom()->GetTotalLength();
    }
    static Point2D PartStart(const LoopInstancePtr& loopInst)
    {
        return loopInst->CachedStartCut()->GetCacheData()->GetStartCutPt();
    }
    static int StartType(const LoopInstancePtr& loopInst)
    {
        return loopInst->CachedStartCut()->GetLoopStartCutPt()->GetStartCutPtType();
    }

    // The unit direction from the start point to the pierce point, on the sheet().
    static Vector2D LeadDirection(const LoopInstancePtr& loopInst)
    {
        Point2D pierce = loopInst->CachedStartCut()->GetCacheData()->GetPiercePt();
        pierce *= loopInst->GetTransformMat();
        Point2D const start = loopInst->GetStartCutPt();
        double const length = pierce.DistanceTo(start);
        return Vector2D((pierce.X() - start.X()) / length, (pierce.Y() - start.Y()) / length);
    }

    // A 10 x 10 square whose edge facing the start point crosses the lead-in at the distance
    // from the start point (the lead pointing along -x or -y, or diagonally down-left).
    PartPlacementPtr BlockLead(const LoopInstancePtr& loopInst, double distance)
    {
        Vector2D const d = LeadDirection(loopInst);
        Point2D const start = loopInst->GetStartCutPt();
        Point2D const cross(start.X() + d.X() * distance, start.Y() + d.Y() * distance);
        if (std::abs(d.Y()) > 0.99) // along -y: the top edge crosses
                return Placed(sheet().Place(SheetPart::S, Point2D(cross.X() - 5, cross.Y() - 10)));
        if (d.X() < 0) // along -x or diagonal: the right edge crosses
            return Placed(sheet().Place(SheetPart::S, Point2D(cross.X() - 10, cross.Y() - 5)));
        return Placed(sheet().Place(SheetPart::S, Point2D(cross.X(), cross.Y() - 5))); // along +x: the left edge
    }
    PartPlacementPtr Placed(PartPlacementPtr placement)
    {
        Refresh();
        return placement;
    }

    void Repair(const LoopInstancePtr& loopInst, int onlyShorten)
    {
        auto const list = boost::make_shared<LoopInstanceList>();
        list->push_back(loopInst);
        PartPmtManager::ProcessLoopsIntf(m_instances, list, m_rule.get(), onlyShorten);
    }

    // ProcessLoopIntf with the sheet's topology and the point constraints.
    void RepairWith(const LoopInstancePtr& loopInst, const LineArc2DList* notOn, const LineArc2DList* mustOn,
                    int onlyShorten)
    {
        PartInstanceListPtr const instances = m_instances;
        PartTopItemMap idMap;
        PartInstTopItemListPtr const top =
            PartPmtManager::CalcPartTopStruct(instances, instances->GetAllLoopInstanceRect(), idMap);
        OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(instances);
        int64_t const id = loopInst->GetPartInstanceID();
        PartPmtManager::ProcessLoopIntf(PartPmtManager::GetPartTopLayer(top, id).get(), idMap.at(id).get(), loopInst,
                                        outer, notOn, mustOn, m_rule.get(), onlyShorten);
    }

    static boost::shared_ptr<LineArc2DList> Segment(const Point2D& a, const Point2D& b)
    {
        auto list = boost::make_shared<LineArc2DList>();
        list->push_back(boost::make_shared<Line2D>(a, b));
        return list;
    }

    // The event log's warnings, from the first, that a loop's leads were left meeting something.
    static std::vector<std::string> LeftWarnings(size_t from)
    {
        std::vector<std::string> found;
        if (LogMessageListPtr const log = LogMgr::ReadAllLogMsg())
            for (size_t k = from; k < log->size(); ++k)
                if ((*log)[k]->GetMsgContent().find("still cross or come too near another contour") != std::string::npos)
                    found.push_back((*log)[k]->GetMsgContent());
        return found;
    }
    static size_t LogLines()
    {
        LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
        return log ? log->size() : 0;
    }

    TempInstallation m_install;
    std::unique_ptr<SheetFixture> m_sheet = std::make_unique<SheetFixture>();
    LeadAssignmentRulePtr m_rule = CutRules::LeadRule();
    PartInstanceListPtr m_instances;
};

} // namespace

TEST_F(LeadInterference, OverLongLeadsAreCutToHalfTheSpaceFirst)
{
    // The round hole of P has the box 20 x 20: limit 10.0001.
    struct Case {
        const char* what;
        double leadIn;
        bool notOnStart; // the start point made to interfere as well
        double expected;
        int modified;
    };
    std::vector<Case> const cases = {
        {"12 is cut to 10", 12, false, 10, 1},
        {"just below the limit stays", 10.00009, false, 10.00009, 0},
        {"just above the limit is cut", 10.00011, false, 10, 1},
        {"cut before anything else is tested, then halved five times", 12, true, 10.0 / 32, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        PartPlacementPtr const plate = sheet().Place(SheetPart::P, Point2D(0, 0));
        LoopInstancePtr const hole = Loop(plate, 2);
        SetStart(hole, Point2D(160, 50));
        LeadManager::ChangeLeadLength(hole->CachedStartCut(), LEAD_TYPE_IN, c.leadIn);
        Processor::UpdateCache(hole->CachedStartCut());
        hole->CachedStartCut()->SetModified(0);
        ASSERT_NEAR(LeadIn(hole), c.leadIn, kNear);
        double const out = LeadOut(hole);
        Point2D const start = hole->GetStartCutPt();
        boost::shared_ptr<LineArc2DList> const notOn = Segment(Point2D(start.X(), start.Y() - 1), Point2D(start.X(), start.Y() + 1));
        RepairWith(hole, c.notOnStart ? notOn.get() : nullptr, nullptr, 1);
        EXPECT_NEAR(LeadIn(hole), c.expected, kNear);
        EXPECT_NEAR(LeadOut(hole), c.notOnStart ? out / 32 : out, kNear);
        EXPECT_EQ(hole->CachedStartCut()->IsModified(), c.modified);
    }
}

TEST_F(LeadInterference, CleanAndOpenLoopsStayAsTheyAre)
{
    PartPlacementPtr const rect = sheet().Place(SheetPart::R, Point2D(100, 100));
    PartPlacementPtr const open = sheet().Place(SheetPart::Open, Point2D(400, 100));
    LoopInstancePtr const boundary = Loop(rect);
    LoopInstancePtr const openLoop = Loop(open);
    for (LoopInstancePtr const& loop : {boundary, openLoop})
        loop->CachedStartCut()->SetModified(0);
    Point2D const start = PartStart(boundary), openStart = PartStart(openLoop);
    double const in = LeadIn(boundary), out = LeadOut(boundary);

    Repair(boundary, 0);
    EXPECT_EQ(boundary->CachedStartCut()->IsModified(), 0);
    EXPECT_NEAR(PartStart(boundary).DistanceTo(start), 0, kNear);
    EXPECT_NEAR(LeadIn(boundary), in, kNear);
    EXPECT_NEAR(LeadOut(boundary), out, kNear);

    // An open loop is left alone even when its start lies on the forbidden geometry.
    Point2D const s = openLoop->GetStartCutPt();
    boost::shared_ptr<LineArc2DList> const notOn = Segment(Point2D(s.X() - 1, s.Y()), Point2D(s.X() + 1, s.Y()));
    RepairWith(openLoop, notOn.get(), nullptr, 0);
    EXPECT_EQ(openLoop->CachedStartCut()->IsModified(), 0);
    EXPECT_NEAR(PartStart(openLoop).DistanceTo(openStart), 0, kNear);
}

TEST_F(LeadInterference, OnlyShortenHalvesUpToFiveTimesAndStopsWhenClean)
{
    struct Case {
        double distance; // of the neighbour's edge from the start point, along the lead
        double factor;   // of the leads afterwards
        bool left;       // still crossing after the last halving: said in the event log
    };
    for (Case const c : {Case{1.2, 0.25, false}, Case{0.05, 1.0 / 32, true}}) {
        SCOPED_TRACE(c.distance);
        Fresh();
        PartPlacementPtr const rect = sheet().Place(SheetPart::R, Point2D(100, 100));
        LoopInstancePtr boundary = Loop(rect);
        SetStart(boundary, Point2D(50, 0));
        double const in = LeadIn(boundary), out = LeadOut(boundary);
        BlockLead(boundary, c.distance);
        boundary = Loop(rect);
        size_t const lines = LogLines();
        Repair(boundary, 1);
        EXPECT_NEAR(PartStart(boundary).DistanceTo(Point2D(50, 0)), 0, kNear);
        EXPECT_NEAR(LeadIn(boundary), in * c.factor, kNear);
        EXPECT_NEAR(LeadOut(boundary), out * c.factor, kNear);
        EXPECT_EQ(boundary->CachedStartCut()->IsModified(), 1);
        std::vector<std::string> const warned = LeftWarnings(lines);
        ASSERT_EQ(warned.size(), c.left ? 1u : 0u);
        if (c.left) {
            // The loop, the part and its instance named.
            std::string const name = rect->GetPart()->GetName();
            EXPECT_NE(warned[0].find("loop " + std::to_string(boundary->CachedLoop()->GetID()) + " of part \"" + name + "\""),
                      std::string::npos) << warned[0];
            EXPECT_NE(warned[0].find("part instance " + std::to_string(boundary->GetPartInstanceID())), std::string::npos)
                << warned[0];
        }
    }
}

TEST_F(LeadInterference, LeadsLeftCrossingAfterEveryStartAreReported)
{
    // R (100 x 40 at (100, 100)) ringed by 10 x 10 squares the gap off its edges and corners
    // (the squares may overlap one another): at 0.05 no start and no halving clears its
    // leads, which are left crossing and said so once; at 1.2 a halving clears them and
    // nothing is said.
    for (double const gap : {0.05, 1.2}) {
        SCOPED_TRACE(gap);
        Fresh();
        PartPlacementPtr const rect = sheet().Place(SheetPart::R, Point2D(100, 100));
        double const x0 = 90 - gap, x1 = 200 + gap, y0 = 90 - gap, y1 = 140 + gap;
        for (double x = x0;; x = std::min(x + 10, x1)) {
            sheet().Place(SheetPart::S, Point2D(x, y0));
            sheet().Place(SheetPart::S, Point2D(x, y1));
            if (x == x1)
                break;
        }
        for (double y = y0 + 10;; y = std::min(y + 10, y1 - 10)) {
            sheet().Place(SheetPart::S, Point2D(x0, y));
            sheet().Place(SheetPart::S, Point2D(x1, y));
            if (y == y1 - 10)
                break;
        }
        Refresh();
        LoopInstancePtr const boundary = Loop(rect);
        size_t const lines = LogLines();
        Repair(boundary, 0);
        EXPECT_EQ(LeftWarnings(lines).size(), gap < 1 ? 1u : 0u);
    }
}

TEST_F(LeadInterference, MovingTheStartTriesCornersFirstFromACorner)
{
    struct Case {
        const char* what;
        Point2D start;
        int startType;
        int repairedType;
    };
    std::vector<Case> const cases = {
        {"a corner start moves to another corner", Point2D(0, 0), START_CUT_PT_CORNER, START_CUT_PT_CORNER},
        {"an edge start moves to a point on an edge", Point2D(0, 5), START_CUT_PT_GEOMETRY, START_CUT_PT_GEOMETRY},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        PartPlacementPtr const rect = sheet().Place(SheetPart::R, Point2D(100, 100));
        LoopInstancePtr boundary = Loop(rect);
        SetStart(boundary, c.start);
        ASSERT_EQ(StartType(boundary), c.startType);
        BlockLead(boundary, 1.2);
        boundary = Loop(rect);
        Repair(boundary, 0);
        EXPECT_EQ(StartType(boundary), c.repairedType);
        EXPECT_GT(PartStart(boundary).DistanceTo(c.start), 1.0);
        EXPECT_EQ(boundary->CachedStartCut()->IsModified(), 1);
        // Clean at the new start, so the leads keep their length.
        EXPECT_NEAR(LeadIn(boundary), 3, kNear);
    }
}

TEST_F(LeadInterference, PointConstraintsCountAsInterference)
{
    struct Case {
        const char* what;
        double notOnOffset;  // < 0: none
        double mustOnOffset; // < 0: none
        double factor;
    };
    std::vector<Case> const cases = {
        {"start within 1e-4 of notOn", 0.00005, -1, 1.0 / 32},
        {"start 0.0002 from notOn", 0.0002, -1, 1},
        {"start 0.0002 from mustOn", -1, 0.0002, 1.0 / 32},
        {"start within 1e-4 of mustOn", -1, 0.00005, 1},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        PartPlacementPtr const rect = sheet().Place(SheetPart::R, Point2D(100, 100));
        LoopInstancePtr const boundary = Loop(rect);
        SetStart(boundary, Point2D(50, 0));
        double const in = LeadIn(boundary);
        Point2D const s = boundary->GetStartCutPt(); // (150, 100) on the bottom edge
        auto across = [&](double offset) {
            return Segment(Point2D(s.X() + offset, s.Y() - 1), Point2D(s.X() + offset, s.Y() + 1));
        };
        boost::shared_ptr<LineArc2DList> const notOn = c.notOnOffset < 0 ? nullptr : across(c.notOnOffset);
        boost::shared_ptr<LineArc2DList> const mustOn = c.mustOnOffset < 0 ? nullptr : across(c.mustOnOffset);
        size_t const lines = LogLines();
        RepairWith(boundary, notOn.get(), mustOn.get(), 1);
        EXPECT_NEAR(LeadIn(boundary), in * c.factor, kNear);
        // A start left against a constraint has leads that meet nothing: no warning.
        EXPECT_TRUE(LeftWarnings(lines).empty());
    }
}

TEST_F(LeadInterference, NestedPartsAgainstTheirHoleAndHolesAgainstTheirParts)
{
    // P's rectangular hole runs (70, 30) - (130, 70); S lies in it with its left edge 1.2
    // right of the hole's left edge.
    PartPlacementPtr const plate = sheet().Place(SheetPart::P, Point2D(0, 0));
    PartPlacementPtr const square = sheet().Place(SheetPart::S, Point2D(71.2, 45));
    LoopInstancePtr part = Loop(square);
    SetStart(part, Point2D(0, 5)); // lead along -x, across the hole's edge
    LoopInstancePtr hole = Loop(plate, 1);
    SetStart(hole, Point2D(70, 50)); // lead along +x, across the square's left edge
    Loop(plate, 0)->CachedStartCut()->SetModified(0);
    Loop(plate, 2)->CachedStartCut()->SetModified(0);

    Repair(part, 1);
    EXPECT_NEAR(LeadIn(part), 0.75, kNear);
    Repair(hole, 1);
    EXPECT_NEAR(LeadIn(hole), 0.75, kNear);
    // The plate's boundary and round hole were clean and are untouched.
    EXPECT_EQ(Loop(plate, 0)->CachedStartCut()->IsModified(), 0);
    EXPECT_EQ(Loop(plate, 2)->CachedStartCut()->IsModified(), 0);
}

TEST_F(LeadInterference, PartsSharingAHoleSeeEachOther)
{
    // S1 and S2 side by side in P's hole; S1's lead-in runs into S2.
    sheet().Place(SheetPart::P, Point2D(0, 0));
    PartPlacementPtr const s1 = sheet().Place(SheetPart::S, Point2D(100, 45));
    sheet().Place(SheetPart::S, Point2D(88.8, 45));
    LoopInstancePtr const part = Loop(s1);
    SetStart(part, Point2D(0, 5));
    Repair(part, 1);
    EXPECT_NEAR(LeadIn(part), 0.75, kNear);
    EXPECT_EQ(part->CachedStartCut()->IsModified(), 1);
}

TEST_F(LeadInterference, SheetWideCheckRepairsNestedPartsAndTheirHoles)
{
    PartPlacementPtr const plate = sheet().Place(SheetPart::P, Point2D(0, 0));
    PartPlacementPtr const square = sheet().Place(SheetPart::S, Point2D(71.2, 45));
    SetStart(Loop(square), Point2D(0, 5));
    SetStart(Loop(plate, 1), Point2D(70, 50));
    PartPmtManager::CheckInterfere(sheet().Placements(), sheet().Instances(), CutRules::Config());
    // Both got clean, by moving the start points.
    for (LoopInstancePtr const& loop : {Loop(square), Loop(plate, 1)}) {
        EXPECT_EQ(loop->CachedStartCut()->IsModified(), 1);
        EXPECT_GT(PartStart(loop).DistanceTo(loop == Loop(square) ? Point2D(0, 5) : Point2D(70, 50)), 1.0);
    }
}

TEST_F(LeadInterference, ARepairOnOneGridCopyShowsOnEveryCopy)
{
    PartPlacementPtr const grid = sheet().PlaceGrid(SheetPart::R, Point2D(100, 100), 1, 2, 150, 0);
    LoopInstancePtr second = Loop(grid, 0, 1);
    SetStart(second, Point2D(50, 0));
    BlockLead(second, 1.2); // under the second copy only
    second = Loop(grid, 0, 1);
    Repair(second, 0);
    LoopInstancePtr const first = Loop(grid, 0, 0);
    EXPECT_EQ(first->CachedStartCut(), second->CachedStartCut());
    EXPECT_EQ(first->CachedStartCut()->IsModified(), 1);
    Point2D const moved = PartStart(first);
    EXPECT_GT(moved.DistanceTo(Point2D(50, 0)), 1.0);
    Point2D onFirst = moved;
    onFirst *= first->GetTransformMat();
    EXPECT_NEAR(first->GetStartCutPt().DistanceTo(onFirst), 0, kNear);
}

TEST_F(LeadInterference, ANeighbourWithoutBoundaryLoopIsPassedOver)
{
    // The open part's box covers the lead-in, but it has no outline to cross: the loop stays
    // clean and the outline map gains no entry.
    PartPlacementPtr const rect = sheet().Place(SheetPart::R, Point2D(100, 100));
    sheet().Place(SheetPart::Open, Point2D(140, 80));
    LoopInstancePtr const boundary = Loop(rect);
    SetStart(boundary, Point2D(50, 0)); // lead from (150, 100) down to (150, 97)
    ASSERT_LT(LeadDirection(boundary).Y(), -0.99);
    OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(m_instances);
    EXPECT_EQ(outer.size(), 1u);
    RepairWith(boundary, nullptr, nullptr, 1);
    EXPECT_EQ(boundary->CachedStartCut()->IsModified(), 0);
    EXPECT_NEAR(LeadIn(boundary), 3, kNear);
}

TEST_F(LeadInterference, AConfigurationWithoutLeadRulePassesNoRuleOn)
{
    // Kept as it is: the moves get no rule, and the halving still repairs the square.
    PartPlacementPtr const plate = sheet().Place(SheetPart::P, Point2D(0, 0));
    PartPlacementPtr const square = sheet().Place(SheetPart::S, Point2D(71.2, 45));
    SetStart(Loop(square), Point2D(0, 5));
    auto const noLeadRule = boost::make_shared<ParamConfig>("no leads");
    ParamConfigPtr const full = CutRules::Config();
    for (ParamConfigItemPtr const& item : *full)
        if (!boost::dynamic_pointer_cast<LeadAssignmentRule>(item))
            noLeadRule->push_back(item);
    ASSERT_FALSE(noLeadRule->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    PartPmtManager::CheckInterfere(sheet().Placements(), m_instances, noLeadRule);
    LoopInstancePtr const part = Loop(square);
    EXPECT_EQ(part->CachedStartCut()->IsModified(), 1);
    // Whatever the moves left, the leads no longer cross the hole.
    LoopInstancePtr const hole = Loop(plate, 1);
    auto leads = part->CachedStartCut()->GetCacheData()->GetLeadInGeom()->Clone();
    leads->Transform(part->GetTransformMat());
    auto holeGeom = hole->CachedLoop()->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    holeGeom->Transform(hole->GetTransformMat());
    EXPECT_EQ(LineArcProcessor::TwoGeomListCross(holeGeom, leads), 0);
}

// A plate with a ring in its hole: the ring's outline is an island (material inside, depth 2)
// whose leads lie outside it, in the hole around it, and the ring's own hole is at depth 3.
TEST_F(LeadInterference, AnIslandsLeadsAreCheckedInTheHoleAroundIt)
{
    PartPtr const flange = SheetFixture::BuildPart(
        "flange", {SheetFixture::RectangleLoop(0, 0, 200, 200), SheetFixture::RectangleLoop(20, 20, 180, 180),
                   SheetFixture::RectangleLoop(70, 70, 130, 130), SheetFixture::RectangleLoop(90, 90, 110, 110)});
    // The same with an open line across the plate's hole, one level up from the ring's outline.
    PartPtr const crossed = SheetFixture::BuildPart(
        "crossed flange", {SheetFixture::RectangleLoop(0, 0, 200, 200), SheetFixture::RectangleLoop(20, 20, 180, 180),
                           SheetFixture::RectangleLoop(70, 70, 130, 130), SheetFixture::RectangleLoop(90, 90, 110, 110),
                           PointLoop({Point2D(50, 30), Point2D(50, 170)}, false)});
    struct Case {
        const char* what;
        size_t loop;
        Point2D start; // part coordinates
        double leadIn;
        bool block; // a square across the lead, in the hole around the ring
        double atMost, atLeast;
        bool line = false; // the open line across the lead, 20 off the ring
    };
    Case const cases[] = {
        // The room of an island's lead is the hole around it (160 wide, half 80), not the
        // island itself (60, half 30).
        {"a long lead outside the island is not cut to half the island", 2, Point2D(70, 100), 40, false, 40 + kNear,
         40 - kNear},
        {"a lead inside the island's hole is cut to half that hole", 3, Point2D(90, 100), 12, false, 10 + kNear,
         10 - kNear},
        {"a part in the hole across the island's lead is seen", 2, Point2D(70, 100), 40, true, 20, 0},
        // 70 would reach across the hole's edge 50 away into the plate: halved once.
        {"a lead across the hole around the island is shortened", 2, Point2D(70, 100), 70, false, 35 + kNear, 0},
        // An open line is cut on its line, no hole around the island: the lead stays whole.
        {"a lead across an open line in the hole is left whole", 2, Point2D(70, 100), 40, false, 40 + kNear,
         40 - kNear, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        PartPlacementPtr const placed = sheet().Place(c.line ? crossed : flange, Point2D(100, 100));
        Refresh();
        LoopInstancePtr const loop = Loop(placed, c.loop);
        ASSERT_EQ(loop->CachedLoop()->GetContainmentDepth(), static_cast<int>(c.loop));
        if (c.line) {
            IPatternLoopPtr const line = Loop(placed, 4)->CachedLoop();
            ASSERT_TRUE(line->IsOpenPath(kNear));
            ASSERT_EQ(line->GetContainmentDepth(), static_cast<int>(c.loop) - 1);
        }
        SetStart(loop, c.start);
        LeadManager::ChangeLeadLength(loop->CachedStartCut(), LEAD_TYPE_IN, c.leadIn);
        Processor::UpdateCache(loop->CachedStartCut());
        ASSERT_NEAR(LeadIn(loop), c.leadIn, kNear);
        // The lead runs off the loop to its scrap side: outwards from the island, inwards into
        // the ring's hole (both starts on a left edge).
        EXPECT_GT(LeadDirection(loop).X() * (c.loop == 2 ? -1 : 1), 0.5);
        LoopInstancePtr checked = loop;
        if (c.block) {
            BlockLead(loop, 0.5 * c.leadIn);
            checked = Loop(placed, c.loop);
        }
        Repair(checked, 1);
        EXPECT_LE(LeadIn(checked), c.atMost);
        EXPECT_GE(LeadIn(checked), c.atLeast);
    }
}
