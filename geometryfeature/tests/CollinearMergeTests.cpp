// The merging of consecutive lines of one direction, on loop nodes and polyline elements.
#include "support/FittingChecks.h"
#include "support/LoopBuilders.h"
#include "support/ShapeChecks.h"

#include <gtest/gtest.h>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// A loop over the lines in the given order, every node following its line.
PolygonPatternLoopPtr Following(PatternVector const& lines)
{
    PolygonPatternLoopPtr loop(new PolygonPatternLoop);
    for (IPatternPtr const& p : lines)
        loop->AppendPattern(p, 1);
    return loop;
}

TEST(CollinearMerge, ThreeLinesBecomeOneNewLineWithTheHeadsLayer)
{
    PatternVector const lines{Line({0, 0}, {1, 0}), Line({1, 0}, {2, 0}), Line({2, 0}, {3, 0}), Line({3, 0}, {3, 1})};
    lines[0]->SetLayerName("OUTER");
    lines[0]->SetColorIndex(5);
    lines[1]->SetLayerName("OTHER");
    auto const loop = Following(lines);
    PatternLoopProcessor::MergeCoLineNode_1(loop);
    ASSERT_EQ(loop->GetLoopNodes()->size(), 2u);
    IPatternPtr const merged = loop->GetPatByNodeIdx(0);
    for (IPatternPtr const& p : lines)
        EXPECT_NE(merged->GetID(), p->GetID());
    EXPECT_EQ(merged->GetPatternType(), PATTERN_LINE);
    ExpectPoint(merged->GetStartPoint(), {0, 0});
    ExpectPoint(merged->GetEndPoint(), {3, 0});
    EXPECT_EQ(merged->GetLayerName(), "OUTER");
    EXPECT_EQ(merged->GetColorIndex(), 5);
    EXPECT_EQ(loop->GetLoopNodes()->front()->GetIsFollowPatternLoopDirection(), 1);
    EXPECT_EQ(loop->GetPatByNodeIdx(1), lines[3]);

    // Elements alike.
    PolygonPatternPtr const poly = PolylineOf({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}});
    PatternLoopProcessor::MergeCoLineNode_2(poly);
    ASSERT_EQ(poly->GetConnectedLineArc2Ds()->size(), 2u);
    ExpectPoint(poly->GetConnectedLineArc2Ds()->front()->GetEndPoint(), {3, 0});
}

TEST(CollinearMerge, OnlyDirectionsCount)
{
    // Ends that do not meet still merge, from the first start to the last end.
    auto const gap = Following({Line({0, 0}, {1, 0}), Line({1.5, 0}, {3, 0}), Line({3, 0}, {3, 2})});
    PatternLoopProcessor::MergeCoLineNode_1(gap);
    ASSERT_EQ(gap->GetLoopNodes()->size(), 2u);
    ExpectPoint(gap->GetPatByNodeIdx(0)->GetEndPoint(), {3, 0});

    // A line going back over the one before is never merged with it.
    auto const back = Following({Line({0, 0}, {2, 0}), Line({2, 0}, {1, 0}), Line({1, 0}, {1, 1})});
    PatternLoopProcessor::MergeCoLineNode_1(back);
    EXPECT_EQ(back->GetLoopNodes()->size(), 3u);

    // Due west merges; pi against just above -pi does not (their atan2 values lie 2pi apart).
    auto const west = Following({Line({3, 0}, {2, 0}), Line({2, 0}, {1, 0}), Line({1, 0}, {0, 0})});
    PatternLoopProcessor::MergeCoLineNode_1(west);
    EXPECT_EQ(west->GetLoopNodes()->size(), 1u);
    double const a = -MathEx::PI + 1e-6;
    auto const across =
        Following({Line({1, 0}, {0, 0}), Line({0, 0}, {std::cos(a), std::sin(a)}), Line({std::cos(a), std::sin(a)}, {-1, 5})});
    PatternLoopProcessor::MergeCoLineNode_1(across);
    EXPECT_EQ(across->GetLoopNodes()->size(), 3u);

    // A tiny turn against the run's previous turn starts a new run, so it is not merged
    // although the directions agree within 1e-4.
    auto const reversed = PointLoop(Turning({0.3, -5e-5}), false);
    PatternLoopProcessor::MergeCoLineNode_1(reversed);
    EXPECT_EQ(reversed->GetLoopNodes()->size(), 3u);
}

TEST(CollinearMerge, ALoopThereAndBackKeepsItsSecondNode)
{
    LinePatternPtr const ab = Line({0, 0}, {4, 0}), ba = Line({4, 0}, {0, 0}), ab2 = Line({0, 0}, {4, 0});
    auto const thereAndBack = Following({ab, ba});
    PatternLoopProcessor::MergeCoLineNode_1(thereAndBack);
    ASSERT_EQ(thereAndBack->GetLoopNodes()->size(), 1u);
    EXPECT_EQ(thereAndBack->GetPatByNodeIdx(0), ba);

    // Two nodes whose patterns both run from A to B (the second node backwards).
    PolygonPatternLoopPtr const same(new PolygonPatternLoop);
    same->AppendPattern(ab, 1);
    same->AppendPattern(ab2, 0);
    PatternLoopProcessor::MergeCoLineNode_1(same);
    ASSERT_EQ(same->GetLoopNodes()->size(), 1u);
    EXPECT_EQ(same->GetPatByNodeIdx(0), ab2);

    // Elements: the points compare by |dx| + |dy|.
    PolygonPatternPtr const poly = PolylineOf({{0, 0}, {4, 0}, {0.00004, 0.00004}});
    auto const second = (*poly->GetConnectedLineArc2Ds())[1];
    PatternLoopProcessor::MergeCoLineNode_2(poly);
    ASSERT_EQ(poly->GetConnectedLineArc2Ds()->size(), 1u);
    EXPECT_EQ(poly->GetConnectedLineArc2Ds()->front(), second);
    PolygonPatternPtr const apart = PolylineOf({{0, 0}, {4, 0}, {0.00006, 0.00006}});
    PatternLoopProcessor::MergeCoLineNode_2(apart);
    EXPECT_EQ(apart->GetConnectedLineArc2Ds()->size(), 2u);
}

} // namespace
