// Finding the common-cut groups of a layout (membership order, the pairs that never join, an
// outer loop that does not close), the point at the over-cut distance, the start edge among
// the uncut edges, the micro-joints of a group, and the upkeep of common-cut sequences.
#include "cutsequence/CommonCutSequenceManager.h"

#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/ComEdge.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/tests/support/CommonCutGroups.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/Part.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"
#include "testsupport/TempInstallation.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Keeps the group's own order instead of sorting, because the tests check the order in which
// members joined as well as who they are.
std::vector<int64_t> MemberIDs(const ComCutGroup& group)
{
    std::vector<int64_t> ids;
    for (const PartInstancePtr& p : *group.GetPartInstances())
        ids.push_back(p->GetID());
    return ids;
}

// A null sequenced list means that no loop is held back as already cut. The rule is passed on as a
// raw pointer, so the by-value shared pointer here is what keeps a default or temporary rule alive
// during the search.
ComCutGroupListPtr Find(SequenceSheet& sheet, const LoopInstanceList* sequenced = nullptr,
                        CutSequenceGenerationRulePtr rule = boost::make_shared<CutSequenceGenerationRule>())
{
    return CommonCutSequenceManager::FindComCutGroups(sheet.Instances().get(), sequenced, rule.get(), AvoidDataPtr());
}

// Hands out the tool held in the loop's cached data, not a copy made here, so disabling it through
// this pointer is seen by later searches and validity checks on the same instance.
PatternLoopToolPtr ToolOf(const PartInstancePtr& instance)
{
    return LoopInstManager::GetOuterLoopInst(instance)->GetCacheData()->GetLoopTool();
}

// Reduces messages to the known codes found in their text, in message order and separated by one
// space. A message with none of the four codes adds nothing, so an empty result means that none of
// these four was raised, not that there were no messages.
std::string Codes(const std::vector<MessageRequest>& messages, size_t from)
{
    std::string codes;
    for (size_t i = from; i < messages.size(); ++i)
        for (const char* code : {"512642", "632100", "879584", "321279"})
            if (messages[i].text.find(code) != std::string::npos)
                codes += (codes.empty() ? "" : " ") + std::string(code);
    return codes;
}

} // namespace

// The expected order follows from trying the pairs in ascending id order: 1-3 makes {1, 3}, 2-4
// makes {2, 4}, and 3-4 then appends the second group to the first, giving 1, 3, 2, 4. A sorted
// result would be 1, 2, 3, 4, so this layout tells merging from sorting.
TEST(CommonCutGroupFinding, PairsJoinInAscendingIdOrderAndGroupsMergeIntoTheLowerOne)
{
    // 1 next to 3, 3 below 4, 4 next to 2; the other pairs touch at most at a corner.
    SequenceSheet sheet;
    // One part serves all four instances. Ids follow the order of placing, so swapping two Place
    // calls changes the pairs and the expected member order.
    PartPtr const square = SheetFixture::RectanglePart(10, 10);
    sheet.Layout().Place(square, Point2D(0, 0));
    sheet.Layout().Place(square, Point2D(20.4, 10.2));
    sheet.Layout().Place(square, Point2D(10.2, 0));
    sheet.Layout().Place(square, Point2D(10.2, 10.2));
    auto rule = boost::make_shared<CutSequenceGenerationRule>();
    // The cut settings are given values that can be recognised again on the group, to show that
    // the search copies them from the rule.
    rule->GetComCutParam()->SetCutDir(DIRECTION_CW);
    rule->GetComCutParam()->SetOverCut(1.5);
    rule->GetComCutParam()->SetIsEnableCStyleCut(true);
    auto const avoid = boost::make_shared<AvoidData>();
    CommonCutSequenceManager::GroupSearchStats stats;
    ComCutGroupListPtr const groups =
        CommonCutSequenceManager::FindComCutGroups(sheet.Instances().get(), nullptr, rule.get(), avoid, &stats);
    ASSERT_EQ(groups->size(), 1u);
    ComCutGroup const& group = *groups->front();
    EXPECT_EQ(MemberIDs(group), (std::vector<int64_t>{1, 3, 2, 4}));
    EXPECT_EQ(group.m_cutDir, DIRECTION_CW);
    EXPECT_DOUBLE_EQ(group.m_overCut, 1.5);
    EXPECT_TRUE(group.m_cStyleCut);
    EXPECT_DOUBLE_EQ(group.m_toolWidth, kKerf);
    // Compares the pointers, so the group has to hold the caller's own avoid data and not an equal
    // copy.
    EXPECT_EQ(group.GetAvoidData(), avoid);
    // Of the six pairs, 1-2 lie too far apart to reach the box test; 1-4 and 2-3 pass it at a
    // corner and fail the exact test.
    EXPECT_EQ(stats.boxTests, 5u);
    EXPECT_EQ(stats.adjacencyTests, 5u);
    // The search must leave the caller's instance list as it was, with grouped instances still in
    // it.
    EXPECT_EQ(sheet.Instances()->size(), 4u);

    // One instance alone, or none, makes no group.
    SequenceSheet single;
    single.Layout().Place(square, Point2D(0, 0));
    EXPECT_TRUE(Find(single)->empty());
    // Null instances and a null rule are accepted together and give an empty list, not a null one,
    // so the result can be used without a check.
    EXPECT_TRUE(CommonCutSequenceManager::FindComCutGroups(nullptr, nullptr, nullptr, AvoidDataPtr())->empty());
}

// Each row builds its own sheet and differs from a joining pair in one respect. The rows that do
// join stand beside their failing counterparts, so that a refusal can be put down to that one
// difference.
TEST(CommonCutGroupFinding, PartsThatMustNotShareACutNeverJoin)
{
    struct Case {
        const char* name;
        std::function<void(SequenceSheet&)> place;
        // Puts the first instance's outer loop on the already sequenced list before the search.
        bool sequenceFirst = false;
        // Disables the first instance's tool before the search; the second one stays enabled, so
        // one disabled side is enough to prevent the join.
        bool disableFirst = false;
        // False by default, so only the rows that expect a group have to spell out all the flags.
        bool joins = false;
    };
    // Returns a function that the loop runs later on a fresh sheet. The setups and the gap are
    // captured by value because these parameters are gone by the time it is called.
    auto twoRectangles = [](CutSetup a, CutSetup b, double gap) {
        return [a, b, gap](SequenceSheet& s) {
            s.Layout().Place(SheetFixture::RectanglePart(20, 10, a), Point2D(0, 0));
            // The first rectangle ends at x = 20, so gap is the clear distance between the two
            // facing sides.
            s.Layout().Place(SheetFixture::RectanglePart(20, 10, b), Point2D(20 + gap, 0));
        };
    };
    CutSetup const plain;
    CutSetup upper, lower, wide, wider, widest;
    upper.toolName = "T1";
    lower.toolName = "t1";
    // These widths bracket the tolerance for equal widths: 2 and 2.00009 differ by 0.00009 and
    // join, while 2 and 2.00011 differ by 0.00011 and do not. The gap is 2.0 in both rows, so only
    // the width decides.
    wide.kerf = 2.0;
    wider.kerf = 2.00009;
    widest.kerf = 2.00011;
    // The last three rows separate the two distance tests. At w + 0.0011 the boxes are already too
    // far apart; at w + 0.0009 they are close enough, but the tighter exact test on the loops
    // refuses; at exactly w both agree.
    Case const cases[] = {
        {"a circle in a rounded notch: only arcs run along each other",
         [](SequenceSheet& s) {
             s.Layout().Place(SheetFixture::LPart(100, 100, 40, 30), Point2D(0, 0));
             // A diameter of 59.6 placed at 70 - 29.8 centres the circle on (70, 70), the centre
             // of the notch's rounding. The arcs then run 30 - 29.8 = 0.2 apart, so the distance
             // is not what keeps the two from joining.
             s.Layout().Place(SheetFixture::CirclePart(59.6), Point2D(70 - 29.8, 70 - 29.8));
         }},
        {"tool names differing in case", twoRectangles(upper, lower, kKerf)},
        {"the same tool names", twoRectangles(upper, upper, kKerf), false, false, true},
        {"widths 2 and 2.00011", twoRectangles(wide, widest, 2.0)},
        {"widths 2 and 2.00009", twoRectangles(wide, wider, 2.0), false, false, true},
        {"an outer loop already sequenced", twoRectangles(plain, plain, kKerf), true},
        {"a disabled tool", twoRectangles(plain, plain, kKerf), false, true},
        {"boxes w + 0.0011 apart", twoRectangles(plain, plain, kKerf + 0.0011)},
        {"boxes w + 0.0009 apart, the loops too far apart", twoRectangles(plain, plain, kKerf + 0.0009)},
        {"boxes w apart", twoRectangles(plain, plain, kKerf), false, false, true},
    };
    for (const Case& c : cases) {
        SequenceSheet sheet;
        c.place(sheet);
        auto const sequenced = boost::make_shared<LoopInstanceList>();
        // Both flags need the instances to exist and must take effect before the search, so they
        // are applied between placing and Find.
        if (c.sequenceFirst)
            sequenced->push_back(LoopInstManager::GetOuterLoopInst(sheet.Instance(0)));
        if (c.disableFirst)
            ToolOf(sheet.Instance(0))->SetIsToolDiabled(true);
        ComCutGroupListPtr const groups = Find(sheet, sequenced.get());
        EXPECT_EQ(groups->size(), c.joins ? 1u : 0u) << c.name;
        // A failed EXPECT does not end the test, so the list is checked again before front() is
        // called on it.
        if (c.joins && !groups->empty()) {
            EXPECT_EQ(MemberIDs(*groups->front()), (std::vector<int64_t>{1, 2})) << c.name;
            // The group takes the width of its first member. In the row with 2 and 2.00009 this
            // comparison is fine enough to tell the two apart, so it expects 2.
            EXPECT_DOUBLE_EQ(groups->front()->m_toolWidth, ToolOf(sheet.Instance(0))->GetToolWidth()) << c.name;
        }
    }
}

TEST(CommonCutGroupFinding, AnOuterLoopThatDoesNotCloseIsInNoGroupAndWarns)
{
    // The warning is read back from the log, so the product path is pointed at a temporary
    // installation before the search writes anything.
    TempInstallation install;
    QvFolderHelper::SetProductPath(install.Root());
    SequenceSheet sheet;
    // The open chain (0, 0) - (30, 0) - (30, 20) made the part's boundary.
    sheet.Layout().GetPart(SheetPart::Open)->GetCadData()->GetPatternLoopList()->front()->IsBoundaryLoop(1);
    sheet.Layout().Place(SheetPart::Open, Point2D(0, 0));
    PartPtr const square = SheetFixture::RectanglePart(10, 10);
    // Both squares have their top at y = -0.2, just under the chain's side from (0, 0) to (30, 0),
    // and lie 0.2 from each other. A closed loop there would be a neighbour of both; without it
    // they still form a group of two.
    sheet.Layout().Place(square, Point2D(0, -10.2));
    sheet.Layout().Place(square, Point2D(10.2, -10.2));
    // Makes sure that instance 1 does have an outer loop, so that it is left out for not closing
    // and not for lack of a loop.
    ASSERT_TRUE(LoopInstManager::GetOuterLoopInst(sheet.Instance(0)));
    ComCutGroupListPtr const groups = Find(sheet);
    std::vector<std::string> warnings;
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    for (const LogMessagePtr& m : *log)
        if (m->GetTaskName() == CommonCutSequenceManager::LogTaskName)
            warnings.push_back(m->GetMsgContent());
    // Done before the assertions below, since a failing ASSERT returns at once and would leave the
    // path on the temporary folder for later tests.
    QvFolderHelper::SetProductPath({});
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(MemberIDs(*groups->front()), (std::vector<int64_t>{2, 3}));
    // One warning for the loop, although two squares lie along it: it is not repeated per pair.
    ASSERT_EQ(warnings.size(), 1u);
    // The spaces around the id keep a number such as 10 or 21 from matching.
    EXPECT_NE(warnings.front().find(" 1 "), std::string::npos) << warnings.front();
}

// The point lies the over-cut distance along the geometry from its start. On an arc that distance
// becomes an angle: 1 / 5 = 0.2 radians. Where the geometry is too short, a third of its length is
// used instead: 1.5 / 3 = 0.5 on the line, 0.3 / 3 = 0.1 radians on the arc.
TEST(CommonCutGeometry, TheOverCutPointOfLinesAndArcs)
{
    struct Case {
        const char* name;
        // Held through the common interface so that lines and arcs share one table and go through
        // the same call.
        boost::shared_ptr<ILineArc2D> geometry;
        double overCut;
        Point2D expected;
    };
    double const quarter = std::numbers::pi / 2;
    Case const cases[] = {
        {"a line of 10, over-cut 1", boost::make_shared<Line2D>(Point2D(0, 0), Point2D(10, 0)), 1.0, Point2D(1, 0)},
        {"a line of 1.5, over-cut 1: a third", boost::make_shared<Line2D>(Point2D(0, 0), Point2D(0, 1.5)), 1.0,
         Point2D(0, 0.5)},
        {"a line, no over-cut: its start", boost::make_shared<Line2D>(Point2D(2, 3), Point2D(12, 3)), 0.0, Point2D(2, 3)},
        {"an arc of radius 5 and a quarter turn, over-cut 1", boost::make_shared<Arc2D>(Point2D(0, 0), 5.0, 0.0, quarter),
         1.0, Point2D(5 * std::cos(0.2), 5 * std::sin(0.2))},
        {"an arc turning the other way", boost::make_shared<Arc2D>(Point2D(0, 0), 5.0, 0.0, -quarter), 1.0,
         Point2D(5 * std::cos(0.2), -5 * std::sin(0.2))},
        {"an arc too short: a third", boost::make_shared<Arc2D>(Point2D(0, 0), 5.0, 0.0, 0.3), 1.0,
         Point2D(5 * std::cos(0.1), 5 * std::sin(0.1))},
    };
    for (const Case& c : cases) {
        Point2D const p = GetOverCutPoint(*c.geometry, c.overCut);
        // The arc results pass through sine and cosine, so they are compared within a small
        // tolerance and not for equality.
        EXPECT_NEAR(p.X(), c.expected.X(), 1e-9) << c.name;
        EXPECT_NEAR(p.Y(), c.expected.Y(), 1e-9) << c.name;
    }
}

TEST(CommonCutStartEdge, RunsOfUncutEdgesAndTheWarningsOfEachCase)
{
    // A (0, 0) - (10, 10) shares its right side with B; A's edges run counter-clockwise from
    // its lower left corner.
    struct Case {
        const char* name;
        bool cStyle;
        std::vector<Point2D> cut; // starts of A's edges cut beforehand
        // Puts B's outer loop on the list of cut loops. Only the C-style calculation receives that
        // list, so the flag has no effect on the other rows.
        bool neighbourCut;
        Point2D position;
        const char* startEdge; // the start of the chosen edge, "" for none
        const char* codes;
    };
    // A's edges start at (0, 0), (10, 0), (10, 10) and (0, 10). With the bottom one cut, the run
    // is right, top, left, so the right edge at 10,0 is chosen although the position lies on the
    // start of the left one. In C-style with B uncut, the right edge is left out and the run is
    // top, left, bottom; it starts at 10,10 although the position is at (0, 0).
    Case const cases[] = {
        {"nothing cut yet: the nearest edge", false, {}, false, Point2D(10, 10), "10,10", "512642"},
        {"one run: its first edge, however near another", false, {Point2D(0, 0)}, false, Point2D(0, 10), "10,0", ""},
        {"two runs: the nearer first edge", false, {Point2D(0, 0), Point2D(10, 10)}, false, Point2D(0, 9), "0,10", ""},
        {"two runs, from the other side", false, {Point2D(0, 0), Point2D(10, 10)}, false, Point2D(10, 1), "10,0", ""},
        {"everything cut", false, {Point2D(0, 0), Point2D(10, 0), Point2D(10, 10), Point2D(0, 10)}, false,
         Point2D(0, 0), "", "632100"},
        {"C-style: the run after the side left to the neighbour", true, {}, false, Point2D(0, 0), "10,10", ""},
        {"C-style, the neighbour cut: every edge, the nearest", true, {}, true, Point2D(0, 0), "0,0", ""},
        {"C-style: only the shared side is left", true, {Point2D(0, 0), Point2D(10, 10), Point2D(0, 10)}, false,
         Point2D(0, 0), "", "879584"},
    };
    for (const Case& c : cases) {
        // A new sheet for each row keeps cut marks and messages from carrying over, which is why
        // Codes can read from index 0 below.
        SequenceSheet sheet;
        PartPtr const square = SheetFixture::RectanglePart(10, 10);
        sheet.Layout().Place(square, Point2D(0, 0));
        sheet.Layout().Place(square, Point2D(10 + kKerf, 0));
        EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, sheet.Instances());
        EdgeLoopPtr const a = loops->GetEdgeLoopByPartInstID(1);
        // The table relies on one edge per side. With a side split into pieces, the listed start
        // points would no longer cover all of A.
        ASSERT_EQ(a->GetEdgeList()->size(), 4u) << c.name;
        for (const Point2D& start : c.cut)
            EdgeFrom(a, start)->IsCut(1);
        auto const cutLoops = boost::make_shared<LoopInstanceList>();
        if (c.neighbourCut)
            cutLoops->push_back(LoopInstManager::GetOuterLoopInst(sheet.Instance(1)));
        IEdgePtr const edge = c.cStyle ? CommonCutSequenceManager::CalculateStartEdge_2(c.position, a.get(), cutLoops.get())
                                       : CommonCutSequenceManager::CalculateStartEdge(c.position, a.get());
        // No edge is a valid outcome and is compared as an empty text; the code checked next tells
        // why none was found.
        EXPECT_EQ(edge ? PointText(edge->GetLineArc()->GetStartPoint()) : "", c.startEdge) << c.name;
        EXPECT_EQ(Codes(sheet.Sink().Messages(), 0), c.codes) << c.name;
    }
}

// The expected list is built by walking the members in group order and each outer loop's joints in
// their own order. Comparing whole lists therefore checks order, ids and points together.
TEST(CommonCutUpkeep, MicroJointsOfTheGroupMemberByMember)
{
    SequenceSheet sheet;
    CutSetup joints;
    joints.microJoints = true;
    sheet.Layout().Place(SheetFixture::RectanglePart(100, 50, joints), Point2D(0, 0));
    // This rectangle is placed without the micro-joint setting and comes second in member order,
    // between the two that have it.
    sheet.Layout().Place(SheetFixture::RectanglePart(100, 50), Point2D(0, 50 + kKerf));
    sheet.Layout().Place(SheetFixture::RectanglePart(100, 50, joints), Point2D(100 + kKerf, 0));
    ComCutGroupListPtr const groups = Find(sheet);
    ASSERT_EQ(groups->size(), 1u);
    EXPECT_EQ(MemberIDs(*groups->front()), (std::vector<int64_t>{1, 2, 3}));
    MicroJointDatasOfComCutGroupPtr const datas =
        CommonCutSequenceManager::GetMicroJointDatas_of_comCutGroup(groups->front().get());
    std::vector<std::string> expected, got;
    for (const PartInstancePtr& member : *groups->front()->GetPartInstances())
        for (const auto& [joint, pt] : LoopInstManager::GetOuterLoopInst(member)->GetAllMJPtPair())
            expected.push_back(std::to_string(member->GetID()) + " " + std::to_string(joint->GetID()) + " " + PointText(pt));
    for (const MicroJointDataOfComCutGroupPtr& d : *datas)
        got.push_back(std::to_string(d->GetLoopInst()->GetPartInstanceID()) + " " +
                      std::to_string(d->GetMicroJoint()->GetID()) + " " + PointText(d->GetPt()));
    // Guards against two empty lists passing as equal if the fixture stopped making micro-joints.
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(got, expected);
    for (const MicroJointDataOfComCutGroupPtr& d : *datas)
        EXPECT_TRUE(d->GetLoopInst()->CachedLoop()->IsBoundaryLoop());
    EXPECT_TRUE(CommonCutSequenceManager::GetMicroJointDatas_of_comCutGroup(nullptr)->empty());
}

// The parts share one sheet and one group, so each step has to leave the tools and the group as
// the next one expects them.
TEST(CommonCutUpkeep, ValidityOffsetCopyAndMovingOntoCopiedParts)
{
    SequenceSheet sheet;
    PartPtr const square = SheetFixture::RectanglePart(10, 10);
    sheet.Layout().Place(square, Point2D(0, 0));
    sheet.Layout().Place(SheetFixture::RectanglePart(10, 10), Point2D(10 + kKerf, 0));
    ComCutGroupListPtr const groups = Find(sheet);
    ASSERT_EQ(groups->size(), 1u);
    ComCutGroupPtr const group = groups->front();
    auto const sequence = boost::make_shared<ComCutSequence>(group, 1);

    // Validity: every member present, the own outer loop's tool enabled.
    auto const both = boost::make_shared<PartInstanceList>(*sheet.Instances());
    // The lists stand for the layout after a deletion: the group still names both members, and a
    // member not in the list counts as deleted.
    auto const onlyOwn = boost::make_shared<PartInstanceList>();
    onlyOwn->push_back(sheet.Instance(0));
    auto const onlyOther = boost::make_shared<PartInstanceList>();
    onlyOther->push_back(sheet.Instance(1));
    // The result is 1 for invalid and 0 for still valid.
    EXPECT_EQ(CommonCutSequenceManager::IsComcutInvalid(sequence.get(), both.get()), 0);
    EXPECT_EQ(CommonCutSequenceManager::IsComcutInvalid(sequence.get(), onlyOwn.get()), 1) << "a neighbour deleted";
    EXPECT_EQ(CommonCutSequenceManager::IsComcutInvalid(sequence.get(), onlyOther.get()), 1) << "its own deleted";
    ToolOf(sheet.Instance(1))->SetIsToolDiabled(true);
    EXPECT_EQ(CommonCutSequenceManager::IsComcutInvalid(sequence.get(), both.get()), 0) << "a neighbour's tool";
    ToolOf(sheet.Instance(0))->SetIsToolDiabled(true);
    EXPECT_EQ(CommonCutSequenceManager::IsComcutInvalid(sequence.get(), both.get()), 1) << "its own tool";
    // Both tools are enabled again because the same sheet is used in the steps below.
    ToolOf(sheet.Instance(0))->SetIsToolDiabled(false);
    ToolOf(sheet.Instance(1))->SetIsToolDiabled(false);

    // The offset copy: on the given group, everything else kept, the id too.
    sequence->m_ownStart = 1;
    // Ids 11 and 12 are just marks here; the copy has to carry them over unchanged.
    sequence->m_startPatID = 11;
    sequence->m_startPos = PatternPosition(0, 0.25);
    sequence->m_endPatID = 12;
    sequence->m_endPos = PatternPosition(0, 0.75);
    // Clone returns a base type, hence the cast. The clone is a separate object, so the checks
    // below can tell which group each sequence refers to.
    auto const offsetGroup = boost::dynamic_pointer_cast<ComCutGroup>(group->Clone());
    ComCutSequencePtr const copy = CommonCutSequenceManager::ProcessOffset(sequence, offsetGroup);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, sequence);
    EXPECT_EQ(copy->GetID(), sequence->GetID());
    EXPECT_EQ(copy->GetComCutGroup(), offsetGroup);
    // The source sequence must stay on its old group; only the copy moves to the offset one.
    EXPECT_EQ(sequence->GetComCutGroup(), group);
    EXPECT_EQ(copy->GetPartInstID(), 1);
    EXPECT_EQ(copy->m_ownStart, 1);
    EXPECT_EQ(copy->m_startPatID, 11);
    EXPECT_EQ(copy->m_endPatID, 12);
    EXPECT_DOUBLE_EQ(copy->m_endPos.GetPercent(), 0.75);

    // Moving onto copies: the same layout on new parts, instances numbered from 101.
    SheetFixture copied;
    copied.Place(SheetFixture::RectanglePart(10, 10), Point2D(0, 0));
    copied.Place(SheetFixture::RectanglePart(10, 10), Point2D(10 + kKerf, 0));
    PartInstanceListPtr const newList = copied.Instances(101);
    auto patternsOf = [](const PartInstancePtr& p) { return p->GetPartPlacement()->GetPart()->GetCadData()->GetPatternList(); };
    PatternListPtr const oldPatterns = patternsOf(sheet.Instance(1)), newPatterns = patternsOf(newList->at(1));
    // Patterns are matched by index, which makes sense only if the old and the new part have the
    // same number of them.
    ASSERT_EQ(oldPatterns->size(), newPatterns->size());
    struct Case {
        const char* name;
        int ownStart;
        int64_t startPattern, endPattern; // expected after the move
    };
    // Indices 1 and 3 are used so that a swap of start and end would show. With own start 0 the
    // old pattern ids must survive; with 1 they become the ids at the same indices in the new
    // part.
    Case const cases[] = {
        {"lead mode: only the part instance", 0, oldPatterns->at(1)->GetID(), oldPatterns->at(3)->GetID()},
        {"own start: the patterns by index", 1, newPatterns->at(1)->GetID(), newPatterns->at(3)->GetID()},
    };
    for (const Case& c : cases) {
        // The update changes the sequence in place, so each row starts from a new one. It belongs
        // to instance 2, the second in the old list, and must end on 102, the second in the new
        // list.
        auto const moved = boost::make_shared<ComCutSequence>(group, 2);
        moved->m_ownStart = c.ownStart;
        moved->m_startPatID = oldPatterns->at(1)->GetID();
        moved->m_startPos = PatternPosition(0, 0.25);
        moved->m_endPatID = oldPatterns->at(3)->GetID();
        moved->m_endPos = PatternPosition(0, 0.5);
        CommonCutSequenceManager::UpdateComcutSeq(moved, sheet.Instances().get(), newList.get());
        EXPECT_EQ(moved->GetPartInstID(), 102) << c.name;
        EXPECT_EQ(moved->m_startPatID, c.startPattern) << c.name;
        EXPECT_EQ(moved->m_endPatID, c.endPattern) << c.name;
        EXPECT_DOUBLE_EQ(moved->m_startPos.GetPercent(), 0.25) << c.name;
        EXPECT_DOUBLE_EQ(moved->m_endPos.GetPercent(), 0.5) << c.name;
        // The move rewrites the ids on the sequence alone; it still refers to the old group
        // afterwards.
        EXPECT_EQ(moved->GetComCutGroup(), group) << c.name;
    }
}
