// Assigning the features of a part's loops from a configuration, and keeping them consistent
// with the loops: the factory part (boundary, holes of every kind, an array and an open
// polyline) and the repairs of the integrity check and of an offset.
#include "support/CutLoopFactory.h"
#include "support/CutRules.h"

#include "cutfeature/CornerManager.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/PatternLoopStartCutCache.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DList.h"
#include "utility/HeadlessMessageSink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace Quorvant;
using namespace Quorvant::Testing;
using Manager = PatternLoopCutFeatureManager;

namespace {

bool HasJoints(const PatternLoopCutFeature& feature)
{
    return feature.GetLoopMicroJoint() && !feature.GetLoopMicroJoint()->GetMicroJointList()->empty();
}

bool HasCorners(const PatternLoopCutFeature& feature)
{
    return feature.GetLoopCorner() && !feature.GetLoopCorner()->GetCornerList()->empty();
}

int OwnFlagOf(const PatternLoopCutFeatureList& list)
{
    return list.QvData::IsModified();
}

struct CutFeatureManager : ::testing::Test {
    CutFeatureManager() : scoped(sink) { sink->SetEchoToStderr(false); }

    PatternLoopCutFeatureListPtr Assigned(int jointsAndCorners)
    {
        auto features = boost::make_shared<PatternLoopCutFeatureList>();
        Manager::AssignFeatures(loops.get(), features, config.get(), jointsAndCorners, Matrix2D());
        return features;
    }

    // The outline (made the boundary), a hole and the island in it as a part, assigned without
    // joints and corners.
    PatternLoopCutFeatureListPtr AssignedWithIsland(PolygonPatternLoopPtr const& outline, IPatternLoopPtr const& hole,
                                                    IPatternLoopPtr const& island)
    {
        auto part = boost::make_shared<PatternLoopList>();
        outline->IsBoundaryLoop(1);
        for (IPatternLoopPtr const& loop : {IPatternLoopPtr(outline), hole, island}) {
            PatternLoopProcessor::UpdateCacheEx(loop);
            part->push_back(loop);
        }
        part->UpdateContainmentDepths();
        EXPECT_EQ(island->GetContainmentDepth(), 2);
        auto features = boost::make_shared<PatternLoopCutFeatureList>();
        Manager::AssignFeatures(part.get(), features, config.get(), 0, Matrix2D());
        EXPECT_EQ(features->size(), 3u);
        return features;
    }

    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink scoped;
    CutLoopFactory factory;
    PatternLoopListPtr loops = factory.Part();
    ParamConfigPtr config = CutRules::Config();
    // Positions in the factory part.
    static constexpr size_t Boundary = 0, Rect = 1, Circle = 2, Obround = 3, Rounded = 4, Grid = 5, Open = 6;
};

} // namespace

TEST_F(CutFeatureManager, AssignFeaturesGivesEveryLoopItsFeatures)
{
    for (int jointsAndCorners : {0, 1}) {
        PatternLoopCutFeatureListPtr const features = Assigned(jointsAndCorners);
        ASSERT_EQ(features->size(), loops->size());
        for (size_t i = 0; i < loops->size(); ++i) {
            SCOPED_TRACE(testing::Message() << "switch " << jointsAndCorners << ", loop " << i);
            PatternLoopCutFeature const& feature = *features->at(i);
            EXPECT_EQ(feature.GetPatternLoop(), loops->at(i));
            EXPECT_EQ(feature.GetLoopTool()->GetToolName(), CutRules::AutoTool);
            ASSERT_TRUE(feature.GetLoopStartCutData()->GetLoopStartCutPt());
            EXPECT_EQ(PatternLoopStartCutDataProcessor::IsAvailable(feature.GetLoopStartCutData()), 1);
            bool const closed = i != Open;
            bool const cornered = i == Boundary || i == Rect; // the obround slot has no corner
            EXPECT_EQ(HasJoints(feature), jointsAndCorners && closed);
            EXPECT_EQ(HasCorners(feature), jointsAndCorners && cornered);
            EXPECT_EQ(feature.GetLoopStartCutData()->GetLoopCutSide() == LOOP_CUT_SIDE_ON, !closed)
                << "only the open loop is cut on the contour with an offset tool";
        }
    }
}

TEST_F(CutFeatureManager, ToolCuttingOnTheContourGivesCutSide2AndASecondCallAppends)
{
    config = CutRules::Config(true);
    PatternLoopCutFeatureListPtr const features = Assigned(1);
    ASSERT_EQ(features->size(), loops->size());
    for (size_t i = 0; i < loops->size(); ++i) {
        PatternLoopStartCutPtr const cut = features->at(i)->GetLoopStartCutData();
        EXPECT_EQ(features->at(i)->GetLoopTool()->GetToolName(),
                  i == Boundary ? CutRules::AutoTool : CutRules::OnContourTool);
        EXPECT_EQ(cut->GetLoopCutSide() == LOOP_CUT_SIDE_ON, i != Boundary) << i;
    }

    features->SetModified(0);
    Manager::AssignFeatures(loops.get(), features, config.get(), 0, Matrix2D());
    ASSERT_EQ(features->size(), 2 * loops->size());
    for (size_t i = 0; i < loops->size(); ++i) {
        EXPECT_EQ(features->at(loops->size() + i)->GetPatternLoop(), loops->at(i));
        EXPECT_NE(features->at(loops->size() + i), features->at(i));
    }
    EXPECT_EQ(OwnFlagOf(*features), 0) << "appending leaves the list's own flag";
}

TEST_F(CutFeatureManager, CheckIntegrityDropsSetsOfDeletedLoopsAndAppendsNewOnes)
{
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        PatternLoopListPtr const part = factory.Part();
        auto features = boost::make_shared<PatternLoopCutFeatureList>();
        Manager::AssignFeatures(part.get(), features, config.get(), 1, Matrix2D());
        std::vector<PatternLoopCutFeaturePtr> const before(features->begin(), features->end());
        features->SetModified(flag);

        part->erase(part->begin() + Circle);
        IPatternLoopPtr const added = factory.Circle(Point2D(60, 20), 4);
        part->insert(part->begin(), added); // a new loop first: its set still goes last
        Manager::CheckIntegrity(part.get(), features, config.get(), 1, 0, 0, Matrix2D());

        ASSERT_EQ(features->size(), part->size());
        std::vector<PatternLoopCutFeaturePtr> expected(before);
        expected.erase(expected.begin() + Circle);
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(features->at(i), expected[i]) << "the survivors keep their places";
        PatternLoopCutFeaturePtr const last = features->back();
        EXPECT_EQ(last->GetPatternLoop(), added);
        EXPECT_TRUE(last->GetLoopTool() && last->GetLoopStartCutData()->GetLoopStartCutPt());
        EXPECT_FALSE(HasJoints(*last)) << "joints are not assigned on this check";
        EXPECT_EQ(OwnFlagOf(*features), flag) << "the erase leaves the list's own flag";
    }
}

TEST_F(CutFeatureManager, CheckIntegrityRepairsWhatIsMissingOrUnusable)
{
    struct Case {
        const char* what;
        int checkExisting, assignJoints;
        bool newStartCut, joints;
    } const cases[] = {
        {"nothing checked, nothing assigned", 0, 0, false, false},
        {"existing checked", 1, 0, true, false},
        {"joints assigned", 0, 1, false, true},
        {"both", 1, 1, true, true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        PatternLoopCutFeatureListPtr const features = Assigned(1);
        // The rectangle's start point names a pattern that is no longer there; the circle's
        // joints were removed by the user; the boundary lost its tool; the grid its joint set.
        PatternLoopStartCutPtr const unusable = features->at(Rect)->GetLoopStartCutData();
        unusable->GetLoopStartCutPt()->SetStartPatternID(-7);
        features->at(Circle)->GetLoopMicroJoint()->GetMicroJointList()->clear();
        features->at(Boundary)->SetLoopTool(PatternLoopToolPtr());
        features->at(Grid)->SetLoopMicroJoint(PatternLoopMicroJointPtr());
        ILeadInOutPtr const boundaryLead = features->at(Boundary)->GetLoopStartCutData()->GetLeadIn();

        Manager::CheckIntegrity(loops.get(), features, config.get(), c.checkExisting, c.assignJoints, 0,
                                Matrix2D());

        ASSERT_EQ(features->size(), loops->size());
        PatternLoopStartCutPtr const now = features->at(Rect)->GetLoopStartCutData();
        ASSERT_TRUE(now);
        EXPECT_EQ(now != unusable, c.newStartCut);
        EXPECT_EQ(PatternLoopStartCutDataProcessor::IsAvailable(now), c.newStartCut ? 1 : 0);
        EXPECT_EQ(HasJoints(*features->at(Circle)), c.joints);
        ASSERT_TRUE(features->at(Grid)->GetLoopMicroJoint()) << "a missing joint set comes back";
        EXPECT_EQ(HasJoints(*features->at(Grid)), c.joints);
        ASSERT_TRUE(features->at(Boundary)->GetLoopTool());
        EXPECT_EQ(features->at(Boundary)->GetLoopTool()->GetToolName(), CutRules::AutoTool);
        EXPECT_EQ(features->at(Boundary)->GetLoopStartCutData()->GetLeadIn(), boundaryLead)
            << "a usable start cut is kept";
        EXPECT_TRUE(HasCorners(*features->at(Boundary))) << "existing corners are kept";
    }
}

TEST_F(CutFeatureManager, CheckExistingDropsFeaturesOffTheLoop)
{
    PatternLoopCutFeatureListPtr const features = Assigned(1);
    PatternLoopCutFeaturePtr const rect = features->at(Rect);
    size_t const corners = rect->GetLoopCorner()->GetCornerList()->size();
    // A corner and a joint naming a pattern the loop does not hold.
    rect->GetLoopCorner()->GetCornerList()->front()->SetFirstPatID(-9);
    rect->GetLoopMicroJoint()->GetMicroJointList()->front()->SetPatternID(-9);
    size_t const joints = rect->GetLoopMicroJoint()->GetMicroJointList()->size();

    Manager::CheckIntegrity(loops.get(), features, config.get(), 1, 0, 0, Matrix2D());
    EXPECT_EQ(rect->GetLoopCorner()->GetCornerList()->size(), corners - 1);
    EXPECT_EQ(rect->GetLoopMicroJoint()->GetMicroJointList()->size(), joints - 1);
}

TEST_F(CutFeatureManager, Check4OffsetOnALoopThatBecameOpen)
{
    PatternLoopCutFeatureListPtr const features = Assigned(1);
    PatternLoopCutFeaturePtr const rect = features->at(Rect);
    auto const loop = boost::dynamic_pointer_cast<PolygonPatternLoop>(rect->GetPatternLoop());
    ASSERT_TRUE(HasCorners(*rect));
    PatternLoopStartCutPtr const startCut = rect->GetLoopStartCutData();
    IPatternPtr const removed = loop->GetPatByNodeIdx(3);
    loop->RemovePattern(removed);
    PatternLoopProcessor::UpdateCacheEx(loop);
    ASSERT_TRUE(loop->IsOpenPath(0.0001));
    size_t const jointsOff = std::count_if(
        rect->GetLoopMicroJoint()->GetMicroJointList()->begin(), rect->GetLoopMicroJoint()->GetMicroJointList()->end(),
        [&](const MicroJointPtr& joint) { return joint->GetPatternID() == removed->GetID(); });
    size_t const joints = rect->GetLoopMicroJoint()->GetMicroJointList()->size();

    rect->GetLoopCorner()->GetCornerList()->SetModified(0);
    rect->GetLoopCorner()->SetModified(0);
    for (const ICornerPtr& corner : *rect->GetLoopCorner()->GetCornerList())
        corner->SetModified(0);
    Manager::Check4Offset(rect);
    EXPECT_EQ(rect->GetLoopStartCutData(), startCut) << "the start cut object stays";
    EXPECT_TRUE(rect->GetLoopCorner()->GetCornerList()->empty());
    EXPECT_TRUE(rect->GetLoopCorner()->IsModified()) << "savers see the corners go";
    EXPECT_EQ(rect->GetLoopMicroJoint()->GetMicroJointList()->size(), joints - jointsOff);
    for (const MicroJointPtr& joint : *rect->GetLoopMicroJoint()->GetMicroJointList())
        EXPECT_NE(joint->GetPatternID(), removed->GetID());

    // A closed polygon loop keeps the corners that still fit.
    PatternLoopCutFeaturePtr const boundary = features->at(Boundary);
    size_t const corners = boundary->GetLoopCorner()->GetCornerList()->size();
    Manager::Check4Offset(boundary);
    EXPECT_EQ(boundary->GetLoopCorner()->GetCornerList()->size(), corners);
}

TEST_F(CutFeatureManager, ResetLoopFeatureAssignsAfresh)
{
    PatternLoopCutFeatureListPtr const features = Assigned(0);
    features->push_back(boost::make_shared<PatternLoopCutFeature>(factory.Circle()));
    std::set<PatternLoopCutFeaturePtr> const before(features->begin(), features->end());

    Manager::ResetLoopFeature(loops, features, config.get(), Matrix2D());
    ASSERT_EQ(features->size(), loops->size());
    for (size_t i = 0; i < loops->size(); ++i) {
        EXPECT_EQ(features->at(i)->GetPatternLoop(), loops->at(i));
        EXPECT_EQ(before.count(features->at(i)), 0u) << "a fresh set";
        EXPECT_EQ(HasJoints(*features->at(i)), i != Open) << i;
        EXPECT_EQ(HasCorners(*features->at(i)), i == Boundary || i == Rect) << i;
    }
}

TEST_F(CutFeatureManager, CheckIntegrityAssignsJointsAndCornersOnlyWhereTheyBelong)
{
    // Assigned without joints and corners; the boundary then got one tab corner by hand.
    PatternLoopCutFeatureListPtr const features = Assigned(0);
    PatternLoopCornerPtr const boundaryCorners = features->at(Boundary)->GetLoopCorner();
    ICornerPtr const own = CornerManager::BuildCorner(boundaryCorners->GetID(), CORNER_TAB, 2.0,
                                                      CutLoopFactory::PatternIdOf(loops->at(Boundary), 0),
                                                      CutLoopFactory::PatternIdOf(loops->at(Boundary), 1));
    boundaryCorners->GetCornerList()->push_back(own);

    Manager::CheckIntegrity(loops.get(), features, config.get(), 1, 1, 1, Matrix2D());

    ASSERT_EQ(features->size(), loops->size());
    for (size_t i = 0; i < loops->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(HasJoints(*features->at(i)), i != Open) << "every closed loop, never the open one";
        EXPECT_EQ(HasCorners(*features->at(i)), i == Boundary || i == Rect) << "closed polygon loops with corners only";
    }
    ASSERT_EQ(boundaryCorners->GetCornerList()->size(), 1u) << "existing corners are never replaced";
    EXPECT_EQ(boundaryCorners->GetCornerList()->front(), own);
    EXPECT_EQ(features->at(Rect)->GetLoopCorner()->GetCornerList()->front()->GetCornerType(), CORNER_CROSS);
}

// An island 1 mm inside its square hole, the rule's line leads 3 mm long: assigned loop by loop,
// the island's leads (outside it) ran through the hole's contour into the plate, and the hole's
// (inside it) through the island. Assigned with the part's other loops in view, every lead of
// the hole and of the island lies in the scrap between them, shortened or dropped.
TEST_F(CutFeatureManager, LeadsStayOffThePartsOtherLoops)
{
    PatternLoopCutFeatureListPtr const features =
        AssignedWithIsland(PointLoop({Point2D(-10, -10), Point2D(11, -10), Point2D(11, 11), Point2D(-10, 11)}),
                           PointLoop({Point2D(-1, -1), Point2D(2, -1), Point2D(2, 2), Point2D(-1, 2)}),
                           PointLoop({Point2D(0, 0), Point2D(1, 0), Point2D(1, 1), Point2D(0, 1)}));
    ASSERT_EQ(features->size(), 3u);
    for (size_t loop : {1, 2}) {
        SCOPED_TRACE(loop == 1 ? "the hole" : "the island");
        PatternLoopStartCutCachePtr const cache = features->at(loop)->GetLoopStartCutData()->GetCacheData();
        ASSERT_TRUE(cache);
        for (auto const& geometry : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
            for (auto const& element : geometry ? *geometry : LineArc2DList())
                for (int k = 0; k <= 20; ++k) {
                    Point2D const p = element->GetPointByPercent(k / 20.0);
                    bool const inHole = p.X() > -1 - 1e-9 && p.X() < 2 + 1e-9 && p.Y() > -1 - 1e-9 && p.Y() < 2 + 1e-9;
                    bool const onIsland = p.X() > 1e-9 && p.X() < 1 - 1e-9 && p.Y() > 1e-9 && p.Y() < 1 - 1e-9;
                    EXPECT_TRUE(inHole && !onIsland) << "a lead point at (" << p.X() << ", " << p.Y() << ")";
                }
    }
}

// Narrow holes: the strokes of a device symbol's lettering drawn as loops (an "n" whose
// strokes are 0.28 to 0.6 wide). The fitted lead of a stroke reached across to within less
// than half a kerf of its far side, so the pierce marked the part there. The pierce keeps
// half a kerf off every contour of the part, the hole's own far side among them (distances
// to the drawn edges).
TEST_F(CutFeatureManager, APierceInANarrowHoleKeepsHalfAKerfOffEveryContour)
{
    std::vector<Point2D> const letter{{6.173668, 0.791279}, {6.113543, 0.688538}, {6.023761, 0.656078}, {5.954335, 0.688538},
                                      {5.949347, 0.791125}, {6.515137, 2.816229}, {6.368465, 3.086325}, {5.701974, 3.086325},
                                      {5.060692, 0.791125}, {5.000568, 0.688538}, {4.910785, 0.656078}, {4.841359, 0.688538},
                                      {4.836371, 0.791279}, {5.516478, 3.225506}, {5.665846, 3.360707}, {6.445845, 3.360707},
                                      {6.740536, 2.819751}};
    // The letter twice as large as drawn (strokes 0.4 wide, room for a lead with the 0.2
    // tool as the drawn one has with the 0.1 tool), and at 0.8 (strokes 0.224 wide: only a band
    // 0.024 wide about a stroke's middle keeps half the 0.2 kerf off both sides, which no
    // halving of the lead hit), each way round.
    for (auto const& [scale, reversed] :
         std::vector<std::pair<double, bool>>{{2, false}, {2, true}, {0.8, false}, {0.8, true}}) {
        SCOPED_TRACE("scale " + std::to_string(scale) + (reversed ? ", drawn clockwise" : ", drawn as in the drawing"));
        std::vector<Point2D> stroke;
        for (Point2D const& p : letter)
            stroke.emplace_back(p.X() * scale, p.Y() * scale);
        if (reversed)
            std::reverse(stroke.begin(), stroke.end());
        auto part = boost::make_shared<PatternLoopList>();
        PolygonPatternLoopPtr const outline = PointLoop({Point2D(0, -1), Point2D(20, -1), Point2D(20, 11), Point2D(0, 11)});
        outline->IsBoundaryLoop(1);
        part->push_back(outline);
        part->push_back(PointLoop(stroke));
        for (IPatternLoopPtr const& loop : *part)
            PatternLoopProcessor::UpdateCacheEx(loop);
        part->UpdateContainmentDepths();
        auto features = boost::make_shared<PatternLoopCutFeatureList>();
        Manager::AssignFeatures(part.get(), features, config.get(), 0, Matrix2D());
        ASSERT_EQ(features->size(), 2u);
        PatternLoopStartCutPtr const cut = features->at(1)->GetLoopStartCutData();
        ASSERT_TRUE(cut && cut->GetCacheData());
        ASSERT_TRUE(features->at(1)->GetLoopTool());
        double const kerf = features->at(1)->GetLoopTool()->GetToolWidth();
        ASSERT_GT(kerf, 0);
        auto const leadIn = cut->GetCacheData()->GetLeadInGeom();
        ASSERT_TRUE(leadIn && !leadIn->empty()) << "the strokes have room for a lead";
        Point2D const pierce = cut->GetCacheData()->GetPiercePt();
        double nearest = 1e9;
        for (size_t k = 0; k < stroke.size(); ++k)
            nearest = std::min(nearest, Line2D(stroke[k], stroke[(k + 1) % stroke.size()]).Distance(pierce));
        EXPECT_GE(nearest, kerf / 2 - 1e-9) << "the pierce at (" << pierce.X() << ", " << pierce.Y() << ")";
    }
}

// A row of three round holes of radius 8, 25 apart, made one array loop, and a square island of
// side 11 in one of them (its corners 0.22 inside the circle): the rule's 3 mm leads of the
// island run out of the hole around it, and the holes' leads, repeated on every copy, may run
// into the island. Only the first copy was looked at, so an island in a later copy kept both.
// Every lead point, on every copy of the array, lies in a hole and off the island.
TEST_F(CutFeatureManager, LeadsStayOffEveryCopyOfAnArrayLoop)
{
    double const radius = 8, spacing = 25, half = 5.5;
    for (int copy : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "the island in copy " << copy);
        double const cx = copy * spacing;
        PatternLoopCutFeatureListPtr const features =
            AssignedWithIsland(PointLoop({Point2D(-20, -20), Point2D(70, -20), Point2D(70, 20), Point2D(-20, 20)}),
                               factory.CircleGrid(radius, 3, 1, spacing),
                               PointLoop({Point2D(cx - half, -half), Point2D(cx + half, -half),
                                          Point2D(cx + half, half), Point2D(cx - half, half)}));
        ASSERT_EQ(features->size(), 3u);
        // Scrap: inside one of the holes, off the island (contours included).
        auto inScrap = [&](Point2D const& p) {
            bool inHole = false;
            for (int j = 0; j < 3; ++j)
                inHole = inHole || std::hypot(p.X() - j * spacing, p.Y()) < radius + 1e-9;
            bool const onIsland = std::fabs(p.X() - cx) < half - 1e-9 && std::fabs(p.Y()) < half - 1e-9;
            return inHole && !onIsland;
        };
        for (size_t loop : {1, 2}) {
            PatternLoopStartCutCachePtr const cache = features->at(loop)->GetLoopStartCutData()->GetCacheData();
            ASSERT_TRUE(cache);
            // The array's leads are drawn on its first copy and repeated on the others.
            std::vector<double> const shifts = loop == 1 ? std::vector<double>{0, spacing, 2 * spacing}
                                                        : std::vector<double>{0};
            for (double const dx : shifts)
                for (auto const& geometry : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
                    for (auto const& element : geometry ? *geometry : LineArc2DList())
                        for (int k = 0; k <= 20; ++k) {
                            Point2D const q = element->GetPointByPercent(k / 20.0);
                            Point2D const p(q.X() + dx, q.Y());
                            EXPECT_TRUE(inScrap(p)) << (loop == 1 ? "a hole's" : "the island's") << " lead point at ("
                                                    << p.X() << ", " << p.Y() << ")";
                        }
        }
    }
}
