#pragma once
// Puts a new chain into the sheet's list ("Add Chain Sequence", 15761). The chain holds the
// picked free points and then its first loop; the loop's own sequence (if any) leaves the list
// and the chain takes its place, in front of the sequence that followed it (at the end when
// the loop had none); the sequences of the part's inner loops go in front of the chain; the
// loop's start-cut point moves to the picked point when one is given.
//
// The head of the chain is led around the parts in its way: from the last free point into the
// loop, or, for a chain of the loop alone that is the first sequence of the list, from the
// sheet's start corner. A node other than a free point before the loop is a state that should
// not occur: it is warned and the chain gets no head path, but the rest of Do stands and the
// list is still marked and its observers told. UnDo takes back all of it, the head path's
// nodes included.
#include "cutsequence/editor/ChainLoopCommandBase.h"

namespace Quorvant {

class AddChainCutSequenceCommand : public ChainLoopCommandBase {
public:
    static constexpr int NameText = 15761;
    // The warning of a chain whose loop follows another node than a free point.
    static constexpr const char* NoFreePointText = "AddChainCutSequenceCommand::Do: a chain point should come before the chained loop.";

    // loopPt: in part coordinates (null keeps the start-cut point).
    AddChainCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                               PartPlacementListPtr placements, PartInstanceListPtr partInsts,
                               LoopInstanceListPtr outerLoops, ChainCutSequencePtr chain,
                               boost::shared_ptr<LoopPt> loopPt);
    ~AddChainCutSequenceCommand() override;

    void Do() override;
    void UnDo() override;

private:
    void AvoidAtHead();

    int64_t m_iNextSeqID = -1;
};

} // namespace Quorvant
