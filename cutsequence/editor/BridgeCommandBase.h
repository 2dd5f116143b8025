#pragma once
// The base of the commands that join a loop or a second tree into a bridge sequence: a node
// hung under a parent through a new link (its tree re-rooted at it first) and taken off again,
// the direction test of two loops and the reversal of a tree's loops.
//
// The bridge width is the sequencing rule's, read when the link is made (0 without a rule).
#include "cutsequence/BridgeSequence.h"
#include "cutsequence/editor/BridgeTreeShape.h"
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class BridgeCommandBase : public SequenceCommandBase {
public:
    // The bridge width of the configuration's sequencing rule; 0 without a rule.
    static double BridgeWidthOf(const ConfigData* config);

protected:
    using SequenceCommandBase::SequenceCommandBase;

    // 1 when the two loops are cut in different directions.
    static int DirectionsDiffer(const LoopInstancePtr& a, const LoopInstancePtr& b);
    // The cut direction of the loop reversed (of its part's loop: every instance's).
    static void ReverseCutDir(const LoopInstancePtr& loop);
    // The cut direction of every loop of the tree reversed (each loop of a part once).
    static void ReverseCutDirs(const BridgeSequence& seq);

    // The child's tree re-rooted at the child, which then hangs last under the parent, joined
    // by a link from the point on the parent's loop to the point on the child's.
    void HangUnder(const BridgeNodePtr& parent, const BridgeNodePtr& child, const BridgePtPtr& parentPt,
                   const BridgePtPtr& childPt) const;
    // The child taken off the parent, and its tree back in the shape taken before HangUnder.
    static void TakeOff(const BridgeNodePtr& parent, const BridgeNodePtr& child, const BridgeTreeShape& shape);
};

} // namespace Quorvant
