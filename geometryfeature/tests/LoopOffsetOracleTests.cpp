// The polygon offset against Clipper's mitred offset on seeded random simple polygons whose
// corners all lie between 30 and 330 degrees, offset by well under the narrowest width and
// the shortest edge: the enclosed areas must agree. And on seeded combs whose outward offset
// crosses itself where gaps close: the loop kept is Clipper's outline.
#include "support/LoopBuilders.h"

#include "geometrybase/Line2D.h"
#include "geometrybase/PolygonBuilder.h"
#include "geometryfeature/PatternLoopProcessor.h"

#include <gtest/gtest.h>
#include <polyclipping/clipper.hpp>

#include <cmath>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

double const kScale = 1e6;

// n points counter-clockwise around the origin, angles evenly spaced with jitter and radii
// varying a little from step to step.
std::vector<Point2D> JitteredStar(std::mt19937_64& rng, int n)
{
    double const step = MathEx::TWO_PI / n;
    std::uniform_real_distribution<double> jitter(-0.3, 0.3), u(-1, 1);
    std::vector<Point2D> pts;
    double r = 100;
    for (int i = 0; i < n; ++i) {
        double const a = (i + jitter(rng)) * step;
        r = std::clamp(r + 100 * step * 0.6 * u(rng), 60.0, 140.0);
        pts.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return pts;
}

// The inner angle at every vertex of the counter-clockwise polygon lies in [30, 330] degrees.
bool CornersModerate(std::vector<Point2D> const& pts)
{
    size_t const n = pts.size();
    for (size_t i = 0; i < n; ++i) {
        Vector2D const in(pts[(i + n - 1) % n], pts[i]);
        Vector2D const out(pts[i], pts[(i + 1) % n]);
        double const turn = in.AngleTo(out); // left turn positive
        double const inner = MathEx::PI - turn;
        if (inner < MathEx::PI / 6 || inner > 11 * MathEx::PI / 6)
            return false;
    }
    return true;
}

// The smallest of the edge lengths and of the distances from each vertex to the edges not
// touching it: an offset well under half of it changes no topology.
double NarrowestFeature(std::vector<Point2D> const& pts)
{
    size_t const n = pts.size();
    double m = 1e300;
    for (size_t i = 0; i < n; ++i) {
        Line2D const edge(pts[i], pts[(i + 1) % n]);
        m = std::min(m, edge.GetLength());
        for (size_t k = 0; k < n; ++k) {
            if (k == i || k == (i + 1) % n)
                continue;
            m = std::min(m, edge.Distance(pts[k]));
        }
    }
    return m;
}

// Clipper's mitred offset of the counter-clockwise polygon, its paths with their signed areas.
std::vector<double> ClipperPathAreas(std::vector<Point2D> const& pts, double delta)
{
    ClipperLib::Path path;
    for (Point2D const& p : pts)
        path.emplace_back(std::llround(p.X() * kScale), std::llround(p.Y() * kScale));
    ClipperLib::ClipperOffset offset(10.0);
    offset.AddPath(path, ClipperLib::jtMiter, ClipperLib::etClosedPolygon);
    ClipperLib::Paths out;
    offset.Execute(out, delta * kScale);
    std::vector<double> areas;
    for (ClipperLib::Path const& p : out)
        areas.push_back(ClipperLib::Area(p) / (kScale * kScale));
    return areas;
}

double ClipperArea(std::vector<Point2D> const& pts, double delta)
{
    double area = 0;
    for (double a : ClipperPathAreas(pts, delta))
        area += a;
    return area;
}

// A plate 0 <= y <= 50 with teeth on top, counter-clockwise: seeded widths and gaps of 1 to 3
// and heights of 2 to 6, none of the gaps within 0.2 of twice the distance d (where a gap would
// thin to a sliver instead of closing or staying open).
std::vector<Point2D> Comb(std::mt19937_64& rng, int teeth, double d)
{
    std::uniform_real_distribution<double> size(1, 3), height(2, 6);
    auto away = [&] {
        double v = size(rng);
        while (std::fabs(v - 2 * d) < 0.2)
            v = size(rng);
        return v;
    };
    std::vector<Point2D> top; // left to right
    double x = 0;
    for (int t = 0; t < teeth; ++t) {
        x += away();
        double const w = away(), h = height(rng);
        top.emplace_back(x, 50);
        top.emplace_back(x, 50 + h);
        top.emplace_back(x + w, 50 + h);
        top.emplace_back(x + w, 50);
        x += w;
    }
    x += away();
    std::vector<Point2D> pts{Point2D(0, 0), Point2D(x, 0), Point2D(x, 50)};
    pts.insert(pts.end(), top.rbegin(), top.rend());
    pts.emplace_back(0, 50);
    return pts;
}

double LoopArea(PolygonPatternLoopPtr const& loop)
{
    return std::fabs(
        PolygonBuilder::BuildPolyFromLineArc(loop->GetPath_of_openLoop(), POLY_FROM_ARC_CHORD, 1e-6, 0)->GetArea());
}

TEST(LoopOffsetOracle, AreasAgreeWithClipperMitredOffset)
{
    int tested = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        std::mt19937_64 rng(seed);
        int const n = 8 + static_cast<int>((seed * 7) % 53);
        std::vector<Point2D> pts;
        for (int attempt = 0; attempt < 200; ++attempt) {
            pts = JitteredStar(rng, n);
            if (CornersModerate(pts))
                break;
            pts.clear();
        }
        if (pts.empty())
            continue;
        double const d = 0.05 * NarrowestFeature(pts);
        for (int direction : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " n " << n << " d " << d << " direction "
                                            << direction);
            PolygonPatternLoopPtr loop = PointLoop(pts);
            ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, direction, d, {}), 1);
            double const expected = ClipperArea(pts, direction == 0 ? d : -d);
            EXPECT_NEAR(LoopArea(loop), expected, 1e-6 * expected);
            EXPECT_EQ(loop->GetDirection(), DIRECTION_CCW);
        }
        ++tested;
    }
    EXPECT_GE(tested, 30);
}

// Outward by more than half of some gaps the offset crosses itself in each of them, and the
// loop is split; the one outline left must be Clipper's (its only path: the closed gaps leave
// no hole), also on combs of a few hundred teeth. Inward the teeth narrower than twice the
// distance vanish and the offset crosses itself in each of them; the body left, with the
// wider teeth, must again be Clipper's one path.
TEST(LoopOffsetOracle, SelfCrossingOffsetsKeepClippersOutline)
{
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        std::mt19937_64 rng(seed);
        int const teeth = seed % 4 == 0 ? 400 : 5 + static_cast<int>((seed * 11) % 40);
        double const d = std::uniform_real_distribution<double>(0.7, 1.4)(rng);
        std::vector<Point2D> const pts = Comb(rng, teeth, d);
        for (int direction : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " teeth " << teeth << " d " << d << " direction "
                                            << direction);
            std::vector<double> const clipper = ClipperPathAreas(pts, direction == 0 ? d : -d);
            ASSERT_EQ(clipper.size(), 1u);
            PolygonPatternLoopPtr loop = PointLoop(pts);
            ASSERT_EQ(PatternLoopProcessor::OffsetPolyLoop(loop, direction, d, {}), 1);
            EXPECT_NEAR(LoopArea(loop), clipper[0], 1e-7 * clipper[0]);
            EXPECT_EQ(loop->GetDirection(), DIRECTION_CCW);
            // Fewer corners than before: each closed gap or vanished tooth takes its four
            // with it.
            EXPECT_LT(loop->GetLoopNodes()->size(), pts.size());
        }
    }
}

} // namespace
