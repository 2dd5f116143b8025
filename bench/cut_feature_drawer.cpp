// One frame of a part of 10,000 loops with all their cutting features, drawn off screen with
// PatternLoopCutFeatureDrawer::DrawLoopFeature: a 100 x 100 grid of 4 x 4 squares, of which
// the view shows a tenth of them (90 % of the loops lie off view). The loops off view must
// cost one rectangle test each: no GL primitive and no option read (the counter "reads" is
// the number of QVOptionInfo::GetInstance calls per frame; range 1 moves the view off the
// part, where it must be 0). Anchor: PatternLoopDrawer::DrawPatternLoopList of the same loops.
#include "cutfeature/PatternLoopCutFeatureList.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/editor/PatternLoopCutFeatureDrawer.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometryfeature/PatternLoopList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "geometryfeature/tests/support/LoopBuilders.h"

#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "options/QVOptionInfo.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kSize = 1024;
constexpr int kGrid = 100;
constexpr double kPitch = 10;
constexpr double kSide = 5; // 16 px on screen: features are drawn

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

struct Scene {
    PatternLoopListPtr loops = boost::make_shared<PatternLoopList>();
    PatternLoopCutFeatureListPtr features = boost::make_shared<PatternLoopCutFeatureList>();
};

Scene const& TheScene()
{
    static Scene scene = [] {
        Scene s;
        for (int r = 0; r < kGrid; ++r)
            for (int c = 0; c < kGrid; ++c) {
                double const x = c * kPitch;
                double const y = r * kPitch;
                IPatternLoopPtr loop =
                    PointLoop({Point2D(x, y), Point2D(x + kSide, y), Point2D(x + kSide, y + kSide), Point2D(x, y + kSide)});
                PatternLoopProcessor::UpdateCacheEx(loop);
                s.loops->push_back(loop);
            }
        ParamConfigPtr const config = CutRules::Config();
        PatternLoopCutFeatureManager::AssignFeatures(s.loops.get(), s.features, config.get(), 1, Matrix2D());
        return s;
    }();
    return scene;
}

// Range 0: the view shows a tenth of the loops; 1: no loop at all.
bool Ready(benchmark::State& state, boost::shared_ptr<GlViewPort> const& vp)
{
    if (!vp) {
        state.SkipWithError("no off-screen OpenGL context");
        return false;
    }
    vp->BindRendContext();
    // A square view over a tenth of the part's area: about 1,000 loops.
    double const width = kGrid * kPitch / std::sqrt(10.0);
    vp->SetDrawingArea(width, kSize, kSize, state.range(0) == 0 ? 0 : -2 * width, 0);
    TheScene();
    return true;
}

void BM_DrawLoopFeature(benchmark::State& state)
{
    auto vp = Viewport();
    if (!Ready(state, vp))
        return;
    PatternLoopCutFeatureDrawer drawer(vp);
    uint64_t const before = QVOptionInfo::GetInstanceCount();
    for (auto _ : state) {
        vp->ClearScreen();
        for (PatternLoopCutFeaturePtr const& feature : *TheScene().features)
            drawer.DrawLoopFeature(feature);
        glFinish();
    }
    state.counters["reads"] = benchmark::Counter(static_cast<double>(QVOptionInfo::GetInstanceCount() - before) /
                                                 static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(TheScene().features->size()));
}

void BM_DrawPatternLoopListAnchor(benchmark::State& state)
{
    auto vp = Viewport();
    if (!Ready(state, vp))
        return;
    PatternLoopDrawer drawer(vp);
    for (auto _ : state) {
        vp->ClearScreen();
        drawer.DrawPatternLoopList(TheScene().loops, Matrix2D());
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(TheScene().loops->size()));
}

} // namespace

BENCHMARK(BM_DrawLoopFeature)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawPatternLoopListAnchor)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
