// The lead-interference family of PartPmtManager.
#include "partlayout/calc/PartPmtManager.h"

#include "basedata/LogMgr.h"
#include "cutfeature/GeometryStartCutPt.h"
#include "cutfeature/LeadManager.h"
#include "cutfeature/MicroJointManager.h"
#include "cutfeature/NarrowMaterial.h"
#include "cutfeature/PartCamData.h"
#include "cutfeature/PatternLoopStartCutDataProcessor.h"
#include "expertlib/ParamConfigItemType.h"
#include "geometrybase/GeomLoop.h"
#include "geometrybase/LineArcProcessor.h"
#include "geometrybase/Point2DList.h"
#include "geometrybase/PointBoxGrid.h"
#include "geometryfeature/IArrayPattern.h"
#include "geometryfeature/PatternCache.h"
#include "geometryfeature/PatternLoopProcessor.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PartPlacement.h"
#include "utility/IntegerList.h"
#include "utility/NumberText.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <limits>
#include <map>
#include <tuple>
#include <memory>
#include <vector>

namespace Quorvant {

namespace {

constexpr double kTolerance = 1e-4;

// The loop's lines and arcs on the sheet; empty without a cached loop.
boost::shared_ptr<LineArc2DList> PlacedLoopGeom(const LoopInstance& loopInst)
{
    IPatternLoopPtr const loop = loopInst.CachedLoop();
    if (!loop || !loop->GetCacheData() || !loop->GetCacheData()->GetLoopLineArc2Ds())
        return boost::shared_ptr<LineArc2DList>();
    boost::shared_ptr<LineArc2DList> geom = loop->GetCacheData()->GetLoopLineArc2Ds()->Clone();
    geom->Transform(loopInst.GetTransformMat());
    return geom;
}

bool IsEmpty(const LineArc2DList* list) { return !list || list->empty(); }

// The box the loop's leads lie in, by the loop's containment depth: the part's box for its
// outline, a hole's own box, and for an island (its leads outside it) the smallest box of a
// hole of the part around it.
Rect2D LeadSpace(const PartInstTopItem& item, const IPatternLoop& loop)
{
    if (loop.GetContainmentDepth() == 0)
        return item.GetBoundaryRect();
    std::map<int64_t, Rect2D> const holes = item.GetInnerRect();
    auto const own = holes.find(loop.GetID());
    if (own == holes.end())
        return Rect2D();
    if (!loop.IsMaterialInside())
        return own->second;
    Rect2D space = item.GetBoundaryRect();
    LoopInstanceListPtr const loops = LoopInstManager::GetLoopInstList(item.GetPartInstance());
    if (!loops)
        return space;
    for (const LoopInstancePtr& other : *loops) {
        IPatternLoopPtr const around = other ? other->CachedLoop() : IPatternLoopPtr();
        if (!around || around->IsMaterialInside())
            continue;
        auto const hole = holes.find(around->GetID());
        if (hole != holes.end() && hole->second.IncludeRect(own->second) &&
            hole->second.GetWidth() * hole->second.GetHeight() < space.GetWidth() * space.GetHeight())
            space = hole->second;
    }
    return space;
}

// Whether the island's leads (placed on the sheet) reach across the contour of a hole of its
// part one level up, the hole around it (not an open contour of that level).
bool IslandLeadsLeaveTheirHole(const PartInstTopItem& item, const IPatternLoop& loop,
                               const boost::shared_ptr<LineArc2DList>& leads)
{
    if (!loop.IsMaterialInside() || loop.GetContainmentDepth() == 0 || leads->empty())
        return false;
    Rect2D const leadBox = leads->GetRectBox();
    LoopInstanceListPtr const own = LoopInstManager::GetLoopInstList(item.GetPartInstance());
    for (size_t k = 0; own && k < own->size(); ++k) {
        IPatternLoopPtr const around = (*own)[k] ? (*own)[k]->CachedLoop() : IPatternLoopPtr();
        // An open contour is cut on its line, no hole: a lead across it leaves nothing.
        if (!around || around->IsOpenPath(kTolerance) ||
            around->GetContainmentDepth() != loop.GetContainmentDepth() - 1)
            continue;
        boost::shared_ptr<LineArc2DList> const holeGeom = PlacedLoopGeom(*(*own)[k]);
        if (holeGeom && (holeGeom->GetRectBox() & leadBox) && LineArcProcessor::TwoGeomListCross(holeGeom, leads))
            return true;
    }
    return false;
}

// Where the elements of a long contour (an array loop's copies over a whole part) lie, so that
// the leads of every loop inside its box are compared with the elements near them, not the
// whole list. The list is cut into stretches of joined elements (a copy, or up to
// kMostStretch of them) filed by their boxes; a stretch whose box misses a lead's box holds
// no element whose box meets it. Kept per thread for the few contours last read, by a weak
// hold on the list: a list rebuilt, freed or grown is indexed anew.
class ContourStretches {
public:
    static constexpr size_t kLeastElements = 64;

    // The index of the contour; null for a short one or one with a box that is not a number.
    static ContourStretches const* Of(boost::shared_ptr<LineArc2DList> const& contour)
    {
        if (!contour || contour->size() < kLeastElements)
            return nullptr;
        thread_local std::vector<std::unique_ptr<ContourStretches>> kept;
        for (std::unique_ptr<ContourStretches> const& entry : kept)
            if (entry->m_list.lock() == contour && entry->m_count == contour->size() &&
                entry->m_front == contour->front().get() && entry->m_back == contour->back().get())
                return entry->m_grid ? entry.get() : nullptr;
        std::erase_if(kept, [](std::unique_ptr<ContourStretches> const& entry) { return entry->m_list.expired(); });
        if (kept.size() >= kMostKept)
            kept.erase(kept.begin());
        kept.push_back(std::unique_ptr<ContourStretches>(new ContourStretches(contour)));
        return kept.back()->m_grid ? kept.back().get() : nullptr;
    }

    // f(e) for each element e of a stretch whose box meets the box, stretch by stretch; f returns
    // true to stop, and so does this then.
    template <class F> bool AnyNear(LineArc2DList const& contour, Rect2D const& box, F&& f) const
    {
        PointBoxGrid::Box const q{box.GetXMin(), box.GetXMax(), box.GetYMin(), box.GetYMax()};
        if (!q.Finite() || q.xLo > q.xHi || q.yLo > q.yHi) {
            for (size_t e = 0; e < contour.size(); ++e)
                if (f(e))
                    return true;
            return false;
        }
        bool found = false;
        m_grid->ForEachMeeting(q, [&](size_t k) {
            for (size_t e = m_begin[k]; e < m_begin[k + 1] && !found; ++e)
                found = f(e);
            return !found;
        });
        return found;
    }

private:
    static constexpr size_t kMostKept = 8;
    static constexpr size_t kMostStretch = 32;

    explicit ContourStretches(boost::shared_ptr<LineArc2DList> const& contour)
        : m_list(contour)
        , m_count(contour->size())
        , m_front(contour->front().get())
        , m_back(contour->back().get())
    {
        std::vector<PointBoxGrid::Box> boxes;
        PointBoxGrid::Box box;
        for (size_t e = 0; e < contour->size(); ++e) {
            boost::shared_ptr<ILineArc2D> const& element = (*contour)[e];
            if (!element)
                return;
            Rect2D const r = element->GetRectBox();
            PointBoxGrid::Box const own{r.GetXMin(), r.GetXMax(), r.GetYMin(), r.GetYMax()};
            if (!own.Finite())
                return;
            bool const joined = e > 0 && e - m_begin.back() < kMostStretch && (*contour)[e - 1] &&
                                (*contour)[e - 1]->GetEndPoint().DistanceTo(element->GetStartPoint()) <= kTolerance;
            if (!joined) {
                if (e > 0)
                    boxes.push_back(box);
                m_begin.push_back(e);
                box = own;
                continue;
            }
            box = {std::min(box.xLo, own.xLo), std::max(box.xHi, own.xHi), std::min(box.yLo, own.yLo),
                   std::max(box.yHi, own.yHi)};
        }
        boxes.push_back(box);
        m_begin.push_back(contour->size());
        m_grid = std::make_unique<PointBoxGrid>(std::move(boxes));
    }

    boost::weak_ptr<LineArc2DList> m_list;
    size_t m_count;
    ILineArc2D const* m_front;
    ILineArc2D const* m_back;
    std::vector<size_t> m_begin; // stretch k runs from m_begin[k] to m_begin[k + 1]
    std::unique_ptr<PointBoxGrid> m_grid;
};

// Whether the loop's leads cross, or come closer than the clearance to, another loop of its
// own part: an island beside it, an island in the hole the lead lies in, the hole around an
// island, another copy of its own array loop. A pierce there marks the part. A clearance below
// 0 is the loop's whole kerf, which keeps the pierce clear when the software offsets the loop
// by half a kerf into the scrap and its leads with it. Compared in the part's own coordinates
// (every loop of an instance shares its matrix); an array loop's leads on each of its copies.
bool LeadsNearOtherLoopsOfThePart(const PartInstance& instance, const LoopInstance& loopInst, double clearance)
{
    PatternLoopStartCutPtr const startCut = loopInst.CachedStartCut();
    PatternLoopStartCutCachePtr const cache = startCut ? startCut->GetCacheData() : PatternLoopStartCutCachePtr();
    IPatternLoopPtr const own = loopInst.CachedLoop();
    if (!cache || !own)
        return false;
    if (clearance < 0)
        clearance = PartPmtManager::LoopKerf(loopInst);
    // An array loop's copies are cut with the first copy's leads moved by the array's moves.
    std::vector<Matrix2D> copies(1);
    if (boost::shared_ptr<RepeatData> const moves = cache->GetRepeatData(); moves && own->GetLoopType() == LOOP_ARRAY)
        copies.insert(copies.end(), moves->begin(), moves->end());
    std::vector<boost::shared_ptr<ILineArc2D>> leads;
    std::vector<size_t> leadCopy; // the copy each lead element lies on
    for (boost::shared_ptr<LineArc2DList> const& part : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
        if (part)
            for (boost::shared_ptr<ILineArc2D> const& element : *part)
                if (element && (element->GetType() == ARC_2D ||
                                element->GetStartPoint().DistanceTo(element->GetEndPoint()) > kTolerance))
                    for (size_t c = 0; c < copies.size(); ++c) {
                        leadCopy.push_back(c);
                        if (c == 0) {
                            leads.push_back(element);
                            continue;
                        }
                        boost::shared_ptr<ILineArc2D> const moved = element->Clone();
                        moved->Transform(copies[c]);
                        leads.push_back(moved);
                    }
    if (leads.empty())
        return false;
    auto grown = [clearance](Rect2D box) {
        return Rect2D(box.GetXMin() - clearance, box.GetXMax() + clearance, box.GetYMin() - clearance,
                      box.GetYMax() + clearance);
    };
    Rect2D leadBox = leads.front()->GetRectBox();
    for (boost::shared_ptr<ILineArc2D> const& element : leads)
        leadBox.Unite(element->GetRectBox());
    leadBox = grown(leadBox);
    // An array loop's leads on thousands of copies: found by place for each element near them.
    auto const asBox = [](Rect2D const& r) { return PointBoxGrid::Box{r.GetXMin(), r.GetXMax(), r.GetYMin(), r.GetYMax()}; };
    auto const usable = [](PointBoxGrid::Box const& b) { return b.Finite() && b.xLo <= b.xHi && b.yLo <= b.yHi; };
    std::unique_ptr<PointBoxGrid> leadGrid;
    if (leads.size() >= ContourStretches::kLeastElements) {
        std::vector<PointBoxGrid::Box> boxes;
        for (boost::shared_ptr<ILineArc2D> const& lead : leads)
            if (PointBoxGrid::Box const b = asBox(grown(lead->GetRectBox())); usable(b))
                boxes.push_back(b);
        if (boxes.size() == leads.size())
            leadGrid = std::make_unique<PointBoxGrid>(std::move(boxes));
    }
    // The leads on each copy of an array loop against the array's other copies (the first
    // copy's curves placed as each copy is): a lead as long as the pitch runs into the next.
    if (copies.size() > 1 && !own->GetLoopNodes()->empty()) {
        auto const array = boost::dynamic_pointer_cast<IArrayPattern>(own->GetPatByNodeIdx(0));
        IPatternPtr const first = array ? array->GetFirstInst() : IPatternPtr();
        PatternCachePtr const firstCache = first ? first->GetCacheData() : PatternCachePtr();
        boost::shared_ptr<LineArc2DList> const curves = firstCache ? firstCache->GetLineArc2DList() : nullptr;
        if (curves && !curves->empty()) {
            Rect2D const firstBox = curves->GetRectBox();
            for (size_t d = 0; d < copies.size(); ++d) {
                Rect2D box = firstBox;
                if (d > 0)
                    box.Transform(copies[d]);
                Rect2D const reach = grown(box);
                if (!(reach & leadBox))
                    continue;
                boost::shared_ptr<LineArc2DList> placed; // the copy's curves, once a lead is near
                auto nearCopy = [&](size_t k) {
                    if (leadCopy[k] == d || !(grown(leads[k]->GetRectBox()) & box))
                        return false;
                    if (!placed) {
                        placed = curves->Clone();
                        if (d > 0)
                            placed->Transform(copies[d]);
                    }
                    Rect2D const leadReach = grown(leads[k]->GetRectBox());
                    for (boost::shared_ptr<ILineArc2D> const& element : *placed)
                        if (element && (element->GetRectBox() & leadReach) &&
                            LineArcProcessor::GetTwoGeomDis(leads[k], element) < clearance + kTolerance)
                            return true;
                    return false;
                };
                bool found = false;
                if (PointBoxGrid::Box const q = asBox(reach); leadGrid && usable(q))
                    leadGrid->ForEachMeeting(q, [&](size_t k) {
                        found = nearCopy(k);
                        return !found;
                    });
                else
                    for (size_t k = 0; k < leads.size() && !found; ++k)
                        found = nearCopy(k);
                if (found)
                    return true;
            }
        }
    }
    PartPlacementPtr const placement = instance.GetPartPlacement();
    PatternLoopCutFeatureListPtr const features =
        placement && placement->GetCamData() ? placement->GetCamData()->GetLoopFeatureList() : PatternLoopCutFeatureListPtr();
    for (size_t k = 0; features && k < features->size(); ++k) {
        IPatternLoopPtr const other = (*features)[k] ? (*features)[k]->GetPatternLoop() : IPatternLoopPtr();
        if (!other || other->GetID() == own->GetID() || !other->GetCacheData() || other->IsOpenPath(kTolerance) ||
            !(other->GetCacheData()->GetLoopRect() & leadBox))
            continue;
        boost::shared_ptr<LineArc2DList> const contour = other->GetCacheData()->GetLoopLineArc2Ds();
        if (!contour)
            continue;
        auto const near = [&](size_t e) {
            boost::shared_ptr<ILineArc2D> const& element = (*contour)[e];
            if (!element || !(element->GetRectBox() & leadBox))
                return false;
            Rect2D const box = element->GetRectBox();
            if (PointBoxGrid::Box const q = asBox(box); leadGrid && usable(q)) {
                bool found = false;
                leadGrid->ForEachMeeting(q, [&](size_t k) {
                    found = LineArcProcessor::GetTwoGeomDis(leads[k], element) < clearance + kTolerance;
                    return !found;
                });
                return found;
            }
            for (boost::shared_ptr<ILineArc2D> const& lead : leads)
                if ((grown(lead->GetRectBox()) & box) &&
                    LineArcProcessor::GetTwoGeomDis(lead, element) < clearance + kTolerance)
                    return true;
            return false;
        };
        if (ContourStretches const* const stretches = ContourStretches::Of(contour)) {
            if (stretches->AnyNear(*contour, leadBox, near))
                return true;
            continue;
        }
        for (size_t e = 0; e < contour->size(); ++e)
            if (near(e))
                return true;
    }
    return false;
}

// Whether an element of the leads comes nearer than the clearance to an element of the
// outline.
bool LeadsWithin(const LineArc2DList& leads, const LineArc2DList& outline, double clearance)
{
    for (boost::shared_ptr<ILineArc2D> const& lead : leads) {
        if (!lead)
            continue;
        Rect2D const box = lead->GetRectBox();
        Rect2D const reach(box.GetXMin() - clearance, box.GetXMax() + clearance, box.GetYMin() - clearance,
                           box.GetYMax() + clearance);
        for (boost::shared_ptr<ILineArc2D> const& element : outline)
            if (element && (element->GetRectBox() & reach) &&
                LineArcProcessor::GetTwoGeomDis(lead, element) < clearance)
                return true;
    }
    return false;
}

// The pierce (where the lead-in begins) and the un-pierce (where the lead-out ends) of the
// placed leads, which hold the lead-in's elements first.
std::vector<Point2D> LeadEnds(const PatternLoopStartCut& startCut, const LineArc2DList& leads)
{
    std::vector<Point2D> ends;
    PatternLoopStartCutCachePtr const cache = startCut.GetCacheData();
    if (!cache || leads.empty())
        return ends;
    boost::shared_ptr<LineArc2DList> const in = cache->GetLeadInGeom(), out = cache->GetLeadOutGeom();
    if (in && !in->empty())
        ends.push_back(leads.front()->GetStartPoint());
    if (out && !out->empty())
        ends.push_back(leads.back()->GetEndPoint());
    return ends;
}

bool AnyInside(const LineArc2DList& outline, const std::vector<Point2D>& points)
{
    for (const Point2D& p : points)
        if (GeomLoop::GetPointPos(outline, p, kTolerance) == PT_POLYGON_INSIDE)
            return true;
    return false;
}

// A start moved along the loop keeps the over-cut it had; a negative one stopped the cut
// short of a joint's gap at the former start and would leave a piece uncut at the new one.
// A start moved into a joint's gap goes to the gap's end, so that neither the leads nor the
// cut's end pass over the joint.
void KeepJointsOffMovedStart(const LoopInstance& loopInst, const PatternLoopStartCutPtr& startCut)
{
    if (auto const start = boost::dynamic_pointer_cast<GeometryStartCutPt>(startCut->GetLoopStartCutPt());
        start && start->GetOverCut() < 0) {
        start->SetOverCut(0);
        PatternLoopStartCutDataProcessor::UpdateCache(startCut);
    }
    if (PatternLoopMicroJointPtr const joints =
            loopInst.GetCacheData() ? loopInst.GetCacheData()->GetLoopMicroJoint() : PatternLoopMicroJointPtr())
        MicroJointManager::KeepGapsOffStartCut(
            *joints, startCut, loopInst.GetCacheData()->GetLoopTool() ? loopInst.GetCacheData()->GetLoopTool()->GetToolWidth() : 0.0);
}

// How far the point (in the part's coordinates) lies off the nearest closed contour of the
// part but skip, as far as reach: contours whose boxes lie further off are not measured.
double PierceClearance(const PartCamData& camData, const Point2D& pierce, double reach,
                       const IPatternLoop* skip = nullptr)
{
    double nearest = reach;
    if (PatternLoopCutFeatureListPtr const features = camData.GetLoopFeatureList())
        for (const PatternLoopCutFeaturePtr& feature : *features) {
            IPatternLoopPtr const other = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
            if (!other || other.get() == skip || !other->GetCacheData() || other->IsOpenPath(kTolerance))
                continue;
            Rect2D const box = other->GetCacheData()->GetLoopRect();
            if (pierce.X() < box.GetXMin() - nearest || pierce.X() > box.GetXMax() + nearest ||
                pierce.Y() < box.GetYMin() - nearest || pierce.Y() > box.GetYMax() + nearest)
                continue;
            if (boost::shared_ptr<LineArc2DList> const contour = other->GetCacheData()->GetLoopLineArc2Ds())
                nearest = std::min(nearest, contour->GetClosestDis(pierce));
        }
    return nearest;
}

// Whether the point (in the part's coordinates) lies in the scrap beside the loop on its kerf
// side: inside as many closed loops of the part as that scrap is.
bool InLoopsScrap(const PartCamData& camData, const IPatternLoop& loop, const Point2D& point)
{
    int around = 0;
    if (PatternLoopCutFeatureListPtr const features = camData.GetLoopFeatureList())
        for (const PatternLoopCutFeaturePtr& feature : *features) {
            IPatternLoopPtr const other = feature ? feature->GetPatternLoop() : IPatternLoopPtr();
            if (!other || !other->GetCacheData() || other->IsOpenPath(kTolerance) ||
                !other->GetCacheData()->GetLoopRect().ContainPt(point))
                continue;
            if (boost::shared_ptr<LineArc2DList> const contour = other->GetCacheData()->GetLoopLineArc2Ds())
                around += GeomLoop::GetPointPos(*contour, point, kTolerance) == PT_POLYGON_INSIDE ? 1 : 0;
        }
    return around == loop.GetContainmentDepth() + (loop.IsMaterialInside() ? 0 : 1);
}

// Whether the loop's pierce lies within half a kerf of a contour of the part and no place of
// its scrap lies half a kerf off them all. A pierce in the loop's own scrap (inside as many
// closed loops of the part as a point beside the loop on its kerf side is) and more than half
// a kerf off every contour shows the room; the scrap's region is worked out only where the
// pierce shows none.
bool PierceWithoutRoom(const PartCamData& camData, const IPatternLoop& loop, const Point2D& pierce, double kerf)
{
    double const clear = kerf / 2 + NarrowMaterial::PierceMargin;
    if (InLoopsScrap(camData, loop, pierce) && PierceClearance(camData, pierce, 2 * clear) > clear)
        return false;
    return !NarrowMaterial::PierceRoom(camData, loop, kerf);
}

} // namespace

OuterLoopGeomMap PartPmtManager::CalcOutLoopGeom(const PartInstanceListPtr& instances)
{
    OuterLoopGeomMap result;
    if (!instances)
        return result;
    for (const PartInstancePtr& instance : *instances) {
        if (!instance)
            continue;
        LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(instance);
        if (!outer)
            continue;
        if (boost::shared_ptr<LineArc2DList> geom = PlacedLoopGeom(*outer))
            result[instance->GetID()] = std::move(geom);
    }
    return result;
}

void PartPmtManager::CheckInterfere(const PartPlacementListPtr& /*placements*/, const PartInstanceListPtr& instances,
                                    const ParamConfigPtr& config)
{
    // A configuration without a lead rule passes the empty rule on.
    LeadAssignmentRulePtr const rule =
        config ? boost::dynamic_pointer_cast<LeadAssignmentRule>(config->GetItemByType(PARAMCONFIG_ITEM_LEAD))
               : LeadAssignmentRulePtr();
    CheckInterfere(instances, LoopInstListMap(), rule.get());
}

void PartPmtManager::CheckInterfere(const PartInstanceListPtr& instances, const LoopInstListMap& loopInsts,
                                    const LeadAssignmentRule* rule)
{
    if (!instances)
        return;
    PartInstanceRectMap const rects = instances->GetAllLoopInstanceRect();
    PartTopItemMap idMap;
    PartInstTopItemListPtr const top = CalcPartTopStruct(instances, rects, idMap);
    OuterLoopGeomMap const outer = CalcOutLoopGeom(instances);
    CheckPartInstsIntf(top.get(), outer, rule, &loopInsts);
}

void PartPmtManager::CheckPartInstsIntf(const PartInstTopItemList* layer, const OuterLoopGeomMap& outerGeom,
                                        const LeadAssignmentRule* rule, const LoopInstListMap* loopInsts)
{
    if (!layer)
        return;
    LineArc2DList const none;
    for (const PartInstTopItemPtr& item : *layer) {
        PartInstancePtr const instance = item->GetPartInstance();
        if (!instance)
            continue;
        LoopInstanceListPtr list;
        if (loopInsts) {
            auto const given = loopInsts->find(instance->GetID());
            if (given != loopInsts->end())
                list = given->second;
        }
        if (!list)
            list = LoopInstManager::GetLoopInstList(instance);
        for (const LoopInstancePtr& loopInst : *list)
            ProcessLoopIntf(layer, item.get(), loopInst, outerGeom, &none, &none, rule, 0);
        CheckPartInstsIntf(item->GetSubItemList().get(), outerGeom, rule, loopInsts);
    }
}

void PartPmtManager::ProcessLoopsIntf(const PartInstanceListPtr& instances, const LoopInstanceListPtr& loopInsts,
                                      const LeadAssignmentRule* rule, int onlyShorten, bool warnLeft)
{
    if (!instances || !loopInsts)
        return;
    PartInstanceRectMap const rects = instances->GetAllLoopInstanceRect();
    PartTopItemMap idMap;
    PartInstTopItemListPtr const top = CalcPartTopStruct(instances, rects, idMap);
    OuterLoopGeomMap const outer = CalcOutLoopGeom(instances);
    LineArc2DList const none;
    for (const LoopInstancePtr& loopInst : *loopInsts) {
        if (!loopInst)
            continue;
        int64_t const instanceID = loopInst->GetPartInstanceID();
        auto const item = idMap.find(instanceID);
        if (item == idMap.end())
            continue; // a loop of an instance that is not on this sheet
        // The layer that holds the item, so that parts sharing a hole see each other.
        PartInstTopItemListPtr const layer = GetPartTopLayer(top, instanceID);
        ProcessLoopIntf(layer.get(), item->second.get(), loopInst, outer, &none, &none, rule, onlyShorten, 0.0, warnLeft);
    }
}

bool PartPmtManager::ProcessLoopIntf(const PartInstTopItemList* layer, const PartInstTopItem* item,
                                     const LoopInstancePtr& loopInst, const OuterLoopGeomMap& outerGeom,
                                     const LineArc2DList* notOn, const LineArc2DList* mustOn,
                                     const LeadAssignmentRule* rule, int onlyShorten, double partClearance,
                                     bool warnLeft, double loopClearance)
{
    if (!item || !loopInst)
        return true;
    IPatternLoopPtr const loop = loopInst->CachedLoop();
    PatternLoopStartCutPtr const startCut = loopInst->CachedStartCut();
    if (!loop || !startCut || loop->IsOpenPath(kTolerance))
        return true;

    CheckLeadLength(startCut, LeadSpace(*item, *loop));
    // An island's leads lie between it and the hole around it, the same band all round a ring:
    // halved where they reach across that hole, the start left where it is.
    for (int round = 0; round < kMaxRepairRounds && IslandLeadsLeaveTheirHole(*item, *loop, LeadGeom(*loopInst));
         ++round) {
        PatternLoopStartCutDataProcessor::HalveLeads(startCut);
    }

    auto pointsA = boost::make_shared<Point2DList>();
    auto nodesA = boost::make_shared<IntegerList>();
    auto pointsB = boost::make_shared<Point2DList>();
    auto nodesB = boost::make_shared<IntegerList>();
    for (int round = 0; round < kMaxRepairRounds; ++round) {
        if (!IsLoopInstIntf(layer, item, loopInst, outerGeom, notOn, mustOn, partClearance, loopClearance))
            return true;
        if (onlyShorten == 0) {
            if (pointsA->empty()) {
                // Filled afresh, so that a loop without plain candidates does not pile up its
                // corners round after round.
                pointsA = boost::make_shared<Point2DList>();
                nodesA = boost::make_shared<IntegerList>();
                pointsB = boost::make_shared<Point2DList>();
                nodesB = boost::make_shared<IntegerList>();
                PatternLoopProcessor::Get16PercentPt(loop, pointsA, nodesA, pointsB, nodesB, kCandidateCornerAngle);
            }
            IPatternLoopStartCutPtPtr const start = startCut->GetLoopStartCutPt();
            bool const atCorner = start && start->GetStartCutPtType() == START_CUT_PT_CORNER;
            std::pair<const Point2DList*, const IntegerList*> const lists[2] = {
                atCorner ? std::make_pair(pointsB.get(), nodesB.get()) : std::make_pair(pointsA.get(), nodesA.get()),
                atCorner ? std::make_pair(pointsA.get(), nodesA.get()) : std::make_pair(pointsB.get(), nodesB.get()),
            };
            for (auto const& [points, nodes] : lists) {
                size_t const count = std::min<size_t>(points->size(), nodes->size());
                for (size_t k = 0; k < count; ++k) {
                    PatternLoopStartCutDataProcessor::ChangeStartCutPt(startCut, static_cast<int>(nodes->at(int(k))),
                                                                       (*points)[k], rule);
                    startCut->SetModified(1);
                    KeepJointsOffMovedStart(*loopInst, startCut);
                    if (!IsLoopInstIntf(layer, item, loopInst, outerGeom, notOn, mustOn, partClearance, loopClearance))
                        return true; // clean at this candidate
                }
            }
            // No candidate helped: the start stays at the last one tried.
        }
        PatternLoopStartCutDataProcessor::HalveLeads(startCut);
    }
    // Out of starts and halvings: the leads stay where they meet something; said, never left
    // silent (the point constraints alone do not make a lead meet anything).
    if (!IsLoopInstIntf(layer, item, loopInst, outerGeom, notOn, mustOn, partClearance, loopClearance))
        return true; // clean after the last halving
    if (warnLeft && IsLoopInstIntf(layer, item, loopInst, outerGeom, nullptr, nullptr, partClearance, loopClearance))
        WarnLeadsLeftInterfering(*item, *loopInst);
    return false;
}

bool PartPmtManager::FitLeadsOfMovedStart(const PartInstTopItemList* layer, const PartInstTopItem* item,
                                          const LoopInstancePtr& loopInst, const OuterLoopGeomMap& outerGeom,
                                          const LeadAssignmentRule* rule, double partClearance, double loopClearance,
                                          const Point2D& formerPierce)
{
    PatternLoopStartCutPtr const startCut = loopInst ? loopInst->CachedStartCut() : PatternLoopStartCutPtr();
    if (!item || !startCut)
        return true;
    KeepJointsOffMovedStart(*loopInst, startCut);
    LineArc2DList const none;
    if (!ProcessLoopIntf(layer, item, loopInst, outerGeom, &none, &none, rule, 1, partClearance, false, loopClearance))
        return false;
    // The pierce no nearer the part's contours than the former one (a lead fitted along one
    // edge, moved to a corner, pierced on the edge beside), unless it is half a kerf off them;
    // nor nearer the part's other loops (a start without leads moved onto the place where its
    // contour touches another's).
    PartInstancePtr const instance = item->GetPartInstance();
    PartPlacementPtr const placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
    PartCamDataPtr const camData = placement ? placement->GetCamData() : PartCamDataPtr();
    PatternLoopStartCutCachePtr const cache = startCut->GetCacheData();
    if (!camData || !cache)
        return true;
    IPatternLoopPtr const loop = loopInst->CachedLoop();
    if (!loop)
        return true;
    // An array loop pierces each copy at the first copy's pierce moved by the copy's move.
    std::vector<Matrix2D> copies(1);
    if (boost::shared_ptr<RepeatData> const moves = cache->GetRepeatData(); moves && loop->GetLoopType() == LOOP_ARRAY)
        copies.insert(copies.end(), moves->begin(), moves->end());
    auto placed = [&](const Point2D& first, size_t c) {
        Point2D at = first;
        if (c > 0)
            at *= copies[c];
        return at;
    };
    Point2D const pierce = cache->GetPiercePt();
    double const clear = LoopKerf(*loopInst) / 2 + NarrowMaterial::PierceMargin;
    for (size_t c = 0; c < copies.size(); ++c) {
        Point2D const now = placed(pierce, c), former = placed(formerPierce, c);
        if (!InLoopsScrap(*camData, *loop, now) && InLoopsScrap(*camData, *loop, former))
            return false; // on the part's material, where the former pierce was not
        for (const IPatternLoop* skip : {static_cast<const IPatternLoop*>(nullptr), static_cast<const IPatternLoop*>(loop.get())}) {
            double const room = PierceClearance(*camData, now, clear, skip);
            if (room < clear && room < PierceClearance(*camData, former, clear, skip) - kTolerance)
                return false;
        }
    }
    return true;
}

void PartPmtManager::WarnLeadsLeftInterfering(const PartInstTopItem& item, const LoopInstance& loopInst)
{
    PartInstancePtr const instance = item.GetPartInstance();
    PartPlacementPtr const placement = instance ? instance->GetPartPlacement() : PartPlacementPtr();
    std::string const name = placement && placement->GetPart() ? placement->GetPart()->GetName() : std::string();
    IPatternLoopPtr const loop = loopInst.CachedLoop();
    LogMgr::WriteWarning(kLeadIntfTask, "The leads of loop " + std::to_string(loop ? loop->GetID() : 0) + " of part \"" +
                                            name + "\" (part instance " + std::to_string(loopInst.GetPartInstanceID()) +
                                            ") still cross or come too near another contour: no start point and no "
                                            "shorter lead keeps them clear.");
}

bool PartPmtManager::WarnPierceWithoutRoom(const PartInstance& instance, const LoopInstance& loopInst)
{
    IPatternLoopPtr const loop = loopInst.CachedLoop();
    PatternLoopStartCutPtr const startCut = loopInst.CachedStartCut();
    PatternLoopStartCutCachePtr const cache = startCut ? startCut->GetCacheData() : PatternLoopStartCutCachePtr();
    PartPlacementPtr const placement = instance.GetPartPlacement();
    PartCamDataPtr const camData = placement ? placement->GetCamData() : PartCamDataPtr();
    double const kerf = LoopKerf(loopInst);
    if (!loop || !cache || !camData || !(kerf > 0) || loop->GetContainmentDepth() == 0 || loop->IsOpenPath(kTolerance))
        return false;
    // The copies of a part share its loops and mostly their pierces: the answer is kept per
    // loop, kerf and pierce (in the part's coordinates) for the thread's last few thousand.
    Point2D const pierce = cache->GetPiercePt();
    struct Kept {
        boost::weak_ptr<IPatternLoop> loop;
        bool roomless = false;
    };
    using Key = std::tuple<const IPatternLoop*, double, double, double>;
    thread_local std::map<Key, Kept> kept;
    Key const key{loop.get(), kerf, pierce.X(), pierce.Y()};
    bool roomless = false;
    if (auto const found = kept.find(key); found != kept.end() && found->second.loop.lock() == loop) {
        roomless = found->second.roomless;
    } else {
        roomless = PierceWithoutRoom(*camData, *loop, pierce, kerf);
        if (kept.size() >= 4096)
            kept.clear();
        kept[key] = Kept{loop, roomless};
    }
    if (!roomless)
        return false;
    std::string const name = placement->GetPart() ? placement->GetPart()->GetName() : std::string();
    LogMgr::WriteWarning(kLeadIntfTask, "Loop " + std::to_string(loop->GetID()) + " of part \"" + name +
                                            "\" (part instance " + std::to_string(loopInst.GetPartInstanceID()) +
                                            ") cannot be cut as drawn: the scrap beside it is nowhere wider than the kerf (" +
                                            NumberText::Format("%.3f", kerf) +
                                            " mm), so no pierce lies half a kerf off its contours; it is pierced as near to "
                                            "that as its leads allow.");
    return true;
}

double PartPmtManager::LoopKerf(const LoopInstance& loopInst)
{
    PatternLoopToolPtr const tool = loopInst.GetCacheData() ? loopInst.GetCacheData()->GetLoopTool() : PatternLoopToolPtr();
    return tool && !tool->GetIsToolDiabled() ? tool->GetToolWidth() : 0.0;
}

double PartPmtManager::LeadClearance(const LoopInstance& loopInst, bool softwareOffset)
{
    constexpr double kAllowance = 0.01;
    double const kerf = LoopKerf(loopInst);
    if (!(kerf > 0))
        return 0.0;
    return std::max(0.0, (softwareOffset ? kerf : 0.5 * kerf) - kAllowance);
}

double PartPmtManager::LoopClearance(const LoopInstance& loopInst, bool softwareOffset)
{
    double const kerf = LoopKerf(loopInst);
    if (!(kerf > 0))
        return 0.0;
    return softwareOffset ? kerf : kerf / 2 + NarrowMaterial::PierceMargin;
}

void PartPmtManager::CheckLeadLength(const PatternLoopStartCutPtr& startCut, const Rect2D& space)
{
    double const half = 0.5 * std::min(space.GetWidth(), space.GetHeight());
    double const limit = half + kTolerance;
    PatternLoopStartCutCachePtr const cache = startCut->GetCacheData();
    if (cache) {
        boost::shared_ptr<LineArc2DList> const in = cache->GetLeadInGeom();
        boost::shared_ptr<LineArc2DList> const out = cache->GetLeadOutGeom();
        // Both lengths are read before either lead is rebuilt.
        double const inLength = in ? in->GetTotalLength() : 0.0;
        double const outLength = out ? out->GetTotalLength() : 0.0;
        if (inLength > limit) {
            LeadManager::ChangeLeadLength(startCut, LEAD_TYPE_IN, half);
            startCut->SetModified(1);
        }
        if (outLength > limit) {
            LeadManager::ChangeLeadLength(startCut, LEAD_TYPE_OUT, half);
            startCut->SetModified(1);
        }
    }
    PatternLoopStartCutDataProcessor::UpdateCache(startCut);
}

boost::shared_ptr<LineArc2DList> PartPmtManager::LeadGeom(const LoopInstance& loopInst)
{
    auto leads = boost::make_shared<LineArc2DList>();
    PatternLoopStartCutPtr const startCut = loopInst.CachedStartCut();
    PatternLoopStartCutCachePtr const cache = startCut ? startCut->GetCacheData() : PatternLoopStartCutCachePtr();
    if (!cache)
        return leads;
    for (boost::shared_ptr<LineArc2DList> const& part : {cache->GetLeadInGeom(), cache->GetLeadOutGeom()})
        if (part) {
            boost::shared_ptr<LineArc2DList> const copy = part->Clone();
            leads->insert(leads->end(), copy->begin(), copy->end());
        }
    leads->Transform(loopInst.GetTransformMat());
    return leads;
}

int PartPmtManager::IsLoopInstIntf(const PartInstTopItemList* layer, const PartInstTopItem* item,
                                   const LoopInstancePtr& loopInst, const OuterLoopGeomMap& outerGeom,
                                   const LineArc2DList* notOn, const LineArc2DList* mustOn,
                                   double partClearance, double loopClearance)
{
    PatternLoopStartCutPtr const startCut = loopInst->CachedStartCut();
    IPatternLoopPtr const loop = loopInst->CachedLoop();
    if (!startCut || !loop)
        return 0;
    boost::shared_ptr<LineArc2DList> const leads = LeadGeom(*loopInst);
    Point2D const start = loopInst->GetStartCutPt();
    if (!IsEmpty(notOn) && notOn->GetClosestDis(start) < kTolerance)
        return 1;
    if (!IsEmpty(mustOn) && mustOn->GetClosestDis(start) > kTolerance)
        return 1;
    if (PatternLoopStartCutDataProcessor::IsLoopIntf(startCut))
        return 1;
    if (leads->empty())
        return 0; // nothing left that a lead could cross
    if (item->GetPartInstance() && LeadsNearOtherLoopsOfThePart(*item->GetPartInstance(), *loopInst, loopClearance))
        return 1;

    Rect2D const leadBox = leads->GetRectBox();
    std::vector<Point2D> const leadEnds = LeadEnds(*startCut, *leads);
    // By containment depth: the outline's leads lie among the parts beside it and in the hole
    // that holds the part; those of a hole, and of an island (outside it, in the hole around
    // it), among the parts in the part's holes.
    bool const boundary = loop->GetContainmentDepth() == 0;
    auto crossesOutline = [&](const PartInstTopItemPtr& other, double clearance) {
        Rect2D const reach(leadBox.GetXMin() - clearance, leadBox.GetXMax() + clearance, leadBox.GetYMin() - clearance,
                           leadBox.GetYMax() + clearance);
        if (!other->GetPartInstance() || !(other->GetBoundaryRect() & reach))
            return false;
        // A part without a boundary loop has no outline to cross.
        auto const outline = outerGeom.find(other->GetPartInstance()->GetID());
        if (outline == outerGeom.end() || !outline->second)
            return false;
        if (LineArcProcessor::TwoGeomListCross(outline->second, leads) != 0)
            return true;
        // A pierce or an un-pierce on the other part's material, though the lead crosses no
        // contour: it lies in the part that touches this one (a path half a kerf out at
        // distance 0).
        if (AnyInside(*outline->second, leadEnds))
            return true;
        return clearance > 0 && LeadsWithin(*leads, *outline->second, clearance);
    };
    if (boundary) {
        if (layer)
            for (const PartInstTopItemPtr& other : *layer)
                if (other->GetID() != item->GetID() && crossesOutline(other, partClearance))
                    return 1;
    } else if (item->GetSubItemList()) {
        for (const PartInstTopItemPtr& sub : *item->GetSubItemList())
            if (crossesOutline(sub, 0.0))
                return 1;
    }

    if (boundary) {
        PartInstTopItemPtr const parent = item->GetParentItem();
        if (parent && parent->GetPartInstance()) {
            LoopInstanceListPtr const parentLoops = LoopInstManager::GetLoopInstList(parent->GetPartInstance());
            LoopInstancePtr const hole = parentLoops ? parentLoops->GetLoopInst(item->GetParentLoopID()) : LoopInstancePtr();
            boost::shared_ptr<LineArc2DList> const holeGeom = hole ? PlacedLoopGeom(*hole) : nullptr;
            if (holeGeom && LineArcProcessor::TwoGeomListCross(holeGeom, leads))
                return 1;
            // A pierce or an un-pierce beyond the hole, on the host's material.
            for (const Point2D& end : leadEnds)
                if (holeGeom && GeomLoop::GetPointPos(*holeGeom, end, kTolerance) == PT_POLYGON_OUTSIDE)
                    return 1;
        }
    }
    return 0;
}

} // namespace Quorvant
