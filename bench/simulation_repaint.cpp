// One repaint of a cutting simulation with 150,000 shapes shown (rapid moves, straight cuts,
// arcs and cuts along parts' loops, as a sheet's path mixes them) on a 2000 x 1000 off-screen
// viewport showing the whole 3000 x 1500 sheet, in the simulation's colour at width 2.
//
//   CachedRepaint     the vertex cache, in step with the shown list: two array draws
//   DrawerImmediate   anchor: DrawSequenceSimulateShapes(shapes, false), one call per vertex
//   CacheTick         the cache taking one tick of 500 shapes (speed 7) onto 149,500
//   CacheRebuild      the whole cache made again, as after a zoom
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/CutSimulateShape.h"
#include "cutsequence/SimulationVertexCache.h"
#include "cutsequence/TraceLineSimulateShape.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/EglSurface.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <cstdlib>
#include <iostream>

using namespace Quorvant;

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1000;
constexpr size_t kShapes = 150000;
constexpr size_t kTick = 500;

struct Run {
    Run()
    {
        view = boost::make_shared<GlViewPort>();
        if (!view->InitEnv(boost::make_shared<EglSurface>(kWidth, kHeight), 1e-5, 10000)) {
            std::cerr << "no off-screen viewport\n";
            std::abort();
        }
        view->SetDrawingArea(3000, kWidth, kHeight, 0, 0);
        view->SetDrawColor(RGB(255, 0, 0));
        view->SetLineWidth(2);
        // 15,000 cells of 20 x 15 mm, ten shapes each: a rapid move in, a lead, a contour
        // of four lines and two arcs along the part's loop, a connecting arc, a lead out.
        shapes = boost::make_shared<SequenceSimulateShapeList>();
        for (size_t c = 0; shapes->size() < kShapes; ++c) {
            double const x = (c % 150) * 20.0, y = (c / 150) * 15.0;
            auto line = [](double x1, double y1, double x2, double y2) {
                return boost::make_shared<Line2D>(Point2D(x1, y1), Point2D(x2, y2));
            };
            auto cut = [&](boost::shared_ptr<ILineArc2D> curve, int cutPart) {
                shapes->push_back(boost::make_shared<CutSimulateShape>(curve, curve->GetRectBox(), cutPart));
            };
            auto trace = line(x - 5, y - 3, x + 2, y + 2);
            shapes->push_back(boost::make_shared<TraceLineSimulateShape>(trace, trace->GetRectBox()));
            cut(line(x + 2, y + 2, x + 4, y + 4), 0);
            cut(line(x + 4, y + 4, x + 14, y + 4), 1);
            cut(boost::make_shared<Arc2D>(Point2D(x + 14, y + 7), 3.0, -M_PI / 2, M_PI), 1);
            cut(line(x + 14, y + 10, x + 4, y + 10), 1);
            cut(boost::make_shared<Arc2D>(Point2D(x + 4, y + 7), 3.0, M_PI / 2, M_PI), 1);
            cut(line(x + 4, y + 4, x + 4, y + 4.5), 1);
            cut(boost::make_shared<Arc2D>(Point2D(x + 6, y + 4.5), 2.0, M_PI, -M_PI / 2), 0);
            cut(line(x + 6, y + 6.5, x + 8, y + 6.5), 0);
            cut(line(x + 8, y + 6.5, x + 9, y + 8), 0);
        }
        shapes->resize(kShapes);
        cache.Sync(shapes.get(), *view);
    }

    boost::shared_ptr<GlViewPort> view;
    SequenceSimulateShapeListPtr shapes;
    SimulationVertexCache cache;
};

Run& TheRun()
{
    static Run run;
    return run;
}

void BM_CachedRepaint(benchmark::State& state)
{
    Run& r = TheRun();
    for (auto _ : state) {
        r.view->ClearScreen();
        r.cache.Sync(r.shapes.get(), *r.view);
        r.cache.Draw(*r.view);
        glFinish();
    }
    state.counters["vertices"] = static_cast<double>(r.cache.SolidVertexCount() + r.cache.StippledVertexCount());
}

void BM_DrawerImmediate(benchmark::State& state)
{
    Run& r = TheRun();
    CutSequenceDrawer drawer(r.view);
    for (auto _ : state) {
        r.view->ClearScreen();
        drawer.DrawSequenceSimulateShapes(r.shapes.get(), false);
        glFinish();
    }
}

void BM_CacheTick(benchmark::State& state)
{
    Run& r = TheRun();
    SequenceSimulateShapeList shown;
    shown.assign(r.shapes->begin(), r.shapes->end() - static_cast<long>(kTick));
    SimulationVertexCache cache;
    for (auto _ : state) {
        state.PauseTiming();
        shown.resize(kShapes - kTick);
        cache.Clear();
        cache.Sync(&shown, *r.view);
        shown.insert(shown.end(), r.shapes->end() - static_cast<long>(kTick), r.shapes->end());
        state.ResumeTiming();
        cache.Sync(&shown, *r.view);
    }
}

void BM_CacheRebuild(benchmark::State& state)
{
    Run& r = TheRun();
    SimulationVertexCache cache;
    for (auto _ : state) {
        cache.Clear();
        cache.Sync(r.shapes.get(), *r.view);
    }
}

} // namespace

BENCHMARK(BM_CachedRepaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawerImmediate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheTick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheRebuild)->Unit(benchmark::kMillisecond);
