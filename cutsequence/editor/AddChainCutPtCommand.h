#pragma once
// Adds a free point to a chain ("Add Chain Node", 15760), in front of the node with the insert
// id (-1: at the end); UnDo takes it out by its id. Both mark the list modified; its observers
// are not told, since the list holds the same sequences in the same order.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class AddChainCutPtCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15760;

    AddChainCutPtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                         ChainCutSequencePtr chain, ChainPtNodePtr newNode, int64_t insertBeforeID);
    ~AddChainCutPtCommand() override;

    void Do() override;
    void UnDo() override;

private:
    ChainCutSequencePtr m_pChainSeq;
    ChainPtNodePtr m_pNewNode;
    int64_t m_iInsertBeforeID;
};

} // namespace Quorvant
