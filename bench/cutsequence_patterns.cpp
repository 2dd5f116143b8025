// One imported loop of 2,000 line and arc patterns with 20 micro-joints and 40 cross corners,
// placed turned on the sequence sheet, cut pattern by pattern from its start-cut point with the
// line and arc pattern cutters.
//  - Cached: the loop cut holds the corner look-up, built once for the loop.
//  - PerPattern: no loop cut around it, each pattern's cutter works out its corner alone.
//  - anchor LiteralClone: the same walk plus, per pattern, the corner found by copying the
//    whole pattern loop, turning it to the cutting direction and asking it for the next pattern.
//  - anchor Floor: copying and placing the loop's 2,000 elements once.
// Measured (release, three repetitions on the shared 8-core host):
//   Cached 5.1 ms   PerPattern 14.7 ms   LiteralClone 646 ms (127 x Cached)   Floor 0.48 ms
//   (Cached is 10.6 x Floor)
#include "cutfeature/CrossCorner.h"
#include "cutsequence/ArcPatternCutter.h"
#include "cutsequence/LinePatternCutter.h"
#include "cutsequence/PatternCornerLookup.h"
#include "cutsequence/tests/support/SequenceSheet.h"
#include "geometryfeature/tests/support/LoopBuilders.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PatInstManager.h"

#include <benchmark/benchmark.h>

#include <random>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace {

struct OpenLineCutter : LinePatternCutter {
    using LinePatternCutter::LinePattern2CutNodes;
    using LinePatternCutter::LinePatternCutter;
};
struct OpenArcCutter : ArcPatternCutter {
    using ArcPatternCutter::ArcPattern2CutNodes;
    using ArcPatternCutter::ArcPatternCutter;
};

constexpr int Patterns = 2000;

struct Loop {
    Loop()
    {
        std::mt19937_64 rng(17);
        std::vector<Point2D> pts = RandomStarPoints(rng, Patterns + 400, Point2D(400, 400), 300, 400);
        pts.resize(Patterns);
        const PatternVector chain = WithShallowArcs(pts, rng, 0.3);
        CutSetup setup;
        setup.leadIn = setup.leadOut = false;
        sheet.Layout().Place(SheetFixture::BuildPart("imported", {LoopOf(chain)}, setup), Point2D(100, 100), 0.4);
        loop = SequenceSheet::LoopOf(sheet.Instance(0), 0);
        const LoopInstanceCachePtr cache = loop->GetCacheData();
        if (!cache->GetLoopMicroJoint())
            cache->SetLoopMicroJoint(boost::make_shared<PatternLoopMicroJoint>(cache->GetPatternLoop()));
        if (!cache->GetLoopCorner())
            cache->SetLoopCorner(boost::make_shared<PatternLoopCorner>(cache->GetPatternLoop()));
        const PatternLoopNodeList& nodes = *cache->GetPatternLoop()->GetLoopNodes();
        for (size_t k = 7; k < nodes.size(); k += nodes.size() / 40) {
            auto corner = boost::make_shared<CrossCorner>(0.05);
            corner->SetFirstPatID(nodes[k]->GetPattern()->GetID());
            corner->SetSecondPatID(nodes[k + 1]->GetPattern()->GetID());
            cache->GetLoopCorner()->GetCornerList()->push_back(corner);
        }
        for (size_t k = 3, joints = 0; k < nodes.size() && joints < 20; k += nodes.size() / 20)
            if (nodes[k]->GetPattern()->GetPatternType() == PATTERN_LINE) {
                cache->GetLoopMicroJoint()->GetMicroJointList()->push_back(
                    boost::make_shared<MicroJoint>(nodes[k]->GetPattern()->GetID(), PatternPosition(0, 0.5), 0.1));
                ++joints;
            }
        patterns = PatInstManager::GetSortPatInstList(loop, cache->GetLoopStartCutData().get());
    }

    size_t Walk() const
    {
        size_t count = 0;
        Point2D current = loop->GetStartCutPt();
        for (const PatternInstancePtr& inst : *patterns) {
            CutNodeListPtr nodes;
            if (inst->GetLoopNode()->GetPattern()->GetPatternType() == PATTERN_LINE)
                current = OpenLineCutter(inst).LinePattern2CutNodes(current, nodes);
            else
                current = OpenArcCutter(inst).ArcPattern2CutNodes(current, nodes);
            count += nodes->size();
        }
        return count;
    }

    // The corner at the end of the pattern found on a turned copy of the whole loop.
    ICornerPtr LiteralCorner(const PatternInstancePtr& inst) const
    {
        const LoopInstanceCachePtr cache = loop->GetCacheData();
        auto copy = boost::dynamic_pointer_cast<PolygonPatternLoop>(cache->GetPatternLoop()->Clone());
        if (!cache->GetLoopStartCutData()->SameDirectionWithPatternLoop())
            copy->ReverseDirection();
        const IPatternPtr pattern = inst->GetLoopNode()->GetPattern();
        const IPatternPtr next = copy->GetNextPat(pattern);
        if (!next)
            return {};
        return cache->GetLoopCorner()->GetCornerByPat(pattern->GetID(), next->GetID());
    }

    SequenceSheet sheet;
    LoopInstancePtr loop;
    PatternInstanceListPtr patterns;
};

Loop& TheLoop()
{
    static Loop loop;
    return loop;
}

void BM_PatternsCached(benchmark::State& state)
{
    const Loop& loop = TheLoop();
    for (auto _ : state) {
        const PatternCornerLookup::Scope corners(loop.loop);
        benchmark::DoNotOptimize(loop.Walk());
    }
}
BENCHMARK(BM_PatternsCached)->Unit(benchmark::kMillisecond);

void BM_PatternsPerPattern(benchmark::State& state)
{
    const Loop& loop = TheLoop();
    for (auto _ : state)
        benchmark::DoNotOptimize(loop.Walk());
}
BENCHMARK(BM_PatternsPerPattern)->Unit(benchmark::kMillisecond);

void BM_AnchorLiteralClone(benchmark::State& state)
{
    const Loop& loop = TheLoop();
    for (auto _ : state) {
        const PatternCornerLookup::Scope corners(loop.loop);
        size_t found = 0;
        for (const PatternInstancePtr& inst : *loop.patterns)
            found += loop.LiteralCorner(inst) ? 1 : 0;
        benchmark::DoNotOptimize(found + loop.Walk());
    }
}
BENCHMARK(BM_AnchorLiteralClone)->Unit(benchmark::kMillisecond);

void BM_AnchorFloor(benchmark::State& state)
{
    const Loop& loop = TheLoop();
    const auto polygon = boost::dynamic_pointer_cast<PolygonPatternLoop>(loop.loop->GetCacheData()->GetPatternLoop());
    for (auto _ : state) {
        LineArc2DListPtr elements = polygon->GetPath_of_openLoop();
        elements->Transform(loop.loop->GetTransformMat());
        benchmark::DoNotOptimize(elements->size());
    }
}
BENCHMARK(BM_AnchorFloor)->Unit(benchmark::kMillisecond);

} // namespace
