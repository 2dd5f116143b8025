// The start-cut point of loop instances (220) on the editor harness: a 2 x 2 grid of R (one
// CAM data set for the four copies), three single R (each a clone of its own), the array plate A, a
// rectangle with a straight joint on its lower edge and an open contour. Corner and geometry
// points, the leads they get, spread over copies with undo to the very objects, snapping in
// pixels at two zoom levels, the array loop, the preset, Esc.
#include "part/PartItem.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/editor/EditSheetActionType.h"
#include "partlayout/loopedit/AdjustStartCutPtOfLoopInstanceAction.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/editor/EditorHarness.h"

#include "basedata/DataText.h"
#include "cutfeature/CornerStartCutPt.h"
#include "cutfeature/ILeadInOut.h"
#include "cutfeature/PatternLoopStartCut.h"
#include "cutfeature/PatternLoopStartCutCache.h"
#include "expertlib/LeadAssignmentRule.h"
#include "drawwrapper/GlViewPort.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include <gtest/gtest.h>

namespace Quorvant {
namespace {

using namespace Testing;

constexpr unsigned kEscapeKey = 27;

// What a start cut holds, to compare before and after.
struct Held {
    IPatternLoopStartCutPtPtr point;
    ILeadInOutPtr leadIn;
    ILeadInOutPtr leadOut;
    Point2D at;       // the cached start point, part coordinates
    int64_t pattern;  // the point's pattern
    StartCutPtType type;

    static Held Of(const PatternLoopStartCut& sc)
    {
        return {sc.GetLoopStartCutPt(), sc.GetLeadIn(), sc.GetLeadOut(), sc.GetCacheData()->GetStartCutPt(),
                sc.GetLoopStartCutPt()->GetStartPatternID(), sc.GetLoopStartCutPt()->GetStartCutPtType()};
    }
    bool SameObjects(const Held& o) const { return point == o.point && leadIn == o.leadIn && leadOut == o.leadOut; }
    bool SameValues(const Held& o) const { return at == o.at && pattern == o.pattern && type == o.type; }
};

class LoopInstanceStartCut : public ::testing::Test {
protected:
    LoopInstanceStartCut()
    {
        grid = h.Sheet().PlaceGrid(SheetPart::R, Point2D(50, 50), 2, 2, 120, 60);
        PartItem const r(h.Sheet().GetPart(SheetPart::R), h.Sheet().GetCamData(SheetPart::R));
        for (double y : {50.0, 150.0, 250.0}) {
            singles.push_back(PartPmtManager::BuildPartPmt_byPartItem(&r, SheetFixture::Placed(Point2D(400, y), 0), true));
            h.Sheet().Placements()->push_back(singles.back());
        }
        array = h.Sheet().Place(SheetPart::A, Point2D(600, 50));
        joint = h.Sheet().Place(
            SheetFixture::BuildPart("joint", {PointLoop({Point2D(0, 0), Point2D(50, 0), Point2D(100, 0),
                                                         Point2D(100, 40), Point2D(0, 40)})}),
            Point2D(600, 200));
        open = h.Sheet().Place(SheetPart::Open, Point2D(800, 300));
        h.ResetSheetData();
        h.SheetEdit().IsCheckIntersection(0);
        loopInsts = LoopInstManager::GetLoopInstList(h.Instances());
    }

    LoopInstancePtr FirstOf(const PartPlacementPtr& placement, size_t loop = 0) const
    {
        for (const LoopInstancePtr& li : *loopInsts)
            if (li->GetPartInstance()->GetPartPlacement() == placement && loop-- == 0)
                return li;
        return {};
    }
    static PatternLoopStartCut& StartCut(const LoopInstancePtr& li) { return *li->CachedStartCut(); }
    AdjustStartCutPtOfLoopInstanceAction& Action()
    {
        auto action = boost::dynamic_pointer_cast<AdjustStartCutPtOfLoopInstanceAction>(h.Editor().GetActionObject());
        EXPECT_TRUE(action);
        return *action;
    }
    // Chooses the loop instance by a click on its start point.
    void Choose(const LoopInstancePtr& li)
    {
        Point2D const at = li->GetStartCutPt();
        h.Move(at.X(), at.Y());
        h.Click(at.X(), at.Y());
        ASSERT_EQ(Action().GetState(), 1);
        ASSERT_TRUE(Action().GetChosenLoopInst()->SameLoopAs(*li));
    }
    // Moves the start point of the loop instance to the point (part coordinates of li).
    void MoveTo(const LoopInstancePtr& li, Point2D local)
    {
        Choose(li);
        local *= li->GetTransformMat();
        h.Move(local.X(), local.Y());
        h.Click(local.X(), local.Y());
        EXPECT_EQ(Action().GetState(), 0);
    }
    LeadAssignmentRulePtr Rule() const
    {
        return boost::dynamic_pointer_cast<LeadAssignmentRule>(h.Config()->GetItemByType(PARAMCONFIG_ITEM_LEAD));
    }

    EditorHarness h;
    PartPlacementPtr grid, array, joint, open;
    std::vector<PartPlacementPtr> singles;
    LoopInstanceListPtr loopInsts;
};

// R's corners (0, 0), (100, 0), (100, 40), (0, 40); its start point starts at (100, 20).
struct MoveCase {
    const char* name;
    bool jointPart;  // the rectangle with the straight joint at (50, 0), else a single R
    bool onContour;  // cut on the contour
    bool cornerFirst; // the start point put on the corner (0, 0) first
    Point2D target;
    StartCutPtType type;
    bool keepsObjects; // point and leads
};

class StartCutMoves : public LoopInstanceStartCut, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StartCutMoves, PutThePointWithItsLeadsAndUndoToTheVeryObjects)
{
    MoveCase const& c = GetParam();
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    ASSERT_EQ(h.Editor().GetActionObject()->GetActionType(), ADJUST_LOOPINST_START_PT);
    LoopInstancePtr const li = FirstOf(c.jointPart ? joint : singles[0]);
    PatternLoopStartCut& sc = StartCut(li);
    if (c.onContour)
        sc.SetLoopCutSide(LOOP_CUT_SIDE_ON);
    if (c.cornerFirst) {
        MoveTo(li, Point2D(0, 0));
        ASSERT_EQ(sc.GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
    }
    Held const before = Held::Of(sc);
    size_t const undos = h.Undos().size();
    int const invalidates = h.Messenger().Invalidates();

    MoveTo(li, c.target);
    ASSERT_EQ(h.Undos().size(), undos + 1);
    EXPECT_EQ(h.Undos().back()->GetCommandName(), "Modify Start Point");
    EXPECT_EQ(h.Messenger().Invalidates(), invalidates) << "the start-cut action leaves the repaint to the view";
    EXPECT_EQ(h.LastPrompt(), AdjustStartCutPtOfLoopInstanceAction::PickLoopPrompt);
    Held const after = Held::Of(sc);
    EXPECT_EQ(after.type, c.type);
    EXPECT_EQ(after.at, c.target);
    EXPECT_EQ(after.SameObjects(before), c.keepsObjects);
    EXPECT_EQ(after.point == before.point, c.keepsObjects);
    for (const ILeadInOutPtr& lead : {sc.GetLeadIn(), sc.GetLeadOut()})
        EXPECT_EQ(lead->GetLeadInOutType() == LEAD_NONE, c.onContour);
    if (c.type == START_CUT_PT_CORNER) {
        EXPECT_DOUBLE_EQ(boost::dynamic_pointer_cast<CornerStartCutPt>(sc.GetLoopStartCutPt())->GetOverCut(),
                         Rule()->GetOverCutAtCorner());
    }

    h.Undo();
    Held const undone = Held::Of(sc);
    EXPECT_TRUE(undone.SameObjects(before));
    EXPECT_TRUE(undone.SameValues(before));
    h.Redo();
    EXPECT_TRUE(Held::Of(sc).SameObjects(after));
    EXPECT_TRUE(Held::Of(sc).SameValues(after));
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartCutMoves,
    ::testing::Values(MoveCase{"GeometryAlongTheLoop", false, false, false, {50, 0}, START_CUT_PT_GEOMETRY, true},
                      MoveCase{"GeometryToCorner", false, false, false, {100, 40}, START_CUT_PT_CORNER, false},
                      MoveCase{"CornerToGeometry", false, false, true, {50, 40}, START_CUT_PT_GEOMETRY, false},
                      MoveCase{"OnContourToCorner", false, true, false, {0, 40}, START_CUT_PT_CORNER, false},
                      MoveCase{"OnContourCornerToGeometry", false, true, true, {0, 20}, START_CUT_PT_GEOMETRY, false},
                      MoveCase{"StraightJointIsGeometry", true, false, false, {50, 0}, START_CUT_PT_GEOMETRY, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopInstanceStartCut, AClickOnThePresentStartPointMakesNoCommand)
{
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    LoopInstancePtr const li = FirstOf(singles[0]);
    Held const before = Held::Of(StartCut(li));
    Choose(li);
    EXPECT_EQ(h.LastPrompt(), AdjustStartCutPtOfLoopInstanceAction::NewPositionPrompt);
    Point2D const at = li->GetStartCutPt();
    h.Click(at.X(), at.Y());
    EXPECT_TRUE(h.Undos().empty());
    EXPECT_EQ(Action().GetState(), 0);
    EXPECT_FALSE(Action().GetChosenLoopInst());
    EXPECT_TRUE(Held::Of(StartCut(li)).SameObjects(before));
}

TEST_F(LoopInstanceStartCut, AnOpenContourIsRefusedOnAClickAndOnThePreset)
{
    LoopInstancePtr const li = FirstOf(open);
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    h.Move(815, 300);
    ASSERT_TRUE(Action().GetActiveLoopInst()->SameLoopAs(*li));
    h.Click(815, 300);
    EXPECT_EQ(Action().GetState(), 0);
    EXPECT_EQ(h.Messages().Texts(),
              std::vector<std::string>{DataText::TranslateString(AdjustStartCutPtOfLoopInstanceAction::OpenLoopWarning)});
    // The preset with the open contour selected.
    h.Editor().SetEditAction(SELECT_LOOPINST);
    h.Move(815, 300);
    h.Click(815, 300);
    ASSERT_EQ(h.Editor().GetSelectedLoopInstances()->size(), 1u);
    h.Messages().Clear();
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    EXPECT_EQ(Action().GetState(), 0);
    EXPECT_TRUE(h.Undos().empty());
    EXPECT_EQ(h.Messages().Texts(),
              std::vector<std::string>{DataText::TranslateString(AdjustStartCutPtOfLoopInstanceAction::PickLoopPrompt)});
}

TEST_F(LoopInstanceStartCut, OneSelectedLoopIsPresetAndEscTwiceLeavesTheAction)
{
    LoopInstancePtr const li = FirstOf(singles[1]);
    h.Editor().SetEditAction(SELECT_LOOPINST);
    Point2D const at = li->GetStartCutPt();
    h.Move(at.X(), at.Y());
    h.Click(at.X(), at.Y());
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    ASSERT_EQ(Action().GetState(), 1);
    EXPECT_TRUE(Action().GetChosenLoopInst()->SameLoopAs(*li));
    EXPECT_EQ(Action().GetNodeIndex(), -1);
    h.Click(at.X() - 50, at.Y()); // no position yet: nothing
    EXPECT_EQ(Action().GetState(), 1);

    h.Messenger().Clear();
    h.Key(kEscapeKey);
    EXPECT_EQ(Action().GetState(), 0);
    h.Move(at.X(), at.Y());
    h.Editor().GetActionObject()->DrawBeforeFinish(); // the active loop, the cursor
    EXPECT_FALSE(Action().GetChosenLoopInst());
    EXPECT_EQ(h.LastPrompt(), AdjustStartCutPtOfLoopInstanceAction::PickLoopPrompt);
    EXPECT_TRUE(h.Messenger().Log().empty());
    h.Key(kEscapeKey);
    EXPECT_EQ(h.Messenger().Log(), (std::vector<SheetMessage>{{SheetMessage::Way::Post, 14997, 3, {}}}));
}

// With spread every copy of R is reached, each shared start cut once: the grid's (its four
// copies share it) and the singles'. Copies on a pattern keep their objects and move; copies on
// a corner get their own clones.
TEST_F(LoopInstanceStartCut, WithSpreadCopiesOnAPatternMoveAndCopiesOnACornerGetClones)
{
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    h.Bar(SheetBarKind::AdjustStartCutPt)->spread = 0;
    MoveTo(FirstOf(singles[0]), Point2D(0, 0)); // two singles on a corner
    MoveTo(FirstOf(singles[1]), Point2D(100, 40));
    std::vector<PatternLoopStartCut*> const reached = {&StartCut(FirstOf(grid)), &StartCut(FirstOf(singles[0])),
                                                       &StartCut(FirstOf(singles[1])), &StartCut(FirstOf(singles[2]))};
    PatternLoopStartCut& other = StartCut(FirstOf(array));
    std::vector<Held> before;
    for (PatternLoopStartCut* sc : reached)
        before.push_back(Held::Of(*sc));
    Held const otherBefore = Held::Of(other);

    h.Bar(SheetBarKind::AdjustStartCutPt)->spread = 1; // read at the click
    LoopInstancePtr const picked = loopInsts->at(3);    // the grid's last copy
    ASSERT_EQ(picked->GetPartInstance()->GetPartPlacement(), grid);
    MoveTo(picked, Point2D(50, 0));
    ASSERT_EQ(h.Undos().size(), 3u);
    std::vector<Held> after;
    for (PatternLoopStartCut* sc : reached)
        after.push_back(Held::Of(*sc));
    for (size_t i = 0; i < reached.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].type, START_CUT_PT_GEOMETRY);
        EXPECT_EQ(after[i].at, Point2D(50, 0));
        bool const wasOnPattern = before[i].type == START_CUT_PT_GEOMETRY;
        EXPECT_EQ(after[i].SameObjects(before[i]), wasOnPattern);
        EXPECT_EQ(after[i].point == before[i].point, wasOnPattern);
    }
    EXPECT_NE(after[1].point, after[2].point) << "each replaced start cut owns its clone";
    EXPECT_NE(after[1].leadIn, after[2].leadIn);
    EXPECT_TRUE(Held::Of(other).SameObjects(otherBefore));
    h.Undo();
    for (size_t i = 0; i < reached.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Held::Of(*reached[i]).SameObjects(before[i]));
        EXPECT_TRUE(Held::Of(*reached[i]).SameValues(before[i]));
    }
    h.Redo();
    for (size_t i = 0; i < reached.size(); ++i)
        EXPECT_TRUE(Held::Of(*reached[i]).SameObjects(after[i]));

    // Onto a corner: every start cut its own clones, undone to the objects of the redo.
    MoveTo(picked, Point2D(100, 0));
    std::set<IPatternLoopStartCutPt*> points;
    for (PatternLoopStartCut* sc : reached) {
        EXPECT_EQ(sc->GetLoopStartCutPt()->GetStartCutPtType(), START_CUT_PT_CORNER);
        EXPECT_EQ(sc->GetCacheData()->GetStartCutPt(), Point2D(100, 0));
        points.insert(sc->GetLoopStartCutPt().get());
    }
    EXPECT_EQ(points.size(), reached.size());
    h.Undo();
    for (size_t i = 0; i < reached.size(); ++i) {
        EXPECT_TRUE(Held::Of(*reached[i]).SameObjects(after[i]));
        EXPECT_TRUE(Held::Of(*reached[i]).SameValues(after[i]));
    }
}

// Snapping reaches 8 pixels whatever the zoom, and of the end points within reach the first of
// the contour's list wins. R at (400, 50): its corners (400, 50), (500, 50), (500, 90), (400, 90).
TEST_F(LoopInstanceStartCut, SnappingReachesEightPixelsAtEveryZoom)
{
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    LoopInstancePtr const li = FirstOf(singles[0]);
    Choose(li);
    auto newPositionAt = [&](double x, double y) {
        h.Move(x, y);
        return Action().GetNewPosition();
    };
    // 1 px a unit: (405, 85) is 7.1 px from (400, 90); (410, 78) reaches no corner.
    EXPECT_EQ(newPositionAt(405, 85), Point2D(400, 90));
    EXPECT_EQ(newPositionAt(410, 78), Point2D(400, 78));
    // 4 units a pixel: (410, 62) is within 32 units of (400, 50) and of (400, 90); the first of
    // the contour's points within reach wins, the nearer one or not.
    h.ViewPort()->SetDrawingArea(4000, EditorHarness::kPixelsX, EditorHarness::kPixelsY, 0, 0);
    boost::shared_ptr<Point2DList> const points = LoopInstManager::LoopInst_2_GeomLoop(li.get())->GetPointList();
    auto firstWithin = [&](Point2D at) {
        for (const Point2D& p : *points)
            if (p.DistanceTo(at) < 32)
                return p;
        return Point2D(-1, -1);
    };
    for (Point2D const at : {Point2D(410, 62), Point2D(410, 78)}) {
        EXPECT_EQ(newPositionAt(at.X(), at.Y()), firstWithin(at));
        EXPECT_EQ(newPositionAt(at.X(), at.Y()), firstWithin(Point2D(410, 70))) << "the same corner for both";
    }
    h.Editor().GetActionObject()->DrawBeforeFinish(); // the ring, the snap mark, the cursor
    // Unticked: no snapping.
    h.Bar(SheetBarKind::AdjustStartCutPt)->snap = 0;
    EXPECT_EQ(newPositionAt(410, 62), Point2D(400, 62));
}

// A at (600, 50): the array loop's holes of diameter 8 about (615, 70), (645, 70), ...
TEST_F(LoopInstanceStartCut, AnArrayLoopTakesThePositionOnItsFirstInstance)
{
    h.Editor().SetEditAction(ADJUST_LOOPINST_START_PT);
    LoopInstancePtr const li = FirstOf(array, 1);
    ASSERT_EQ(li->CachedLoop()->GetLoopType(), LOOP_ARRAY);
    Choose(li);
    h.Move(675, 80); // by the third hole
    EXPECT_EQ(Action().GetNodeIndex(), 0);
    EXPECT_NEAR(Action().GetNewPosition().DistanceTo(Point2D(615, 70)), 4.0, 1e-6);
}

} // namespace
} // namespace Quorvant
