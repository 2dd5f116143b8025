#pragma once
// Builds the sequences that cut single loops, and keeps them consistent with the layout: the
// inner loops of a part instance inside out (a loop after every loop it encloses), within one
// depth of nesting in shortest-path order or in strips along X or Y as the rule says, the
// boundary loop last; the inner loops of a part instance not yet sequenced; whether a
// sequence became invalid; its offset copy; its re-binding to a cloned layout.
#include "cutsequence/AvoidData.h"
#include "cutsequence/ConfigData.h"
#include "cutsequence/CutSequenceList.h"
#include "cutsequence/LoopSequence.h"
#include "expertlib/CutSequenceTypes.h"
#include "geometrybase/RectTypes.h"
#include "partlayout/calc/PartPmtManager.h"
#include "partlayout/model/LoopInstanceList.h"
#include "partlayout/model/PartInstTopItem.h"
#include "partlayout/model/PartInstanceList.h"
#include "partlayout/model/PartPlacementList.h"

#include <functional>
#include <vector>

namespace Quorvant {

class CutSequenceGenerationRule;

class LoopSequenceManager {
public:
    using LoopVisitor = std::function<void(LoopInstancePtr const&)>;

    // One sequence per loop of loops, which ends empty; sequencedLoops grows in cutting order;
    // point ends at the last cut point of the last sequence.
    static CutSequenceListPtr GenLoopSeq(Point2D& point, LoopInstancePtr prevLoop, Rect2D const& rect,
                                         PartInstTopItemList const* topList, PartInstTopItem const* topItem,
                                         LoopInstanceListPtr loops, LoopInstanceListPtr sequencedLoops,
                                         OuterLoopGeomMap const& outerGeoms, ConfigData const* config);
    // Sequences of the inner loops of partInst that no sequence of seqList cuts yet.
    static CutSequenceListPtr GenLoopSeqs_4_innerLoops(CutSequenceListPtr seqList, PartInstancePtr partInst,
                                                       PartInstanceListPtr partInsts, ConfigData const* config);
    // A new sequence of the loop alone: a grid-loop sequence holding the avoidance data for an
    // array loop (the loop cutter skips those), else a loop sequence.
    static LoopSequencePtr NewLoopSeq(LoopInstancePtr loop, AvoidDataPtr avoidData);
    static LoopSequencePtr BuildLoopSeq(Point2D& point, PartInstTopItemList const* topList, PartInstTopItem const* topItem,
                                        LoopInstancePtr loop, LoopInstanceListPtr sequencedLoops,
                                        OuterLoopGeomMap const& outerGeoms, AvoidDataPtr avoidData,
                                        ConfigData const* config);

    // The loops in layers of nesting, deepest first: the depth of a loop is the number of
    // closed loops of the list that enclose it, so a loop's layer comes before the layers of
    // every loop around it. Each layer keeps the list's order.
    static std::vector<LoopInstanceListPtr> GetNestingLayers(LoopInstanceList const& loops);
    // Hands every loop of loops to visit inside out: layer by layer (GetNestingLayers), each
    // layer in the rule's loop order from prevLoop, or from rect's start corner when there is
    // none; prevLoop follows the loops visited. loops ends empty.
    static void VisitInsideOut(LoopInstanceListPtr const& loops, LoopInstancePtr& prevLoop, Rect2D const& rect,
                               CutSequenceGenerationRule const* rule, LoopVisitor const& visit);

    // The strips: rows (X) or columns (Y) of the loops, each removed from loops as it is taken.
    static LoopInstanceListPtr GetStrip(LoopInstanceListPtr loops, LoopInstancePtr prevLoop, Rect2D const& rect,
                                        tagRectCorner& corner, tagXYDirection dir);
    static LoopInstancePtr GetFstStripLoop(LoopInstanceListPtr strip, Rect2D const& rect, tagRectCorner corner);
    static LoopInstancePtr GetNextStripLoop(LoopInstanceListPtr strip, LoopInstancePtr current, Rect2D const& rect,
                                            tagRectCorner& corner, tagXYDirection dir);

    // 1 when the part instance or its loop is gone, or the loop's tool cuts nothing.
    static int IsLoopSeqInvalid(LoopSequencePtr seq, PartInstanceListPtr partInsts);
    // A clone with the same id bound to the offset part instance of the same id.
    static LoopSequencePtr ProcessOffset(LoopSequencePtr seq, PartPlacementListPtr placements, PartInstanceListPtr partInsts);
    // Re-binds seq to the cloned layout: part instance by position, loop id by index.
    static void UpdateLoopSeq(LoopSequencePtr seq, PartInstanceListPtr oldPartInsts, PartInstanceListPtr newPartInsts);

private:
    // One layer in the rule's loop order; the layer ends empty.
    static void VisitInRuleOrder(LoopInstanceListPtr const& loops, LoopInstancePtr& prevLoop, Rect2D const& rect,
                                 CutSequenceGenerationRule const* rule, LoopVisitor const& visit);
    static LoopInstanceListPtr GetSweepedLoops(LoopInstanceListPtr loops, Point2D const& point, tagRectCorner corner,
                                               tagXYDirection dir);
    static tagRectCorner ChgStripStartCorner(tagRectCorner corner, tagXYDirection dir);
    // Of the loops nearest the strip's two ends, the one to start from when coming from
    // 'from': the other end only when it is strictly nearer; corner follows the choice.
    static LoopInstancePtr NearerEnd(LoopInstanceListPtr const& loops, Point2D const& from, Rect2D const& rect,
                                     tagRectCorner& corner, tagXYDirection dir);
};

} // namespace Quorvant
