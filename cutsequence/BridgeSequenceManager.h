#pragma once
// The building and upkeep of bridge sequences: whether two loops can be bridged, the bridge
// points and a new two-loop sequence, the re-rooting of a tree, and the following of the
// layout (validity, the offset copy, a copied sheet). Static and without state; runs on the
// caller's thread.
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/CutSequenceList.h"
#include "partlayout/model/PartPlacementList.h"

namespace Quorvant {

class BridgeSequenceManager {
public:
    // 0 only when both loops already lie in one bridge sequence of the list, else 1.
    static int TwoLoopCanBdge(const CutSequenceList& sequences, const LoopInstance* loop1, const LoopInstance* loop2);

    // The pattern at the node index of the loop and the position of the sheet point on it.
    static BridgePtPtr BuildBdgePt(const LoopInstancePtr& loopInst, int nodeIndex, const Point2D& pt);
    // Loop 1 is the root; the link's out point lies on loop 1, its in point on loop 2.
    static BridgeSequencePtr BuildBdgeSeq(const LoopInstancePtr& loop1, const BridgePtPtr& pt1,
                                          const LoopInstancePtr& loop2, const BridgePtPtr& pt2, double width);

    // Makes the node the root of its tree: every link on the path to the old root turns (out
    // and in swapped, the same width). The sequence's root is the caller's to set; it holds
    // the node until then.
    static void SetAsParent(const BridgeNodePtr& node);
    static BridgeNodePtr GetRootBdgeNode(const BridgeNodePtr& node);

    // 1 when a loop's part instance or pattern loop is gone or its tool disabled, or when the
    // loops do not all run in the same direction.
    static int IsBdgeSeqInvalid(const BridgeSequencePtr& sequence, const PartInstanceListPtr& instances);
    // A clone with the sequence's own id, its loops on the list's part instances of the same
    // ids (caches refreshed). The placements are not used.
    static BridgeSequencePtr ProcessOffset(const BridgeSequencePtr& sequence, const PartPlacementListPtr& placements,
                                           const PartInstanceListPtr& instances);
    // The subtree onto the target instances at their source positions, the pattern loop ids
    // and the bridge points' pattern ids by index in the parts' lists; caches not rebuilt.
    static void UpdateBdgeSeq(const BridgeNodePtr& node, const PartInstanceListPtr& source,
                              const PartInstanceListPtr& target);

private:
    static void ReplacePartInst(const BridgeNodePtr& node, const PartInstanceList& instances);
};

} // namespace Quorvant
