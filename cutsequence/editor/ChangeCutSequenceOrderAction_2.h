#pragma once
// The order change by reference (103): the first click takes the sequence under the cursor
// (the last of them when the part is taken) as the reference; every later click moves the
// picked sequences, in their order in the list, directly behind the reference in one command,
// and the last of them becomes the reference. Repeated clicks so build a chain of moves.
// Prompts: 15909 until the first move, then 15908; the rest is SequenceOrderActionBase's.
#include "cutsequence/editor/SequenceOrderActionBase.h"

namespace Quorvant {

class ChangeCutSequenceOrderAction_2 : public SequenceOrderActionBase {
public:
    static constexpr int PromptReference = 15909;

    ChangeCutSequenceOrderAction_2(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                   boost::shared_ptr<GlViewPort> viewPort, IApplyPartOption* applyPartDlg);
    ~ChangeCutSequenceOrderAction_2() override;

    int GetActionType() const override;

protected:
    bool MovesWithoutReference() const override { return false; }
};

} // namespace Quorvant
