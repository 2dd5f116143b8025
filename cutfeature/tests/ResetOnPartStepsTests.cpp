// The reset steps of the reset-on-part dialogs on a private installation: a factory part whose
// CAM data set uses a configuration stored from the test rules, reset kind by kind from the
// stored rule; the save of an edited rule with the item's modify date; the cut-on-line flag;
// the command that takes a reset back.
#include "basedata/DataBaseMgr.h"
#include "basedata/QvFolderHelper.h"
#include "basedata/testing/FakeTranslator.h"
#include "cutfeature/CornerList.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/MicroJoint.h"
#include "cutfeature/MicroJointList.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/editor/ModifyLeadOfPatternLoopCommand.h"
#include "cutfeature/editor/ResetOnPartSteps.h"
#include "cutfeature/tests/support/CamFactory.h"
#include "cutfeature/tests/support/CutLoopFactory.h"
#include "cutfeature/tests/support/StoredConfig.h"
#include "cutfeature/tests/support/CutRules.h"
#include "expertlib/ConfigItemLoader.h"
#include "expertlib/ExpLibItemLoader.h"
#include "expertlib/ExpLibItemWriter.h"
#include "expertlib/ExpertLibItem.h"
#include "expertlib/ParamConfigLoader.h"
#include "expertlib/ParamConfigWriter.h"
#include "testsupport/FailingConnect.h"
#include "testsupport/TempInstallation.h"
#include "utility/DateHelper.h"
#include "utility/HeadlessMessageSink.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// What a reset can change of a loop's features.
std::string DescribeResettable(PatternLoopCutFeature const& f)
{
    std::ostringstream out;
    out.precision(12);
    PatternLoopTool const& tool = *f.GetLoopTool();
    out << "tool " << tool.GetToolName() << " " << tool.GetToolWidth() << " " << tool.GetCondNodeList()->size();
    PatternLoopStartCut const& cut = *f.GetLoopStartCutData();
    IPatternLoopStartCutPtPtr const point = cut.GetLoopStartCutPt();
    out << " start " << point->GetStartCutPtType() << " " << point->GetStartPatternID() << " "
        << point->GetPatternPosition().GetIndex() << " " << point->GetPatternPosition().GetPercent() << " side "
        << cut.GetLoopCutSide();
    for (ILeadInOutPtr const& lead : {cut.GetLeadIn(), cut.GetLeadOut()}) {
        double size = 0;
        lead->GetFirstGeomInfo(size);
        out << " lead " << lead->GetLeadInOutType() << " " << size;
    }
    out << " joints " << f.GetLoopMicroJoint()->GetMicroJointList()->size() << " corners "
        << f.GetLoopCorner()->GetCornerList()->size();
    return out.str();
}

std::vector<std::string> DescribeAll(PatternLoopCutFeatureList const& features)
{
    std::vector<std::string> all;
    for (PatternLoopCutFeaturePtr const& f : features)
        all.push_back(DescribeResettable(*f));
    return all;
}

class ResetOnPart : public ::testing::Test {
protected:
    ResetOnPart() : m_scoped(m_messages)
    {
        m_messages->SetEchoToStderr(false);
        QvFolderHelper::SetProductPath(m_install.Root());
        EXPECT_TRUE(DataBaseMgr::GetInstance()->InitDB().empty());
        m_item = StoreUnderSeededItem(Exp(), m_cam.Config());
    }
    ~ResetOnPart() override
    {
        DataBaseMgr::ReleaseInstance();
        QvFolderHelper::SetProductPath({});
    }

    static boost::shared_ptr<DBConnect> Exp() { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); }
    static boost::shared_ptr<DBConnect> Mac() { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); }
    int64_t ConfigID() const { return m_cam.Config()->GetID(); }
    PartCamData const& Cam() const { return *m_cam.Item()->GetCamData(); }
    int64_t ModifyDate() const { return ItemModifyDate(Exp(), m_item); }
    void ExpectEachResetGivesTheAssignment(std::function<std::unique_ptr<CamFactory>()> const& make);

    TempInstallation m_install;
    FakeTranslator m_translator;
    std::shared_ptr<HeadlessMessageSink> m_messages = std::make_shared<HeadlessMessageSink>();
    ScopedMessageSink m_scoped;
    CamFactory m_cam;
    int64_t m_item = -1;
};

// One row per dialog: how the test spoils the features, the reset from the stored rule, and
// which loops it takes.
struct ResetCase {
    const char* name;
    std::function<void(PatternLoopCutFeature&, PatternLoopCutFeature const& boundary)> spoil;
    std::function<ResetFeaturesOnPartCommandPtr(PartCamData const&, int64_t configID)> reset;
    std::function<bool(IPatternLoop const&)> takes;
};

bool Any(IPatternLoop const&) { return true; }
bool Closed(IPatternLoop const& loop) { return !loop.IsOpenPath(0.0001); }
bool ClosedPolygon(IPatternLoop const& loop) { return Closed(loop) && loop.GetLoopType() == LOOP_POLYGON; }

void UnsetStartCut(PatternLoopCutFeature& f, PatternLoopCutFeature const&)
{
    PatternLoopStartCutDataProcessor::AssignLoopStaEndCut(f.GetLoopStartCutData(), nullptr, nullptr, false, Matrix2D());
}

std::vector<ResetCase> Cases()
{
    auto const exp = [] { return DataBaseMgr::GetInstance()->GetExpLibDBConnect(); };
    auto const mac = [] { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); };
    return {
        {"corner",
         [](PatternLoopCutFeature& f, PatternLoopCutFeature const& boundary) {
             // One corner placed by hand, the boundary's first.
             CornerListPtr const corners = f.GetLoopCorner()->GetCornerList();
             ICornerPtr const hand = boundary.GetLoopCorner()->GetCornerList()->front();
             corners->assign(1, hand);
         },
         [exp](PartCamData const& cam, int64_t id) {
             return ResetOnPartSteps::ResetCorners(cam, ConfigItemLoader::LoadCornerConfigItem(exp(), id), "c", {});
         },
         ClosedPolygon},
        {"micro-joint",
         [](PatternLoopCutFeature& f, PatternLoopCutFeature const& boundary) {
             MicroJointListPtr const joints = f.GetLoopMicroJoint()->GetMicroJointList();
             MicroJointPtr const hand = boundary.GetLoopMicroJoint()->GetMicroJointList()->front();
             joints->assign(1, hand);
         },
         [exp](PartCamData const& cam, int64_t id) {
             return ResetOnPartSteps::ResetMicroJoints(cam, ConfigItemLoader::LoadBMJSetting(exp(), id), "m", {});
         },
         Closed},
        {"tool",
         [](PatternLoopCutFeature& f, PatternLoopCutFeature const&) {
             f.GetLoopTool()->SetToolName("Hand");
             f.GetLoopTool()->SetToolWidth(9);
         },
         [exp, mac](PartCamData const& cam, int64_t id) {
             return ResetOnPartSteps::ResetTools(
                 cam,
                 ConfigItemLoader::LoadToolAssignConfigItem(exp(), id, ResetOnPartSteps::LoadCondTypes(exp(), mac(), id)),
                 "t", {});
         },
         Any},
        {"lead", UnsetStartCut,
         [exp, mac](PartCamData const& cam, int64_t id) {
             ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(exp(), mac(), id);
             rules.lead = ConfigItemLoader::LoadLeadAssignmentRule(exp(), id); // the page's
             return ResetOnPartSteps::ResetStartCuts(cam, rules, "l", {});
         },
         Any},
        {"start cut", UnsetStartCut,
         [exp, mac](PartCamData const& cam, int64_t id) {
             ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(exp(), mac(), id);
             rules.pierce = ConfigItemLoader::LoadPierceSetting(exp(), id); // the page's
             return ResetOnPartSteps::ResetStartCuts(cam, rules, "s", {});
         },
         Any},
    };
}

} // namespace

// Each reset on a part of its own (made by make, assigned from the same rules as the stored
// configuration), its features spoiled on every loop first: the loops the reset takes get what
// assignment gave them, the others keep the spoiled ones; the command takes it back and makes
// it again.
void ResetOnPart::ExpectEachResetGivesTheAssignment(std::function<std::unique_ptr<CamFactory>()> const& make)
{
    for (ResetCase const& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CamFactory> const cam = make();
        PartCamData const& data = *cam->Item()->GetCamData();
        PatternLoopCutFeatureList const& features = *data.GetLoopFeatureList();
        std::vector<std::string> const assigned = DescribeAll(features);
        PatternLoopCutFeature const& boundary = *features.front();
        ASSERT_TRUE(boundary.GetPatternLoop()->IsBoundaryLoop());
        // The boundary last, so that every loop gets its hand-placed feature first.
        for (size_t i = features.size(); i-- > 0;)
            c.spoil(*features[i], boundary);
        std::vector<std::string> const spoiled = DescribeAll(features);
        ASSERT_NE(spoiled, assigned);

        ResetFeaturesOnPartCommandPtr const command = c.reset(data, ConfigID());
        std::vector<std::string> expected;
        size_t taken = 0;
        for (size_t i = 0; i < features.size(); ++i) {
            bool const takes = c.takes(*features[i]->GetPatternLoop());
            taken += takes;
            expected.push_back(takes ? assigned[i] : spoiled[i]);
        }
        EXPECT_EQ(DescribeAll(features), expected);
        EXPECT_EQ(command->Size(), taken);

        // The reset is taken back exactly and made again.
        command->UnDo();
        EXPECT_EQ(DescribeAll(features), spoiled);
        command->Do();
        EXPECT_EQ(DescribeAll(features), expected);
    }
}

TEST_F(ResetOnPart, EachResetRedoesItsFeatureOnEveryLoopItTakesFromTheStoredRuleAndLeavesTheOthers)
{
    ExpectEachResetGivesTheAssignment([] {
        auto cam = std::make_unique<CamFactory>();
        EXPECT_EQ(cam->Features()->size(), 7u);
        return cam;
    });
}

// A row of three round holes of radius 8 made one array loop, and a square island of side 11
// in the third (its corners 0.22 inside the circle): assignment keeps the island's leads and
// cross corners off the hole around it, and the holes' leads, on every copy, off the island.
// The corner and start-cut resets held each loop on its own and gave them back.
TEST_F(ResetOnPart, ResetsKeepLeadsAndCornersOffThePartsOtherLoopsAsAssignmentDoes)
{
    ExpectEachResetGivesTheAssignment([] {
        CutLoopFactory shapes;
        auto loops = boost::make_shared<PatternLoopList>();
        PolygonPatternLoopPtr const outline =
            PointLoop({Point2D(-20, -20), Point2D(70, -20), Point2D(70, 20), Point2D(-20, 20)});
        outline->IsBoundaryLoop(1);
        loops->push_back(outline);
        loops->push_back(shapes.CircleGrid(8, 3, 1, 25));
        loops->push_back(PointLoop({Point2D(44.5, -5.5), Point2D(55.5, -5.5), Point2D(55.5, 5.5), Point2D(44.5, 5.5)}));
        for (IPatternLoopPtr const& loop : *loops)
            PatternLoopProcessor::UpdateCacheEx(loop);
        loops->UpdateContainmentDepths();
        EXPECT_EQ(loops->back()->GetContainmentDepth(), 2);
        return std::make_unique<CamFactory>(loops);
    });
}

// Two square holes of side 10 half a millimetre apart: the rule's 1 mm crosses at the facing
// corners of either hole run along its edges into the other, and assignment leaves those corners
// plain. The corner reset takes the same step: without it the reset gave the facing corners
// their crosses back.
TEST_F(ResetOnPart, TheCornerResetKeepsCrossesOffTheHoleBeside)
{
    auto twoHoles = [] {
        auto loops = boost::make_shared<PatternLoopList>();
        PolygonPatternLoopPtr const outline = PointLoop({Point2D(-10, -10), Point2D(31, -10), Point2D(31, 20), Point2D(-10, 20)});
        outline->IsBoundaryLoop(1);
        loops->push_back(outline);
        loops->push_back(PointLoop({Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)}));
        loops->push_back(PointLoop({Point2D(10.5, 0), Point2D(20.5, 0), Point2D(20.5, 10), Point2D(10.5, 10)}));
        for (IPatternLoopPtr const& loop : *loops)
            PatternLoopProcessor::UpdateCacheEx(loop);
        loops->UpdateContainmentDepths();
        return std::make_unique<CamFactory>(loops);
    };
    // Assigned: each hole keeps crosses on its two far corners only.
    {
        std::unique_ptr<CamFactory> const cam = twoHoles();
        PatternLoopCutFeatureList const& features = *cam->Item()->GetCamData()->GetLoopFeatureList();
        ASSERT_EQ(features.size(), 3u);
        for (size_t hole : {1, 2}) {
            SCOPED_TRACE(hole);
            ASSERT_TRUE(features[hole]->GetLoopCorner());
            size_t crosses = 0;
            for (ICornerPtr const& c : *features[hole]->GetLoopCorner()->GetCornerList())
                crosses += c && c->GetCornerType() == CORNER_CROSS;
            EXPECT_EQ(crosses, 2u);
        }
    }
    ExpectEachResetGivesTheAssignment(twoHoles);
}

TEST_F(ResetOnPart, TheEligibleLoopsOfTheFactoryPartAreTheDocumentedOnes)
{
    // Corners skip the open polyline, the standard circle and the grid; joints only the polyline.
    std::vector<bool> corners, joints;
    for (PatternLoopCutFeaturePtr const& f : *Cam().GetLoopFeatureList()) {
        corners.push_back(ResetOnPartSteps::TakesCorners(*f));
        joints.push_back(ResetOnPartSteps::IsClosed(*f));
    }
    EXPECT_FALSE(corners[CamFactory::Open]);
    EXPECT_FALSE(corners[CamFactory::Grid]);
    EXPECT_TRUE(corners[CamFactory::Boundary]);
    EXPECT_FALSE(joints[CamFactory::Open]);
    EXPECT_TRUE(joints[CamFactory::Grid]);
    EXPECT_EQ(m_cam.Loop(CamFactory::Grid)->GetLoopType(), LOOP_ARRAY);
}

TEST_F(ResetOnPart, HandPlacedJointsOnClosedLoopsAreAllReplacedByTheRulesJoints)
{
    MicroJointListPtr const joints = m_cam.JointsOf(m_cam.Loop(CamFactory::Rect));
    ASSERT_FALSE(joints->empty());
    size_t const automatic = joints->size();
    std::vector<MicroJointPtr> const old(joints->begin(), joints->end());
    MicroJointPtr const hand = boost::dynamic_pointer_cast<MicroJoint>(old.front()->Clone());
    joints->push_back(hand);
    ResetOnPartSteps::ResetMicroJoints(Cam(), ConfigItemLoader::LoadBMJSetting(Exp(), ConfigID()), "m", {});
    ASSERT_EQ(joints->size(), automatic);
    for (MicroJointPtr const& j : *joints) {
        EXPECT_NE(j, hand);
        EXPECT_EQ(std::find(old.begin(), old.end(), j), old.end()) << "a new joint each";
    }
}

// The rule's joints land on a loop's start (both at the middle of a side): the joint reset moves
// the start beside the gap, as the assignment does, and its undo puts the start back.
TEST_F(ResetOnPart, AJointResetOverTheStartMovesTheStartBesideTheGap)
{
    IPatternLoopPtr const rect = m_cam.Loop(CamFactory::Rect);
    MicroJointListPtr const joints = m_cam.JointsOf(rect);
    ASSERT_FALSE(joints->empty());
    MicroJointPtr const first = joints->front();
    PatternLoopStartCutPtr const startCut = m_cam.StartCutOf(rect);
    auto const start = boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut->GetLoopStartCutPt());
    ASSERT_TRUE(start);
    // The start on the first joint's middle, the joints gone, as a part edited by hand.
    start->SetStartPatternID(first->GetPatternID());
    start->SetPatternPosition(first->GetPatternPosition());
    start->SetOverCut(0);
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    const Point2D before = startCut->GetCacheData()->GetStartCutPt();
    const Point2D middle = first->GetBMJPt(rect->GetPatByPatID(first->GetPatternID()), Matrix2D());
    ASSERT_LT(before.DistanceTo(middle), 1e-6);
    joints->clear();

    ResetFeaturesOnPartCommandPtr const command =
        ResetOnPartSteps::ResetMicroJoints(Cam(), ConfigItemLoader::LoadBMJSetting(Exp(), ConfigID()), "m", {});
    ASSERT_FALSE(joints->empty());
    const Point2D after = startCut->GetCacheData()->GetStartCutPt();
    for (MicroJointPtr const& j : *joints)
        EXPECT_GT(after.DistanceTo(j->GetBMJPt(rect->GetPatByPatID(j->GetPatternID()), Matrix2D())), j->GetWidth() / 2)
            << "the start at " << after.X() << " " << after.Y();
    EXPECT_GE(start->GetOverCut(), 0.0);
    command->UnDo();
    EXPECT_LT(startCut->GetCacheData()->GetStartCutPt().DistanceTo(before), 1e-6);
    command->Do();
    EXPECT_LT(startCut->GetCacheData()->GetStartCutPt().DistanceTo(after), 1e-6);
}

TEST_F(ResetOnPart, TheLeadResetKeepsCutSideOnTheLineForOnLineToolsAndTakesAMissingToolAsOffset)
{
    // Holes cut on the contour: their start cuts keep side 2 through a lead reset.
    ToolAssignmentRulePtr const tools = CutRules::ToolRule(true);
    EXPECT_TRUE(ResetOnPartSteps::CutsOnLine(tools.get(), CutRules::OnContourTool));
    EXPECT_FALSE(ResetOnPartSteps::CutsOnLine(tools.get(), CutRules::AutoTool));
    EXPECT_FALSE(ResetOnPartSteps::CutsOnLine(tools.get(), "Missing"));
    EXPECT_FALSE(ResetOnPartSteps::CutsOnLine(nullptr, CutRules::OnContourTool));

    ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(Exp(), Mac(), ConfigID());
    ASSERT_TRUE(rules.tools && rules.lead && rules.pierce);
    PatternLoopToolPtr const rectTool = m_cam.ToolOf(m_cam.Loop(CamFactory::Rect));
    PatternLoopToolPtr const circleTool = m_cam.ToolOf(m_cam.Loop(CamFactory::Circle));
    rectTool->SetToolName(CutRules::OnContourTool);
    circleTool->SetToolName("Missing");
    ResetOnPartSteps::ResetStartCuts(Cam(), rules, "l", {});
    EXPECT_EQ(m_cam.StartCutOf(m_cam.Loop(CamFactory::Rect))->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_NE(m_cam.StartCutOf(m_cam.Loop(CamFactory::Circle))->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
    EXPECT_NE(m_cam.StartCutOf(m_cam.Loop(CamFactory::Boundary))->GetLoopCutSide(), LOOP_CUT_SIDE_ON);
}

namespace {

// One row per rule kind: an edit, its reading back from the library, and the save.
struct SaveCase {
    const char* name;
    std::function<double(boost::shared_ptr<DBConnect> const&, int64_t)> read;
    std::function<bool(boost::shared_ptr<DBConnect> const&, int64_t, double)> editAndSave;
};

template <class Rule>
bool Store(boost::shared_ptr<DBConnect> const& conn, boost::shared_ptr<Rule> const& rule)
{
    rule->SetModified(1);
    return ResetOnPartSteps::SaveRule(conn, rule);
}

std::vector<SaveCase> SaveCases()
{
    auto const mac = [] { return DataBaseMgr::GetInstance()->GetMacLibDBConnect(); };
    return {
        {"corner", [](auto const& c, int64_t id) { return ConfigItemLoader::LoadCornerConfigItem(c, id)->GetDflCornerVal(); },
         [](auto const& c, int64_t id, double v) {
             auto r = ConfigItemLoader::LoadCornerConfigItem(c, id);
             r->SetDflCornerVal(v);
             return Store(c, r);
         }},
        {"lead",
         [](auto const& c, int64_t id) {
             return ConfigItemLoader::LoadLeadAssignmentRule(c, id)->GetInnerLeadInData()->GetLength();
         },
         [](auto const& c, int64_t id, double v) {
             auto r = ConfigItemLoader::LoadLeadAssignmentRule(c, id);
             r->GetInnerLeadInData()->SetLength(v);
             return Store(c, r);
         }},
        {"tool",
         [mac](auto const& c, int64_t id) {
             auto r = ConfigItemLoader::LoadToolAssignConfigItem(c, id, ResetOnPartSteps::LoadCondTypes(c, mac(), id));
             return r->GetDefaultTool_4_innerLoop()->GetToolName() == CutRules::OnContourTool ? 2.0 : 1.0;
         },
         [mac](auto const& c, int64_t id, double v) {
             auto r = ConfigItemLoader::LoadToolAssignConfigItem(c, id, ResetOnPartSteps::LoadCondTypes(c, mac(), id));
             r->SetDefaultTool_4_innerLoop(
                 r->GetToolInstanceList()->GetToolByName(v == 2.0 ? CutRules::OnContourTool : CutRules::AutoTool));
             return Store(c, r);
         }},
        {"micro-joint", [](auto const& c, int64_t id) { return ConfigItemLoader::LoadBMJSetting(c, id)->GetManualWidth(); },
         [](auto const& c, int64_t id, double v) {
             auto r = ConfigItemLoader::LoadBMJSetting(c, id);
             r->SetManualWidth(v);
             return Store(c, r);
         }},
        {"pierce",
         [](auto const& c, int64_t id) {
             return double(ConfigItemLoader::LoadPierceSetting(c, id)->GetIs_SetPiercePosBasedOnSheet());
         },
         [](auto const& c, int64_t id, double v) {
             auto r = ConfigItemLoader::LoadPierceSetting(c, id);
             r->SetIs_SetPiercePosBasedOnSheet(int(v));
             return Store(c, r);
         }},
    };
}

} // namespace

TEST_F(ResetOnPart, AnEditedRuleIsStoredWithTheItemsModifyDateOrNeither)
{
    for (SaveCase const& c : SaveCases()) {
        SCOPED_TRACE(c.name);
        double const before = c.read(Exp(), ConfigID());
        double const edit = before == 2.0 ? 1.0 : 2.0;

        // The item's date failing: the rule rows stay as they were, the date too.
        auto const failing = FailingConnect::OnSqlPrefix(Exp(), "update expLib_expLibItem set modifyDate");
        EXPECT_FALSE(c.editAndSave(failing, ConfigID(), edit));
        EXPECT_TRUE(failing->Failed());
        EXPECT_EQ(c.read(Exp(), ConfigID()), before);
        EXPECT_EQ(ModifyDate(), 1000);

        int64_t const now = DateHelper::GetTickCount();
        EXPECT_TRUE(c.editAndSave(Exp(), ConfigID(), edit));
        EXPECT_EQ(c.read(Exp(), ConfigID()), edit);
        EXPECT_GE(ModifyDate(), now);
        ASSERT_TRUE(ExpLibItemWriter::UpdateModifyDate(Exp(), m_item, 1000, 1));
    }
}

TEST_F(ResetOnPart, UndoingAResetThenAnEarlierCommandMeetsTheStatesThatCommandRecorded)
{
    PatternLoopCutFeatureList const& features = *Cam().GetLoopFeatureList();
    std::vector<std::string> const original = DescribeAll(features);
    PatternLoopStartCutPtr const boundaryCut = m_cam.StartCutOf(m_cam.Loop(CamFactory::Boundary));
    ILeadInOutPtr const originalLead = boundaryCut->GetLeadIn();

    // An earlier edit: the boundary's lead-in becomes the rectangle's.
    auto const cuts = boost::make_shared<PatternLoopStartCutList>();
    cuts->push_back(boundaryCut);
    ILeadInOutPtr const otherLead = m_cam.StartCutOf(m_cam.Loop(CamFactory::Circle))->GetLeadIn();
    ModifyLeadOfPatternLoopCommand earlier({}, LEAD_TYPE_IN, cuts,
                                           boost::make_shared<std::vector<ILeadInOutPtr>>(1, otherLead));
    earlier.Do();
    std::vector<std::string> const edited = DescribeAll(features);

    // A reset with longer leads.
    ResetOnPartSteps::StartCutRules rules = ResetOnPartSteps::LoadStartCutRules(Exp(), Mac(), ConfigID());
    rules.lead->GetInnerLeadInData()->SetLength(5);
    rules.lead->GetOuterLeadInData()->SetLength(5);
    boundaryCut->SetModified(0);
    ResetFeaturesOnPartCommandPtr const reset = ResetOnPartSteps::ResetStartCuts(Cam(), rules, "r", {});
    std::vector<std::string> const resetState = DescribeAll(features);
    ASSERT_NE(resetState, edited);

    // The reset, its undo and its redo leave the start cuts to be saved.
    EXPECT_TRUE(boundaryCut->QvData::IsModified());
    boundaryCut->SetModified(0);
    reset->UnDo();
    EXPECT_TRUE(boundaryCut->QvData::IsModified());
    EXPECT_EQ(DescribeAll(features), edited);
    EXPECT_EQ(m_cam.StartCutOf(m_cam.Loop(CamFactory::Boundary)), boundaryCut) << "the same object";
    EXPECT_EQ(boundaryCut->GetLeadIn(), otherLead);
    reset->Do();
    EXPECT_EQ(DescribeAll(features), resetState);
    reset->UnDo();
    earlier.UnDo();
    EXPECT_EQ(DescribeAll(features), original);
    EXPECT_EQ(boundaryCut->GetLeadIn(), originalLead);
}
