// The path checker of the tests finds each broken rule at its node.
#include "cutsequence/CutLineNode.h"
#include "cutsequence/DoPierceNode.h"
#include "cutsequence/TraceLineNode.h"
#include "cutsequence/UnPierceNode.h"
#include "cutsequence/tests/support/PathChecker.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

using namespace Quorvant;
using Quorvant::Testing::PathChecker;

namespace {

ICutNodePtr Pierce(double x, double y) { return boost::make_shared<DoPierceNode>(Point2D(x, y), 0); }
ICutNodePtr UnPierce(double x, double y) { return boost::make_shared<UnPierceNode>(Point2D(x, y), 0); }
// Every cut gets the same side and trailing arguments, so the paths below differ only in the order
// of their nodes and in their points.
ICutNodePtr Cut(double x0, double y0, double x1, double y1)
{
    return boost::make_shared<CutLineNode>(Point2D(x0, y0), Point2D(x1, y1), LINE_SIDE_ON, 0, 0, 1);
}
ICutNodePtr Trace(double x0, double y0, double x1, double y1)
{
    return boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(Point2D(x0, y0), Point2D(x1, y1)));
}

} // namespace

TEST(PathCheckerTest, EachBrokenRuleIsNamedAtItsNode)
{
    struct Row {
        const char* name;
        CutNodeList path;
        std::string failure;
    };
    // Each bad path breaks one rule and keeps the rest intact: the doubled pierce repeats the same
    // point, so only the beam state is wrong. Nodes count from 0. A pierce off its cut is charged
    // to the pierce itself (node 0), not to the cut after it, while a beam left on is reported at
    // node 2, one past the last of the two nodes.
    const std::vector<Row> rows{
        {"good", {Pierce(0, 0), Cut(0, 0, 5, 0), UnPierce(5, 0), Trace(5, 0, 9, 9), Pierce(9, 9), Cut(9, 9, 9, 0), UnPierce(9, 0)}, ""},
        {"gap", {Pierce(0, 0), Cut(0, 0, 5, 0), Cut(5, 1, 6, 1), UnPierce(6, 1)}, "node 2: move does not start where the move before ended"},
        {"doubled pierce", {Pierce(0, 0), Pierce(0, 0), Cut(0, 0, 5, 0), UnPierce(5, 0)}, "node 1: pierce with the beam already on"},
        {"trace with beam on", {Pierce(0, 0), Cut(0, 0, 5, 0), Trace(5, 0, 9, 9), UnPierce(9, 9)}, "node 2: trace line with the beam on"},
        {"cut with beam off", {Trace(0, 0, 1, 1), Cut(1, 1, 2, 2)}, "node 1: cutting move with the beam off"},
        {"pierce point", {Pierce(0, 1), Cut(0, 0, 5, 0), UnPierce(5, 0)}, "node 0: pierce point is not the start of the next move"},
        {"un-pierce point", {Pierce(0, 0), Cut(0, 0, 5, 0), UnPierce(5, 1)}, "node 2: un-pierce point is not the end of the move before"},
        {"un-pierce first", {UnPierce(0, 0)}, "node 0: un-pierce with the beam off"},
        {"beam left on", {Pierce(0, 0), Cut(0, 0, 5, 0)}, "node 2: path ends with the beam on"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The whole text is compared, so a message at another node, or a second message added to
        // it, fails the row too.
        EXPECT_EQ(PathChecker(row.path).Check(), row.failure);
    }
}

TEST(PathCheckerTest, FragmentStartsWithTheBeamOnAndAllowancesPassOneNode)
{
    const CutNodeList fragment{Cut(0, 0, 5, 0), Cut(5, 0, 5, 5)};
    // A fragment may start with a cut and end without an un-pierce; the same nodes checked as a
    // full path fail at node 0.
    EXPECT_EQ(PathChecker(fragment, PathChecker::Mode::Fragment).Check(), "");
    EXPECT_EQ(PathChecker(fragment).Check(), "node 0: cutting move with the beam off");

    // An overlapping joint goes back a little before the beam comes on again.
    const CutNodeList overlap{Pierce(0, 0), Cut(0, 0, 5, 0), UnPierce(5, 0), Pierce(4.5, 0), Cut(4.5, 0, 9, 0), UnPierce(9, 0)};
    // The first cut ends at x = 5 and the next starts at 4.5. The gap is charged to the cut at
    // node 4, not to the pierce at node 3 that already stands at 4.5.
    EXPECT_EQ(PathChecker(overlap).Check(), "node 4: move does not start where the move before ended");
    EXPECT_EQ(PathChecker(overlap).Allow(PathChecker::Rule::Gap, 4).Check(), "");
    // An allowance holds for its own node only: given for node 3, it leaves the gap at node 4
    // reported.
    EXPECT_EQ(PathChecker(overlap).Allow(PathChecker::Rule::Gap, 3).Check(),
              "node 4: move does not start where the move before ended");
}
