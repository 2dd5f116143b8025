// Point-by-point line fitting (OptimizeToLine_3) and arc fitting (OptimizeToArc_2) of
// polylines of 10^3 to 3·10^4 segments, against Douglas-Peucker simplification
// (boost::geometry::simplify) at the same tolerance on the same points. Three shapes: a noisy
// circle (many short runs), long straight runs (one run per side), a 1,000-segment arc
// repeated (long runs for arc fitting), and one arc and one straight run that grow to 16,000
// segments (shapes 3 and 4, where a fit that grows with the square of a run shows), and the
// one arc over three quarters and over 0.999 of a turn (shapes 5 and 6: the fit's window
// grows past a half turn). The counters report the vertices left.
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/PolygonPattern.h"
#include "geometrybase/Line2D.h"
#include "utility/MathEx.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/make_shared.hpp>

#include <cmath>
#include <random>
#include <vector>

using namespace Quorvant;

namespace {

constexpr double kTolerance = 0.01;

enum Shape {
    NoisyCircle = 0,
    StraightRuns = 1,
    LongArcs = 2,
    OneArc = 3,
    OneStraightRun = 4,
    ThreeQuarterArc = 5,
    AlmostFullArc = 6
};

std::vector<Point2D> Points(Shape shape, int n)
{
    std::vector<Point2D> pts;
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> noise(-0.004, 0.004);
    for (int i = 0; i <= n; ++i) {
        double const t = static_cast<double>(i) / n;
        switch (shape) {
        case NoisyCircle: {
            double const a = MathEx::TWO_PI * t, r = 500 + noise(rng);
            pts.emplace_back(r * std::cos(a), r * std::sin(a));
            break;
        }
        case StraightRuns: {
            // A zigzag of sides 1,000 segments long, turning 30 degrees.
            double const a = (i / 1000) % 2 == 0 ? 0 : MathEx::PI / 6;
            pts.push_back(i == 0 ? Point2D() : Point2D(pts.back().X() + std::cos(a), pts.back().Y() + std::sin(a)));
            break;
        }
        case OneArc:
        case ThreeQuarterArc:
        case AlmostFullArc: {
            // One arc of radius 1000 over 90 degrees, three quarters or 0.999 of a turn,
            // whatever n.
            double const turn = shape == OneArc ? 0.25 : shape == ThreeQuarterArc ? 0.75 : 0.999;
            double const a = MathEx::TWO_PI * turn * t;
            pts.emplace_back(1000 * std::cos(a), 1000 * std::sin(a));
            break;
        }
        case OneStraightRun:
            // One straight run of unit segments, each vertex off the line by up to 0.004.
            pts.emplace_back(static_cast<double>(i), i == 0 || i == n ? 0.0 : noise(rng));
            break;
        case LongArcs: {
            // Arcs of 1,000 segments, 0.09 degrees each, alternating their sense.
            int const arc = i / 1000;
            double const local = (i % 1000) * MathEx::PI / 2000;
            double const cx = arc * 2000.0;
            double const sign = arc % 2 == 0 ? 1 : -1;
            pts.emplace_back(cx + 1000 * std::sin(local), sign * 1000 * (1 - std::cos(local)));
            break;
        }
        }
    }
    return pts;
}

PolygonPatternPtr Polyline(std::vector<Point2D> const& pts)
{
    LineArc2DListPtr elems(new LineArc2DList);
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        elems->push_back(boost::make_shared<Line2D>(pts[i], pts[i + 1]));
    return boost::make_shared<PolygonPattern>(elems);
}

template <void (*Fit)(PolygonPatternPtr const&, double)>
void BM_Fit(benchmark::State& state)
{
    std::vector<Point2D> const pts = Points(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PolygonPatternPtr const poly = Polyline(pts);
        state.ResumeTiming();
        Fit(poly, kTolerance);
        left = poly->GetConnectedLineArc2Ds()->size() + 1;
    }
    state.counters["vertices"] = static_cast<double>(left);
}

void LineFit(PolygonPatternPtr const& p, double tol)
{
    PatternLoopProcessor::OptimizeToLine_3(p, tol);
}

void ArcFit(PolygonPatternPtr const& p, double tol)
{
    PatternLoopProcessor::OptimizeToArc_2(p, tol);
}

void BM_DouglasPeucker(benchmark::State& state)
{
    namespace bg = boost::geometry;
    using BgPoint = bg::model::d2::point_xy<double>;
    std::vector<Point2D> const pts = Points(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    bg::model::linestring<BgPoint> line;
    for (Point2D const& p : pts)
        line.emplace_back(p.X(), p.Y());
    size_t left = 0;
    for (auto _ : state) {
        bg::model::linestring<BgPoint> out;
        bg::simplify(line, out, kTolerance);
        left = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["vertices"] = static_cast<double>(left);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int shape : {NoisyCircle, StraightRuns, LongArcs})
        for (int n : {1000, 10000, 30000})
            b->Args({shape, n});
    for (int shape : {OneArc, OneStraightRun, ThreeQuarterArc, AlmostFullArc})
        for (int n : {1000, 4000, 16000})
            b->Args({shape, n});
    b->ArgNames({"shape", "segments"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Fit<LineFit>)->Name("OptimizeToLine_3")->Apply(Sizes);
BENCHMARK(BM_Fit<ArcFit>)->Name("OptimizeToArc_2")->Apply(Sizes);
BENCHMARK(BM_DouglasPeucker)->Name("DouglasPeucker")->Apply(Sizes);

} // namespace
