/*
 * Builds the cut node list of a loop instance by choosing the cutter for its kind and, for polygon
 * loops, chaining the patterns. The head point is the state that links them: each pattern is cut
 * from where the one before stopped, which may be the end of a corner figure. Polygon loops get
 * head nodes, contour and tail in that order, while standard and array loops are handed whole to
 * their own cutters. Points from the start cut are in loop coordinates and must be transformed
 * before they meet the patterns.
 */
#include "cutsequence/PatternLoopCutter.h"

#include "cutsequence/ArcPatternCutter.h"
#include "cutsequence/ArrayPatternCutter.h"
#include "cutsequence/LinePatternCutter.h"
#include "cutsequence/LeadCutter.h"
#include "cutsequence/LoopCutFrame.h"
#include "cutsequence/PatternCornerLookup.h"
#include "cutsequence/StdPatternCutter.h"
#include "partlayout/model/LoopInstanceCache.h"
#include "partlayout/model/PatInstManager.h"

#include <boost/make_shared.hpp>

namespace Quorvant {

CutNodeListPtr PatternLoopCutter::LoopInst2CutNodes(int leadOutOff, int dropHead, int raiseHead,
                                                    const LoopInstancePtr& loopInst)
{
    CutNodeListPtr nodes = LoopCutFrame::Head(*loopInst, dropHead);
    if (loopInst->GetCacheData()->GetLoopStartCutData()->IsLeadAtCorner_withNegtiveOverCut())
        GenLoopGeomCutNodes_4_LeadAtCornerWithNegtiveOverCut(loopInst, nodes);
    else
        GenLoopGeomCutNodes(loopInst, nodes);
    // Runs while the list holds the head and the contour but not yet the tail, so the lead-out
    // nodes are not part of what it works on.
    LeadCutter::ChordOntoContourArc(*nodes, *loopInst);
    nodes->Append(LoopCutFrame::Tail(*loopInst, leadOutOff, raiseHead));
    return nodes;
}

PatternInstancePtr PatternLoopCutter::SingleNode(const LoopInstancePtr& loopInst)
{
    // The first node stands for the whole loop here, so the loop must have at least one.
    auto inst = boost::make_shared<PatternInstance>(loopInst,
                                                    loopInst->GetCacheData()->GetPatternLoop()->GetLoopNodes()->at(0));
    inst->UpdateCache();
    return inst;
}

CutNodeListPtr PatternLoopCutter::StdLoopInst2CutNodes(int leadOutOff, int dropHead, int raiseHead,
                                                       const LoopInstancePtr& loopInst)
{
    return StdPatternCutter(SingleNode(loopInst)).StdPattern2CutNodes(leadOutOff, dropHead, raiseHead);
}

CutNodeListPtr PatternLoopCutter::ArrayLoopInst2CutNodes(const LoopInstanceList* cutLoops, int leadOutOff,
                                                         int dropHead, int raiseHead, const LoopInstancePtr& loopInst,
                                                         const AvoidDataPtr& avoid)
{
    return ArrayPatternCutter(SingleNode(loopInst)).CutArrayPatInst(avoid, cutLoops, leadOutOff, dropHead, raiseHead);
}

Point2D PatternLoopCutter::CutPattern(const PatternInstancePtr& inst, const Point2D& from, const Point2D* to,
                                      const CutNodeListPtr& target)
{
    CutNodeListPtr nodes;
    // A pattern that is neither line nor arc leaves the head where it was, and the next pattern is
    // cut from that same point.
    Point2D end = from;
    switch (inst->GetLoopNode()->GetPattern()->GetPatternType()) {
    case PATTERN_LINE: {
        const LinePatternCutter cutter(inst);
        // Without an end point the pattern is cut through to its own end; with one the cut stops
        // there.
        end = to ? cutter.LinePattern2CutNodes_2(from, nodes, *to) : cutter.LinePattern2CutNodes(from, nodes);
        break;
    }
    case PATTERN_ARC: {
        const ArcPatternCutter cutter(inst);
        end = to ? cutter.ArcPattern2CutNodes_2(from, nodes, *to) : cutter.ArcPattern2CutNodes(from, nodes);
        break;
    }
    default:
        break;
    }
    target->Append(nodes);
    return end;
}

void PatternLoopCutter::Walk(const LoopInstancePtr& loopInst, const CutNodeListPtr& target, bool lastToEnd)
{
    const LoopInstanceCachePtr cache = loopInst->GetCacheData();
    const PatternLoopStartCutPtr startCut = cache->GetLoopStartCutData();
    const Matrix2D m = loopInst->GetTransformMat();
    Point2D end = startCut->CalculateEndCutPt(0);
    end *= m;
    Point2D current = startCut->GetCacheData()->GetStartCutPt();
    current *= m;
    const PatternInstanceListPtr patterns = PatInstManager::GetSortPatInstList(loopInst, startCut.get());
    // Must live until the function returns: the closing piece below goes through the same pattern
    // cutters and uses the lookup too.
    const PatternCornerLookup::Scope corners(loopInst);
    for (size_t i = 0; i < patterns->size(); ++i)
        current = CutPattern((*patterns)[i], current, lastToEnd && i + 1 == patterns->size() ? &end : nullptr, target);
    // A closed loop started in the middle of a side has the first part of that side left. On a
    // square this walks the rest of side 1, then sides 2, 3 and 4, then side 1 again from its
    // corner to the end-cut point. An open loop has no way back to its first pattern.
    if (!lastToEnd && !patterns->empty() && cache->GetPatternLoop()->IsOpenPath(0.0001) == 0 && !(current == end))
        CutPattern(patterns->front(), current, &end, target);
}

void PatternLoopCutter::GenLoopGeomCutNodes(const LoopInstancePtr& loopInst, const CutNodeListPtr& target)
{
    Walk(loopInst, target, false);
}

void PatternLoopCutter::GenLoopGeomCutNodes_4_LeadAtCornerWithNegtiveOverCut(const LoopInstancePtr& loopInst,
                                                                             const CutNodeListPtr& target)
{
    Walk(loopInst, target, true);
}

CutNodeListPtr PatternLoopCutter::GenWholeLoopCutNodes(const LoopInstancePtr& loopInst)
{
    auto nodes = boost::make_shared<CutNodeList>();
    const PatternLoopStartCutPtr startCut = loopInst->GetCacheData()->GetLoopStartCutData();
    const PatternInstanceListPtr patterns = PatInstManager::GetSortPatInstList(loopInst, startCut.get());
    // The first pattern is read next to find the starting point, so an empty list has to leave
    // here.
    if (patterns->empty())
        return nodes;
    const PatternLoopNodePtr first = patterns->front()->GetLoopNode();
    const bool follow = first->GetIsFollowPatternLoopDirection() != 0;
    const bool same = startCut->SameDirectionWithPatternLoop() != 0;
    // Two reversals cancel out. A pattern that runs with the loop is entered at its end point when
    // the cut runs against the loop; if pattern and cut both run against it, the cut enters at the
    // start point again. Both flags are turned into bool first so that unequal non-zero values
    // still compare as equal.
    Point2D current = follow == same ? first->GetPattern()->GetStartPoint() : first->GetPattern()->GetEndPoint();
    current *= loopInst->GetTransformMat();
    const PatternCornerLookup::Scope corners(loopInst);
    for (const PatternInstancePtr& inst : *patterns)
        current = CutPattern(inst, current, nullptr, nodes);
    return nodes;
}

} // namespace Quorvant
