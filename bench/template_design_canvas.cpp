// The design canvas's paint of a page with 2,000 boxes of which 200 are selected, and finding
// the entity under a point on it; the anchor is the page drawn alone by the template drawer.
// Budget: a paint within 30 ms.
#include "templatedesign/canvas/TplCanvasController.h"

#include "reporttemplate/edit/CairoTplCanvas.h"
#include "reporttemplate/edit/ReportTplDrawer.h"
#include "reporttemplate/model/BoxTplEntity.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>
#include <cairo.h>

using namespace Quorvant;

namespace {

// Measures how long the design canvas takes to paint a crowded page, against the template drawer
// painting the same page alone, and how long it takes to find the entity under a point. A Scene
// joins a page of overlapping boxes to a canvas controller whose host does nothing, so no window
// is needed. The paint benchmarks draw into a Cairo image in memory. Scene and image are made
// before the timed loops, so only painting or searching is measured.
extern "C" const char* __asan_default_options()
{
    // This switches off only the leak check; AddressSanitizer's other checks stay on.
    return "detect_leaks=0";
}

constexpr int kWidth = 793;
constexpr int kHeight = 1122;

class NoWindow : public ITplDesignHost {
public:
    // One larger than the page each way, 794 x 1123, the same size as the image surfaces below.
    QvSize GetClientSize() const override { return {kWidth + 1, kHeight + 1}; }
    void Repaint() override {}
    void ApplyScrollBar(bool, const TplScrollBar&) override {}
    void SetCanvasCursor(const TplCanvasCursor&) override {}
    void CaptureMouse() override {}
    void ReleaseMouse() override {}
    void TakeFocus() override {}
    void DrawBand(const QvRect&) override {}
    void EraseBand() override {}
    void SendStatusText(const std::string&) override {}
    void SendViewCommand(int) override {}
    void ShowWarning(const std::string&, const std::string&) override {}
    void PopupMenu(const std::vector<TplMenuItem>&, QvPoint) override {}
};

ReportTplPagePtr MakePage()
{
    auto page = boost::make_shared<ReportTplPage>();
    page->SetPaperWidth(kWidth);
    page->SetPaperHeight(kHeight);
    TplEntityListPtr entities(new TplEntityList);
    for (int i = 0; i < 2000; ++i) {
        ITplEntityPtr box(new BoxTplEntity);
        // The remainders spread the boxes the same way in every run and keep them on the page: x
        // is at most 752, so the right edge is at most 792. Box 21 wraps round to (24, 21). No two
        // boxes get the same corner.
        const int x = (i * 37) % (kWidth - 40), y = (i * 53) % (kHeight - 30);
        box->SetEntityRect({x, y, x + 40, y + 30});
        entities->push_back(box);
    }
    page->SetTplEntityList(entities);
    page->SetEntityGroupList(EntityGroupListPtr(new EntityGroupList));
    return page;
}

struct Scene {
    Scene() : canvas(host, 1, RGB(255, 255, 255), RGB(128, 128, 128))
    {
        canvas.SetReportTplPage(page);
        // Selects everything, so the page must be set first; the resize then cuts the selection
        // from 2,000 boxes to 200.
        canvas.OnKeyDown('A', true);
        canvas.GetSelection()->resize(200);
    }
    // Host and page are declared before the canvas because its constructor and set-up use them.
    NoWindow host;
    ReportTplPagePtr page = MakePage();
    TplCanvasController canvas;
};

void BM_CanvasPaint(benchmark::State& state)
{
    Scene scene;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth + 1, kHeight + 1);
    CairoTplCanvas target(DrawTarget::OnSurface(surface));
    for (auto _ : state)
        scene.canvas.Paint(target);
    cairo_surface_destroy(surface);
}

void BM_PageDrawnAlone(benchmark::State& state)
{
    Scene scene;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth + 1, kHeight + 1);
    CairoTplCanvas target(DrawTarget::OnSurface(surface));
    // Draws the page of an equal Scene without going through the controller, so the difference
    // from BM_CanvasPaint is what the canvas adds.
    for (auto _ : state)
        ReportTplDrawer::DrawReportTpl(scene.page, target, {0, 0, kWidth + 1, kHeight + 1}, 1.0);
    cairo_surface_destroy(surface);
}

void BM_EntityAtPoint(benchmark::State& state)
{
    Scene scene;
    int i = 0;
    for (auto _ : state) {
        // The point moves on each pass, so the time is not that of one lucky or unlucky spot. Pass
        // 60 asks at (780, 420), and pass 61 wraps to (0, 427).
        benchmark::DoNotOptimize(
            TplCanvasController::GetEntityAtPoint(scene.page->GetTplEntityList(), {(i * 13) % kWidth, (i * 7) % kHeight}));
        ++i;
    }
}

} // namespace

BENCHMARK(BM_CanvasPaint)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageDrawnAlone)->Iterations(30)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntityAtPoint)->Unit(benchmark::kMicrosecond);
