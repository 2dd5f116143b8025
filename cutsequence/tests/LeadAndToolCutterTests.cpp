// The pierce, lead and tool cutters on loop instances of the sequence sheet.
#include "cutfeature/LeadInOutLineArc.h"
#include "cutfeature/LeadInOutNone.h"
#include "cutfeature/LeadInOutTwoLine.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutsequence/CornerClearance.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopToolCutter.h"
#include "cutsequence/MicroJointCutter.h"
#include "cutsequence/PierceCutter.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/PathDump.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "partlayout/model/LoopInstanceCache.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <optional>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Fixture for the lead and tool cutters. The constructor places two parts, each turned by 30
// degrees, and keeps the rectangle's outer loop with its start cut and transform. A test sets the
// leads through SetLeads, runs the cutter on m_startCut and m_m, and compares the nodes with
// points and geometry taken from the start cut's cache.
class LeadCutterTest : public ::testing::Test {
protected:
    LeadCutterTest()
    {
        // The turn makes part and sheet coordinates differ in direction as well as position, so a
        // point left untransformed by the cutter would not match. Placement order matters: the
        // rectangle becomes instance 0 and the open part instance 1, and the tests fetch them by
        // these numbers.
        m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 40), Point2D(200, 100), M_PI / 6);
        m_sheet.Layout().Place(SheetPart::Open, Point2D(500, 100), M_PI / 6);
        m_loop = SequenceSheet::LoopOf(m_sheet.Instance(0), 0);
        m_startCut = m_loop->CachedStartCut();
        m_m = m_loop->GetTransformMat();
    }

    // The pierce point and the lead geometry are read from the cache, so the cache has to be
    // updated after both leads are set. Without the last step the tests would compare against the
    // leads of the row before.
    void SetLeads(ILeadInOutPtr leadIn, ILeadInOutPtr leadOut)
    {
        m_startCut->SetLeadIn(std::move(leadIn));
        m_startCut->SetLeadOut(std::move(leadOut));
        PatternLoopStartCutDataProcessor::UpdateCache(m_startCut);
    }

    // The dump of the lead moves that the cached geometry gives in sheet coordinates.
    std::string ExpectedMoves(const boost::shared_ptr<LineArc2DList>& geometry) const
    {
        // Transform works in place. The clone keeps the cached geometry in part coordinates, as
        // the cutter expects to find it when it applies the same matrix.
        auto copy = geometry->Clone();
        copy->Transform(m_m);
        std::string text;
        // Anything that is not a line is cast to an arc without a check, so the geometry may hold
        // lines and arcs only. The side and the flags 0, 1, 0 are those of a lead move.
        for (const auto& element : *copy) {
            if (element->GetType() == LINE_2D)
                text += NodeDump(CutLineNode(boost::static_pointer_cast<Line2D>(element), LINE_SIDE_ON, 0, 1, 0)) + "\n";
            else
                text += NodeDump(CutArcNode(boost::static_pointer_cast<Arc2D>(element), ARC_SIDE_ON, 0, 1, 0)) + "\n";
        }
        return text;
    }

    // The range is half open: a lead-in is dumped from 1 to skip its pierce, a lead-out up to size
    // - 1 to skip its un-pierce. An empty range gives an empty text.
    static std::string Moves(const CutNodeList& nodes, size_t from, size_t to)
    {
        std::string text;
        for (size_t i = from; i < to; ++i)
            text += NodeDump(*nodes[i]) + "\n";
        return text;
    }

    // Works for a list that ends in a line, an arc or a pierce; the pierce is the case of a
    // lead-in without moves. The list must not be empty, and one ending in an un-pierce does not
    // fit here, because the last cast would give null.
    static Point2D LastEnd(const CutNodeList& nodes)
    {
        const ICutNodePtr& last = nodes.back();
        if (auto const line = boost::dynamic_pointer_cast<CutLineNode>(last))
            return line->GetLine()->GetEndPoint();
        if (auto const arc = boost::dynamic_pointer_cast<CutArcNode>(last))
            return arc->GetArc()->GetEndPoint();
        return boost::dynamic_pointer_cast<DoPierceNode>(last)->GetDoPiercePt();
    }

    // The point comes in by value because the multiplication changes it in place; the caller's
    // part point stays as it was.
    Point2D Sheet(Point2D p) const
    {
        p *= m_m;
        return p;
    }

    SequenceSheet m_sheet;
    LoopInstancePtr m_loop;
    PatternLoopStartCutPtr m_startCut;
    // Part-to-sheet transform of m_loop, read once in the constructor. It holds as long as a test
    // does not move the part.
    Matrix2D m_m;
};

} // namespace

TEST_F(LeadCutterTest, LeadInIsThePierceAndTheCachedMovesInSheetCoordinates)
{
    struct Row {
        const char* name;
        ILeadInOutPtr lead;
        // Node types expected after the pierce, in path order; the list is empty for a lead that
        // adds no move.
        std::vector<CUTNODE_TYPE> moves;
    };
    const std::vector<Row> rows{
        {"two lines", boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 6.0, M_PI / 4, 50.0), {CUTNODE_CUT_LINE, CUTNODE_CUT_LINE}},
        {"line and arc", boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_IN, 6.0, M_PI / 4), {CUTNODE_CUT_LINE, CUTNODE_CUT_ARC}},
        {"none", boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN), {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The lead-out is set to none in each row, so the rows differ in their lead-in alone.
        SetLeads(row.lead, boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
        auto const cache = m_startCut->GetCacheData();
        auto const nodes = LeadCutter::GenLeadinCutNodes(*m_startCut, m_m, 1);
        // One pierce and then the moves: 3 nodes for the two lines, 3 for line and arc, 1 for
        // none. The assertion stops the test before the indexing below could run past the end.
        ASSERT_EQ(nodes->size(), 1 + row.moves.size());

        // The cached pierce point is in part coordinates and goes through Sheet first. The drop
        // flag set here answers the 1 passed as last argument to the cutter.
        DoPierceNode expected(Sheet(cache->GetPiercePt()), 0);
        expected.SetCutSide(m_startCut->GetLoopCutSide());
        expected.SetDropHead(1);
        EXPECT_EQ(NodeDump(*(*nodes)[0]), NodeDump(expected));
        for (size_t i = 0; i < row.moves.size(); ++i)
            EXPECT_EQ((*nodes)[i + 1]->GetCutNodeType(), row.moves[i]);
        EXPECT_EQ(Moves(*nodes, 1, nodes->size()), ExpectedMoves(cache->GetLeadInGeom()));
        // The moves run from the pierce to the start-cut point on the placed part.
        EXPECT_LT(LastEnd(*nodes).DistanceTo(Sheet(cache->GetStartCutPt())), 1e-9);
        // A lead-in leaves the beam on.
        EXPECT_EQ(PathChecker(*nodes).Allow(PathChecker::Rule::EndsWithBeamOn, nodes->size()).Check(), "");
    }
}

TEST_F(LeadCutterTest, LeadOutEndsWithTheUnPierceAtTheLeadsFarEnd)
{
    SetLeads(boost::make_shared<LeadInOutTwoLine>(LEAD_TYPE_IN, 6.0, M_PI / 4, 50.0),
             boost::make_shared<LeadInOutLineArc>(LEAD_TYPE_OUT, 6.0, M_PI / 4));
    auto const cache = m_startCut->GetCacheData();
    auto const out = LeadCutter::GenLeadoutCutNodes(*m_startCut, m_m, 1);
    // The extra node is the un-pierce. The second assertion demands at least one lead move, so
    // that the comparison of moves below cannot pass on two empty texts.
    ASSERT_EQ(out->size(), cache->GetLeadOutGeom()->size() + 1);
    ASSERT_GE(out->size(), 2u);
    EXPECT_EQ(Moves(*out, 0, out->size() - 1), ExpectedMoves(cache->GetLeadOutGeom()));
    const Point2D unPierce = Sheet(PatternLoopStartCutDataProcessor::CalcUnPiercePt(m_startCut.get(), 0));
    // The raise flag has a setter of its own, so the expected node is built in a lambda and handed
    // on complete. It answers the 1 passed to GenLeadoutCutNodes.
    EXPECT_EQ(NodeDump(*out->back()), NodeDump([&] {
                  UnPierceNode n(unPierce, 0);
                  n.SetRaiseHead(1);
                  return n;
              }()));

    // Lead-in and lead-out of a loop cut without over-cut make a whole path: the lead-in ends
    // where the lead-out begins.
    auto path = LeadCutter::GenLeadinCutNodes(*m_startCut, m_m, 0);
    // The joined path is checked without an allowance for the beam, unlike the lone lead-in above:
    // the appended un-pierce has to switch it off.
    path->Append(out);
    EXPECT_EQ(PathChecker(*path).Check(), "") << PathDump(*path);

    // Without a lead-out: the lone un-pierce at the end-cut point.
    SetLeads(boost::make_shared<LeadInOutNone>(LEAD_TYPE_IN), boost::make_shared<LeadInOutNone>(LEAD_TYPE_OUT));
    // With 0 as last argument the head is not raised, so the expected un-pierce is compared as
    // constructed, without a call to SetRaiseHead.
    auto const lone = LeadCutter::GenLeadoutCutNodes(*m_startCut, m_m, 0);
    ASSERT_EQ(lone->size(), 1u);
    EXPECT_EQ(NodeDump(*(*lone)[0]), NodeDump(UnPierceNode(Sheet(m_startCut->CalculateEndCutPt(0)), 0)));
}

TEST_F(LeadCutterTest, AnOpenLoopGivesThePierceAndTheUnPierceAlone)
{
    LoopInstancePtr const open = SequenceSheet::LoopOf(m_sheet.Instance(1), 0);
    PatternLoopStartCutPtr const startCut = open->CachedStartCut();
    // An open loop must have a start cut too, since both cutters below take it by reference.
    ASSERT_TRUE(startCut);
    // The open part has its own placement, so its own matrix is used and not m_m, which belongs to
    // the rectangle.
    const Matrix2D m = open->GetTransformMat();
    auto const in = LeadCutter::GenLeadinCutNodes(*startCut, m, 0);
    auto const out = LeadCutter::GenLeadoutCutNodes(*startCut, m, 0);
    ASSERT_EQ(in->size(), 1u);
    ASSERT_EQ(out->size(), 1u);
    EXPECT_EQ((*in)[0]->GetCutNodeType(), CUTNODE_DO_PIERCE);
    EXPECT_EQ((*out)[0]->GetCutNodeType(), CUTNODE_UN_PIERCE);
}

// The two pierces have opposite sides and opposite flags, 0, 1, 0 against 1, 0, 1, so a side or
// flag stuck at one value shows in one of the dumps. The middle flag comes out as "real".
TEST(PierceCutterTest, NodesCarryTheGivenPointSideAndFlags)
{
    auto const pierce = PierceCutter::GenDoPierceCutNodes(Point2D(3, 4), LOOP_CUT_SIDE_RIGHT, 0, 1, 0);
    ASSERT_EQ(pierce->size(), 1u);
    EXPECT_EQ(NodeDump(*(*pierce)[0]), "pierce (3.0000, 4.0000) side 1 real 1 drop 0 fly 0");
    auto const fly = PierceCutter::GenDoPierceCutNodes(Point2D(3, 4), LOOP_CUT_SIDE_LEFT, 1, 0, 1);
    EXPECT_EQ(NodeDump(*(*fly)[0]), "pierce (3.0000, 4.0000) side 0 real 0 drop 1 fly 1");
    auto const unPierce = PierceCutter::GenUnPierceCutNodes(Point2D(5, 6), 1, 0);
    ASSERT_EQ(unPierce->size(), 1u);
    EXPECT_EQ(NodeDump(*(*unPierce)[0]), "unpierce (5.0000, 6.0000) raise 1 fly 0");
}

TEST_F(LeadCutterTest, ToolCutterGivesOneNodeSharingTheConditions)
{
    PatternLoopToolPtr const tool = m_loop->GetCacheData()->GetLoopTool();
    ASSERT_TRUE(tool);
    // One list object is given to the tool and kept here, so that the test can check identity and
    // later change a condition through its own pointer.
    auto conditions = boost::make_shared<ConditionNodeList>();
    conditions->push_back(boost::make_shared<ConditionNode>(3, "2.0"));
    tool->SetCondNodeList(conditions);

    CutNodeList path;
    for (int i = 0; i < 3; ++i)
        path.Append(LoopToolCutter::GenerateCutNodes(tool));
    ASSERT_EQ(path.size(), 3u);
    for (const auto& node : path) {
        auto const select = boost::dynamic_pointer_cast<SelectToolNode>(node);
        ASSERT_TRUE(select);
        EXPECT_EQ(select->GetToolName(), "Auto");
        EXPECT_DOUBLE_EQ(select->GetToolWidth(), 0.2);
        // This compares pointers, not contents: the nodes must share the tool's list rather than
        // hold copies of it.
        EXPECT_EQ(select->GetCondNodeList(), conditions);
    }
    // Nodes made from the same tool still get IDs of their own, so a path may select one tool
    // several times.
    EXPECT_NE(path[0]->GetID(), path[1]->GetID());
    (*conditions)[0]->SetCondVal("2.5");
    // The value was changed after the nodes were made; it shows up in the node because the list is
    // shared.
    EXPECT_EQ((*boost::dynamic_pointer_cast<SelectToolNode>(path[0])->GetCondNodeList())[0]->GetCondVal(), "2.5");

    // A disabled tool does not drop out of the path: the cutter still gives one select node, with
    // the width 0.2 and the one condition unchanged.
    tool->SetIsToolDiabled(true);
    tool->SetToolName("");
    auto const disabled = LoopToolCutter::GenerateCutNodes(tool);
    ASSERT_EQ(disabled->size(), 1u);
    EXPECT_EQ(NodeDump(*(*disabled)[0]), "tool \"\" width 0.2000 conditions 1");
}

// Under the controller's kerf the compensation comes on with the pierce and only over a straight
// move: a lead-in that begins with an arc gets a straight start along the arc's tangent, a kerf
// long, from a pierce moved back into the scrap, with a rapid move there from the rules' pierce;
// where another part lies there the arc begins on a chord of half a kerf from the rules' pierce
// instead. A lead that begins with a line, and the software's offset (the kerf on the contour),
// keep the rules' lead.
TEST(StraightOntoArcTest, AnArcLeadInStartsOverAStraightMove)
{
    enum class Case { Room, PartBehind, OffsetPath, LineFirst };
    // With a kerf of zero the moved pierce would fall on the rules' pierce, and the cases below
    // could not be told apart.
    ASSERT_GT(kKerf, 0);
    for (const Case c : {Case::Room, Case::PartBehind, Case::OffsetPath, Case::LineFirst}) {
        SCOPED_TRACE(static_cast<int>(c));
        // Each case builds its own sheet, so the part added for PartBehind does not take up the
        // room the other cases need.
        SequenceSheet sheet;
        sheet.Layout().Place(SheetFixture::RectanglePart(100, 40), Point2D(200, 100));
        LoopInstancePtr const loop = SequenceSheet::LoopOf(sheet.Instance(0), 0);
        // A lead-in in the scrap below the left of the plate: a quarter arc from (195, 90) to
        // (190, 95), or a line onto the same arc.
        const Point2D rulesPierce = c == Case::LineFirst ? Point2D(195, 85) : Point2D(195, 90);
        // Centre (190, 90), radius 5, from angle 0 through a quarter turn: the arc starts at (195,
        // 90) heading up and ends at (190, 95). In the LineFirst case the pierce sits 5 lower, and
        // the line runs from (195, 85) to the arc's start.
        auto const arc = boost::make_shared<Arc2D>(Point2D(190, 90), 5.0, 0.0, M_PI / 2);
        auto rules = boost::make_shared<CutNodeList>();
        rules->Append(PierceCutter::GenDoPierceCutNodes(rulesPierce, LOOP_CUT_SIDE_LEFT, 1, 1, 0));
        if (c == Case::LineFirst)
            rules->push_back(boost::make_shared<CutLineNode>(rulesPierce, arc->GetStartPoint(), LINE_SIDE_ON, 0, 1, 0));
        rules->push_back(boost::make_shared<CutArcNode>(arc, ARC_SIDE_ON, 0, 1, 0));
        // The arc's direction of travel at its start.
        const Point2D tangent(0, 1);
        if (c == Case::PartBehind) {
            // A part whose material holds the place a kerf back from the arc's start.
            const Point2D behind(rulesPierce.X() - tangent.X() * kKerf, rulesPierce.Y() - tangent.Y() * kKerf);
            // Stepping back by 2 in x and y puts the middle of the 4 x 4 square on the place where
            // the moved pierce would go.
            sheet.Layout().Place(SheetFixture::RectanglePart(4, 4), Point2D(behind.X() - 2, behind.Y() - 2));
            // The instance list handed to the clearance scope below has to include the new part,
            // so it is rebuilt after the placement.
            sheet.RebuildInstances();
        }
        CutNodeList nodes;
        // StraightOntoArc changes the list it is given. The nodes are cloned one by one so that
        // rules remains the untouched yardstick for the comparisons.
        for (const ICutNodePtr& node : *rules)
            nodes.push_back(boost::dynamic_pointer_cast<ICutNode>(node->Clone()));
        {
            CornerClearance::Scope const onSheet(sheet.Instances());
            // The optional lets the guard be created for one case and still live past the if until
            // the cut is done. Both it and the clearance scope end with this block, before the
            // checks.
            std::optional<MicroJointCutter::KerfOnContour> offset;
            if (c == Case::OffsetPath)
                offset.emplace();
            LeadCutter::StraightOntoArc(nodes, *loop);
        }
        if (c == Case::OffsetPath || c == Case::LineFirst) {
            EXPECT_EQ(PathDump(nodes), PathDump(*rules));
            continue;
        }
        if (c == Case::Room) {
            // rapid, pierce, straight, the arc as the rules laid it.
            ASSERT_EQ(nodes.size(), rules->size() + 2);
            auto const rapid = boost::dynamic_pointer_cast<TraceLineNode>(nodes[0]);
            auto const pierce = boost::dynamic_pointer_cast<DoPierceNode>(nodes[1]);
            auto const straight = boost::dynamic_pointer_cast<CutLineNode>(nodes[2]);
            ASSERT_TRUE(rapid && pierce && straight);
            // One kerf straight back against the tangent: the pierce moves from (195, 90) to (195,
            // 90 - kKerf). The four distances below chain the moves together: rapid to this point,
            // pierce, then a cut back up to where the arc begins.
            const Point2D moved(rulesPierce.X() - tangent.X() * kKerf, rulesPierce.Y() - tangent.Y() * kKerf);
            EXPECT_LT(pierce->GetDoPiercePt().DistanceTo(moved), 1e-9);
            EXPECT_LT(rapid->GetLine()->GetStartPoint().DistanceTo(rulesPierce), 1e-9);
            EXPECT_LT(rapid->GetLine()->GetEndPoint().DistanceTo(moved), 1e-9);
            EXPECT_LT(straight->GetLine()->GetStartPoint().DistanceTo(moved), 1e-9);
            EXPECT_LT(straight->GetLine()->GetEndPoint().DistanceTo(rulesPierce), 1e-9);
            EXPECT_EQ(straight->IsCutLead(), 1);
            // The arc was at index 1 behind the pierce and is now at 3, pushed back by the rapid
            // move and the straight one but otherwise unchanged.
            EXPECT_EQ(NodeDump(*nodes[3]), NodeDump(*(*rules)[1]));
            EXPECT_EQ(PathChecker(nodes).Allow(PathChecker::Rule::EndsWithBeamOn, nodes.size()).Check(), "");
            continue;
        }
        // The pierce where the rules put it, a chord of half a kerf, the rest of the arc to its end.
        ASSERT_EQ(nodes.size(), rules->size() + 1);
        EXPECT_EQ(NodeDump(*nodes[0]), NodeDump(*rules->front()));
        auto const chord = boost::dynamic_pointer_cast<CutLineNode>(nodes[1]);
        auto const rest = boost::dynamic_pointer_cast<CutArcNode>(nodes[2]);
        ASSERT_TRUE(chord && rest);
        EXPECT_LT(chord->GetLine()->GetStartPoint().DistanceTo(rulesPierce), 1e-9);
        EXPECT_NEAR(chord->GetLine()->GetLength(), kKerf / 2, 1e-4);
        // The chord has to end on the arc itself. The shortened arc then begins there and keeps
        // its old end, so the lead still arrives at the same point of the contour.
        EXPECT_LT(arc->Distance(chord->GetLine()->GetEndPoint()), 1e-9);
        EXPECT_LT(rest->GetArc()->GetStartPoint().DistanceTo(chord->GetLine()->GetEndPoint()), 1e-9);
        EXPECT_LT(rest->GetArc()->GetEndPoint().DistanceTo(arc->GetEndPoint()), 1e-9);
        EXPECT_EQ(PathChecker(nodes).Allow(PathChecker::Rule::EndsWithBeamOn, nodes.size()).Check(), "");
    }
}
