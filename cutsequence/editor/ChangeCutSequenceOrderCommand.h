#pragma once
// Moves a group of sequences ("Change Sequence Order", 15759): Do takes them out and puts them,
// in their order, directly behind the reference (its place taken after they left), or at the
// front of the list without a reference; UnDo puts each back at the index it had when the
// command was built. Both end with ListChanged.
//
// The group is kept once per sequence and only with sequences of the list; a reference among
// them is dropped from the group. The caller gives them in ascending order of their index.
#include "cutsequence/editor/SequenceCommandBase.h"
#include "partlayout/model/PartInstanceList.h"

#include <vector>

namespace Quorvant {

class ChangeCutSequenceOrderCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15759;

    ChangeCutSequenceOrderCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                  const CutSequenceListPtr& seqsToMove, ICutSequencePtr reference,
                                  PartInstanceListPtr partInsts);
    ~ChangeCutSequenceOrderCommand() override;

    void Do() override;
    void UnDo() override;

    CutSequenceListPtr GetMovedSeqs() const { return m_pMoveSeqs; }
    ICutSequencePtr GetReference() const { return m_pRefSeq; }

private:
    CutSequenceListPtr m_pMoveSeqs;
    ICutSequencePtr m_pRefSeq;
    std::vector<int> m_oldIndices;
    PartInstanceListPtr m_pPartInsts;
};

} // namespace Quorvant
