// The cut nodes of common-cut sequences: the worked order of two squares, over-cut stubs and
// trimmed whole cuts, re-pierces with and without avoidance, micro-joint gaps, own start and
// end points, the start edge of a sequence that starts at the loop's own start cut, and whole
// groups cut sequence by sequence.
#include "cutsequence/ComEdge.h"
#include "cutsequence/CommonCutSequenceCutter.h"
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/OuterEdge.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/CommonCutGroups.h"
#include "cutsequence/tests/support/PathChecker.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "basedata/LogMgr.h"
#include "basedata/QvFolderHelper.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/GeomLoop.h"
#include "geometryfeature/IPattern.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopNode.h"
#include "partlayout/model/LoopInstManager.h"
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

// One line per node: the rapid moves, pierces and cuts with their points, flags and sides.
std::vector<std::string> DescribeCuts(const CutNodeList& nodes)
{
    std::vector<std::string> out;
    for (const ICutNodePtr& node : nodes) {
        switch (node->GetCutNodeType()) {
        case CUTNODE_TRACE_LINE: {
            auto const line = boost::static_pointer_cast<TraceLineNode>(node)->GetLine();
            out.push_back("rapid " + PointText(line->GetStartPoint()) + " " + PointText(line->GetEndPoint()));
            break;
        }
        case CUTNODE_DO_PIERCE: {
            auto const p = boost::static_pointer_cast<DoPierceNode>(node);
            out.push_back("on " + PointText(p->GetDoPiercePt()) + " real " + std::to_string(p->IsRealPierce()) + " drop " +
                          std::to_string(p->IsDropHead()) + " side " + std::to_string(p->GetCutSide()));
            break;
        }
        case CUTNODE_UN_PIERCE: {
            auto const p = boost::static_pointer_cast<UnPierceNode>(node);
            out.push_back("off " + PointText(p->GetUnPiercePt()) + " raise " + std::to_string(p->IsRaiseHead()));
            break;
        }
        case CUTNODE_CUT_LINE: {
            auto const c = boost::static_pointer_cast<CutLineNode>(node);
            out.push_back("cut " + PointText(c->GetLine()->GetStartPoint()) + " " + PointText(c->GetLine()->GetEndPoint()) + " side " +
                          std::to_string(c->GetLineSide()) + (c->IsCutLead() ? " lead" : ""));
            break;
        }
        case CUTNODE_CUT_ARC: {
            auto const c = boost::static_pointer_cast<CutArcNode>(node);
            out.push_back("arc " + PointText(c->GetArc()->GetStartPoint()) + " " + PointText(c->GetArc()->GetEndPoint()) + " side " +
                          std::to_string(c->GetArcSide()));
            break;
        }
        case CUTNODE_SELECT_TOOL:
            out.push_back("tool");
            break;
        case CUTNODE_LOOP_INFO:
            out.push_back("info");
            break;
        default:
            out.push_back("other");
        }
    }
    return out;
}

// The nodes after the pierce (or lead-in) up to the un-pierce (or lead-out), lead moves left out.
std::vector<std::string> CutsOf(const CutNodeList& nodes)
{
    std::vector<std::string> all = DescribeCuts(nodes), cuts;
    for (const std::string& line : all)
        if (line.rfind("cut ", 0) == 0 || line.rfind("arc ", 0) == 0)
            if (line.find(" lead") == std::string::npos)
                cuts.push_back(line);
    return cuts;
}

EdgeCutNodeListPtr EdgePath(std::vector<std::pair<IEdgePtr, int>> const& steps)
{
    auto path = boost::make_shared<EdgeCutNodeList>();
    for (const auto& [edge, type] : steps)
        path->push_back(boost::make_shared<EdgeCutNode>(edge, type));
    return path;
}

IEdgePtr LineEdge(double x1, double y1, double x2, double y2)
{
    return boost::make_shared<OuterEdge>(boost::make_shared<Line2D>(Point2D(x1, y1), Point2D(x2, y2)));
}

class CommonCutCutter : public ::testing::Test {
protected:
    // Two 10 x 10 squares, the first at the origin.
    void PlaceSquares(const Point2D& second)
    {
        PartPtr const square = SheetFixture::RectanglePart(10, 10);
        m_sheet.Layout().Place(square, Point2D(0, 0));
        m_sheet.Layout().Place(square, second);
    }
    static EdgeLoopListPtr LoopsOf(const ComCutGroupPtr& group)
    {
        return EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, group->GetPartInstances());
    }
    // The group's width is the kerf the controller compensates; 0 under the software's offset,
    // whose groups' edges are the kerf's middle.
    ComCutGroupPtr Group(double overCut, AvoidDataPtr avoid = AvoidDataPtr(), bool cStyle = false, double width = kKerf)
    {
        return boost::make_shared<ComCutGroup>(m_sheet.Instances(), std::move(avoid), DIRECTION_CCW, overCut, width,
                                               cStyle);
    }
    // A sequence between two pattern positions on the part's boundary.
    ComCutSequencePtr OwnStart(const ComCutGroupPtr& group, size_t instance, int startPattern, double startPercent,
                               int endPattern, double endPercent)
    {
        auto sequence = boost::make_shared<ComCutSequence>(group, m_sheet.Instance(instance)->GetID());
        IPatternLoopPtr const boundary = LoopInstManager::GetOuterLoopInst(m_sheet.Instance(instance))->CachedLoop();
        sequence->m_ownStart = 1;
        sequence->m_startPatID = boundary->GetLoopNodes()->at(startPattern)->GetPattern()->GetID();
        sequence->m_startPos = PatternPosition(0, startPercent);
        sequence->m_endPatID = boundary->GetLoopNodes()->at(endPattern)->GetPattern()->GetID();
        sequence->m_endPos = PatternPosition(0, endPercent);
        return sequence;
    }
    // The worked order's squares side by side in a group of the width, over-cut 1: A's sequence
    // from its bottom round to (0, 0), B's from its right side to the end of its bottom.
    struct WorkedOrder {
        ComCutGroupPtr group;
        EdgeLoopListPtr loops;
        LoopInstanceListPtr cut;
        ComCutSequencePtr a, b;
    };
    WorkedOrder TwoSquares(double width)
    {
        PlaceSquares(Point2D(10, 0));
        ComCutGroupPtr const group = Group(1.0, AvoidDataPtr(), false, width);
        return {group, LoopsOf(group), boost::make_shared<LoopInstanceList>(), OwnStart(group, 0, 0, 0.0, 3, 1.0),
                OwnStart(group, 1, 1, 0.0, 0, 1.0)};
    }
    // A cutter of a sequence of the first instance, for the conversion steps alone.
    CommonCutSequenceCutter CutterOf(const ComCutGroupPtr& group)
    {
        return CommonCutSequenceCutter(boost::make_shared<ComCutSequence>(group, m_sheet.Instance(0)->GetID()));
    }
    SequenceSheet m_sheet;
};

} // namespace

// The worked order as the software's offset cuts it (its group's width 0): every stub out and
// back.
TEST_F(CommonCutCutter, TheWorkedOrderGivesThePathOfBothSquares)
{
    auto const [group, loops, cut, a, b] = TwoSquares(0.0);
    Point2D current(-5, 0);
    CutNodeListPtr const first = CommonCutSequenceCutter(a).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    EXPECT_EQ(DescribeCuts(*first),
              (std::vector<std::string>{"rapid -5,0 0,-0.4", "tool", "info", "on 0,-0.4 real 1 drop 1 side 1",
                                        "cut 0,-0.4 0,0 side 1 lead", "cut 0,0 10,0 side 2", "cut 10,0 11,0 side 2", "cut 11,0 10,0 side 0",
                                        "cut 10,0 10,10 side 2", "cut 10,10 11,10 side 0", "cut 11,10 10,10 side 2",
                                        "cut 10,10 0,10 side 2", "cut 0,10 0,0 side 2", "off 0,0 raise 1"}));
    EXPECT_EQ(PointText(current), "0,0");
    ASSERT_EQ(cut->size(), 1u);
    EXPECT_EQ(cut->front()->GetPartInstanceID(), m_sheet.Instance(0)->GetID());

    CutNodeListPtr const second = CommonCutSequenceCutter(b).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    EXPECT_EQ(DescribeCuts(*second),
              (std::vector<std::string>{"rapid 0,0 20.4,0", "tool", "info", "on 20.4,0 real 1 drop 1 side 1",
                                        "cut 20.4,0 20,0 side 1 lead", "cut 20,0 20,10 side 2",
                                        "cut 20,10 11,10 side 2", "off 11,10 raise 1", "rapid 11,10 11,-0.4",
                                        "on 11,-0.4 real 1 drop 1 side 1", "cut 11,-0.4 11,0 side 1 lead",
                                        "cut 11,0 20,0 side 2", "off 20,0 raise 1"}));
    EXPECT_EQ(PointText(current), "20,0");
    EXPECT_EQ(cut->size(), 2u);
    CutNodeList whole = *first;
    whole.Append(second);
    EXPECT_EQ(PathChecker(whole).Check(), "");

    for (const ICutNodePtr& node : *first)
        EXPECT_EQ(node->GetParentID(), a->GetID());
    auto const info = boost::static_pointer_cast<LoopInfo_of_seq>(second->GetFirstCutNode(CUTNODE_LOOP_INFO));
    EXPECT_EQ(info->GetCommonCutGroupName(), std::to_string(group->GetID()));
    EXPECT_EQ(info->GetSequenceType(), 1);
    EXPECT_EQ(info->IsBoundaryLoop(), 1);

    // Everything is cut: a third call gives nothing and leaves the point and the list.
    CutNodeListPtr const again = CommonCutSequenceCutter(a).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(PointText(current), "20,0");
    EXPECT_EQ(cut->size(), 2u);
    EXPECT_TRUE(m_sheet.Sink().Messages().empty());
}

// The same order under the controller's kerf, which keeps the compensation of the run's
// pierce: a stub's leg run against its edge's sense would have its kerf on the part. Only the
// leg with the edge's sense is cut (out of a start, in to an end from the tip), every cut keeps
// the group's side, and the cuts round a stub are joined by re-pierces in the scrap.
TEST_F(CommonCutCutter, UnderTheControllersKerfAStubIsCutWithItsEdgesSenseAlone)
{
    auto const [group, loops, cut, a, b] = TwoSquares(kKerf);
    Point2D current(-5, 0);
    CutNodeListPtr const first = CommonCutSequenceCutter(a).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    EXPECT_EQ(DescribeCuts(*first),
              (std::vector<std::string>{"rapid -5,0 0,-0.4", "tool", "info", "on 0,-0.4 real 1 drop 1 side 1",
                                        "cut 0,-0.4 0,0 side 1 lead", "cut 0,0 10,0 side 2", "cut 10,0 11,0 side 2",
                                        "off 11,0 raise 1", "rapid 11,0 10.28,-0.2828", "on 10.28,-0.2828 real 1 drop 1 side 1",
                                        "cut 10.28,-0.2828 10,0 side 1 lead", "cut 10,0 10,10 side 2", "off 10,10 raise 1",
                                        "rapid 10,10 11,10.4", "on 11,10.4 real 1 drop 1 side 1",
                                        "cut 11,10.4 11,10 side 1 lead", "cut 11,10 10,10 side 2",
                                        "cut 10,10 0,10 side 2", "cut 0,10 0,0 side 2", "off 0,0 raise 1"}));
    CutNodeListPtr const second = CommonCutSequenceCutter(b).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    CutNodeList whole = *first;
    whole.Append(second);
    EXPECT_EQ(PathChecker(whole).Check(), "");
    for (const std::string& move : CutsOf(whole))
        EXPECT_NE(move.find("side 2"), std::string::npos) << move;
}

TEST_F(CommonCutCutter, OverCutStubsAndTrimmedWholeCuts)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(10, 10), Point2D(0, 0));
    auto const arcEdge = [] {
        return boost::make_shared<OuterEdge>(boost::make_shared<Arc2D>(Point2D(0, 0), 10.0, 0.0, std::numbers::pi / 2));
    };
    auto const cwArcEdge = [] {
        return boost::make_shared<OuterEdge>(boost::make_shared<Arc2D>(Point2D(0, 0), 10.0, std::numbers::pi / 2, -std::numbers::pi / 2));
    };
    struct Case {
        const char* name;
        double overCut;
        std::function<IEdgePtr()> edge;
        int type, state;
        std::vector<std::string> nodes;
    } const cases[] = {
        {"no over-cut: the whole line", 0.0, [] { return LineEdge(0, 0, 3, 0); }, EDGE_CUT_REGULAR, 0,
         {"cut 0,0 3,0 side 2"}},
        {"a stub of the over-cut into a long line's start", 1.0, [] { return LineEdge(0, 0, 10, 0); }, EDGE_CUT_START, 0,
         {"cut 0,0 1,0 side 2", "cut 1,0 0,0 side 0"}},
        {"a stub into a long line's end", 1.0, [] { return LineEdge(0, 0, 10, 0); }, EDGE_CUT_END, 0,
         {"cut 10,0 9,0 side 0", "cut 9,0 10,0 side 2"}},
        {"over-cut 2 into a line of 3: a third", 2.0, [] { return LineEdge(0, 0, 3, 0); }, EDGE_CUT_START, 0,
         {"cut 0,0 1,0 side 2", "cut 1,0 0,0 side 0"}},
        {"over-cut 2, a line of 3 stubbed at its start", 2.0, [] { return LineEdge(0, 0, 3, 0); }, EDGE_CUT_REGULAR, 1,
         {"cut 1,0 3,0 side 2"}},
        {"a long line stubbed at its end", 1.0, [] { return LineEdge(0, 0, 10, 0); }, EDGE_CUT_REGULAR, 2,
         {"cut 0,0 9,0 side 2"}},
        {"a long line stubbed at both ends", 1.0, [] { return LineEdge(0, 0, 10, 0); }, EDGE_CUT_REGULAR, 3,
         {"cut 1,0 9,0 side 2"}},
        {"a short line stubbed at both ends", 2.0, [] { return LineEdge(0, 0, 3, 0); }, EDGE_CUT_REGULAR, 3,
         {"cut 1,0 2,0 side 2"}},
        {"a stub into a counter-clockwise arc's start", 1.0, arcEdge, EDGE_CUT_START, 0,
         {"arc 10,0 9.95,0.9983 side 0", "arc 9.95,0.9983 10,0 side 0"}},
        {"a stub into a counter-clockwise arc's end", 1.0, arcEdge, EDGE_CUT_END, 0,
         {"arc 0,10 0.9983,9.95 side 0", "arc 0.9983,9.95 0,10 side 0"}},
        {"a stub into a clockwise arc's start", 1.0, cwArcEdge, EDGE_CUT_START, 0,
         {"arc 0,10 0.9983,9.95 side 2", "arc 0.9983,9.95 0,10 side 2"}},
        {"a counter-clockwise arc stubbed at both ends", 1.0, arcEdge, EDGE_CUT_REGULAR, 3,
         {"arc 9.95,0.9983 0.9983,9.95 side 0"}},
        {"a clockwise arc stubbed at its start", 1.0, cwArcEdge, EDGE_CUT_REGULAR, 1,
         {"arc 0.9983,9.95 10,0 side 2"}},
    };
    // Out and back as the software's offset cuts them; under the controller's kerf below.
    for (const Case& c : cases) {
        CommonCutSequenceCutter const cutter = CutterOf(Group(c.overCut, AvoidDataPtr(), false, 0.0));
        IEdgePtr const edge = c.edge();
        edge->SetOverCutState(c.state);
        Point2D current(50, 50);
        CutNodeListPtr const nodes = cutter.EdgeCutNodes2CutNodes(current, EdgePath({{edge, c.type}}).get(), nullptr, nullptr);
        EXPECT_EQ(DescribeCuts(*nodes), c.nodes) << c.name;
        // A stub leaves the head at its vertex; a whole cut at its end, with the edge shortened.
        boost::shared_ptr<ILineArc2D> const g = edge->GetLineArc();
        Point2D const expected = c.type == EDGE_CUT_START ? g->GetStartPoint() : g->GetEndPoint();
        EXPECT_LT(current.DistanceTo(expected), 1e-9) << c.name;
        if (c.type == EDGE_CUT_REGULAR) {
            ICutNodePtr const node = nodes->front();
            boost::shared_ptr<ILineArc2D> const held =
                node->GetCutNodeType() == CUTNODE_CUT_LINE
                    ? boost::shared_ptr<ILineArc2D>(boost::static_pointer_cast<CutLineNode>(node)->GetLine())
                    : boost::shared_ptr<ILineArc2D>(boost::static_pointer_cast<CutArcNode>(node)->GetArc());
            EXPECT_EQ(held.get(), g.get()) << c.name << ": the node holds the edge's own geometry";
        }
    }
    // Under the controller's kerf a stub is its leg with the edge's sense, and the head ends
    // where that leg ends.
    struct KerfCase {
        const char* name;
        std::function<IEdgePtr()> edge;
        int type;
        std::string nodes, end;
    } const kerfCases[] = {
        {"a line's start", [] { return LineEdge(0, 0, 10, 0); }, EDGE_CUT_START, "cut 0,0 1,0 side 2", "1,0"},
        {"a line's end", [] { return LineEdge(0, 0, 10, 0); }, EDGE_CUT_END, "cut 9,0 10,0 side 2", "10,0"},
        {"a counter-clockwise arc's start", arcEdge, EDGE_CUT_START, "arc 10,0 9.95,0.9983 side 0", "9.95,0.9983"},
        {"a counter-clockwise arc's end", arcEdge, EDGE_CUT_END, "arc 0.9983,9.95 0,10 side 0", "0,10"},
        {"a clockwise arc's start", cwArcEdge, EDGE_CUT_START, "arc 0,10 0.9983,9.95 side 2", "0.9983,9.95"},
        {"a clockwise arc's end", cwArcEdge, EDGE_CUT_END, "arc 9.95,0.9983 10,0 side 2", "10,0"},
    };
    CommonCutSequenceCutter const cutter = CutterOf(Group(1.0));
    for (const KerfCase& c : kerfCases) {
        Point2D current(50, 50);
        CutNodeListPtr const nodes = cutter.EdgeCutNodes2CutNodes(current, EdgePath({{c.edge(), c.type}}).get(), nullptr, nullptr);
        EXPECT_EQ(DescribeCuts(*nodes), std::vector<std::string>{c.nodes}) << c.name;
        EXPECT_EQ(PointText(current), c.end) << c.name;
    }
}

TEST_F(CommonCutCutter, WholeCutsApartAreJoinedByARePierce)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(10, 10), Point2D(0, 0));
    auto const avoid = [](int flag) {
        auto data = boost::make_shared<AvoidData>();
        data->isGenerateAvoidPath = flag;
        return data;
    };
    using Finder = CommonCutSequenceCutter::AvoidTraceFinder;
    Finder const noPath = [](Point2D const&, Point2D const&, LoopInstanceList const*, int* flag, AvoidDataPtr const&) {
        *flag = 1;
        return boost::make_shared<Point2DList>();
    };
    Finder const twoPoints = [](Point2D const& a, Point2D const& b, LoopInstanceList const*, int* flag,
                                AvoidDataPtr const&) {
        *flag = 0;
        auto pts = boost::make_shared<Point2DList>();
        pts->push_back(Point2D(a.X() - 5, a.Y()));
        pts->push_back(Point2D(b.X() - 5, b.Y()));
        return pts;
    };
    struct Case {
        const char* name;
        double gap;
        AvoidDataPtr avoid;
        Finder finder;
        std::vector<std::string> between;
    } const cases[] = {
        {"5e-5 apart: directly on", 0.00005, AvoidDataPtr(), Finder(), {}},
        {"0.01 apart, no avoid data", 0.01, AvoidDataPtr(), Finder(),
         {"off 10,0 raise 1", "rapid 10,0 10,0.01", "on 10,0.01 real 0 drop 1 side 1"}},
        {"avoid data without its flag", 0.01, avoid(0), noPath,
         {"off 10,0 raise 1", "rapid 10,0 10,0.01", "on 10,0.01 real 0 drop 1 side 1"}},
        {"the finder finds no path", 0.01, avoid(1), noPath,
         {"off 10,0 raise 1", "rapid 10,0 10,0.01", "on 10,0.01 real 0 drop 1 side 1"}},
        {"the finder goes round", 0.01, avoid(1), twoPoints,
         {"off 10,0 raise 0", "rapid 10,0 5,0", "rapid 5,0 5,0.01", "rapid 5,0.01 10,0.01",
          "on 10,0.01 real 0 drop 0 side 1"}},
    };
    for (const Case& c : cases) {
        CommonCutSequenceCutter cutter = CutterOf(Group(1.0, c.avoid));
        if (c.finder)
            cutter.SetAvoidTraceFinder(c.finder);
        IEdgePtr const one = LineEdge(0, 0, 10, 0), two = LineEdge(10, c.gap, 10, 10);
        Point2D current(0, 0);
        CutNodeListPtr const nodes = cutter.EdgeCutNodes2CutNodes(
            current, EdgePath({{one, EDGE_CUT_REGULAR}, {two, EDGE_CUT_REGULAR}}).get(), nullptr, nullptr);
        std::vector<std::string> expected{"cut 0,0 10,0 side 2"};
        expected.insert(expected.end(), c.between.begin(), c.between.end());
        expected.push_back("cut " + PointText(Point2D(10, c.gap)) + " 10,10 side 2");
        EXPECT_EQ(DescribeCuts(*nodes), expected) << c.name;
    }
}

TEST_F(CommonCutCutter, MicroJointsOnALineAreTakenOnceInOrderAndAJointOffTheLoopLeavesNoGap)
{
    PartPtr const part = SheetFixture::RectanglePart(100, 50);
    m_sheet.Layout().Place(part, Point2D(0, 0));
    m_sheet.Layout().Place(part, Point2D(0, 50));
    LoopInstancePtr const below = LoopInstManager::GetOuterLoopInst(m_sheet.Instance(0));
    LoopInstancePtr const above = LoopInstManager::GetOuterLoopInst(m_sheet.Instance(1));
    auto const joint = [](double x, double y, double width, const LoopInstancePtr& loop) {
        return boost::make_shared<MicroJointDataOfComCutGroup>(Point2D(x, y),
                                                               boost::make_shared<MicroJoint>(1, PatternPosition(0, 0.5), width), loop);
    };
    auto const line = boost::make_shared<Line2D>(Point2D(0, 50), Point2D(100, 50));
    auto const xsOf = [](const MicroJointDatasOfComCutGroup& joints) {
        std::vector<double> xs;
        for (const MicroJointDataOfComCutGroupPtr& j : joints)
            xs.push_back(j->GetPt().X());
        return xs;
    };
    struct Case {
        const char* name;
        MicroJointDatasOfComCutGroup joints;
        std::vector<double> xs;
    } const cases[] = {
        {"one joint of each part at one place", {joint(40, 50, 2, below), joint(40, 50, 2, above)}, {40}},
        {"three joints in the order of their distance", {joint(70, 50, 2, below), joint(20, 50, 2, above), joint(45, 50, 2, below)},
         {20, 45, 70}},
        {"off the line, or the gap past its end", {joint(30, 51, 2, below), joint(99.5, 50, 2, below)}, {}},
        {"equal distances keep the list order", {joint(30, 50, 2, above), joint(30, 50, 4, below)}, {30}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(xsOf(*CommonCutSequenceCutter::GetSortedMicroJoints_on_line2d(&c.joints, line)), c.xs) << c.name;

    // A joint whose pattern is not in its loop has no gap: an arc through its point is cut whole.
    CommonCutSequenceCutter const cutter = CutterOf(Group(1.0));
    MicroJointDatasOfComCutGroup const onArc{joint(10, 0, 2, below)};
    IEdgePtr const arc = boost::make_shared<OuterEdge>(boost::make_shared<Arc2D>(Point2D(0, 0), 10.0, 0.0, 1.0));
    Point2D current(10, 0);
    CutNodeListPtr const nodes = cutter.EdgeCutNodes2CutNodes(current, EdgePath({{arc, EDGE_CUT_REGULAR}}).get(), nullptr, &onArc);
    EXPECT_EQ(nodes->size(), 1u);
}

TEST_F(CommonCutCutter, ALineIsCutInPiecesAcrossTheGapsEitherWay)
{
    CutSetup setup;
    setup.microJoints = true;
    m_sheet.Layout().Place(SheetFixture::RectanglePart(100, 50, setup), Point2D(0, 0));
    LoopInstancePtr const loop = LoopInstManager::GetOuterLoopInst(m_sheet.Instance(0));
    IPatternLoopPtr const boundary = loop->CachedLoop();
    int64_t const bottom = boundary->GetLoopNodes()->at(0)->GetPattern()->GetID();
    MicroJointDatasOfComCutGroup const joints{boost::make_shared<MicroJointDataOfComCutGroup>(
        Point2D(50, 0), boost::make_shared<MicroJoint>(bottom, PatternPosition(0, 0.5), 2.0), loop)};
    CommonCutSequenceCutter const cutter = CutterOf(Group(1.0));
    struct Case {
        const char* name;
        IEdgePtr edge;
        std::vector<std::string> nodes;
    } const cases[] = {
        {"along the loop", LineEdge(0, 0, 100, 0),
         {"cut 0,0 49,0 side 2", "off 49,0 raise 1", "rapid 49,0 51,0", "on 51,0 real 1 drop 1 side 1",
          "cut 51,0 100,0 side 2"}},
        {"against it: the joint's nodes reversed", LineEdge(100, 0, 0, 0),
         {"cut 100,0 51,0 side 2", "off 51,0 raise 1", "rapid 51,0 49,0", "on 49,0 real 1 drop 1 side 1",
          "cut 49,0 0,0 side 2"}},
    };
    for (const Case& c : cases) {
        Point2D current = c.edge->GetLineArc()->GetStartPoint();
        CutNodeListPtr const nodes =
            cutter.EdgeCutNodes2CutNodes(current, EdgePath({{c.edge, EDGE_CUT_REGULAR}}).get(), nullptr, &joints);
        EXPECT_EQ(DescribeCuts(*nodes), c.nodes) << c.name;
    }
}

// A 100 x 50 part under another one a kerf above it, each with a joint of width 2 on the
// shared side (the lower part's at x = 30, the upper part's at x = 70), and a rounded one with
// a joint in the middle of its arc. Every gap stays uncut: the neighbour's joint a kerf away,
// a gap reaching past an end that a stub trimmed, a gap over the start of a split piece, and
// a joint on an arc; a stub into an edge stops short of a gap there.
TEST_F(CommonCutCutter, GapsOfBothPartsStayUncutOnSharedTrimmedSplitAndArcEdges)
{
    CutSetup setup;
    setup.microJoints = true;
    PartPtr const plate = SheetFixture::RectanglePart(100, 50, setup);
    m_sheet.Layout().Place(plate, Point2D(0, 0));
    m_sheet.Layout().Place(plate, Point2D(0, 50 + kKerf));
    m_sheet.Layout().Place(SheetFixture::RoundedRectanglePart(100, 50, 20, setup), Point2D(200, 0));
    auto const joint = [&](size_t instance, size_t node, double percent) {
        LoopInstancePtr const loop = LoopInstManager::GetOuterLoopInst(m_sheet.Instance(instance));
        IPatternPtr const pattern = loop->CachedLoop()->GetLoopNodes()->at(node)->GetPattern();
        auto const mj = boost::make_shared<MicroJoint>(pattern->GetID(), PatternPosition(0, percent), 2.0);
        return boost::make_shared<MicroJointDataOfComCutGroup>(mj->GetBMJPt(pattern, loop->GetTransformMat()), mj, loop);
    };
    // The lower part's top runs from right to left, the upper part's bottom from left to right.
    MicroJointDatasOfComCutGroup const joints{joint(0, 2, 0.7), joint(1, 0, 0.7), joint(2, 2, 0.5)};
    ASSERT_EQ(PointText(joints[0]->GetPt()), "30,50");
    ASSERT_EQ(PointText(joints[1]->GetPt()), "70,50.2");
    CommonCutSequenceCutter const cutter = CutterOf(Group(1.0));
    auto const top = [](double from, double to, int overCut) -> IEdgePtr {
        IEdgePtr edge = boost::make_shared<ComEdge>(boost::make_shared<Line2D>(Point2D(from, 50), Point2D(to, 50)), EdgeLoopPtr());
        edge->SetOverCutState(overCut);
        return edge;
    };
    struct Case {
        const char* name;
        IEdgePtr edge;
        std::vector<std::string> cuts;
        std::string end; // where the head ends
    } const cases[] = {
        {"the shared side, both parts' joints", top(100, 0, 0),
         {"cut 100,50 71,50 side 2", "cut 69,50 31,50 side 2", "cut 29,50 0,50 side 2"}, "0,50"},
        {"trimmed by stubs at both ends, the gap past the trimmed end", top(100, 69.5, 3),
         {"cut 99,50 71,50 side 2"}, "71,50"},
        {"the second piece of a split in a gap", top(30, 0, 0), {"cut 29,50 0,50 side 2"}, "0,50"},
    };
    for (const Case& c : cases) {
        Point2D current = c.edge->GetLineArc()->GetStartPoint();
        CutNodeListPtr const nodes =
            cutter.EdgeCutNodes2CutNodes(current, EdgePath({{c.edge, EDGE_CUT_REGULAR}}).get(), nullptr, &joints);
        EXPECT_EQ(CutsOf(*nodes), c.cuts) << c.name;
        EXPECT_EQ(PointText(current), c.end) << c.name;
        // Between the cuts the beam is off: an un-pierce where one ends, a pierce where the
        // next begins.
        std::vector<std::string> all = DescribeCuts(*nodes);
        for (size_t k = 1; k < all.size(); ++k)
            if (all[k].rfind("cut ", 0) == 0 && all[k - 1].rfind("cut ", 0) == 0)
                ADD_FAILURE() << c.name << ": two cuts in a row, " << all[k - 1] << " and " << all[k];
    }

    // A joint in the middle of the arc from (300, 30) to (280, 50) about (280, 30): two arcs
    // beside a gap of width 2 on the arc, the head off over it.
    IEdgePtr const arc =
        boost::make_shared<OuterEdge>(boost::make_shared<Arc2D>(Point2D(280, 30), 20.0, 0.0, std::numbers::pi / 2));
    Point2D current(300, 30);
    CutNodeListPtr const nodes = cutter.EdgeCutNodes2CutNodes(current, EdgePath({{arc, EDGE_CUT_REGULAR}}).get(), nullptr, &joints);
    std::vector<boost::shared_ptr<Arc2D>> arcs;
    for (const ICutNodePtr& node : *nodes)
        if (node->GetCutNodeType() == CUTNODE_CUT_ARC)
            arcs.push_back(boost::static_pointer_cast<CutArcNode>(node)->GetArc());
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(PointText(arcs[0]->GetStartPoint()), "300,30");
    EXPECT_EQ(PointText(arcs[1]->GetEndPoint()), "280,50");
    Point2D const middle = joints[2]->GetPt();
    EXPECT_NEAR(arcs[0]->GetEndPoint().DistanceTo(middle), 1.0, 0.01);
    EXPECT_NEAR(arcs[0]->GetRadius(), 20.0, 1e-9);
    EXPECT_TRUE(nodes->GetFirstCutNode(CUTNODE_UN_PIERCE));
    // The compensation comes on over a straight move after the pierce, never an arc: with no
    // scrap known to the cutter here, a chord of half a kerf from the gap's far end, on the arc's
    // circle at both ends, and the arc goes on from its end.
    auto const pierce = std::find_if(nodes->begin(), nodes->end(),
                                     [](const ICutNodePtr& n) { return n->GetCutNodeType() == CUTNODE_DO_PIERCE; });
    ASSERT_TRUE(pierce != nodes->end() && pierce + 1 != nodes->end());
    auto const chord = boost::dynamic_pointer_cast<CutLineNode>(*(pierce + 1));
    ASSERT_TRUE(chord);
    EXPECT_NEAR(chord->GetLine()->GetStartPoint().DistanceTo(middle), 1.0, 0.01);
    EXPECT_NEAR(chord->GetLine()->GetStartPoint().DistanceTo(Point2D(280, 30)), 20.0, 1e-9);
    EXPECT_NEAR(chord->GetLine()->GetEndPoint().DistanceTo(Point2D(280, 30)), 20.0, 1e-9);
    EXPECT_NEAR(chord->GetLine()->GetLength(), 0.1, 1e-3);
    EXPECT_EQ(chord->IsCutPart(), 1);
    EXPECT_LT(arcs[1]->GetStartPoint().DistanceTo(chord->GetLine()->GetEndPoint()), 1e-9);

    // A stub of 1 into the lower part's top from (100, 50) when a gap begins 0.5 in: 0.5 long.
    MicroJointDatasOfComCutGroup const nearEnd{joint(0, 2, 0.015)};
    Point2D at(0, 0);
    auto const stubNode = boost::make_shared<EdgeCutNode>(top(100, 0, 0), EDGE_CUT_START);
    CutNodeListPtr const stub = cutter.ConvertEdgeCutStart(stubNode.get(), at, &nearEnd);
    EXPECT_EQ(CutsOf(*stub), (std::vector<std::string>{"cut 100,50 99.5,50 side 2"}));
    EXPECT_EQ(PointText(at), "100,50");
    // One that would begin in a gap is left out, and the head stays.
    MicroJointDatasOfComCutGroup const atEnd{joint(0, 2, 0.005)};
    at = Point2D(1, 1);
    EXPECT_TRUE(cutter.ConvertEdgeCutStart(stubNode.get(), at, &atEnd)->empty());
    EXPECT_EQ(PointText(at), "1,1");
}

TEST_F(CommonCutCutter, OwnStartMovesThePierceAndUnPierceToWhereTheCutsBeginAndEnd)
{
    m_sheet.Layout().Place(SheetFixture::RectanglePart(10, 10), Point2D(0, 0));
    ComCutGroupPtr const group = Group(1.0);
    ComCutSequencePtr const sequence = OwnStart(group, 0, 0, 0.0, 3, 1.0);
    std::vector<std::string> const cuts{"cut 1,0 10,0 side 2", "cut 10,0 10,10 side 2", "cut 10,10 0,10 side 2",
                                        "cut 0,10 0,1 side 2", "off 0,1 raise 0"};
    struct Case {
        const char* name;
        Point2D head;
        std::vector<std::string> opening;
    } const cases[] = {
        {"the last rapid leg and the pierce move", Point2D(-5, -5),
         {"rapid -5,-5 1,-0.4", "tool", "info", "on 1,-0.4 real 1 drop 1 side 1", "cut 1,-0.4 1,0 side 1 lead"}},
        {"the head at the first cut point: no rapid leg, the pierce moves", Point2D(0, 0),
         {"tool", "info", "on 1,-0.4 real 1 drop 1 side 1", "cut 1,-0.4 1,0 side 1 lead"}},
    };
    for (const Case& c : cases) {
        EdgeLoopListPtr const loops = LoopsOf(group);
        EdgeLoopPtr const loop = loops->front();
        // Stubs already cut into the bottom's start and the left side's end, at (0, 0).
        EdgeFrom(loop, Point2D(0, 0))->SetOverCutState(1);
        EdgeFrom(loop, Point2D(0, 10))->SetOverCutState(2);
        auto const cut = boost::make_shared<LoopInstanceList>();
        Point2D current = c.head;
        CutNodeListPtr const nodes =
            CommonCutSequenceCutter(sequence).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 1);
        std::vector<std::string> expected = c.opening;
        expected.insert(expected.end(), cuts.begin(), cuts.end());
        EXPECT_EQ(DescribeCuts(*nodes), expected) << c.name;
        EXPECT_EQ(PointText(current), "0,1") << c.name;
    }
}

TEST_F(CommonCutCutter, OwnStartWithNothingToCutLeavesTheHeadAtTheFirstCutPoint)
{
    // Under C-style A's only uncut edge faces B, not cut yet: the walk cuts nothing.
    PlaceSquares(Point2D(10, 0));
    ComCutGroupPtr const group = Group(1.0, AvoidDataPtr(), true);
    EdgeLoopListPtr const loops = LoopsOf(group);
    EdgeLoopPtr const a = loops->GetEdgeLoopByPartInstID(m_sheet.Instance(0)->GetID());
    for (const IEdgePtr& edge : *a->GetEdgeList())
        edge->IsCut(edge->GetEdgeType() == EDGE_COMMON ? 0 : 1);
    auto const cut = boost::make_shared<LoopInstanceList>();
    Point2D current(-5, 0);
    CutNodeListPtr const nodes = CommonCutSequenceCutter(OwnStart(group, 0, 0, 0.0, 3, 1.0))
                                     .ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    EXPECT_EQ(DescribeCuts(*nodes), (std::vector<std::string>{"rapid -5,0 0,0", "tool", "info", "on 0,0 real 0 drop 1 side 1",
                                                          "off 0,0 raise 1"}));
    EXPECT_EQ(PointText(current), "0,0");
    EXPECT_EQ(cut->size(), 1u);
}

TEST_F(CommonCutCutter, OwnStartZeroSplitsAnOuterEdgeButNeverACommonOne)
{
    // A below, B on top of it: the start cuts lie in the middle of the bottoms, A's outer, B's
    // shared with A's top. B is cut first.
    PlaceSquares(Point2D(0, 10));
    ComCutGroupPtr const group = Group(0.0);
    EdgeLoopListPtr const loops = LoopsOf(group);
    auto const cut = boost::make_shared<LoopInstanceList>();
    Point2D current(0, 0);
    auto const top = boost::make_shared<ComCutSequence>(group, m_sheet.Instance(1)->GetID());
    CutNodeListPtr const first = CommonCutSequenceCutter(top).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    EXPECT_EQ(CutsOf(*first), (std::vector<std::string>{"cut 0,10 10,10 side 2", "cut 10,10 10,20 side 2",
                                                        "cut 10,20 0,20 side 2", "cut 0,20 0,10 side 2"}));
    // B's lead-in ends in the middle of its bottom; the whole shared side is cut from its
    // start, reached with the beam off.
    EXPECT_EQ(first->GetCutNodeByType(CUTNODE_DO_PIERCE)->size(), 2u) << "the lead-in's pierce and a re-pierce";
    EXPECT_EQ(PathChecker(*first).Check(), "");
    auto const bottom = boost::make_shared<ComCutSequence>(group, m_sheet.Instance(0)->GetID());
    CutNodeListPtr const second = CommonCutSequenceCutter(bottom).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
    // A's top went with B: from the second piece of A's bottom round to its first piece, with
    // one re-pierce over the shared side. Without over-cut no stub opened the kerf at the
    // corner where the shared side meets the outline: the beam comes on in the scrap beside it
    // and runs there by a short lead (two kerfs long).
    EXPECT_EQ(CutsOf(*second), (std::vector<std::string>{"cut 5,0 10,0 side 2", "cut 10,0 10,10 side 2",
                                                         "cut 0,10 0,0 side 2", "cut 0,0 5,0 side 2"}));
    std::vector<std::string> const all = DescribeCuts(*second);
    EXPECT_NE(std::find(all.begin(), all.end(), "on -0.4,10 real 1 drop 1 side 1"), all.end());
    EXPECT_EQ(cut->size(), 2u);
}

// B on top of A, B cut first from its own start cut in the middle of its bottom, the side it
// shares with A's top; a joint of width 2 on A's top. Wherever the joint lies, the head goes
// from the lead-in's end to where the first cut begins with the beam off, and no cut passes
// the joint.
TEST_F(CommonCutCutter, AFirstCutAwayFromTheOwnLeadInIsReachedWithTheBeamOff)
{
    PlaceSquares(Point2D(0, 10));
    ComCutGroupPtr const group = Group(0.0);
    // A's top runs from (10, 10) to (0, 10).
    auto const joint = [&](double percent) {
        LoopInstancePtr const loop = LoopInstManager::GetOuterLoopInst(m_sheet.Instance(0));
        IPatternPtr const pattern = loop->CachedLoop()->GetLoopNodes()->at(2)->GetPattern();
        auto const mj = boost::make_shared<MicroJoint>(pattern->GetID(), PatternPosition(0, percent), 2.0);
        return boost::make_shared<MicroJointDataOfComCutGroup>(mj->GetBMJPt(pattern, loop->GetTransformMat()), mj, loop);
    };
    struct Case {
        const char* name;
        double percent; // of A's top; below 0: no joint
        std::vector<std::string> cuts;
    } const cases[] = {
        {"no joint", -1, {"cut 0,10 10,10 side 2", "cut 10,10 10,20 side 2", "cut 10,20 0,20 side 2", "cut 0,20 0,10 side 2"}},
        {"the joint at B's start", 0.5,
         {"cut 0,10 4,10 side 2", "cut 6,10 10,10 side 2", "cut 10,10 10,20 side 2", "cut 10,20 0,20 side 2",
          "cut 0,20 0,10 side 2"}},
        {"the joint between the side's start and B's start", 0.8,
         {"cut 0,10 1,10 side 2", "cut 3,10 10,10 side 2", "cut 10,10 10,20 side 2", "cut 10,20 0,20 side 2",
          "cut 0,20 0,10 side 2"}},
        {"the joint at the side's start", 0.9,
         {"cut 2,10 10,10 side 2", "cut 10,10 10,20 side 2", "cut 10,20 0,20 side 2", "cut 0,20 0,10 side 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MicroJointDatasOfComCutGroup joints;
        if (c.percent >= 0)
            joints.push_back(joint(c.percent));
        EdgeLoopListPtr const loops = LoopsOf(group);
        auto const cut = boost::make_shared<LoopInstanceList>();
        Point2D current(0, 0);
        auto const top = boost::make_shared<ComCutSequence>(group, m_sheet.Instance(1)->GetID());
        CutNodeListPtr const nodes = CommonCutSequenceCutter(top).ComCutSequence2CutNodes(current, cut, loops.get(), &joints, 0);
        EXPECT_EQ(CutsOf(*nodes), c.cuts);
        EXPECT_EQ(PathChecker(*nodes).Check(), "");
        // The head's way with the beam on, read here: from each pierce through the cuts to the
        // un-pierce, the jump to a cut that begins elsewhere included.
        if (joints.empty())
            continue;
        Point2D const middle = joints.front()->GetPt();
        bool on = false;
        Point2D head;
        for (const ICutNodePtr& node : *nodes) {
            Point2D a, b;
            if (node->GetCutNodeType() == CUTNODE_DO_PIERCE) {
                on = true;
                head = boost::static_pointer_cast<DoPierceNode>(node)->GetDoPiercePt();
                continue;
            }
            if (node->GetCutNodeType() == CUTNODE_UN_PIERCE) {
                on = false;
                continue;
            }
            if (node->GetCutNodeType() != CUTNODE_CUT_LINE || !on)
                continue;
            auto const line = boost::static_pointer_cast<CutLineNode>(node)->GetLine();
            for (const Line2D& move : {Line2D(head, line->GetStartPoint()), *line})
                if (move.GetLength() > 1e-9) {
                    EXPECT_GT(move.Distance(middle), 0.999) << "the joint at " << PointText(middle) << " cut from "
                                                             << PointText(move.GetStartPoint()) << " to "
                                                             << PointText(move.GetEndPoint());
                }
            head = line->GetEndPoint();
        }
    }
}

// The last bar around the scrap starts inside a scrap edge that an earlier sequence cut.
TEST(CommonCutGroups, EverySequenceInListOrderCutsEachStretchOnce)
{
    TempInstallation install;
    QvFolderHelper::SetProductPath(install.Root());
    for (double const overCut : {0.0, 1.0}) {
        for (const CommonCutGroupFixture& f : CommonCutGroupFixtures(kKerf)) {
            std::string const name = std::string(f.name) + ", over-cut " + std::to_string(overCut);
            SequenceSheet sheet;
            f.place(sheet.Layout());
            PartInstanceListPtr const instances = sheet.Instances();
            auto const group = boost::make_shared<ComCutGroup>(instances, AvoidDataPtr(), DIRECTION_CCW, overCut, kKerf, false);
            EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, instances);
            auto const cut = boost::make_shared<LoopInstanceList>();
            Point2D current(0, 0);
            double length = 0.0;
            for (const PartInstancePtr& instance : *instances) {
                auto const sequence = boost::make_shared<ComCutSequence>(group, instance->GetID());
                CutNodeListPtr const nodes =
                    CommonCutSequenceCutter(sequence).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0);
                if (!nodes->empty())
                    current = sequence->GetLastCutPt();
                for (const ICutNodePtr& node : *nodes) {
                    EXPECT_EQ(node->GetParentID(), sequence->GetID()) << name;
                    if (node->GetCutNodeType() != CUTNODE_CUT_LINE)
                        continue;
                    auto const move = boost::static_pointer_cast<CutLineNode>(node);
                    if (move->IsCutPart() && !move->IsCutLead())
                        length += move->GetLine()->GetLength();
                }
            }
            for (const EdgeLoopPtr& loop : *loops)
                EXPECT_TRUE(loop->GetUncutEdges()->empty()) << name;
            EXPECT_EQ(cut->size(), instances->size()) << name;
            for (const PartInstancePtr& instance : *instances)
                EXPECT_EQ(cut->GetLoopInstance_ByPartInstance(instance->GetID())->size(), 1u) << name;
            if (overCut == 0.0) {
                EXPECT_NEAR(length, f.perimeters - f.shared, 1e-3) << name;
            }
            EXPECT_TRUE(sheet.Sink().Messages().empty()) << name;
        }
    }
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    QvFolderHelper::SetProductPath({});
    for (const LogMessagePtr& message : *log)
        EXPECT_NE(message->GetTaskName(), CommonCutSequenceCutter::LogTaskName) << message->GetMsgContent();
}

// Every order of the four bars around scrap: the walks that go round the scrap meet
// neighbours already cut in every way.
TEST(CommonCutGroups, EveryOrderOfTheBarsAroundScrapCutsEverything)
{
    TempInstallation install;
    QvFolderHelper::SetProductPath(install.Root());
    CommonCutGroupFixture const bars = CommonCutGroupFixtures(kKerf).back();
    std::vector<size_t> order{0, 1, 2, 3};
    do {
        std::string name = "order";
        for (size_t i : order)
            name += " " + std::to_string(i);
        SequenceSheet sheet;
        bars.place(sheet.Layout());
        PartInstanceListPtr const instances = sheet.Instances();
        auto const group = boost::make_shared<ComCutGroup>(instances, AvoidDataPtr(), DIRECTION_CCW, 1.0, kKerf, false);
        EdgeLoopListPtr const loops = EdgeLoopBuilder::BuildEdgeLoopList(DIRECTION_CCW, kKerf, instances);
        auto const cut = boost::make_shared<LoopInstanceList>();
        Point2D current(0, 0);
        for (size_t i : order) {
            auto const sequence = boost::make_shared<ComCutSequence>(group, instances->at(i)->GetID());
            if (!CommonCutSequenceCutter(sequence).ComCutSequence2CutNodes(current, cut, loops.get(), nullptr, 0)->empty())
                current = sequence->GetLastCutPt();
        }
        for (const EdgeLoopPtr& loop : *loops)
            EXPECT_TRUE(loop->GetUncutEdges()->empty()) << name;
        EXPECT_EQ(cut->size(), instances->size()) << name;
        EXPECT_TRUE(sheet.Sink().Messages().empty()) << name;
    } while (std::next_permutation(order.begin(), order.end()));
    LogMessageListPtr const log = LogMgr::ReadAllLogMsg();
    QvFolderHelper::SetProductPath({});
    for (const LogMessagePtr& message : *log)
        EXPECT_NE(message->GetTaskName(), CommonCutSequenceCutter::LogTaskName) << message->GetMsgContent();
}
