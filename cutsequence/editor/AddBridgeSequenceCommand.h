#pragma once
// Joins two boundary loops that no bridge cuts yet into a new bridge sequence ("Add Bridge
// Sequence", 15754): the first loop the root, the second its one sub-node.
//
// Everything is decided at construction: the new sequence, the sequences for the unsequenced
// inner loops of both parts (the first part's first), whether the second loop runs against the
// first (then Do turns it and UnDo back), the sequences that cut the loops before (each with
// the id of the sequence after it) and the place of the bridge: in front of the sequence that
// followed the later of the two (the second when one sequence cut both), at the end when
// neither loop had one. Do takes the old sequences out (a shared one once), puts the bridge at
// its place and the inner sequences directly in front of it; UnDo takes those out and puts the
// old sequences back in front of their former successors, so a sequence that stood directly
// behind the other stands there again. Do and UnDo end with ListChanged.
#include "cutsequence/editor/BridgeCommandBase.h"
#include "cutsequence/editor/OutLoopAdder.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class AddBridgeSequenceCommand : public BridgeCommandBase {
public:
    static constexpr int NameText = 15754;

    AddBridgeSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                             const PartInstanceListPtr& partInsts, LoopInstancePtr firstLoop, BridgePtPtr firstPt,
                             LoopInstancePtr secondLoop, BridgePtPtr secondPt);
    ~AddBridgeSequenceCommand() override;

    void Do() override;
    void UnDo() override;

    BridgeSequencePtr GetBridgeSequence() const { return m_pBdgeSeq; }
    CutSequenceListPtr GetInnerSequences() const { return m_pInnerSeqs; }

private:
    LoopInstancePtr m_pFirstLoop;
    BridgePtPtr m_pFirstPt;
    LoopInstancePtr m_pSecondLoop;
    BridgePtPtr m_pSecondPt;
    CutSequenceListPtr m_pInnerSeqs;
    int64_t m_iBdgeSeqID = -1;
    int m_iReverse = 0;
    // The old sequences of the two loops; the second's only when it is another sequence. The
    // first's adder also puts the inner sequences in front of the bridge.
    OutLoopAdderPtr m_pFirstAdder;
    OutLoopAdderPtr m_pSecondAdder;
    // The second's old sequence stood directly behind the first's: it goes back first.
    bool m_bSecondBehindFirst = false;
    BridgeSequencePtr m_pBdgeSeq;
    int64_t m_iPositionID = -1;
};

} // namespace Quorvant
