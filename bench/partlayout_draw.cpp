// One redraw of a sheet of about 1,000 copies (a 20 x 25 grid of the small square and 500
// placements of the fixture parts) on a 2000 x 1000 off-screen viewport, at two zooms: one
// unit per pixel (most holes at or below 15 pixels, their features left out) and two pixels
// per unit (every loop above 15 pixels, all features drawn).
//
// Anchor: the loops alone, DrawNormalStatusLoop for every copy and loop feature (the floor of
// any drawing of the sheet).
#include "partlayout/model/PartPmtDrawer.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometryfeature/editor/PatternLoopDrawer.h"
#include "options/QVOptionInfo.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1000;

struct Sheet {
    Sheet()
    {
        view = MakeOffscreenViewPort(kWidth, kHeight);
        if (!view) {
            std::cerr << "no off-screen viewport\n";
            std::abort();
        }
        sheet.GenerateLayout(74, 501);
        for (const PartPlacementPtr& p : *sheet.Placements())
            copies += p->GetAllRepeatData()->size();
    }
    void Zoom(double pixelsPerUnit) const { view->SetDrawingArea(kWidth / pixelsPerUnit, kWidth, kHeight, 0, 0); }

    SheetFixture sheet;
    boost::shared_ptr<GlViewPort> view;
    size_t copies = 0;
};

Sheet& TheSheet()
{
    static Sheet sheet;
    return sheet;
}

void Redraw(benchmark::State& state, double pixelsPerUnit)
{
    Sheet& s = TheSheet();
    s.Zoom(pixelsPerUnit);
    PartPmtDrawer drawer(s.view);
    for (auto _ : state) {
        s.view->ClearScreen();
        drawer.DrawPartPlacements(s.sheet.Placements().get());
        glFinish();
    }
    state.counters["copies"] = static_cast<double>(s.copies);
}

void RedrawMostHolesSmall(benchmark::State& state)
{
    Redraw(state, 1.0);
}

void RedrawAllFeatures(benchmark::State& state)
{
    Redraw(state, 2.0);
}

void LoopsAloneFloor(benchmark::State& state)
{
    Sheet& s = TheSheet();
    s.Zoom(1.0);
    PatternLoopDrawer loops(s.view);
    for (auto _ : state) {
        s.view->ClearScreen();
        for (const PartPlacementPtr& p : *s.sheet.Placements()) {
            const auto copies = p->GetAllRepeatData();
            for (const Matrix2D& copy : *copies)
                for (const PatternLoopCutFeaturePtr& f : *p->GetCamData()->GetLoopFeatureList())
                    loops.DrawNormalStatusLoop(f->GetPatternLoop(), f->GetLoopTool()->GetToolColor(), copy);
        }
        glFinish();
    }
    state.counters["copies"] = static_cast<double>(s.copies);
}

} // namespace

BENCHMARK(RedrawMostHolesSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(RedrawAllFeatures)->Unit(benchmark::kMillisecond);
BENCHMARK(LoopsAloneFloor)->Unit(benchmark::kMillisecond);
