/*
 * Checks the pixel walk of a line and the rectangle helpers against values worked out by hand.
 * Walk gathers the points that LineDDA hands to its visitor, and the table test compares them with
 * the listed points in order. A second test ends a walk early by returning false from the visitor.
 * The rectangle test calls the helpers directly with ordinary, reversed, flat and merely touching
 * rectangles.
 */
#include "reporttemplate/model/TplGeometry.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quorvant;

namespace {

std::vector<QvPoint> Walk(QvPoint from, QvPoint to)
{
    std::vector<QvPoint> points;
    // Returning true asks for the next point, so the list ends up holding the whole walk.
    LineDDA(from, to, [&](QvPoint p) {
        points.push_back(p);
        return true;
    });
    return points;
}

struct DdaCase {
    const char* name;
    QvPoint from;
    QvPoint to;
    std::vector<QvPoint> expected;
};

} // namespace

TEST(TplGeometry, LineDdaVisitsFromTheFirstPointUpToTheSecond)
{
    // A walk has as many points as the longer of the two distances, and the end point is left out.
    // A tie stays on the starting side: (0, 0) to (4, 1) is at y 0.5 when x is 2 and gives 0,
    // while the way back gives 1. So a line walked backwards is not the same points reversed.
    const std::vector<DdaCase> cases = {
        {"zero length", {5, 5}, {5, 5}, {}},
        {"right", {0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}}},
        {"left", {3, 0}, {0, 0}, {{3, 0}, {2, 0}, {1, 0}}},
        {"down", {0, 0}, {0, 3}, {{0, 0}, {0, 1}, {0, 2}}},
        {"up", {0, 3}, {0, 0}, {{0, 3}, {0, 2}, {0, 1}}},
        {"45 down right", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"45 up left", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
        {"45 down left", {3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        {"45 up right", {0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}}},
        {"shallow right", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {"shallow left", {4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 1}, {1, 0}}},
        {"shallow up right", {0, 1}, {4, 0}, {{0, 1}, {1, 1}, {2, 1}, {3, 0}}},
        {"shallow up left", {4, 0}, {0, 1}, {{4, 0}, {3, 0}, {2, 0}, {1, 1}}},
        {"steep down", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        {"steep up", {1, 4}, {0, 0}, {{1, 4}, {1, 3}, {1, 2}, {0, 1}}},
        {"steep down left", {1, 0}, {0, 4}, {{1, 0}, {1, 1}, {1, 2}, {0, 3}}},
        {"steep up right", {0, 4}, {1, 0}, {{0, 4}, {0, 3}, {0, 2}, {1, 1}}},
    };
    for (const DdaCase& c : cases) {
        const std::vector<QvPoint> got = Walk(c.from, c.to);
        // Must stop this test on a mismatch, since the loop below indexes the expected list by the
        // size of the other.
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].x, c.expected[i].x) << c.name << " point " << i;
            EXPECT_EQ(got[i].y, c.expected[i].y) << c.name << " point " << i;
        }
    }
}

TEST(TplGeometry, LineDdaStopsWhenTheVisitorSaysSo)
{
    int visits = 0;
    // The third call returns false because 3 < 3 fails, so the other points of the 100 go
    // unvisited.
    LineDDA({0, 0}, {100, 0}, [&](QvPoint) { return ++visits < 3; });
    EXPECT_EQ(visits, 3);
}

TEST(TplGeometry, RectangleRulesFollowTheStoredEdges)
{
    const QvRect r{10, 20, 30, 40};
    EXPECT_TRUE(PtInRect(r, {10, 20}));
    EXPECT_FALSE(PtInRect(r, {30, 25})); // right edge
    EXPECT_FALSE(PtInRect(r, {15, 40})); // bottom edge
    EXPECT_FALSE(PtInRect({30, 40, 10, 20}, {15, 25})); // reversed: holds nothing

    EXPECT_EQ(NormalizeRect({30, 40, 10, 20}), r);
    EXPECT_TRUE(IsRectEmpty({5, 5, 5, 9}));
    EXPECT_TRUE(IsRectEmpty({9, 5, 5, 9}));
    EXPECT_FALSE(IsRectEmpty(r));

    EXPECT_EQ(IntersectRect(r, {25, 35, 50, 50}), (QvRect{25, 35, 30, 40}));
    EXPECT_EQ(IntersectRect(r, {30, 20, 50, 40}), QvRect{}); // touching edges only
}
