// Chain generation over 50 and 200 rectangles of random sizes in a grid, chained in an order
// that jumps across the grid (every 7th part), so that most straight links cross other parts:
// avoid distance 0 and 2, the optimisations (part order, cut direction, cut-off) off and on.
// The counters give the time per link (s_per_link), the straight links that cross another
// part (Boost.Geometry intersects) and the links that still cross one after the detours.
// Anchors: the zones alone (ExpandLoopInst of every outline by the distance, as generation
// builds them once) against the Boost.Geometry buffer of the same rectangles.
// Measured (Debug + sanitizers, shared host, one run): per link 0.87 ms (50 parts) and 1.4 ms
// (200) at distance 0, 3.8 ms and 5.6 ms at distance 2; with the optimisations 9 to 56 ms. The
// zones of 200 outlines take 160 ms of the 1.1 s at distance 2 (the buffer 84 ms). Straight
// links crossing another part: 49 of 49 and 191 of 199 (17 and 48 after the part order);
// after the detours none.
#include "cutsequence/tests/support/ChainCutSequenceManagerProbe.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometrybase/Line2D.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/make_shared.hpp>

#include <map>
#include <memory>
#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

namespace bg = boost::geometry;
using BgPoint = bg::model::d2::point_xy<double>;
using BgBox = bg::model::box<BgPoint>;
using BgPolygon = bg::model::polygon<BgPoint>;
using BgLine = bg::model::linestring<BgPoint>;

struct Layout {
    explicit Layout(int count)
    {
        int const columns = count == 50 ? 10 : 20;
        double const cell = 960.0 / columns;
        std::mt19937_64 rng(static_cast<std::uint64_t>(count));
        std::uniform_real_distribution<double> size(0.4 * cell, 0.7 * cell), shift(0, 0.2 * cell);
        CutSetup setup;
        setup.leadIn = setup.leadOut = false;
        for (int i = 0; i < count; ++i) {
            double const w = size(rng), h = size(rng);
            Point2D const at((i % columns) * cell + shift(rng), (i / columns) * cell + shift(rng));
            sheet.Layout().Place(SheetFixture::RectanglePart(w, h, setup), at);
            boxes.emplace_back(BgPoint(at.X(), at.Y()), BgPoint(at.X() + w, at.Y() + h));
        }
        all = LoopInstManager::GetOuterLoopInsts(sheet.Instances());
        chain = boost::make_shared<LoopInstanceList>();
        for (int i = 0; i < count; ++i)
            chain->push_back(all->at(static_cast<size_t>((i * 7) % count)));
        outlines = PartPmtManager::CalcOutLoopGeom(sheet.Instances());
    }

    SequenceSheet sheet;
    std::vector<BgBox> boxes;
    LoopInstanceListPtr all, chain;
    OutlineGeomMap outlines;
};

Layout& LayoutOf(int count)
{
    static std::map<int, std::unique_ptr<Layout>> layouts;
    std::unique_ptr<Layout>& layout = layouts[count];
    if (!layout)
        layout = std::make_unique<Layout>(count);
    return *layout;
}

CutSequenceGenerationRulePtr RuleOf(double avoid, bool optimise)
{
    auto rule = boost::make_shared<CutSequenceGenerationRule>();
    auto param = boost::make_shared<ChainCutParam>();
    param->SetAvoidDis(avoid);
    param->SetIsOptimaizePartOrderInChainCutSequence(optimise);
    param->SetIsOptimaizeCutDirection(optimise);
    param->SetIsCutOffMaterial(optimise);
    rule->SetChainCutParam(param);
    return rule;
}

BgLine LineOf(const LineArc2DList& path)
{
    BgLine line;
    for (const auto& element : path)
        for (int k = (line.empty() ? 0 : 1); k <= 8; ++k) {
            Point2D const p = element->GetPointByPercent(k / 8.0);
            line.emplace_back(p.X(), p.Y());
        }
    return line;
}

// The parts other than the two of the link whose inside (0.01 within the box) the line meets.
bool CrossesOther(const Layout& layout, const BgLine& line, int64_t a, int64_t b)
{
    for (size_t i = 0; i < layout.boxes.size(); ++i) {
        int64_t const id = static_cast<int64_t>(i) + 1;
        if (id == a || id == b)
            continue;
        BgBox inner = layout.boxes[i];
        bg::set<bg::min_corner, 0>(inner, bg::get<bg::min_corner, 0>(inner) + 0.01);
        bg::set<bg::min_corner, 1>(inner, bg::get<bg::min_corner, 1>(inner) + 0.01);
        bg::set<bg::max_corner, 0>(inner, bg::get<bg::max_corner, 0>(inner) - 0.01);
        bg::set<bg::max_corner, 1>(inner, bg::get<bg::max_corner, 1>(inner) - 0.01);
        if (bg::intersects(line, inner))
            return true;
    }
    return false;
}

void GenerateChain(benchmark::State& state)
{
    int const count = static_cast<int>(state.range(0));
    double const avoid = static_cast<double>(state.range(1));
    bool const optimise = state.range(2) != 0;
    Layout& layout = LayoutOf(count);
    CutSequenceGenerationRulePtr const rule = RuleOf(avoid, optimise);
    ChainCutSequencePtr chain;
    for (auto _ : state) {
        chain = ChainCutSequenceManager::GenerateChainCutSeq(layout.sheet.Instances(), false, Point2D(), layout.all.get(),
                                                             layout.chain.get(), layout.outlines, rule.get(),
                                                             SheetFixture::SheetSize().get());
        benchmark::DoNotOptimize(chain);
    }
    // The straight links that cross another part, and the generated links that still do.
    int straight = 0, detoured = 0;
    ChainLoopNodePtr previous = chain->GetFirst_chainLoopNode();
    for (ChainLoopNodePtr node = chain->GetNext_chainLoopNode(previous.get()); node;
         previous = node, node = chain->GetNext_chainLoopNode(node.get())) {
        const LoopInstance* const a = previous->GetLoopInst().get();
        const LoopInstance* const b = node->GetLoopInst().get();
        LineArc2DList direct;
        direct.push_back(boost::make_shared<Line2D>(LoopInstManager::GetUnPiercePt(a, 1), LoopInstManager::GetPiercePt(b)));
        straight += CrossesOther(layout, LineOf(direct), a->GetPartInstanceID(), b->GetPartInstanceID());
        boost::shared_ptr<LineArc2DList> const link =
            ChainCutSequenceManagerProbe::LinkBetween(previous.get(), node.get(), chain.get());
        detoured += CrossesOther(layout, LineOf(*link), a->GetPartInstanceID(), b->GetPartInstanceID());
    }
    state.counters["s_per_link"] =
        benchmark::Counter(static_cast<double>(count - 1), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
    state.counters["straight_crossing"] = straight;
    state.counters["detoured_crossing"] = detoured;
}
BENCHMARK(GenerateChain)
    ->ArgsProduct({{50, 200}, {0, 2}, {0, 1}})
    ->ArgNames({"parts", "avoid", "optimise"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The zones of generation alone: every outline grown by the distance.
void ExpandEveryOutline(benchmark::State& state)
{
    Layout& layout = LayoutOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (const LoopInstancePtr& loopInst : *layout.all)
            benchmark::DoNotOptimize(LoopInstManager::ExpandLoopInst(loopInst.get(), 2.0));
}
BENCHMARK(ExpandEveryOutline)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// The floor of building the zones: the buffer of the same rectangles with round corners.
void BufferEveryOutline(benchmark::State& state)
{
    Layout& layout = LayoutOf(static_cast<int>(state.range(0)));
    bg::strategy::buffer::distance_symmetric<double> const distance(2.0);
    bg::strategy::buffer::join_round const join(36);
    bg::strategy::buffer::end_round const end(36);
    bg::strategy::buffer::point_circle const circle(36);
    bg::strategy::buffer::side_straight const side;
    for (auto _ : state)
        for (const BgBox& box : layout.boxes) {
            BgPolygon polygon;
            bg::convert(box, polygon);
            bg::model::multi_polygon<BgPolygon> grown;
            bg::buffer(polygon, grown, distance, side, join, end, circle);
            benchmark::DoNotOptimize(grown);
        }
}
BENCHMARK(BufferEveryOutline)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
