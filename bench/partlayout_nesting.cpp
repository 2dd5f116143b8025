// The nesting calculations over one generated sheet of 1,000 placed parts: 100 plates P, each
// with two small squares in its rectangular hole and one in its round hole (300 nested
// parts), and 600 free parts of every kind, 30 of them (without holes) overlapping their
// neighbour.
//
// Anchors, checked once before timing (the run aborts when a fast result differs):
//  - the topology: every instance's innermost holder and hole by comparing all pairs of boxes;
//  - the intersecting placements: every pair's lines and arcs crossed, no box rejection;
//  - the interference detection: each closed loop's leads against its own part, every other
//    instance's outline and every hole of every other instance, with no box filter and no
//    topology (the same set of interfering loops).
// Aims: topology below 20 ms, intersections below 50 ms, the full check with repairs below 1 s.
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/tests/support/SheetFixture.h"

#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "cutfeature/tests/support/CutRules.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/LineArcProcessor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <set>

using namespace Quorvant;
using namespace Quorvant::Testing;

namespace Quorvant {

// The detection step alone, as the check runs it on each loop.
struct PartPmtManagerProbe {
    static int IsLoopInstIntf(const PartInstTopItemList* layer, const PartInstTopItem* item,
                              const LoopInstancePtr& loopInst, const OuterLoopGeomMap& outer)
    {
        LineArc2DList const none;
        return PartPmtManager::IsLoopInstIntf(layer, item, loopInst, outer, &none, &none);
    }
    static boost::shared_ptr<LineArc2DList> LeadGeom(const LoopInstance& loopInst)
    {
        return PartPmtManager::LeadGeom(loopInst);
    }
};

} // namespace Quorvant

namespace {

void Fail(const char* what)
{
    std::cerr << what << " differs from its anchor\n";
    std::abort();
}

void BuildSheet(SheetFixture& sheet)
{
    // Plates in rows of ten cells of 220 x 120, from y = 0.
    for (int i = 0; i < 100; ++i) {
        double const x = (i % 10) * 220.0, y = (i / 10) * 120.0;
        sheet.Place(SheetPart::P, Point2D(x, y));
        sheet.Place(SheetPart::S, Point2D(x + 75, y + 45));
        sheet.Place(SheetPart::S, Point2D(x + 115, y + 45));
        sheet.Place(SheetPart::S, Point2D(x + 165, y + 45));
    }
    // Free parts in cells of 140 x 140 above the plates; every twentieth part overlaps the one
    // before it (parts without holes only).
    SheetPart const kinds[] = {SheetPart::R, SheetPart::L, SheetPart::Ring, SheetPart::A, SheetPart::S, SheetPart::Bar};
    double const base = 1300;
    for (int i = 0; i < 600; ++i) {
        double const x = (i % 20) * 140.0, y = base + (i / 20) * 140.0;
        if (i % 20 == 19) {
            sheet.Place(SheetPart::R, Point2D(x - 100, y + 20)); // onto the R of the cell before
            continue;
        }
        SheetPart const kind = i % 20 == 18 ? SheetPart::R : kinds[i % 6];
        sheet.Place(kind, Point2D(x, y));
    }
}

struct Nesting {
    Nesting()
    {
        BuildSheet(sheet);
        instances = sheet.Instances();
        rects = instances->GetAllLoopInstanceRect();
        CheckTopology();
        CheckIntersections();
        CheckDetection();
    }

    void CheckTopology() const
    {
        PartTopItemMap idMap;
        PartPmtManager::CalcPartTopStruct(instances, rects, idMap);
        int nested = 0;
        for (const PartInstancePtr& instance : *instances) {
            Rect2D const& box = rects.at(instance->GetID()).first;
            int64_t holder = -1, hole = -1;
            double area = 0;
            for (auto const& [other, value] : rects) {
                if (other == instance->GetID())
                    continue;
                for (auto const& [loop, r] : value.second)
                    if (r.IncludeRect(box) && (holder == -1 || r.GetWidth() * r.GetHeight() < area)) {
                        holder = other;
                        hole = loop;
                        area = r.GetWidth() * r.GetHeight();
                    }
            }
            PartInstTopItemPtr const item = idMap.at(instance->GetID());
            PartInstTopItemPtr const parent = item->GetParentItem();
            if ((parent ? parent->GetPartInstance()->GetID() : -1) != holder ||
                item->GetParentLoopID() != (holder == -1 ? -1 : hole))
                Fail("the topology");
            nested += parent ? 1 : 0;
        }
        if (nested != 300)
            Fail("the number of nested parts");
    }

    void CheckIntersections() const
    {
        PartPlacementListPtr const fast = PartPmtManager::CalcIntersectingParts(sheet.Placements().get());
        PartPlacementList const& all = *sheet.Placements();
        std::vector<boost::shared_ptr<LineArc2DList>> geometry;
        for (const PartPlacementPtr& p : all)
            geometry.push_back(p->Calculate2DLineArcs());
        PartPlacementList anchor;
        std::set<int64_t> taken;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if (LineArcProcessor::TwoGeomListCross_2(geometry[i].get(), geometry[j].get()))
                    for (const PartPlacementPtr& p : {all[i], all[j]})
                        if (taken.insert(p->GetID()).second)
                            anchor.push_back(p);
        if (anchor.size() != fast->size() || !std::equal(anchor.begin(), anchor.end(), fast->begin()) || anchor.size() != 60)
            Fail("the intersecting placements");
    }

    // The interfering loops, found as the check finds them.
    std::set<LoopInstance*> DetectFast(const std::vector<LoopInstancePtr>& loops) const
    {
        PartTopItemMap idMap;
        PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(instances, rects, idMap);
        OuterLoopGeomMap const outer = PartPmtManager::CalcOutLoopGeom(instances);
        std::set<LoopInstance*> found;
        for (const LoopInstancePtr& loop : loops) {
            int64_t const id = loop->GetPartInstanceID();
            PartInstTopItemListPtr const layer = PartPmtManager::GetPartTopLayer(top, id);
            if (PartPmtManagerProbe::IsLoopInstIntf(layer.get(), idMap.at(id).get(), loop, outer))
                found.insert(loop.get());
        }
        return found;
    }

    void CheckDetection()
    {
        for (const PartInstancePtr& instance : *instances) {
            LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(instance);
            for (const LoopInstancePtr& loop : *loops)
                if (!loop->CachedLoop()->IsOpenPath(1e-4))
                    closedLoops.push_back(loop);
        }
        // Every outline and every hole of the sheet, by instance, and the closed ones apart: a
        // point that an odd number of them encloses lies on the instance's material.
        std::map<int64_t, std::vector<boost::shared_ptr<LineArc2DList>>> others, closedOthers;
        for (const PartInstancePtr& instance : *instances) {
            LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(instance);
            for (const LoopInstancePtr& loop : *loops) {
                boost::shared_ptr<LineArc2DList> geom = loop->CachedLoop()->GetCacheData()->GetLoopLineArc2Ds()->Clone();
                geom->Transform(loop->GetTransformMat());
                others[instance->GetID()].push_back(geom);
                if (!loop->CachedLoop()->IsOpenPath(1e-4))
                    closedOthers[instance->GetID()].push_back(geom);
            }
        }
        auto onMaterial = [&](int64_t instance, const Point2D& p) {
            int around = 0;
            for (auto const& geom : closedOthers[instance])
                around += GeomLoop::GetPointPos(*geom, p, 1e-4) == PT_POLYGON_INSIDE ? 1 : 0;
            return around % 2 == 1;
        };
        std::set<LoopInstance*> anchor;
        for (const LoopInstancePtr& loop : closedLoops) {
            bool hit = PatternLoopStartCutDataProcessor::IsLoopIntf(loop->CachedStartCut()) != 0;
            boost::shared_ptr<LineArc2DList> const leads = PartPmtManagerProbe::LeadGeom(*loop);
            // The pierce and the un-pierce: a lead that crosses no contour interferes too where
            // either lies on another part's material.
            std::vector<Point2D> ends;
            if (auto const cache = loop->CachedStartCut() ? loop->CachedStartCut()->GetCacheData() : nullptr;
                cache && leads && !leads->empty()) {
                if (cache->GetLeadInGeom() && !cache->GetLeadInGeom()->empty())
                    ends.push_back(leads->front()->GetStartPoint());
                if (cache->GetLeadOutGeom() && !cache->GetLeadOutGeom()->empty())
                    ends.push_back(leads->back()->GetEndPoint());
            }
            for (auto it = closedOthers.begin(); !hit && it != closedOthers.end(); ++it)
                if (it->first != loop->GetPartInstanceID())
                    for (const Point2D& end : ends)
                        hit = hit || onMaterial(it->first, end);
            for (auto it = others.begin(); !hit && it != others.end(); ++it)
                if (it->first != loop->GetPartInstanceID())
                    for (auto const& geom : it->second)
                        if (LineArcProcessor::TwoGeomListCross(geom, leads)) {
                            hit = true;
                            break;
                        }
            if (hit)
                anchor.insert(loop.get());
        }
        std::set<LoopInstance*> const fast = DetectFast(closedLoops);
        if (fast != anchor || fast.empty())
            Fail("the interference detection");
        interfering = fast.size();
    }

    SheetFixture sheet;
    PartInstanceListPtr instances;
    PartInstanceRectMap rects;
    std::vector<LoopInstancePtr> closedLoops;
    size_t interfering = 0;
};

Nesting& TheSheet()
{
    static Nesting sheet;
    return sheet;
}

void Topology(benchmark::State& state)
{
    Nesting& n = TheSheet();
    for (auto _ : state) {
        PartTopItemMap idMap;
        benchmark::DoNotOptimize(PartPmtManager::CalcPartTopStruct(n.instances, n.rects, idMap));
    }
}

void IntersectingParts(benchmark::State& state)
{
    Nesting& n = TheSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(PartPmtManager::CalcIntersectingParts(n.sheet.Placements().get()));
}

void InterferenceDetection(benchmark::State& state)
{
    Nesting& n = TheSheet();
    for (auto _ : state)
        benchmark::DoNotOptimize(n.DetectFast(n.closedLoops));
    state.counters["interfering"] = static_cast<double>(n.interfering);
    state.counters["loops"] = static_cast<double>(n.closedLoops.size());
}

void CheckInterfereWithRepairs(benchmark::State& state)
{
    ParamConfigPtr const config = CutRules::Config();
    for (auto _ : state) {
        state.PauseTiming();
        auto sheet = std::make_unique<SheetFixture>(); // parts with untouched CAM data sets
        BuildSheet(*sheet);
        PartInstanceListPtr const instances = sheet->Instances();
        state.ResumeTiming();
        PartPmtManager::CheckInterfere(sheet->Placements(), instances, config);
        state.PauseTiming();
        sheet.reset();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(Topology)->Unit(benchmark::kMillisecond);
BENCHMARK(IntersectingParts)->Unit(benchmark::kMillisecond);
BENCHMARK(InterferenceDetection)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckInterfereWithRepairs)->Unit(benchmark::kMillisecond)->Iterations(3);
