// The preview of a 50 x 50 grid array while its grip moves it (2,500 copies per repaint) on
// the off-screen viewport: the action's repaint, which clones the control pattern once and
// moves that clone from copy to copy, against the anchor of a clone per copy. Aim: below
// 16 ms a frame.
// Release, median of 3 on the shared 8-core machine: 83.2 ms a frame before the state was
// set once for all copies and the arcs' directions were kept by start and sweep, 33.9 ms
// after (a busier run: 128 ms against 49.6 ms). What is left is mostly the software
// rasteriser's set-up of the 100 segments of every copy's circle.
#include "geometryfeature/CirclePattern.h"
#include "geometryfeature/GridArrayPattern.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/editor/AddArrayPatternCommand.h"
#include "geometryfeature/editor/EditGridArrayPatternAction.h"
#include "geometryfeature/editor/PatternDrawer.h"

#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Matrix2D.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

using namespace Quorvant;

namespace {

constexpr int kSize = 512;
constexpr int kCount = 50;
constexpr double kPitch = 10;

boost::shared_ptr<GlViewPort> Viewport()
{
    static boost::shared_ptr<GlViewPort> vp = [] {
        auto v = boost::make_shared<GlViewPort>();
        if (!v->InitEnv(boost::make_shared<EglSurface>(kSize, kSize), 1e-5, 10000))
            return boost::shared_ptr<GlViewPort>();
        v->SetBackgroundColor(0);
        v->SetDrawingArea(kCount * kPitch, kSize, kSize, -kPitch, -kPitch);
        return v;
    }();
    return vp;
}

struct Part {
    PatternListPtr patterns = boost::make_shared<PatternList>();
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    IPatternPtr control;
    boost::shared_ptr<GridArrayPattern> array;

    Part()
    {
        control = boost::make_shared<CirclePattern>(Point2D(0, 0), 3.0);
        control->UpdateCache();
        patterns->push_back(control);
        array = boost::make_shared<GridArrayPattern>(Point2D(0, 0), kPitch, kCount, kPitch, kCount);
        AddArrayPatternCommand(EditorData(), patterns, loops, array, control).Do();
    }
    ~Part()
    {
        // The array and its control pattern point to each other.
        array->SetControlPat(IPatternPtr());
        control->SetBeControlPat(IPatternPtr());
    }
};

void BM_GridPreviewOneClone(benchmark::State& state)
{
    auto vp = Viewport();
    if (!vp) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    vp->BindRendContext();
    Part part;
    EditGridArrayPatternAction action(part.patterns, part.loops, vp);
    action.SetEditPattern(part.array);
    action.SetGripPoint(Point2D(0, 0));
    double x = 1, y = 1;
    action.MovePoint(x, y);
    for (auto _ : state) {
        vp->ClearScreen();
        action.DrawBeforeFinish();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kCount * kCount);
}

void BM_GridPreviewCloneEachAnchor(benchmark::State& state)
{
    auto vp = Viewport();
    if (!vp) {
        state.SkipWithError("no off-screen OpenGL context");
        return;
    }
    vp->BindRendContext();
    Part part;
    PatternDrawer drawer(vp);
    for (auto _ : state) {
        vp->ClearScreen();
        for (int i = 0; i < kCount; ++i) {
            for (int j = 0; j < kCount; ++j) {
                IPatternPtr copy = boost::dynamic_pointer_cast<IPattern>(part.control->Clone());
                copy->SetBeControlPat(IPatternPtr());
                Matrix2D move;
                move.SetTransfer(Vector2D(1 + i * kPitch, 1 + j * kPitch));
                copy->Transform(move);
                copy->UpdateCache();
                drawer.DrawPat(copy);
            }
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kCount * kCount);
}

} // namespace

BENCHMARK(BM_GridPreviewOneClone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridPreviewCloneEachAnchor)->Unit(benchmark::kMillisecond);
