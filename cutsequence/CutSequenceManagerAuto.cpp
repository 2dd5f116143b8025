// Automatic sequencing of a sheet: the run, one topology level, and one part instance in each
// of the two orders of nested parts.
#include "cutsequence/CutSequenceManager.h"

#include "basedata/LogMgr.h"
#include "cutsequence/ChainCutSequenceManager.h"
#include "cutsequence/ComCutGroupList.h"
#include "cutsequence/CutNodeManager.h"
#include "cutsequence/CommonCutSequenceManager.h"
#include "cutsequence/EdgeLoopBuilder.h"
#include "cutsequence/EdgeLoopList.h"
#include "cutsequence/JointClearance.h"
#include "cutsequence/LoopSequence.h"
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/MachineParamScope.h"
#include "cutsequence/PartTour.h"
#include "cutsequence/SequenceAvoidance.h"
#include "cutsequence/SequenceTour.h"
#include "cutsequence/StartCutPtAdjuster.h"
#include "expertlib/CollisionAvoidParam.h"
#include "expertlib/ComCutParam.h"
#include "geometryfeature/IPatternLoop.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace Quorvant {

namespace {

// The first and last cut points of the sequences as the machine path cuts them with the
// software's offset: on the offset copies of the parts they cut, their leads processed for
// interference there as the path's are. A sequence without a copy keeps its own points.
SequenceTour::CutPoints OffsetCutPoints(PartInstanceList const& parts, std::vector<ICutSequencePtr> const& seqs,
                                        CutSequenceGenerationRule const& rule, LeadAssignmentRule const* leads)
{
    SequenceTour::CutPoints points;
    auto const placements = boost::make_shared<PartPlacementList>();
    std::unordered_set<PartPlacement const*> listed;
    for (PartInstancePtr const& part : parts)
        if (PartPlacementPtr const placement = part ? part->GetPartPlacement() : PartPlacementPtr();
            placement && listed.insert(placement.get()).second)
            placements->push_back(placement);
    auto const list = boost::make_shared<CutSequenceList>();
    list->insert(list->end(), seqs.begin(), seqs.end());
    CutNodeManager::OffsetLayout const layout = CutNodeManager::OffsetSheet(*placements, parts, list);
    if (!layout.sequences || layout.sequences->empty())
        return points; // no copy made (the event log names the part): the own points
    CutNodeManager::ProcessLeadIntf(layout, rule.IsCheckIntf(), leads, false);
    std::map<int64_t, ICutSequencePtr> copyOf;
    for (ICutSequencePtr const& copy : *layout.sequences)
        if (copy)
            copyOf.emplace(copy->GetID(), copy);
    for (ICutSequencePtr const& seq : seqs) {
        auto const copy = copyOf.find(seq->GetID());
        ICutSequence const& measured = copy != copyOf.end() ? *copy->second : *seq;
        points.first.push_back(measured.GetFirstCutPt());
        points.last.push_back(measured.GetLastCutPt());
    }
    return points;
}

} // namespace

// The working state of one run, shared by every level.
struct CutSequenceManager::SeqRun {
    PartPlacementListPtr placements; // passed through, not read
    PartInstanceListPtr partInsts;
    Point2D& point;
    PartInstanceRectMap const& instRects;
    PartTopItemMap const& topItems;
    PartInstancePtr& prevPart;
    LoopInstanceListPtr sequencedLoops;
    CutSequenceListPtr newSeqList;
    CutSequenceList const* seqList;
    OuterLoopGeomMap const& outerGeoms;
    ConfigData const* config;

    CutSequenceGenerationRule const* Rule() const { return config->GetSeqConfigItem(); }
};

// The state of one level of the topology.
struct CutSequenceManager::SeqLevel {
    SeqRun& run;
    PartInstTopItemList const* topList;
    AvoidDataPtr avoidData;
    ComCutGroupList groups;
    std::vector<EdgeLoopListPtr> edgeLoops; // at the index of their group
    LoopInstanceListPtr chainLoops;
};

namespace {

PartInstTopItem const* ItemOf(PartTopItemMap const& topItems, PartInstancePtr const& part)
{
    auto const found = topItems.find(part->GetID());
    return found == topItems.end() ? nullptr : found->second.get();
}

Rect2D RectOf(PartInstanceRectMap const& instRects, PartInstancePtr const& part)
{
    auto const found = instRects.find(part->GetID());
    return found != instRects.end() ? found->second.first : part->GetAllLoopInstanceRect().first;
}

// The union of the boundary rects of the level's items.
Rect2D RegionOf(PartInstTopItemList const& level)
{
    Rect2D region = level.front()->GetBoundaryRect();
    for (PartInstTopItemPtr const& item : level) {
        Rect2D const& r = item->GetBoundaryRect();
        region = Rect2D(std::min(region.GetXMin(), r.GetXMin()), std::max(region.GetXMax(), r.GetXMax()),
                        std::min(region.GetYMin(), r.GetYMin()), std::max(region.GetYMax(), r.GetYMax()));
    }
    return region;
}

// Removes the loop (matched by part instance and loop id), the others keeping their order;
// false when it was not there.
bool TakeLoop(LoopInstanceList& loops, LoopInstancePtr const& loop)
{
    if (!loop)
        return false;
    auto const it = std::find_if(loops.begin(), loops.end(), [&](LoopInstancePtr const& l) { return l->SameLoopAs(*loop); });
    if (it == loops.end())
        return false;
    loops.erase(it);
    return true;
}

// The loops with a cutting tool of every part instance of the topology that no sequence cuts.
size_t CountUncut(PartInstTopItemList const* topList, CutSequenceList const& seqList)
{
    if (!topList)
        return 0;
    auto const parts = boost::make_shared<PartInstanceList>();
    topList->GetAllPartInstList(parts);
    auto const loops = boost::make_shared<LoopInstanceList>();
    for (PartInstancePtr const& part : *parts) {
        LoopInstanceListPtr const own = LoopInstManager::GetLoopInstances_hasValidTool(part);
        loops->insert(loops->end(), own->begin(), own->end());
    }
    return seqList.GetUnSequencedLoopInstances(loops)->size();
}

} // namespace

Point2D CutSequenceManager::GetAutoSequenceStartPoint(CutSequenceListPtr const& seqList, ConfigData const* config)
{
    if (seqList && !seqList->empty())
        return seqList->back()->GetLastCutPt();
    IMaterialSize const* const matSize = config ? config->GetMatSize() : nullptr;
    CutSequenceGenerationRule const* const rule = config ? config->GetSeqConfigItem() : nullptr;
    if (!matSize || !rule)
        return Point2D();
    return matSize->GetOuterRect().GetCornerPt(rule->GetStartCorner());
}

int CutSequenceManager::AutoSequence(PartPlacementListPtr placements, PartInstanceListPtr partInsts,
                                     CutSequenceListPtr seqList, PartInstanceRectMap const& instRects,
                                     PartInstTopItemList const* topList, PartTopItemMap const& topItems,
                                     OuterLoopGeomMap const& outerGeoms, ConfigData const* config)
{
    if (!seqList)
        return 0;
    CutSequenceGenerationRule const* const rule = config ? config->GetSeqConfigItem() : nullptr;
    if (rule && config->GetMatSize() && topList) {
        MachineParamScope const scope; // one library read per configuration for the whole run
        // Before any start is placed or any group marks its cuts: the starts keep off the
        // joints, and the common cutter reads them. The sequences cut the topology's part
        // instances (the list given is the offset copy's).
        auto const sheetParts = boost::make_shared<PartInstanceList>();
        topList->GetAllPartInstList(sheetParts);
        JointClearance::KeepJointsOffNeighbours(sheetParts, rule->IsUseComCut() != 0);
        LoopInstanceListPtr const sequencedLoops = seqList->GetSequencedLoopInstances();
        Point2D const start = GetAutoSequenceStartPoint(seqList, config);
        Point2D point = start;
        auto const newSeqList = boost::make_shared<CutSequenceList>();
        PartInstancePtr prevPart;
        SeqRun run{placements, partInsts, point, instRects, topItems, prevPart, sequencedLoops, newSeqList,
                   seqList.get(), outerGeoms, config};
        if (rule->GetIsCutEmbededPartsByInnerLoopCutOrder())
            SeqPartTopStruct_2(run, topList);
        else
            SeqPartTopStruct_1(run, topList);

        CollisionAvoidParamPtr const avoid = rule->GetCollisionAvoidParam();
        bool const adjust = avoid && avoid->GetIsAdjustStartCutPt() && newSeqList->size() > 1;
        // A start moved for the rapid moves keeps its leads fitted as the sequences fitted them.
        StartCutPtAdjuster::LeadFit fit;
        if (adjust && rule->IsCheckIntf())
            fit = [topList, &topItems, &outerGeoms, rule, config](LoopInstancePtr const& loop, Point2D const& former) {
                auto const found = topItems.find(loop->GetPartInstanceID());
                if (found == topItems.end() || !found->second)
                    return true;
                PartInstTopItemPtr const parent = found->second->GetParentItem();
                PartInstTopItemList const* const layer =
                    parent && parent->GetSubItemList() ? parent->GetSubItemList().get() : topList;
                bool const software = rule->IsSoftwareOffset() != 0;
                return PartPmtManager::FitLeadsOfMovedStart(layer, found->second.get(), loop, outerGeoms,
                                                            config->GetLeadConfigItem(),
                                                            PartPmtManager::LeadClearance(*loop, software),
                                                            PartPmtManager::LoopClearance(*loop, software), former);
            };
        if (adjust)
            StartCutPtAdjuster::AdjustStartCutPts(*avoid, *newSeqList, fit);
        // No further than a nearest-neighbour tour from where the run started, measured from
        // the pierce points as they stand after the start cuts were adjusted.
        bool const holesInStrips = rule->GetLoopSeqDir() == SEQ_POLICY_X || rule->GetLoopSeqDir() == SEQ_POLICY_Y;
        SequenceTour::Containment containment;
        // With the software's offset the path pierces and leaves each loop on its offset copy,
        // where the leads may be shorter: the order is measured there.
        SequenceTour::CutPointReader read;
        if (rule->IsSoftwareOffset())
            read = [&sheetParts, rule, config](std::vector<ICutSequencePtr> const& seqs) {
                return OffsetCutPoints(*sheetParts, seqs, *rule, config->GetLeadConfigItem());
            };
        SequenceTour::KeepWithinTour(start, *newSeqList, holesInStrips, adjust ? avoid.get() : nullptr, &containment,
                                     read, fit);
        if (avoid && avoid->GetIsGenerateAvoidPath() && !newSeqList->empty()) {
            GenerateAvoidPaths(seqList.get(), config, newSeqList);
            // A hole entered by a planned move loses its lead-out, so its cut ends elsewhere
            // than the tour above measured: measure again from where the cuts now end, and
            // plan again for an order that changes (the lead-outs follow the new moves). The
            // planned moves change no loop, so which lies inside which is taken from above.
            for (int round = 0;
                 round < 2 && SequenceTour::KeepWithinTour(start, *newSeqList, holesInStrips, nullptr, &containment, read);
                 ++round)
                GenerateAvoidPaths(seqList.get(), config, newSeqList);
        }
        seqList->AppendCutSequences(newSeqList);
    }
    if (!seqList->empty())
        seqList->front()->SetTracePtState(0);

    size_t const uncut = CountUncut(topList, *seqList);
    if (uncut != 0)
        LogMgr::WriteWarning("Sequencing", "Automatic sequencing left " + std::to_string(uncut) +
                                               " loop(s) with a cutting tool without a sequence.");
    return static_cast<int>(uncut);
}

void CutSequenceManager::SeqPartTopStruct_1(SeqRun& run, PartInstTopItemList const* topList)
{
    SeqLevelParts(run, topList, 1);
}

void CutSequenceManager::SeqPartTopStruct_2(SeqRun& run, PartInstTopItemList const* topList)
{
    SeqLevelParts(run, topList, 2);
}

void CutSequenceManager::SeqLevelParts(SeqRun& run, PartInstTopItemList const* topList, int variant)
{
    PartInstanceListPtr const levelParts = topList ? topList->GetPartInsts() : PartInstanceListPtr();
    if (!levelParts || levelParts->empty())
        return;
    CutSequenceGenerationRule const* const rule = run.Rule();
    Rect2D const region = RegionOf(*topList);
    SeqLevel level{run, topList, BuildAvoidData(run.config->GetMatSize(), rule), {}, {},
                   boost::make_shared<LoopInstanceList>()};
    if (rule->IsUseComCut())
        FindLevelComCutGroups(level, levelParts);

    std::vector<PartInstancePtr> const order = LevelOrder(level, levelParts, region);
    for (PartInstancePtr const& cur : order) {
        if (variant == 2)
            SeqPart_2(level, cur);
        else
            SeqPart_1(level, cur);
    }

    if (!level.chainLoops->empty()) {
        LoopInstanceListPtr const allOuter = LoopInstManager::GetOuterLoopInsts(topList->GetPartInsts());
        bool const nothingCutBefore = run.seqList->empty() && run.newSeqList->empty();
        if (ChainCutSequencePtr const chain =
                ChainCutSequenceManager::GenerateChainCutSeq(run.partInsts, nothingCutBefore, run.point, allOuter.get(),
                                                             level.chainLoops.get(), run.outerGeoms, rule,
                                                             run.config->GetMatSize()))
            run.newSeqList->push_back(chain);
    }
}

std::vector<PartInstancePtr> CutSequenceManager::LevelOrder(SeqLevel& level, PartInstanceListPtr const& levelParts,
                                                             Rect2D const& region)
{
    SeqRun& run = level.run;
    CutSequenceGenerationRule const* const rule = run.Rule();
    // With the shortest path the columns are a start for the tour too.
    std::vector<PartInstancePtr> const columns =
        rule->GetPartSeqDir() == SEQ_POLICY_SHORTEST && !rule->IsUseAutoChainCut()
            ? StripOrder(level, boost::make_shared<PartInstanceList>(*levelParts), region, XY_DIRECTION_Y)
            : std::vector<PartInstancePtr>();
    // The strips as they come.
    tagXYDirection const dir = rule->GetPartSeqDir() == SEQ_POLICY_Y ? XY_DIRECTION_Y : XY_DIRECTION_X;
    std::vector<PartInstancePtr> const order = StripOrder(level, levelParts, region, dir);
    // The chain cuts the boundaries in the order the parts come, so with a chain the strips
    // stay as they are.
    if (rule->IsUseAutoChainCut())
        return order;
    std::vector<PartTourStop> stops(order.size());
    std::vector<TourPart> parts;
    for (size_t k = 0; k < order.size(); ++k)
        parts.push_back(TourPartOf(level, order[k], stops[k]));

    // The parts that cut something, shortened as a tour from the head; the others (nothing
    // to cut) after them.
    std::vector<size_t> tour;
    for (size_t k = 0; k < order.size(); ++k)
        if (!stops[k].entries.empty())
            tour.push_back(k);
    if (tour.size() < 3)
        return order;
    // Into a plain part (holes and its boundary, nothing in its holes) the way its holes are
    // taken in the rule's order after the other part's boundary, then to its boundary; into
    // any other the move to its nearest entry. With the shortest path through one layer of
    // holes the way depends only on the first hole (the one nearest the centre of the loop cut
    // before), so it is walked once per first hole.
    bool const byFirstHole = rule->GetLoopSeqDir() != SEQ_POLICY_X && rule->GetLoopSeqDir() != SEQ_POLICY_Y;
    std::map<std::pair<size_t, LoopInstance const*>, std::pair<Point2D, double>> walks; // first pierce, the rest
    auto walk = [&](size_t a, size_t b) {
        TourPart const& to = parts[b];
        LoopInstancePtr prevLoop = parts[a].boundary;
        LoopInstance const* first = nullptr;
        if (byFirstHole && to.oneLayer) {
            Point2D const ref = prevLoop ? prevLoop->GetCacheData()->GetOuterRect().GetCenterPt()
                                         : to.rect.GetCornerPt(rule->GetStartCorner());
            first = LoopInstManager::GetClosestLoopInst(to.holes, ref).get();
            auto const known = walks.find({b, first});
            if (known != walks.end())
                return known->second;
        }
        auto const holes = boost::make_shared<LoopInstanceList>(*to.holes);
        std::pair<Point2D, double> out{Point2D(), 0.0};
        bool started = false;
        Point2D at;
        LoopSequenceManager::VisitInsideOut(holes, prevLoop, to.rect, rule, [&](LoopInstancePtr const& hole) {
            Point2D const pierce = LoopInstManager::GetPiercePt(hole.get());
            if (started)
                out.second += at.DistanceTo(pierce);
            else
                out.first = pierce;
            started = true;
            at = LoopInstManager::GetUnPiercePt(hole.get(), 1);
        });
        out.second += at.DistanceTo(LoopInstManager::GetPiercePt(to.boundary.get()));
        if (first)
            walks.emplace(std::make_pair(b, first), out);
        return out;
    };
    auto cost = [&](size_t a, size_t b) {
        if (!parts[b].holes)
            return PartTour::Into(stops[a].exit, stops[b]);
        std::pair<Point2D, double> const way = walk(a, b);
        return stops[a].exit.DistanceTo(way.first) + way.second;
    };
    std::vector<std::vector<size_t>> others;
    if (!columns.empty()) {
        std::map<int64_t, size_t> at;
        for (size_t k = 0; k < order.size(); ++k)
            at[order[k]->GetID()] = k;
        others.emplace_back();
        for (PartInstancePtr const& part : columns)
            if (!stops[at[part->GetID()]].entries.empty())
                others.back().push_back(at[part->GetID()]);
    }
    std::vector<PartInstancePtr> out;
    out.reserve(order.size());
    for (size_t k : PartTour::Improve(run.point, stops, tour, cost, others))
        out.push_back(order[k]);
    for (size_t k = 0; k < order.size(); ++k)
        if (stops[k].entries.empty())
            out.push_back(order[k]);
    return out;
}

std::vector<PartInstancePtr> CutSequenceManager::StripOrder(SeqLevel& level, PartInstanceListPtr const& parts,
                                                             Rect2D const& region, tagXYDirection dir)
{
    SeqRun& run = level.run;
    std::vector<PartInstancePtr> order;
    PartInstancePtr prevPart = run.prevPart;
    tagRectCorner corner = run.Rule()->GetStartCorner();
    for (PartInstanceListPtr strip = GetStrip(parts, prevPart, run.instRects, region, corner, dir); strip;
         strip = GetStrip(parts, prevPart, run.instRects, region, corner, dir)) {
        for (PartInstancePtr cur = GetFstStripPart(strip, run.instRects, region, corner); cur;
             cur = GetNextStripPart(strip, cur, run.instRects, region, corner, dir)) {
            order.push_back(cur);
            if (!run.seqList->GetUnSequencedLoopInstances(LoopInstManager::GetLoopInstances_hasValidTool(cur))->empty())
                prevPart = cur;
        }
    }
    return order;
}

CutSequenceManager::TourPart CutSequenceManager::TourPartOf(SeqLevel& level, PartInstancePtr const& part,
                                                            PartTourStop& stop)
{
    SeqRun& run = level.run;
    TourPart out;
    LoopInstanceListPtr const own =
        run.seqList->GetUnSequencedLoopInstances(LoopInstManager::GetLoopInstances_hasValidTool(part));
    out.rect = RectOf(run.instRects, part);
    LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(part);
    auto const holes = boost::make_shared<LoopInstanceList>();
    for (LoopInstancePtr const& loop : *own) {
        if (outer && loop->SameLoopAs(*outer)) {
            out.boundary = loop;
        } else {
            holes->push_back(loop);
            stop.entries.push_back(LoopInstManager::GetPiercePt(loop.get()));
        }
    }
    // The parts in its holes are cut on the way into it.
    bool nested = false;
    PartInstTopItem const* const item = ItemOf(run.topItems, part);
    if (item && item->GetSubItemList() && !item->GetSubItemList()->empty()) {
        auto const inside = boost::make_shared<PartInstanceList>();
        item->GetSubItemList()->GetAllPartInstList(inside);
        for (PartInstancePtr const& inner : *inside) {
            LoopInstanceListPtr const loops =
                run.seqList->GetUnSequencedLoopInstances(LoopInstManager::GetLoopInstances_hasValidTool(inner));
            for (LoopInstancePtr const& loop : *loops)
                stop.entries.push_back(LoopInstManager::GetPiercePt(loop.get()));
            nested = nested || !loops->empty();
        }
    }
    if (out.boundary) {
        if (stop.entries.empty())
            stop.entries.push_back(LoopInstManager::GetPiercePt(out.boundary.get()));
        stop.exit = LoopInstManager::GetUnPiercePt(out.boundary.get(), 1);
        // A boundary of a common cut ends where the group's cut ends: only its pierce point is
        // known here.
        if (!nested && !holes->empty() && level.groups.GetComCutGroupIndex(part->GetID()) == -1) {
            out.holes = holes;
            out.oneLayer = LoopSequenceManager::GetNestingLayers(*holes).size() <= 1;
        }
    } else if (!stop.entries.empty()) {
        // Its boundary is cut already: the head leaves from among its holes.
        double x = 0, y = 0;
        for (Point2D const& p : stop.entries) {
            x += p.X();
            y += p.Y();
        }
        stop.exit = Point2D(x / static_cast<double>(stop.entries.size()), y / static_cast<double>(stop.entries.size()));
    }
    return out;
}

LoopInstanceListPtr CutSequenceManager::TakeRemaining(SeqLevel& level, PartInstancePtr const& cur,
                                                      LoopInstancePtr& prevLoop, int& group)
{
    SeqRun& run = level.run;
    LoopInstanceListPtr const remaining =
        run.seqList->GetUnSequencedLoopInstances(LoopInstManager::GetLoopInstances_hasValidTool(cur));
    prevLoop = run.prevPart && !run.sequencedLoops->empty() ? run.sequencedLoops->back() : LoopInstancePtr();
    group = level.groups.GetComCutGroupIndex(cur->GetID());
    if (remaining->empty())
        return LoopInstanceListPtr();
    bool const chain = run.Rule()->IsUseAutoChainCut() != 0;
    if (group != -1 || chain) {
        // The boundary goes to the group's common cut, else to the level's chain; one that is
        // cut already, or has no cutting tool, goes nowhere.
        LoopInstancePtr const outer = LoopInstManager::GetOuterLoopInst(cur);
        if (TakeLoop(*remaining, outer) && group == -1)
            level.chainLoops->push_back(outer);
    }
    return remaining;
}

void CutSequenceManager::SeqPart_1(SeqLevel& level, PartInstancePtr const& cur)
{
    SeqRun& run = level.run;
    PartInstTopItem const* const item = ItemOf(run.topItems, cur);
    if (item && item->GetSubItemList() && !item->GetSubItemList()->empty())
        SeqPartTopStruct_1(run, item->GetSubItemList().get());

    LoopInstancePtr prevLoop;
    int group = -1;
    LoopInstanceListPtr const remaining = TakeRemaining(level, cur, prevLoop, group);
    if (!remaining)
        return; // nothing left to cut: cur does not become the previous part
    run.newSeqList->AppendCutSequences(LoopSequenceManager::GenLoopSeq(run.point, prevLoop, RectOf(run.instRects, cur),
                                                                       level.topList, item, remaining,
                                                                       run.sequencedLoops, run.outerGeoms, run.config));
    if (group != -1)
        AppendGroupComCutSeq(level, item, group);
    run.prevPart = cur;
}

void CutSequenceManager::SeqPart_2(SeqLevel& level, PartInstancePtr const& cur)
{
    SeqRun& run = level.run;
    PartInstTopItem const* const item = ItemOf(run.topItems, cur);
    LoopInstancePtr prevLoop;
    int group = -1;
    LoopInstanceListPtr const remaining = TakeRemaining(level, cur, prevLoop, group);
    if (!remaining)
        return; // nothing left to cut: cur does not become the previous part

    LoopInstancePtr boundary;
    for (auto it = remaining->begin(); it != remaining->end(); ++it) {
        IPatternLoopPtr const loop = (*it)->CachedLoop();
        if (loop && loop->IsBoundaryLoop()) {
            boundary = *it;
            remaining->erase(it);
            break;
        }
    }
    SeqHoles_2(level, cur, item, remaining, prevLoop);
    if (boundary)
        run.newSeqList->push_back(LoopSequenceManager::BuildLoopSeq(run.point, level.topList, item, boundary,
                                                                    run.sequencedLoops, run.outerGeoms,
                                                                    level.avoidData, run.config));
    if (group != -1)
        AppendGroupComCutSeq(level, item, group);
    run.prevPart = cur;
}

void CutSequenceManager::SeqHoles_2(SeqLevel& level, PartInstancePtr const& cur, PartInstTopItem const* item,
                                    LoopInstanceListPtr const& holes, LoopInstancePtr prevLoop)
{
    SeqRun& run = level.run;
    CutSequenceGenerationRule const* const rule = run.Rule();
    Rect2D const rect = RectOf(run.instRects, cur);
    auto handle = [&](LoopInstancePtr const& hole) {
        PartInstTopItemListPtr const subItems = item ? item->GetSubItemList() : PartInstTopItemListPtr();
        PartInstTopItemListPtr const embedded = subItems ? subItems->GetItemsByParentLoop(hole->GetLoopID())
                                                         : PartInstTopItemListPtr();
        if (embedded && !embedded->empty())
            SeqPartTopStruct_2(run, embedded.get());
        run.newSeqList->push_back(LoopSequenceManager::BuildLoopSeq(run.point, level.topList, item, hole,
                                                                    run.sequencedLoops, run.outerGeoms,
                                                                    level.avoidData, run.config));
    };

    // Inside out as a part's own loops: a hole after the holes it encloses, each hole just
    // after the parts that lie in it.
    LoopSequenceManager::VisitInsideOut(holes, prevLoop, rect, rule, handle);
}

void CutSequenceManager::FindLevelComCutGroups(SeqLevel& level, PartInstanceListPtr const& levelParts)
{
    SeqRun& run = level.run;
    CutSequenceGenerationRule const* const rule = run.Rule();
    ComCutGroupListPtr const groups = CommonCutSequenceManager::FindComCutGroups(
        levelParts->GetPartsHasOutLoop().get(), run.sequencedLoops.get(), rule, level.avoidData);
    ComCutParamPtr const param = rule->GetComCutParam();
    for (ComCutGroupPtr const& group : *groups) {
        level.groups.push_back(group);
        level.edgeLoops.push_back(EdgeLoopBuilder::BuildEdgeLoopList(param ? param->GetCutDir() : group->m_cutDir,
                                                                     group->m_toolWidth, group->GetPartInstances()));
    }
}

void CutSequenceManager::AppendGroupComCutSeq(SeqLevel& level, PartInstTopItem const* item, int group)
{
    SeqRun& run = level.run;
    if (ComCutSequencePtr const seq = CommonCutSequenceManager::GenerateComCutSequence(
            run.point, level.topList, item, level.groups.at(static_cast<size_t>(group)),
            level.edgeLoops.at(static_cast<size_t>(group)), run.sequencedLoops, run.outerGeoms, run.config))
        run.newSeqList->push_back(seq);
}

} // namespace Quorvant
