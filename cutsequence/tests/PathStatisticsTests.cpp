// Lengths, pierce count, switching a path to cutting on the geometry, and the simulation
// shapes of a path.
#include "cutsequence/CutArcNode.h"
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/LoopInfo_of_seq.h"
#include "cutsequence/ResetInstructionNode.h"
#include "cutsequence/SelectToolNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/TraceLineSimulateShape.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/PathDump.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <cmath>
#include <sstream>

using namespace Quorvant;
using Quorvant::Testing::PathDump;

namespace {

DoPierceNodePtr PierceAt(const Point2D& p, tagLoopCutSide side, int real)
{
    auto node = boost::make_shared<DoPierceNode>(p, 0);
    node->SetCutSide(side);
    node->SetRealPierce(real);
    return node;
}

// Trace 3, pierce, line 4 (side right), arc r 2 sweep -pi/2 (side inside), un-pierce, and
// one node of every other kind.
CutNodeListPtr MixedPath()
{
    // The order of these nodes is fixed for the tests below, which pick nodes by index: 2 is the
    // trace, 4 the line, 5 the arc. A node put in the middle shifts those indices and breaks them.
    auto path = boost::make_shared<CutNodeList>();
    path->push_back(boost::make_shared<SelectToolNode>("T1", 0.2, boost::make_shared<ConditionNodeList>()));
    path->push_back(boost::make_shared<LoopInfo_of_seq>(1, int64_t(5), 0, ""));
    path->push_back(boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(0, 0), Point2D(3, 0))));
    path->push_back(PierceAt(Point2D(3, 0), LOOP_CUT_SIDE_LEFT, 1));
    path->push_back(boost::make_shared<CutLineNode>(Point2D(3, 0), Point2D(3, 4), LINE_SIDE_RIGHT, 0, 0, 1));
    // The arc is given by centre, radius, start angle and sweep. From angle pi at radius 2 around
    // (5, 4) it begins at (3, 4), where the line ends, and a sweep of -pi/2 brings it to (5, 6),
    // where the un-pierce sits.
    path->push_back(boost::make_shared<CutArcNode>(Point2D(5, 4), 2.0, M_PI, -M_PI / 2, ARC_SIDE_INSIDE, 0, 0, 1));
    path->push_back(boost::make_shared<ResetInstructionNode>());
    path->push_back(boost::make_shared<UnPierceNode>(Point2D(5, 6), 0));
    return path;
}

// The lines of the dump that differ.
std::vector<std::pair<std::string, std::string>> Differences(const std::string& a, const std::string& b)
{
    std::istringstream sa(a), sb(b);
    std::vector<std::pair<std::string, std::string>> diff;
    std::string la, lb;
    // The dumps are read in step and reading stops with the shorter one, so lines left over in the
    // longer dump are not reported.
    while (std::getline(sa, la) && std::getline(sb, lb)) {
        if (la != lb)
            diff.emplace_back(la, lb);
    }
    return diff;
}

} // namespace

TEST(PathStatisticsTest, LengthsAndPierceCount)
{
    auto const path = MixedPath();
    EXPECT_NEAR(CutNodeManager::GetRapidLength(path), 3.0, 1e-12);
    // The line gives 4 and the arc 2 * pi/2 = pi. The trace's 3 counts as rapid length only, and
    // the total is the sum of both.
    EXPECT_NEAR(CutNodeManager::GetCutPathLength(path), 4.0 + M_PI, 1e-12);
    EXPECT_NEAR(CutNodeManager::GetTotalPathLength(path), 7.0 + M_PI, 1e-12);
    EXPECT_EQ(CutNodeManager::GetPierceCount(path), 1);

    // One pierce with the real flag 0 and one with 1 are added. The count goes from 1 to 3, so the
    // flag does not decide whether a pierce is counted.
    path->push_back(PierceAt(Point2D(0, 0), LOOP_CUT_SIDE_ON, 0));
    path->push_back(PierceAt(Point2D(0, 0), LOOP_CUT_SIDE_ON, 1));
    EXPECT_EQ(CutNodeManager::GetPierceCount(path), 3);

    auto const empty = boost::make_shared<CutNodeList>();
    EXPECT_EQ(CutNodeManager::GetRapidLength(empty), 0.0);
    EXPECT_EQ(CutNodeManager::GetCutPathLength(empty), 0.0);
    EXPECT_EQ(CutNodeManager::GetTotalPathLength(empty), 0.0);
    EXPECT_EQ(CutNodeManager::GetPierceCount(empty), 0);
    EXPECT_TRUE(CutNodeManager::CutNode2SimShape(empty)->empty());
}

TEST(PathStatisticsTest, SetAllCutOnChangesOnlySidesAndIsIdempotent)
{
    auto const path = MixedPath();
    // The flags are cleared first, so that the check after the switch shows whether SetAllCutOn
    // marks nodes as modified. It is expected to leave them at 0.
    for (const auto& node : *path)
        node->SetModified(0);
    const std::string before = PathDump(*path);
    CutNodeManager::SetAllCutOn(path);
    const std::string after = PathDump(*path);
    // The dump prints sides as enum numbers, and "on" has a different number for pierces than for
    // geometry: the pierce goes from 0 to 2, while the line and the arc go from 2 to 1.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"pierce (3.0000, 0.0000) side 0 real 1 drop 0 fly 0 parent -1", "pierce (3.0000, 0.0000) side 2 real 1 drop 0 fly 0 parent -1"},
        {"line (3.0000, 0.0000) (3.0000, 4.0000) side 2 shut 0 lead 0 part 1 parent -1",
         "line (3.0000, 0.0000) (3.0000, 4.0000) side 1 shut 0 lead 0 part 1 parent -1"},
        {"arc (3.0000, 4.0000) (5.0000, 6.0000) centre (5.0000, 4.0000) sweep -1.5708 side 2 shut 0 lead 0 part 1 parent -1",
         "arc (3.0000, 4.0000) (5.0000, 6.0000) centre (5.0000, 4.0000) sweep -1.5708 side 1 shut 0 lead 0 part 1 parent -1"},
    };
    EXPECT_EQ(Differences(before, after), expected);
    for (const auto& node : *path)
        EXPECT_EQ(node->IsModified(), 0);

    CutNodeManager::SetAllCutOn(path);
    EXPECT_EQ(PathDump(*path), after);
}

TEST(PathStatisticsTest, SimulationShapesFollowTheTraceLinesOnly)
{
    auto const path = MixedPath();
    auto const shapes = CutNodeManager::CutNode2SimShape(path);
    ASSERT_EQ(shapes->size(), 3u);
    auto const trace = boost::dynamic_pointer_cast<TraceLineSimulateShape>((*shapes)[0]);
    auto const line = boost::dynamic_pointer_cast<CutSimulateShape>((*shapes)[1]);
    auto const arc = boost::dynamic_pointer_cast<CutSimulateShape>((*shapes)[2]);
    ASSERT_TRUE(trace && line && arc);
    EXPECT_EQ(line->IsCutPart(), 1);
    EXPECT_EQ(arc->GetLineArc2D()->GetType(), ARC_2D);
    // The quarter arc runs from (3, 4) to (5, 6), so its smallest X is at its start and its
    // largest Y at its end. A box around the full circle would reach down to Y 2 and right to X 7.
    EXPECT_NEAR(arc->GetRect().GetXMin(), 3.0, 1e-9);
    EXPECT_NEAR(arc->GetRect().GetYMax(), 6.0, 1e-9);

    auto const traceNode = boost::dynamic_pointer_cast<TraceLineNode>((*path)[2]);
    auto const lineNode = boost::dynamic_pointer_cast<CutLineNode>((*path)[4]);
    // The trace shape points at the node's own line, so moving the node moves the shape as well,
    // from X 0 to 10. The cut shape was made before the move and still starts at X 3 after its
    // node has been shifted.
    EXPECT_EQ(trace->GetLine2D(), traceNode->GetLine().get());
    Matrix2D shift;
    shift.SetTransfer(Vector2D(10, 0));
    traceNode->Transform(shift);
    lineNode->Transform(shift);
    EXPECT_NEAR(trace->GetLine2D()->GetStartPoint().X(), 10.0, 1e-12);
    EXPECT_NEAR(line->GetLineArc2D()->GetStartPoint().X(), 3.0, 1e-12);

    // These are the tool, loop info, pierce, reset and un-pierce nodes. The overload for a single
    // node returns an empty list for them, not a null pointer.
    for (size_t i : {0u, 1u, 3u, 6u, 7u})
        EXPECT_TRUE(CutNodeManager::CutNode2SimShape((*path)[i])->empty()) << i;
}
