#pragma once
// Deletes one node of a chain ("Delete Chain Node", 15762): Do erases it from the chain's node
// list, UnDo inserts it again at the index it had when the command was built. Both mark the
// list modified; the observers are not told, since the list holds the same sequences. A loop
// node's loop instance is left without a sequence, as the user asked.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/editor/SequenceCommandBase.h"

namespace Quorvant {

class DeleteChainCutNodeCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15762;

    DeleteChainCutNodeCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                              ChainCutSequencePtr chain, IChainNodePtr node);
    ~DeleteChainCutNodeCommand() override;

    void Do() override;
    void UnDo() override;

private:
    ChainCutSequencePtr m_pChainSeq;
    IChainNodePtr m_pChainNode;
    int m_iNodeIndex = -1;
};

} // namespace Quorvant
