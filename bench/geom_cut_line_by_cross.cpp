// LineArcProcessor::CutLineByCross, the hot path under every polygon operation, against the
// all-pairs reference on the same seeded input: short random segments spread along x (few
// overlap in x, so the sweep should grow near-linearly), and a drawing-like soup of part
// outlines whose arcs are tessellated at 0.0052. The ratio of the two runs is the gain of the
// sweep; no figure is asserted.
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/tests/NaiveLineCut.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace Quorvant;

namespace {

constexpr double Pi = 3.141592653589793;

boost::shared_ptr<Line2D> Ln(Point2D const& a, Point2D const& b)
{
    return boost::shared_ptr<Line2D>(new Line2D(a, b));
}

// n segments of length up to 1 in a strip n / 10 long and 10 high.
Line2DList RandomSegments(int n)
{
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> x(0, n / 10.0), y(0, 10), len(0.05, 1), ang(0, 2 * Pi);
    Line2DList l;
    for (int i = 0; i < n; ++i) {
        Point2D a(x(rng), y(rng));
        double d = len(rng), t = ang(rng);
        l.push_back(Ln(a, Point2D(a.X() + d * std::cos(t), a.Y() + d * std::sin(t))));
    }
    return l;
}

void AppendArc(Line2DList& l, Point2D const& c, double r, double a0, double sweep)
{
    boost::shared_ptr<Arc2D> arc(new Arc2D(c, r, a0, sweep));
    boost::shared_ptr<Line2DList> pieces = LineArcProcessor::DevideArcToLine(arc, 0.0052);
    l.insert(l.end(), pieces->begin(), pieces->end());
}

// A g x g grid of 50 x 30 plates with rounded corners (radius 5) and a round hole, touching
// their neighbours' gaps by 2, plus a cross-cut line through every row, as a drawing's soup.
Line2DList DrawingSoup(int g)
{
    Line2DList l;
    for (int i = 0; i < g; ++i) {
        for (int j = 0; j < g; ++j) {
            double x = i * 52.0, y = j * 32.0;
            l.push_back(Ln(Point2D(x + 5, y), Point2D(x + 45, y)));
            AppendArc(l, Point2D(x + 45, y + 5), 5, -Pi / 2, Pi / 2);
            l.push_back(Ln(Point2D(x + 50, y + 5), Point2D(x + 50, y + 25)));
            AppendArc(l, Point2D(x + 45, y + 25), 5, 0, Pi / 2);
            l.push_back(Ln(Point2D(x + 45, y + 30), Point2D(x + 5, y + 30)));
            AppendArc(l, Point2D(x + 5, y + 25), 5, Pi / 2, Pi / 2);
            l.push_back(Ln(Point2D(x, y + 25), Point2D(x, y + 5)));
            AppendArc(l, Point2D(x + 5, y + 5), 5, Pi, Pi / 2);
            AppendArc(l, Point2D(x + 25, y + 15), 6, 0, 2 * Pi);
        }
        l.push_back(Ln(Point2D(i * 52.0 + 25, -5), Point2D(i * 52.0 + 25, g * 32.0)));
    }
    return l;
}

boost::shared_ptr<Line2DList> Copy(Line2DList const& l)
{
    boost::shared_ptr<Line2DList> c(new Line2DList);
    for (auto const& line : l)
        c->push_back(Ln(line->GetStartPoint(), line->GetEndPoint()));
    return c;
}

void Sweep(benchmark::State& state, Line2DList const& input)
{
    size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        boost::shared_ptr<Line2DList> l = Copy(input);
        state.ResumeTiming();
        LineArcProcessor::CutLineByCross(l);
        pieces = l->size();
        benchmark::DoNotOptimize(l->data());
    }
    state.counters["lines"] = static_cast<double>(input.size());
    state.counters["pieces"] = static_cast<double>(pieces);
}

void Naive(benchmark::State& state, Line2DList const& input)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Testing::NaiveCutLineByCross(input)->data());
    state.counters["lines"] = static_cast<double>(input.size());
}

void RandomSweep(benchmark::State& state) { Sweep(state, RandomSegments(static_cast<int>(state.range(0)))); }
void RandomNaive(benchmark::State& state) { Naive(state, RandomSegments(static_cast<int>(state.range(0)))); }
void DrawingSweep(benchmark::State& state) { Sweep(state, DrawingSoup(static_cast<int>(state.range(0)))); }
void DrawingNaive(benchmark::State& state) { Naive(state, DrawingSoup(static_cast<int>(state.range(0)))); }

} // namespace

BENCHMARK(RandomSweep)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The reference is quadratic: 10^5 lines would take minutes.
BENCHMARK(RandomNaive)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawingSweep)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawingNaive)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);
