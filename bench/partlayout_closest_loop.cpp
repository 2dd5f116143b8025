// The hover of the loop actions and of the sequence editor: the nearest loop instance at each
// of 1,000 pointer positions over a generated sheet of about 5,000 loop instances.
// Anchor: LoopInstance::DistanceTo of every loop instance, whose answer the pruned search
// must equal (checked once before timing). Aim: below 2 ms per position.
//
// The loop-instance build of 1,000 part instances of a plate with four holes (five loops
// each). Anchor: the same number of copies, transforms and boxes of the loops' lines and arcs,
// the floor of a cache fill.
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/PartCamDataList.h"
#include "cutfeature/PatternLoopCutFeatureManager.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometryfeature/PatternList.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "utility/HeadlessMessageSink.h"

#include <benchmark/benchmark.h>

#include <boost/make_shared.hpp>

#include <cstdlib>
#include <iostream>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

// Times two queries on loop instances, finding the one nearest a point and building the instance
// list, each next to a plain baseline doing comparable work. The two search benchmarks share one
// Hover object, and the two build benchmarks share one Plates object. Both fixtures are
// function-local statics, built on first use and fetched before the timed loop, so their setup is
// not measured. Within a pair the item counts use the same formula, which lets the rates be
// compared directly.
LoopInstancePtr Exhaustive(const LoopInstanceList& all, const Point2D& pt)
{
    LoopInstancePtr best;
    double bestDistance = 0;
    for (const LoopInstancePtr& li : all) {
        double const d = li->DistanceTo(pt);
        // The first instance is taken whatever its distance, so the initial 0 in bestDistance is
        // never compared. The strict < keeps the earlier instance on a tie: distances 5, 3, 3
        // return the second. An empty list returns null.
        if (!best || d < bestDistance) {
            best = li;
            bestDistance = d;
        }
    }
    return best;
}

struct Hover {
    Hover()
    {
        sheet.GenerateLayout(73, 3000);
        loops = LoopInstManager::GetLoopInstList(sheet.Instances());
        points = SheetFixture::RandomPoints(11, 1000);
        for (const Point2D& pt : points) {
            // Compares the instances themselves, not their distances, so on a tie the pruned
            // search must also pick the earliest in list order. The abort does not depend on
            // NDEBUG, so a mismatch stops release builds too.
            if (LoopInstManager::GetClosestLoopInst(loops, pt) != Exhaustive(*loops, pt)) {
                std::cerr << "pruned and exhaustive searches differ\n";
                std::abort();
            }
        }
    }

    SheetFixture sheet;
    LoopInstanceListPtr loops;
    std::vector<Point2D> points;
};

Hover& TheHover()
{
    static Hover hover;
    return hover;
}

void ClosestLoopPruned(benchmark::State& state)
{
    Hover& h = TheHover();
    for (auto _ : state) {
        for (const Point2D& pt : h.points)
            benchmark::DoNotOptimize(LoopInstManager::GetClosestLoopInst(h.loops, pt));
    }
    // One item is one pointer position. An iteration covers all 1,000, so a reported 50 ms means
    // 50 microseconds per position.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * h.points.size()));
    state.counters["loops"] = static_cast<double>(h.loops->size());
}

void ClosestLoopExhaustive(benchmark::State& state)
{
    Hover& h = TheHover();
    for (auto _ : state) {
        for (const Point2D& pt : h.points)
            benchmark::DoNotOptimize(Exhaustive(*h.loops, pt));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * h.points.size()));
}

// A 200 x 100 plate with four 20 x 20 holes, placed 1,000 times.
struct Plates {
    Plates()
    {
        sink->SetEchoToStderr(false);
        auto loopList = boost::make_shared<PatternLoopList>();
        auto square = [](double x, double y, double s) {
            return PointLoop({Point2D(x, y), Point2D(x + s, y), Point2D(x + s, y + s), Point2D(x, y + s)});
        };
        loopList->push_back(PointLoop({Point2D(0, 0), Point2D(200, 0), Point2D(200, 100), Point2D(0, 100)}));
        // The holes start at x = 20, 65, 110 and 155; the last ends at 175, inside the 200 wide
        // outline, with gaps of 25 between neighbours.
        for (int i = 0; i < 4; ++i)
            loopList->push_back(square(20 + 45.0 * i, 40, 20));
        PatternLoopProcessor::UpdateCacheEx(loopList);
        loopList->UpdateBoundaryLoop();
        auto geometry = boost::make_shared<PartCadData>(loopList->GetPatList(), loopList);
        ParamConfigPtr const config = CutRules::Config();
        auto cam = boost::make_shared<PartCamData>();
        PatternLoopCutFeatureManager::AssignFeatures(loopList.get(), cam->GetLoopFeatureList(), config.get(), 1,
                                                     Matrix2D());
        auto sets = boost::make_shared<PartCamDataList>();
        sets->push_back(cam);
        auto part = boost::make_shared<Part>("Plate", "", geometry, sets);
        instances = boost::make_shared<PartInstanceList>();
        // Fills a grid of 40 columns and 25 rows; i / 40 must stay an integer division to give the
        // row. For i = 85 that is column 5, row 2, at (1050, 220). Every placement shares the same
        // part and cam.
        for (int i = 0; i < 1000; ++i)
            instances->AddPartInstanceByPartPlacement(
                boost::make_shared<PartPlacement>(part, cam, SheetFixture::Placed(Point2D(i % 40 * 210.0, i / 40 * 110.0), 0.3)));
        loops = loopList;
    }

    std::shared_ptr<HeadlessMessageSink> sink = std::make_shared<HeadlessMessageSink>();
    // Must stay declared after sink, which initialises it; members are constructed in declaration
    // order and destroyed in reverse.
    ScopedMessageSink scoped{sink};
    PatternLoopListPtr loops;
    PartInstanceListPtr instances;
};

Plates& ThePlates()
{
    static Plates plates;
    return plates;
}

void BuildLoopInstances(benchmark::State& state)
{
    Plates& p = ThePlates();
    for (auto _ : state)
        benchmark::DoNotOptimize(LoopInstManager::GetLoopInstList(p.instances));
    // Counts loops rather than parts: 1,000 instances times 5 loops is 5,000 items per iteration.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * p.instances->size() * p.loops->size()));
}

void CacheFillFloor(benchmark::State& state)
{
    Plates& p = ThePlates();
    for (auto _ : state) {
        for (const PartInstancePtr& instance : *p.instances) {
            Matrix2D const t = instance->GetTransformMat();
            for (const IPatternLoopPtr& loop : *p.loops) {
                // Transform changes the list in place, so each instance works on its own clone.
                // Transforming the cached items directly would pile one placement's matrix on top
                // of the previous one.
                boost::shared_ptr<LineArc2DList> const items = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
                items->Transform(t);
                // Consuming the box keeps the compiler from dropping the work that produced it.
                benchmark::DoNotOptimize(items->GetRectBox());
            }
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * p.instances->size() * p.loops->size()));
}

} // namespace

BENCHMARK(ClosestLoopPruned)->Unit(benchmark::kMillisecond);
BENCHMARK(ClosestLoopExhaustive)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildLoopInstances)->Unit(benchmark::kMillisecond);
BENCHMARK(CacheFillFloor)->Unit(benchmark::kMillisecond);
