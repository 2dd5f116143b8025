// One frame of a sheet-like scene drawn off screen: 2,000 placements of a part of 20 loops
// (an outer contour and 19 holes, each a polygon loop of 16 lines). PatternLoopDrawer's
// level of detail (points and small circles for loops of a few pixels, nothing off screen)
// against the same loops drawn in full with LineArc2DDrawer::DrawLineArc2Ds. The view shows
// the whole sheet (placements a few pixels wide) or a zoomed quarter of it (range 1).
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/LineArc2DDrawer.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <vector>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kSize = 512;
constexpr int kColumns = 50;
constexpr int kRows = 40;
constexpr double kPitch = 60; // world units between placements; a part is 50 wide

boost::shared_ptr<GlViewPort> Viewport()
{
    static boost::shared_ptr<GlViewPort> vp = [] {
        auto v = boost::make_shared<GlViewPort>();
        if (!v->InitEnv(boost::make_shared<EglSurface>(kSize, kSize), 1e-5, 10000))
            return boost::shared_ptr<GlViewPort>();
        v->SetBackgroundColor(0);
        v->SetDrawColor(0xFFFFFF);
        return v;
    }();
    return vp;
}

PolygonPatternLoopPtr Ring(Point2D const& centre, double radius)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < 16; ++i) {
        const double a = MathEx::TWO_PI * i / 16;
        pts.emplace_back(centre.X() + radius * std::cos(a), centre.Y() + radius * std::sin(a));
    }
    auto loop = PointLoop(pts);
    PatternLoopProcessor::UpdateCache(loop);
    return loop;
}

// The part: an outer contour of radius 25 and 19 holes of radius 1 to 3.
PatternLoopListPtr const& Part()
{
    static PatternLoopListPtr loops = [] {
        auto list = boost::make_shared<PatternLoopList>();
        list->push_back(Ring(Point2D(25, 25), 25));
        for (int i = 0; i < 19; ++i) {
            const double a = MathEx::TWO_PI * i / 19;
            list->push_back(Ring(Point2D(25 + 15 * std::cos(a), 25 + 15 * std::sin(a)), 1 + i % 3));
        }
        return list;
    }();
    return loops;
}

std::vector<Matrix2D> const& Placements()
{
    static std::vector<Matrix2D> placements = [] {
        std::vector<Matrix2D> all;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c) {
                Matrix2D m;
                m.SetTransfer(Vector2D(c * kPitch, r * kPitch));
                all.push_back(m);
            }
        return all;
    }();
    return placements;
}

bool Ready(benchmark::State& state, boost::shared_ptr<GlViewPort> const& vp)
{
    if (!vp) {
        state.SkipWithError("no off-screen OpenGL context");
        return false;
    }
    vp->BindRendContext();
    // Range 0: the whole sheet; 1: a quarter of its width.
    const double width = state.range(0) == 0 ? kColumns * kPitch : kColumns * kPitch / 4;
    vp->SetDrawingArea(width, kSize, kSize, 0, 0);
    return true;
}

void BM_PatternLoopDrawer(benchmark::State& state)
{
    auto vp = Viewport();
    if (!Ready(state, vp))
        return;
    PatternLoopDrawer drawer(vp);
    for (auto _ : state) {
        vp->ClearScreen();
        for (Matrix2D const& m : Placements())
            drawer.DrawPatternLoopList(Part(), m);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Placements().size() * Part()->size()));
}

void BM_FullLoopsAnchor(benchmark::State& state)
{
    auto vp = Viewport();
    if (!Ready(state, vp))
        return;
    const LineArc2DDrawer drawer(vp);
    for (auto _ : state) {
        vp->ClearScreen();
        for (Matrix2D const& m : Placements())
            for (IPatternLoopPtr const& loop : *Part())
                drawer.DrawLineArc2Ds(loop->GetCacheData()->GetLoopLineArc2Ds().get(), m);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(Placements().size() * Part()->size()));
}

} // namespace

BENCHMARK(BM_PatternLoopDrawer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLoopsAnchor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
