// The nesting of loops: which loops of a list enclose which, so that they are cut inside out.
#include "cutsequence/LoopSequenceManager.h"

#include "cutsequence/PlacedCopies.h"

#include "geometrybase/ILineArc2D.h"
#include "geometrybase/LineArc2DList.h"
#include "geometrybase/Polygon2D.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PatternLoopCache.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <optional>

namespace Quorvant {

namespace {

constexpr double kNestOpenTolerance = 0.0001;

struct NestEntry {
    LoopInstancePtr loop;
    Rect2D box;
    bool closed = false;
    bool array = false;                         // an array loop: its copies lie apart
    std::optional<Point2D> probe;               // a point on the loop, in sheet coordinates
    std::vector<Point2D> openProbes;            // an open path's ends and points along it
    boost::shared_ptr<Polygon2D> polygon;       // made when the loop's box holds another's
    bool polygonMade = false;
    std::optional<PlacedCopies> copies;         // every copy's, made when first asked
    int depth = 0;
};

// The middle of the loop's first element, placed: a point on the loop itself.
std::optional<Point2D> ProbeOf(LoopInstance const& loop)
{
    IPatternLoopPtr const pattern = loop.CachedLoop();
    if (!pattern || !pattern->GetCacheData() || !pattern->GetCacheData()->GetLoopLineArc2Ds())
        return std::nullopt;
    LineArc2DList const& elements = *pattern->GetCacheData()->GetLoopLineArc2Ds();
    if (elements.empty() || !elements.front())
        return std::nullopt;
    Point2D p = elements.front()->GetPointByPercent(0.5);
    p *= loop.GetTransformMat();
    return p;
}

} // namespace

std::vector<LoopInstanceListPtr> LoopSequenceManager::GetNestingLayers(LoopInstanceList const& loops)
{
    std::vector<NestEntry> entries;
    entries.reserve(loops.size());
    for (LoopInstancePtr const& loop : loops) {
        NestEntry e;
        e.loop = loop;
        if (loop && loop->GetCacheData()) {
            e.box = loop->GetCacheData()->GetOuterRect();
            IPatternLoopPtr const pattern = loop->CachedLoop();
            e.closed = pattern && !pattern->IsOpenPath(kNestOpenTolerance);
            e.array = pattern && pattern->GetLoopType() == LOOP_ARRAY;
            e.probe = ProbeOf(*loop);
            if (!e.closed)
                e.openProbes = LoopInstManager::GetOpenPathProbes(*loop);
        }
        entries.push_back(std::move(e));
    }
    auto polygonOf = [](NestEntry& outer) -> Polygon2D const* {
        if (!outer.polygonMade) {
            outer.polygon = LoopInstManager::LoopInst2Poly(outer.loop);
            outer.polygonMade = true;
        }
        return outer.polygon.get();
    };
    auto copiesOf = [](NestEntry& e) -> PlacedCopies const& {
        if (!e.copies)
            e.copies.emplace(LoopInstManager::LoopInst2CopyPolys(e.loop));
        return *e.copies;
    };
    // Whether p lies inside the closed loop, in any copy of an array loop.
    auto holds = [&](NestEntry& outer, Point2D const& p) {
        if (!outer.box.ContainPt(p))
            return false;
        if (!outer.array) {
            Polygon2D const* const polygon = polygonOf(outer);
            return polygon && polygon->GetPointPos(p) == PT_POLYGON_INSIDE;
        }
        return copiesOf(outer).Inside(p);
    };

    // A sweep along x: only loops whose boxes start within a closed loop's box can lie in it.
    std::vector<size_t> byXMin(entries.size());
    for (size_t i = 0; i < byXMin.size(); ++i)
        byXMin[i] = i;
    std::sort(byXMin.begin(), byXMin.end(),
              [&](size_t a, size_t b) { return entries[a].box.GetXMin() < entries[b].box.GetXMin(); });
    for (size_t k = 0; k < byXMin.size(); ++k) {
        NestEntry& outer = entries[byXMin[k]];
        if (!outer.closed)
            continue;
        double const from = outer.box.GetXMin() - 1e-4;
        auto first = std::lower_bound(byXMin.begin(), byXMin.end(), from,
                                      [&](size_t i, double x) { return entries[i].box.GetXMin() < x; });
        for (auto it = first; it != byXMin.end() && entries[*it].box.GetXMin() <= outer.box.GetXMax() + 1e-4; ++it) {
            NestEntry& inner = entries[*it];
            if (&inner == &outer || inner.array || !inner.probe || !inner.closed || !outer.box.IncludeRect(inner.box))
                continue;
            if (holds(outer, *inner.probe))
                ++inner.depth;
        }
    }
    // An array loop's copies may lie in different loops (a row of holes, one in each face of a
    // part): its depth is that of its deepest copy, so that it is cut before every loop around
    // one of its copies, and after every island inside one.
    for (NestEntry& inner : entries) {
        if (!inner.array || !inner.closed)
            continue;
        // The copies' places from their elements: the copies' polygons are made only where a
        // point is tested against them.
        for (LoopInstManager::CopyPlace const& copy : LoopInstManager::GetCopyPlaces(*inner.loop)) {
            int depth = 0;
            for (NestEntry& outer : entries)
                if (&outer != &inner && outer.closed && outer.box.IncludeRect(copy.box) && holds(outer, copy.probe))
                    ++depth;
            inner.depth = std::max(inner.depth, depth);
        }
    }
    // An open path is cut before every closed loop it enters (an end or a point along it
    // inside, in any copy of an array loop), also one it crosses: once a face is cut free, a line into it would be cut on a
    // loose piece and the head would leave its end over the cut face.
    for (NestEntry& inner : entries) {
        if (inner.closed || inner.openProbes.empty())
            continue;
        for (NestEntry& outer : entries) {
            if (!outer.closed || &inner == &outer || !(outer.box & inner.box))
                continue;
            bool enters = false;
            for (Point2D const& p : inner.openProbes)
                if (outer.box.ContainPt(p)) {
                    // Every copy of an array loop (a row of terminal dots is one loop).
                    enters = copiesOf(outer).Inside(p);
                    if (enters)
                        break;
                }
            if (enters)
                ++inner.depth;
        }
    }

    int deepest = 0;
    for (NestEntry const& e : entries)
        deepest = std::max(deepest, e.depth);
    std::vector<LoopInstanceListPtr> layers;
    for (int depth = deepest; depth >= 0; --depth) {
        auto layer = boost::make_shared<LoopInstanceList>();
        for (NestEntry const& e : entries)
            if (e.depth == depth)
                layer->push_back(e.loop);
        if (!layer->empty())
            layers.push_back(layer);
    }
    return layers;
}

} // namespace Quorvant
