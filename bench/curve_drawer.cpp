// One frame of 10^4 and 10^5 mixed lines and arcs drawn off screen through
// LineArc2DDrawer::DrawLineArc2Ds (identity and a placement matrix), against direct
// DrawLinePoint2D / DrawArc2D calls on the same geometry: the drawer's overhead, and the
// frame time an editor can expect on the software rasteriser.
#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"
#include "geometrybase/Arc2D.h"
#include "geometrybase/Line2D.h"
#include "geometrybase/LineArc2DDrawer.h"
#include "geometrybase/LineArc2DList.h"
#include "utility/MathEx.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <map>

namespace {

using namespace Quorvant;

constexpr int kSize = 512;

boost::shared_ptr<GlViewPort> Viewport()
{
    static boost::shared_ptr<GlViewPort> vp = [] {
        auto v = boost::make_shared<GlViewPort>();
        if (!v->InitEnv(boost::make_shared<EglSurface>(kSize, kSize), 1e-5, 10000))
            return boost::shared_ptr<GlViewPort>();
        v->SetDrawingArea(kSize, kSize, kSize, 0, 0);
        v->SetBackgroundColor(0);
        v->SetDrawColor(0xFFFFFF);
        return v;
    }();
    return vp;
}

// Every other element an arc of sweep within (pi/2, pi], the rest lines, spread over the view.
LineArc2DList const& Curves(int count)
{
    static std::map<int, LineArc2DList> lists;
    LineArc2DList& list = lists[count];
    if (list.empty()) {
        for (int i = 0; i < count; ++i) {
            const double t = i * 0.618;
            const Point2D p(256 + 200 * std::cos(t), 256 + 200 * std::sin(t));
            if (i % 2 == 0)
                list.push_back(boost::make_shared<Line2D>(p, Point2D(double((i * 13) % kSize), double((i * 3) % kSize))));
            else
                list.push_back(boost::make_shared<Arc2D>(p, 5.0 + i % 40, t, 2.0 + (i % 7) * 0.1));
        }
    }
    return list;
}

bool Ready(benchmark::State& state, boost::shared_ptr<GlViewPort> const& vp)
{
    if (!vp) {
        state.SkipWithError("no off-screen OpenGL context");
        return false;
    }
    vp->BindRendContext();
    return true;
}

void BM_DrawLineArc2Ds(benchmark::State& state)
{
    auto vp = Viewport();
    if (!Ready(state, vp))
        return;
    const int count = static_cast<int>(state.range(0));
    LineArc2DList const& curves = Curves(count);
    Matrix2D placement;
    if (state.range(1) != 0)
        placement.SetRotateBy(Point2D(256, 256), 0.3);
    const LineArc2DDrawer drawer(vp);
    for (auto _ : state) {
        vp->ClearScreen();
        drawer.DrawLineArc2Ds(&curves, placement);
        glFinish();
    }
    // The time of one iteration is the frame time.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DirectPrimitives(benchmark::State& state)
{
    auto vp = Viewport();
    if (!Ready(state, vp))
        return;
    const int count = static_cast<int>(state.range(0));
    LineArc2DList const& curves = Curves(count);
    // The primitive arguments, computed once outside the loop.
    struct Call {
        bool arc;
        double a, b, c, d, e;
    };
    std::vector<Call> calls;
    calls.reserve(curves.size());
    for (auto const& curve : curves) {
        if (curve->GetType() == LINE_2D) {
            const Point2D s = curve->GetStartPoint();
            const Point2D e = curve->GetEndPoint();
            calls.push_back({false, s.X(), s.Y(), e.X(), e.Y(), 0});
        } else {
            auto const& arc = static_cast<Arc2D const&>(*curve);
            calls.push_back({true, arc.GetCenterPoint().X(), arc.GetCenterPoint().Y(), arc.GetRadius(),
                             arc.GetStartAngle(), arc.GetSweepAngle()});
        }
    }
    for (auto _ : state) {
        vp->ClearScreen();
        for (Call const& c : calls) {
            if (c.arc)
                vp->DrawArc2D(c.a, c.b, c.c, c.d, c.e);
            else
                vp->DrawLinePoint2D(c.a, c.b, c.c, c.d);
        }
        glFinish();
    }
    // The time of one iteration is the frame time.
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_DrawLineArc2Ds)->ArgsProduct({{10000, 100000}, {0, 1}})->ArgNames({"curves", "placed"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectPrimitives)->Arg(10000)->Arg(100000)->ArgName("curves")->Unit(benchmark::kMillisecond);
