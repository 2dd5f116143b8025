// One frame of 10^4 arcs and 10^4 lines drawn through GlViewPort's immediate-mode
// primitives off screen, against the same polylines as one vertex-array batch.
#include "drawwrapper/EglSurface.h"
#include "drawwrapper/GlViewPort.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using Quorvant::GlViewPort;

constexpr int kSize = 512;
constexpr int kCount = 10000;
// The i-dependent sweeps below run from 2.0 to 2.6 rad, inside this range. Report and the
// vertex-array batch both rely on the count, so a sweep outside the range would need another value
// here.
constexpr int kArcSegments = 50; // sweeps of (pi/2, pi]

struct Figure {
    double cx, cy, r, start, sweep;
    double x1, y1, x2, y2;
};

// Fixed arithmetic on the index gives both benchmarks identical figures on every run. Arc centres
// lie 200 from (256, 256) and radii run from 5 to 44, so an arc reaches at most 244 from the
// centre and stays inside the 512 square. The modulo keeps line ends within 0 to 511: figure 1
// runs from (1, 7) to (13, 3).
std::vector<Figure> Figures()
{
    std::vector<Figure> f(kCount);
    for (int i = 0; i < kCount; ++i) {
        const double t = i * 0.618;
        f[i] = {256 + 200 * std::cos(t), 256 + 200 * std::sin(t), 5.0 + i % 40, t, 2.0 + (i % 7) * 0.1,
                double(i % kSize), double((i * 7) % kSize), double((i * 13) % kSize), double((i * 3) % kSize)};
    }
    return f;
}

// The static runs its initializer once, so both benchmarks share one viewport and its GL state. A
// failed InitEnv is remembered as null, and callers must test for it before drawing.
GlViewPort* Viewport()
{
    static GlViewPort* vp = [] {
        auto* v = new GlViewPort;
        if (!v->InitEnv(boost::make_shared<Quorvant::EglSurface>(kSize, kSize), 1e-5, 10000))
            return static_cast<GlViewPort*>(nullptr);
        v->SetDrawingArea(kSize, kSize, kSize, 0, 0);
        v->SetBackgroundColor(0);
        v->SetDrawColor(0xFFFFFF);
        return v;
    }();
    return vp;
}

void Report(benchmark::State& state)
{
    // An arc of 50 segments counts as 51 polyline points and a line as 2, which makes 530,000 per
    // frame. Call this after the timing loop, when iterations() holds the final count.
    const double vertices = kCount * (kArcSegments + 1.0) + kCount * 2.0;
    state.counters["vertices/s"] =
        benchmark::Counter(vertices * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_ImmediateModeFrame(benchmark::State& state)
{
    GlViewPort* vp = Viewport();
    if (vp == nullptr) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    const auto figures = Figures();
    for (auto _ : state) {
        vp->ClearScreen();
        for (const Figure& f : figures) {
            vp->DrawArc2D(f.cx, f.cy, f.r, f.start, f.sweep);
            vp->DrawLinePoint2D(f.x1, f.y1, f.x2, f.y2);
        }
        vp->SwapBuffers();
    }
    Report(state);
}
BENCHMARK(BM_ImmediateModeFrame)->Unit(benchmark::kMillisecond);

// The anchor: the same vertices from client arrays, one draw call per polyline kind.
void BM_VertexArrayFrame(benchmark::State& state)
{
    GlViewPort* vp = Viewport();
    if (vp == nullptr) {
        state.SkipWithError("no off-screen OpenGL");
        return;
    }
    const auto figures = Figures();
    std::vector<double> arcs;   // as separate segments, so one GL_LINES call draws all
    std::vector<double> lines;
    for (const Figure& f : figures) {
        for (int i = 0; i < kArcSegments; ++i) {
            // Each segment's end angle is computed exactly like the next one's start, so
            // neighbours meet without a gap. Inner points are stored twice, giving 100 vertices
            // per arc where Report counts 51.
            const double a0 = f.start + i * f.sweep / kArcSegments;
            const double a1 = f.start + (i + 1) * f.sweep / kArcSegments;
            arcs.insert(arcs.end(), {f.cx + f.r * std::cos(a0), f.cy + f.r * std::sin(a0),
                                     f.cx + f.r * std::cos(a1), f.cy + f.r * std::sin(a1)});
        }
        lines.insert(lines.end(), {f.x1, f.y1, f.x2, f.y2});
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    for (auto _ : state) {
        vp->ClearScreen();
        glVertexPointer(2, GL_DOUBLE, 0, arcs.data());
        // Two doubles make a vertex, hence the halved size. GL reads the vector's own memory
        // during this call, so arcs must stay alive and unresized.
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(arcs.size() / 2));
        glVertexPointer(2, GL_DOUBLE, 0, lines.data());
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines.size() / 2));
        vp->SwapBuffers();
    }
    // The viewport outlives this benchmark, so the array state must not stay enabled for whatever
    // draws next.
    glDisableClientState(GL_VERTEX_ARRAY);
    Report(state);
}
BENCHMARK(BM_VertexArrayFrame)->Unit(benchmark::kMillisecond);

} // namespace
