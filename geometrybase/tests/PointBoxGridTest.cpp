#include "geometrybase/PointBoxGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

using namespace Quorvant;

namespace {

// The instance's list of boxes by its kind: spread apart, packed over one another, wide, thin
// or flat to a line or a point, and spread with one far from the rest.
std::vector<PointBoxGrid::Box> SeededBoxes(std::mt19937_64& rng, int instance)
{
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    int const kind = instance % 5;
    size_t const count = 1 + rng() % 900;
    std::vector<PointBoxGrid::Box> boxes;
    for (size_t k = 0; k < count; ++k) {
        double const x = kind == 1 ? uniform(0, 2) : uniform(-500, 500);
        double const y = kind == 1 ? uniform(0, 2) : uniform(-300, 300);
        double w = uniform(0, kind == 2 ? 400 : 20), h = uniform(0, 20);
        if (kind == 3)
            w = (k % 2) ? 0 : w, h = (k % 3) ? h : 0;
        boxes.push_back({x, x + w, y, y + h});
    }
    if (kind == 4)
        boxes.push_back({1e6, 1e6 + 1, -1e6, -1e6 + 1});
    return boxes;
}

} // namespace

// Seeded lists of boxes (spread apart, packed over one another, thin, flat to a line or a
// point, one far from the rest) asked about random points, their corners and points beside
// their sides: the grid hands over each box that holds the point once, ascending, as reading
// every box does; stopping hands over no more.
TEST(PointBoxGrid, HandsOverTheBoxesHoldingAPoint)
{
    std::mt19937_64 rng(20261221);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int instance = 0; instance < 30; ++instance) {
        std::vector<PointBoxGrid::Box> const boxes = SeededBoxes(rng, instance);
        PointBoxGrid const grid(boxes);
        ASSERT_EQ(grid.size(), boxes.size());
        std::vector<Point2D> points;
        for (int k = 0; k < 600; ++k)
            points.push_back(Point2D(uniform(-600, 600), uniform(-400, 400)));
        for (size_t k = 0; k < boxes.size(); k += 7) {
            PointBoxGrid::Box const& b = boxes[k];
            for (Point2D const& p : {Point2D(b.xLo, b.yLo), Point2D(b.xHi, b.yHi), Point2D(b.xLo, b.yHi),
                                     Point2D(std::nextafter(b.xLo, -1e300), b.yLo),
                                     Point2D(b.xHi, std::nextafter(b.yHi, 1e300))})
                points.push_back(p);
        }
        points.push_back(Point2D(std::numeric_limits<double>::quiet_NaN(), 0));
        for (Point2D const& p : points) {
            std::vector<size_t> expected, got;
            for (size_t k = 0; k < boxes.size(); ++k)
                if (boxes[k].Holds(p))
                    expected.push_back(k);
            grid.ForEachHolding(p, [&](size_t k) {
                got.push_back(k);
                return true;
            });
            ASSERT_EQ(got, expected) << "instance " << instance << " at (" << p.X() << ", " << p.Y() << ")";
            if (expected.size() >= 2) {
                std::vector<size_t> first;
                grid.ForEachHolding(p, [&](size_t k) {
                    first.push_back(k);
                    return false;
                });
                EXPECT_EQ(first, std::vector<size_t>{expected.front()});
            }
        }
    }
    EXPECT_EQ(PointBoxGrid({}).size(), 0u);
}

// The same kinds of lists asked about boxes: random ones small and wide, the listed boxes
// themselves, flat and point boxes on their borders, one over the whole list and one beside it:
// the grid hands over each box that meets the query once, the set reading every box finds;
// stopping hands over no more.
TEST(PointBoxGrid, HandsOverTheBoxesMeetingABox)
{
    std::mt19937_64 rng(20261222);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    for (int instance = 0; instance < 30; ++instance) {
        std::vector<PointBoxGrid::Box> const boxes = SeededBoxes(rng, instance);
        PointBoxGrid const grid(boxes);
        std::vector<PointBoxGrid::Box> queries;
        for (int k = 0; k < 300; ++k) {
            double const x = uniform(-600, 600), y = uniform(-400, 400);
            double const reach = k % 3 == 0 ? 200 : k % 3 == 1 ? 10 : 0;
            queries.push_back({x, x + uniform(0, reach), y, y + uniform(0, reach)});
        }
        for (size_t k = 0; k < boxes.size(); k += 5) {
            PointBoxGrid::Box const& b = boxes[k];
            queries.push_back(b);
            queries.push_back({b.xHi, b.xHi, b.yLo, b.yHi});
            queries.push_back({b.xLo, b.xLo, b.yHi, b.yHi});
            queries.push_back({std::nextafter(b.xHi, 1e300), b.xHi + 5, b.yLo, b.yLo});
        }
        queries.push_back({-1e7, 1e7, -1e7, 1e7});
        queries.push_back({2e6, 2e6 + 1, 0, 1});
        for (PointBoxGrid::Box const& q : queries) {
            std::vector<size_t> expected, got;
            for (size_t k = 0; k < boxes.size(); ++k)
                if (boxes[k].Meets(q))
                    expected.push_back(k);
            grid.ForEachMeeting(q, [&](size_t k) {
                got.push_back(k);
                return true;
            });
            std::sort(got.begin(), got.end());
            ASSERT_EQ(got, expected) << "instance " << instance << " at (" << q.xLo << ", " << q.yLo << ")-("
                                     << q.xHi << ", " << q.yHi << ")";
            if (expected.size() >= 2) {
                size_t handed = 0;
                grid.ForEachMeeting(q, [&](size_t) { return ++handed, false; });
                EXPECT_EQ(handed, 1u);
            }
        }
    }
    size_t none = 0;
    PointBoxGrid({}).ForEachMeeting({0, 1, 0, 1}, [&](size_t) { return ++none, true; });
    EXPECT_EQ(none, 0u);
}
