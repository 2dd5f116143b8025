/*
 * Orders the loops of a part and makes a sequence for each, and keeps existing sequences in step
 * with changed part instances. GenLoopSeq sets the boundary loop aside, walks the others layer by
 * layer, and cuts the boundary last. Within a layer the rule picks either the closest loop next or
 * strips swept along X or Y. The walks consume the lists they are given and hand each loop to a
 * visitor, while the previous loop and the current corner are passed by reference so that one
 * choice starts where the last ended.
 */
#include "cutsequence/LoopSequenceManager.h"
#include "cutsequence/SequenceUpkeep.h"

#include "cutfeature/PatternLoopTool.h"
#include "cutsequence/GridLoopSequence.h"
#include "cutsequence/SequenceAvoidance.h"
#include "expertlib/CutSequenceGenerationRule.h"
#include "geometryfeature/IPatternLoop.h"
#include "geometryfeature/PartCadData.h"
#include "geometryfeature/PatternLoopList.h"
#include "part/Part.h"
#include "partlayout/model/LoopInstManager.h"
#include "partlayout/model/LoopInstance.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

namespace {

// The centre of the outer rectangle stands for the loop's position wherever distances are compared
// here.
Point2D LoopCentre(LoopInstancePtr const& loop)
{
    return loop->GetCacheData()->GetOuterRect().GetCenterPt();
}

void Remove(LoopInstanceListPtr const& loops, LoopInstancePtr const& loop)
{
    auto const one = boost::make_shared<LoopInstanceList>();
    one->push_back(loop);
    loops->DeleteLoopInsts(one);
}

} // namespace

// Empties the caller's loop list as it goes and leaves point at the last cut point of the last
// sequence built. The loops are also added to sequencedLoops in cutting order.
CutSequenceListPtr LoopSequenceManager::GenLoopSeq(Point2D& point, LoopInstancePtr prevLoop, Rect2D const& rect,
                                                   PartInstTopItemList const* topList, PartInstTopItem const* topItem,
                                                   LoopInstanceListPtr loops, LoopInstanceListPtr sequencedLoops,
                                                   OuterLoopGeomMap const& outerGeoms, ConfigData const* config)
{
    auto const result = boost::make_shared<CutSequenceList>();
    CutSequenceGenerationRule const* const rule = config->GetSeqConfigItem();
    // Built once and shared by the array loops of this call.
    AvoidDataPtr const avoid = BuildAvoidData(config->GetMatSize(), rule);
    auto build = [&](LoopInstancePtr const& loop) {
        result->push_back(BuildLoopSeq(point, topList, topItem, loop, sequencedLoops, outerGeoms, avoid, config));
    };

    LoopInstancePtr boundary;
    // Takes out the first boundary loop found. The search must stop there, since the erase makes
    // the iterator unusable. A loop without a cached pattern loop is treated as an inner one.
    for (auto it = loops->begin(); it != loops->end(); ++it) {
        IPatternLoopPtr const pl = (*it)->CachedLoop();
        if (pl && pl->IsBoundaryLoop()) {
            boundary = *it;
            loops->erase(it);
            break;
        }
    }

    VisitInsideOut(loops, prevLoop, rect, rule, build);
    // The boundary comes after the loops inside it, because cutting it can free the part from the
    // sheet and shift whatever is still to be cut.
    if (boundary)
        build(boundary);
    return result;
}

// Fewer than two loops have no nesting to sort out. Otherwise the layers are visited in the order
// GetNestingLayers gives them, with prevLoop carried over so that a layer starts near where the
// one before it ended.
void LoopSequenceManager::VisitInsideOut(LoopInstanceListPtr const& loops, LoopInstancePtr& prevLoop, Rect2D const& rect,
                                         CutSequenceGenerationRule const* rule, LoopVisitor const& visit)
{
    if (loops->size() < 2) {
        VisitInRuleOrder(loops, prevLoop, rect, rule, visit);
        return;
    }
    for (LoopInstanceListPtr const& layer : GetNestingLayers(*loops))
        VisitInRuleOrder(layer, prevLoop, rect, rule, visit);
    // The walk above removes loops from the layers' lists, so the caller's list is emptied here to
    // end as it does in the short case.
    loops->clear();
}

// Visits the loops in the order of the rule's policy and leaves the list empty. prevLoop is null
// at the very start, when the start corner serves as the reference, and ends as the last loop
// visited.
void LoopSequenceManager::VisitInRuleOrder(LoopInstanceListPtr const& loops, LoopInstancePtr& prevLoop,
                                           Rect2D const& rect, CutSequenceGenerationRule const* rule,
                                           LoopVisitor const& visit)
{
    if (loops->empty())
        return;
    tagSeqPolicyType const policy = rule->GetLoopSeqDir();
    if (policy != SEQ_POLICY_X && policy != SEQ_POLICY_Y) {
        while (!loops->empty()) {
            Point2D const ref = prevLoop ? LoopCentre(prevLoop) : rect.GetCornerPt(rule->GetStartCorner());
            LoopInstancePtr const next = LoopInstManager::GetClosestLoopInst(loops, ref);
            visit(next);
            Remove(loops, next);
            prevLoop = next;
        }
        return;
    }
    // A local copy of the corner, which GetStrip and GetNextStripLoop may flip to the other end,
    // so that neighbouring strips can run back and forth instead of returning to the same side.
    tagRectCorner corner = rule->GetStartCorner();
    tagXYDirection const dir = policy == SEQ_POLICY_Y ? XY_DIRECTION_Y : XY_DIRECTION_X;
    for (LoopInstanceListPtr strip = GetStrip(loops, prevLoop, rect, corner, dir); strip;
         strip = GetStrip(loops, prevLoop, rect, corner, dir)) {
        for (LoopInstancePtr loop = GetFstStripLoop(strip, rect, corner); loop;
             loop = GetNextStripLoop(strip, prevLoop, rect, corner, dir)) {
            visit(loop);
            // Must be set before the loop's step expression runs, as GetNextStripLoop and later
            // GetStrip measure from this loop.
            prevLoop = loop;
        }
    }
}

// An array loop gets a grid sequence carrying the avoidance data; for the other kinds the data is
// dropped.
LoopSequencePtr LoopSequenceManager::NewLoopSeq(LoopInstancePtr loop, AvoidDataPtr avoidData)
{
    IPatternLoopPtr const pl = loop->CachedLoop();
    if (pl && pl->GetLoopType() == LOOP_ARRAY) {
        auto const grid = boost::make_shared<GridLoopSequence>(loop);
        grid->SetAvoidData(std::move(avoidData));
        return grid;
    }
    return boost::make_shared<LoopSequence>(loop);
}

// The incoming value of point is not read; it is replaced by the end of this cut. The interference
// check runs on the loop instance itself, with both contour lists empty, and is skipped when there
// is no rule or the rule does not ask for it.
LoopSequencePtr LoopSequenceManager::BuildLoopSeq(Point2D& point, PartInstTopItemList const* topList,
                                                  PartInstTopItem const* topItem, LoopInstancePtr loop,
                                                  LoopInstanceListPtr sequencedLoops, OuterLoopGeomMap const& outerGeoms,
                                                  AvoidDataPtr avoidData, ConfigData const* config)
{
    LoopSequencePtr const seq = NewLoopSeq(loop, std::move(avoidData));
    CutSequenceGenerationRule const* const rule = config->GetSeqConfigItem();
    if (rule && rule->IsCheckIntf()) {
        LineArc2DList const notOn, mustOn;
        bool const software = rule->IsSoftwareOffset() != 0;
        PartPmtManager::ProcessLoopIntf(topList, topItem, loop, outerGeoms, &notOn, &mustOn, config->GetLeadConfigItem(), 0,
                                        PartPmtManager::LeadClearance(*loop, software), true,
                                        PartPmtManager::LoopClearance(*loop, software));
    }
    // A loop whose pierce finds no room in the scrap beside it is said, never cut silently.
    if (PartInstancePtr const instance = topItem ? topItem->GetPartInstance() : PartInstancePtr())
        PartPmtManager::WarnPierceWithoutRoom(*instance, *loop);
    // Read after the interference check, so that the point reflects the loop as that check leaves
    // it.
    point = seq->GetLastCutPt();
    sequencedLoops->push_back(loop);
    return seq;
}

// Mirrors the corner along the strip direction: with X, left bottom becomes right bottom, with Y
// it becomes left top. Applying it twice gives the first corner back.
tagRectCorner LoopSequenceManager::ChgStripStartCorner(tagRectCorner corner, tagXYDirection dir)
{
    switch (dir) {
    case XY_DIRECTION_X:
        switch (corner) {
        case RECT_LEFT_BOTTOM: return RECT_RIGHT_BOTTOM;
        case RECT_RIGHT_BOTTOM: return RECT_LEFT_BOTTOM;
        case RECT_LEFT_TOP: return RECT_RIGHT_TOP;
        case RECT_RIGHT_TOP: return RECT_LEFT_TOP;
        }
        break;
    case XY_DIRECTION_Y:
        switch (corner) {
        case RECT_LEFT_BOTTOM: return RECT_LEFT_TOP;
        case RECT_LEFT_TOP: return RECT_LEFT_BOTTOM;
        case RECT_RIGHT_BOTTOM: return RECT_RIGHT_TOP;
        case RECT_RIGHT_TOP: return RECT_RIGHT_BOTTOM;
        }
        break;
    }
    return corner;
}

// Keeps the loops that reach the near side of a line through the point. With X, a lower corner and
// a point at Y 50, a loop from 49 to 80 is kept and one starting at 51 is not; an upper corner
// tests the loop's top edge instead. The 0.0001 lets a loop that just touches the line count. A
// loop whose own centre is the point is kept, so a strip holds at least its starting loop and the
// strip walk comes to an end.
LoopInstanceListPtr LoopSequenceManager::GetSweepedLoops(LoopInstanceListPtr loops, Point2D const& point,
                                                         tagRectCorner corner, tagXYDirection dir)
{
    auto const out = boost::make_shared<LoopInstanceList>();
    bool const lower = corner == RECT_LEFT_BOTTOM || corner == RECT_RIGHT_BOTTOM;
    bool const upper = corner == RECT_LEFT_TOP || corner == RECT_RIGHT_TOP;
    bool const left = corner == RECT_LEFT_BOTTOM || corner == RECT_LEFT_TOP;
    bool const right = corner == RECT_RIGHT_BOTTOM || corner == RECT_RIGHT_TOP;
    for (LoopInstancePtr const& loop : *loops) {
        Rect2D const r = loop->GetCacheData()->GetOuterRect();
        bool keep = false;
        if (dir == XY_DIRECTION_X)
            keep = (lower && point.Y() + 0.0001 > r.GetYMin()) || (upper && r.GetYMax() + 0.0001 > point.Y());
        else if (dir == XY_DIRECTION_Y)
            keep = (left && point.X() + 0.0001 > r.GetXMin()) || (right && r.GetXMax() + 0.0001 > point.X());
        if (keep)
            out->push_back(loop);
    }
    return out;
}

// Compares the loop closest to the current corner with the one closest to the opposite corner and
// takes whichever centre is nearer to the given point; a tie keeps the corner. From X 90, with
// centres at X 10 and X 80 on one height, the distances are 80 and 10, so the second wins and the
// corner flips. The list must not be empty, which both callers check first.
LoopInstancePtr LoopSequenceManager::NearerEnd(LoopInstanceListPtr const& loops, Point2D const& from, Rect2D const& rect,
                                               tagRectCorner& corner, tagXYDirection dir)
{
    tagRectCorner const other = ChgStripStartCorner(corner, dir);
    LoopInstancePtr const a = LoopInstManager::GetClosestLoopInst(loops, rect.GetCornerPt(corner));
    LoopInstancePtr const b = LoopInstManager::GetClosestLoopInst(loops, rect.GetCornerPt(other));
    if (from.DistanceTo(LoopCentre(a)) > from.DistanceTo(LoopCentre(b))) {
        corner = other;
        return b;
    }
    return a;
}

// Moves the next strip out of loops, so no loop is offered twice, and returns null when none are
// left. The first strip starts at the rule's corner; later ones may flip it, depending on where
// the last loop was.
LoopInstanceListPtr LoopSequenceManager::GetStrip(LoopInstanceListPtr loops, LoopInstancePtr prevLoop, Rect2D const& rect,
                                                  tagRectCorner& corner, tagXYDirection dir)
{
    LoopInstancePtr start;
    if (!prevLoop)
        start = LoopInstManager::GetClosestLoopInst(loops, rect.GetCornerPt(corner));
    else if (loops->empty())
        return LoopInstanceListPtr();
    else
        start = NearerEnd(loops, LoopCentre(prevLoop), rect, corner, dir);
    if (!start)
        return LoopInstanceListPtr();
    LoopInstanceListPtr const strip = GetSweepedLoops(loops, LoopCentre(start), corner, dir);
    loops->DeleteLoopInsts(strip);
    return strip;
}

LoopInstancePtr LoopSequenceManager::GetFstStripLoop(LoopInstanceListPtr strip, Rect2D const& rect, tagRectCorner corner)
{
    LoopInstancePtr const first = LoopInstManager::GetClosestLoopInst(strip, rect.GetCornerPt(corner));
    if (first)
        Remove(strip, first);
    return first;
}

// Sweeps the strip again from the current loop's centre, so loops nearer the sheet edge at the
// corner's side go before those further in. If nothing is swept, the walk goes on from whichever
// end is nearer, which may flip the corner. A last single loop is taken without any comparison.
LoopInstancePtr LoopSequenceManager::GetNextStripLoop(LoopInstanceListPtr strip, LoopInstancePtr current,
                                                      Rect2D const& rect, tagRectCorner& corner, tagXYDirection dir)
{
    if (strip->empty())
        return LoopInstancePtr();
    if (strip->size() == 1) {
        LoopInstancePtr const only = strip->front();
        strip->clear();
        return only;
    }
    LoopInstanceListPtr const swept = GetSweepedLoops(strip, LoopCentre(current), corner, dir);
    LoopInstancePtr const next = !swept->empty() ? LoopInstManager::GetClosestLoopInst(swept, rect.GetCornerPt(corner))
                                                 : NearerEnd(strip, LoopCentre(current), rect, corner, dir);
    Remove(strip, next);
    return next;
}

// Makes sequences for the part's inner loops that seqList does not cover yet and returns them in a
// new list, leaving the adding to the caller. The work on the whole layout is done after the check
// for remaining loops, so nothing is calculated when there are none.
CutSequenceListPtr LoopSequenceManager::GenLoopSeqs_4_innerLoops(CutSequenceListPtr seqList, PartInstancePtr partInst,
                                                                 PartInstanceListPtr partInsts, ConfigData const* config)
{
    LoopInstanceListPtr const inner = LoopInstManager::GetInnerLoopInsts(partInst);
    LoopInstanceListPtr const remaining = seqList->GetUnSequencedLoopInstances(inner);
    if (!remaining || remaining->empty())
        return boost::make_shared<CutSequenceList>();
    OuterLoopGeomMap const outerGeoms = PartPmtManager::CalcOutLoopGeom(partInsts);
    PartInstanceRectMap const rects = partInsts->GetAllLoopInstanceRect();
    PartTopItemMap items;
    PartInstTopItemListPtr const top = PartPmtManager::CalcPartTopStruct(partInsts, rects, items);
    auto const found = items.find(partInst->GetID());
    // Null when the part has no item; BuildLoopSeq then leaves out the pierce warning. The map
    // owns the item and outlives the call that uses this pointer.
    PartInstTopItem const* const item = found == items.end() ? nullptr : found->second.get();
    PartInstTopItemListPtr const layer = PartPmtManager::GetPartTopLayer(top, partInst->GetID());
    Rect2D const rect = partInst->GetAllLoopInstanceRect().first;
    Point2D start = rect.GetCornerPt(config->GetSeqConfigItem()->GetStartCorner());
    return GenLoopSeq(start, LoopInstancePtr(), rect, layer.get(), item, remaining, boost::make_shared<LoopInstanceList>(),
                      outerGeoms, config);
}

// Returns 1 when the loop, its part instance or its pattern loop is gone, or when its tool is
// disabled. A loop without a cache or tool is not invalid for that reason.
int LoopSequenceManager::IsLoopSeqInvalid(LoopSequencePtr seq, PartInstanceListPtr partInsts)
{
    LoopInstancePtr const loop = seq->GetLoopInst();
    if (!loop)
        return 1;
    PartInstancePtr const instance = partInsts->GetPartInstanceByID(loop->GetPartInstanceID());
    if (!instance || !instance->IsPatternLoopExist(loop->GetLoopID()))
        return 1;
    LoopInstanceCachePtr const cache = loop->GetCacheData();
    PatternLoopToolPtr const tool = cache ? cache->GetLoopTool() : PatternLoopToolPtr();
    return tool && tool->GetIsToolDiabled() ? 1 : 0;
}

LoopSequencePtr LoopSequenceManager::ProcessOffset(LoopSequencePtr seq, PartPlacementListPtr, PartInstanceListPtr partInsts)
{
    auto const copy = boost::dynamic_pointer_cast<LoopSequence>(seq->Clone());
    // Clone gives a new id, so the old one is put back and the result still stands for the same
    // sequence.
    copy->SetID(seq->GetID());
    LoopInstancePtr const loop = copy->GetLoopInst();
    if (loop) {
        // The cloned loop is tied to the matching instance in the given list, and its cache is
        // updated afterwards, so that it is worked out with the new part instance.
        loop->SetPartInstance(partInsts->GetPartInstanceByID(seq->GetLoopInst()->GetPartInstanceID()));
        LoopInstManager::UpdateCache(loop);
    }
    return copy;
}

// Works on the sequence's own loop instance, where ProcessOffset returns a changed copy; the
// sequence keeps its id and its pointer.
void LoopSequenceManager::UpdateLoopSeq(LoopSequencePtr seq, PartInstanceListPtr oldPartInsts, PartInstanceListPtr newPartInsts)
{
    SequenceUpkeep::MapToCopy(seq->GetLoopInst(), *oldPartInsts, *newPartInsts);
}

} // namespace Quorvant
