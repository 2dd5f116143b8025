#pragma once
// Adds the boundary loop of another part to a chain ("Add Chain Node", 15760), in front of the
// node with the insert id (-1: at the end). The loop's start-cut point moves to the picked
// point when one is given; a loop cut in the other direction than the chain's first loop is
// turned round; its own sequence leaves the list, and when that sequence stood behind the
// chain the chain moves to its place; the sequences of the part's inner loops go in front of
// the chain. When the node before the new one is a loop, the link between the two is led
// around the parts in its way (its nodes in front of the new node); after a free point there
// is no link to find.
//
// UnDo runs Do's steps backwards: the link's nodes and the new node out, the chain back to its
// place, the inner-loop sequences out and the loop's own sequence back, the direction back,
// and last the start-cut point and its leads as they were.
#include "cutsequence/editor/ChainLoopCommandBase.h"
#include "cutsequence/editor/HostSeqMover.h"

namespace Quorvant {

class AddChainCutLoopCommand : public ChainLoopCommandBase {
public:
    static constexpr int NameText = 15760;

    // insertBeforeID: the id of the chain node in front of which the new node goes, -1 for
    // the end. loopPt: in part coordinates (null keeps the start-cut point).
    AddChainCutLoopCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                           PartPlacementListPtr placements, PartInstanceListPtr partInsts,
                           LoopInstanceListPtr outerLoops, ChainCutSequencePtr chain, ChainLoopNodePtr newNode,
                           int64_t insertBeforeID, boost::shared_ptr<LoopPt> loopPt);
    ~AddChainCutLoopCommand() override;

    void Do() override;
    void UnDo() override;

    bool ReversesDirection() const { return m_bReverseDir != 0; }

private:
    ChainLoopNodePtr m_pNewNode;
    int64_t m_iInsertBeforeID;
    int m_bReverseDir = 0;
    HostSeqMoverPtr m_pHostSeqMover;
};

} // namespace Quorvant
