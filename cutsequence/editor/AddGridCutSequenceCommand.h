#pragma once
// Puts a new grid-cut sequence over part instances at the end of the sheet's list ("Add Grid
// Sequence", 15763), with the loop sequences of the parts' inner loops just in front of it in
// their order; UnDo takes them and the grid out again. The grid's outer direction and the
// order of its inner lines are those of the sequencing rule's grid parameters (the grid's own
// defaults without them). Both end with ListChanged.
#include "cutsequence/GridCutSequence.h"
#include "cutsequence/editor/OutLoopAdder.h"
#include "cutsequence/editor/SequenceCommandBase.h"
#include "partlayout/model/PartInstanceList.h"

namespace Quorvant {

class AddGridCutSequenceCommand : public SequenceCommandBase {
public:
    static constexpr int NameText = 15763;

    // allPartInsts: every part instance of the sheet; gridPartInsts: the grid's.
    AddGridCutSequenceCommand(EditorData editorData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                              PartInstanceListPtr allPartInsts, PartInstanceListPtr gridPartInsts,
                              tagRectCorner startCorner, double beamWidth);
    ~AddGridCutSequenceCommand() override;

    void Do() override;
    void UnDo() override;

    GridCutSequencePtr GetGridSeq() const { return m_pGridSeq; }
    CutSequenceListPtr GetInnerLoopSeqs() const { return m_pInnerLoopSeqs; }

private:
    GridCutSequencePtr m_pGridSeq;
    CutSequenceListPtr m_pInnerLoopSeqs;
    // Only the inner-loop half: a grid replaces no sequence.
    OutLoopAdderPtr m_pInnerLoopAdder;
};

} // namespace Quorvant
