#pragma once
// Deletes one reset point of a chain ("Delete Reset-instruction", 15731) and puts it back at
// its index on undo.
#include "cutsequence/ChainCutSequence.h"
#include "cutsequence/editor/DeletePtCommandBase.h"

namespace Quorvant {

class DeleteResetPtCommand : public DeletePtCommandBase {
public:
    static constexpr int NameText = 15731;

    DeleteResetPtCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                         ChainCutSequencePtr chain, const Point2D& pt);
    ~DeleteResetPtCommand() override;

protected:
    boost::shared_ptr<Point2DList> GetPtList() const override { return m_pChainSeq->GetResetPtList(); }

private:
    ChainCutSequencePtr m_pChainSeq;
};

} // namespace Quorvant
