// One full-sheet paint of the cutting paths of 5,000 sequences over a machine path of 200,000
// cut nodes (40 a sequence: rapid moves and cuts, every fifth cut along a part's loop) on a
// 2000 x 1000 off-screen viewport showing the whole 3000 x 1500 sheet.
//
//   DrawCutSequences     the list form: the path sorted into the sequences' shares once
//   PerSequenceScan      anchor: each sequence picks its nodes from the whole path
//   ShapesFloor          floor: DrawSequenceSimulateShapes of the same shapes, made beforehand
#include "cutsequence/CutLineNode.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CutSequenceDrawer.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/RemnantLineSequence.h"
#include "cutsequence/TraceLineNode.h"
#include "drawwrapper/GlViewPort.h"
#include "drawwrapper/tests/support/OffscreenGl.h"
#include "geometrybase/Line2D.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <cstdlib>
#include <iostream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

constexpr int kWidth = 2000;
constexpr int kHeight = 1000;
constexpr int kSequences = 5000;
constexpr int kNodesPerSequence = 40;

struct Sheet {
    Sheet()
    {
        view = Testing::MakeOffscreenViewPort(kWidth, kHeight);
        if (!view) {
            std::cerr << "no off-screen viewport\n";
            std::abort();
        }
        view->SetDrawingArea(3000, kWidth, kHeight, 0, 0);
        // 100 x 50 cells of 30 x 30, one sequence in each.
        for (int s = 0; s < kSequences; ++s) {
            auto seq = boost::make_shared<RemnantLineSequence>();
            seq->SetID(s + 1);
            sequences.push_back(seq);
            double const x0 = (s % 100) * 30.0, y0 = (s / 100) * 30.0;
            for (int n = 0; n < kNodesPerSequence; ++n) {
                Point2D const a(x0 + (n % 8) * 3.0, y0 + (n / 8) * 5.0);
                Point2D const b(a.X() + 2.5, a.Y() + 1.0);
                ICutNodePtr node;
                if (n % 4 == 0)
                    node = boost::make_shared<TraceLineNode>(boost::make_shared<Line2D>(a, b));
                else
                    node = boost::make_shared<CutLineNode>(a, b, LINE_SIDE_ON, 0, 0, n % 5 == 0 ? 1 : 0);
                node->SetParentID(s + 1);
                path.push_back(node);
            }
        }
        shapes = CutNodeManager::CutNode2SimShape(boost::make_shared<CutNodeList>(path));
    }

    boost::shared_ptr<GlViewPort> view;
    CutSequenceList sequences;
    CutNodeList path;
    SequenceSimulateShapeListPtr shapes;
};

Sheet& TheSheet()
{
    static Sheet sheet;
    return sheet;
}

void BM_DrawCutSequences(benchmark::State& state)
{
    Sheet& s = TheSheet();
    CutSequenceDrawer drawer(s.view);
    for (auto _ : state) {
        s.view->ClearScreen();
        drawer.DrawCutSequences(&s.sequences, &s.path);
        glFinish();
    }
}

void BM_PerSequenceScan(benchmark::State& state)
{
    Sheet& s = TheSheet();
    CutSequenceDrawer drawer(s.view);
    for (auto _ : state) {
        s.view->ClearScreen();
        for (const auto& seq : s.sequences)
            drawer.DrawCutSequence(seq.get(), &s.path);
        glFinish();
    }
}

void BM_ShapesFloor(benchmark::State& state)
{
    Sheet& s = TheSheet();
    CutSequenceDrawer drawer(s.view);
    for (auto _ : state) {
        s.view->ClearScreen();
        drawer.DrawSequenceSimulateShapes(s.shapes.get(), true);
        glFinish();
    }
}

} // namespace

BENCHMARK(BM_DrawCutSequences)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerSequenceScan)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ShapesFloor)->Unit(benchmark::kMillisecond);
