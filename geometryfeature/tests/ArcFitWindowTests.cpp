// The growing window of arc fitting against LineArcProcessor::BuildPts2Arc on the same
// points: on seeded runs (exact arcs of many segments either way round, noisy arcs near the
// tolerance, an arc that turns into a straight line or bends the other way, a near-full
// circle, a long noisy circle at the scale where the fit wobbles by much of the tolerance from
// one window to the next and the held points are filed afresh again and again), each window
// of three more points fits or not alike, and a fitting one gives the very same arc.
#include "geometryfeature/ArcFitWindow.h"

#include "geometrybase/LineArcProcessor.h"
#include "utility/MathEx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace Quorvant {
namespace {

std::vector<Point2D> SeededRun(int kind, std::mt19937_64& rng)
{
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<Point2D> pts;
    bool const wobbling = kind == 7 || kind == 8;
    double const r = wobbling ? 500 : 50 + 400 * std::fabs(unit(rng));
    double const sense = kind % 2 == 0 ? 1 : -1;
    double const noise = kind == 2 || kind == 3 ? 0.004 * std::fabs(unit(rng)) : wobbling ? 0.004 : 0;
    int const n = kind == 6 ? 400 : wobbling ? 1500 : 300;
    double const span = kind == 6 ? 1.98 * MathEx::PI : wobbling ? (1 + std::fabs(unit(rng))) * MathEx::PI : 1.5;
    Point2D const c(unit(rng) * 100, unit(rng) * 100);
    double const a0 = unit(rng) * 3;
    for (int i = 0; i < n; ++i) {
        double const a = a0 + sense * span * i / n;
        Point2D p(c.X() + r * std::cos(a) + noise * unit(rng), c.Y() + r * std::sin(a) + noise * unit(rng));
        if (kind == 4 && i > n / 2) // straight on along the tangent
            p = Point2D(pts.back().X() + (pts.back().X() - pts[pts.size() - 2].X()),
                        pts.back().Y() + (pts.back().Y() - pts[pts.size() - 2].Y()));
        if (kind == 5 && i > n / 2) // bending back the other way
            p = Point2D(2 * pts[n / 2].X() - pts[n - i].X(), 2 * pts[n / 2].Y() - pts[n - i].Y());
        pts.push_back(p);
    }
    return pts;
}

TEST(ArcFitWindow, FitsAsTheWholeFitDoes)
{
    std::mt19937_64 rng(5);
    int fitted = 0, refused = 0;
    for (int trial = 0; trial < 54; ++trial) {
        int const kind = trial % 9;
        double const offset = trial % 3 == 0 ? 0.002 : 0.01;
        std::vector<Point2D> const pts = SeededRun(kind, rng);
        ArcFitWindow window;
        boost::shared_ptr<Point2DList> whole(new Point2DList);
        for (size_t i = 0; i < pts.size(); ++i) {
            window.Append(pts[i]);
            whole->push_back(pts[i]);
            if (i % 3 != 2)
                continue;
            double dev = 0;
            boost::shared_ptr<Arc2D> const want = LineArcProcessor::BuildPts2Arc(whole, dev, 1);
            bool const wantFits = dev != 4294967295.0 && offset >= dev;
            boost::shared_ptr<Arc2D> const got = window.Fit(offset);
            ASSERT_EQ(static_cast<bool>(got), wantFits) << "trial " << trial << " points " << i + 1;
            if (!got) {
                ++refused;
                continue;
            }
            ++fitted;
            EXPECT_EQ(got->GetCenterPoint().X(), want->GetCenterPoint().X());
            EXPECT_EQ(got->GetCenterPoint().Y(), want->GetCenterPoint().Y());
            EXPECT_EQ(got->GetRadius(), want->GetRadius());
            EXPECT_EQ(got->GetStartAngle(), want->GetStartAngle());
            EXPECT_EQ(got->GetSweepAngle(), want->GetSweepAngle());
        }
    }
    EXPECT_GT(fitted, 500);
    EXPECT_GT(refused, 500);
}

} // namespace
} // namespace Quorvant
