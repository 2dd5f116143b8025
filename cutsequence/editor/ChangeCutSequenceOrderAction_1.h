#pragma once
// The order change to the front (102): the first click moves the sequence under the cursor
// (with the apply-part option, every sequence of its part or of the bridge, chain or grid
// group it belongs to) to the front of the list; every later click moves the pick directly
// behind the sequence moved last. One command per click. Prompts: 15907 until the first move,
// then 15908; a reference that an undo takes out of the list is dropped, so the next click
// goes to the front again (15907). The rest is SequenceOrderActionBase's.
#include "cutsequence/editor/SequenceOrderActionBase.h"

namespace Quorvant {

class ChangeCutSequenceOrderAction_1 : public SequenceOrderActionBase {
public:
    static constexpr int PromptFront = 15907;

    ChangeCutSequenceOrderAction_1(PartLayoutDataPtr layoutData, CutSequenceListPtr cutSeqs, ConfigDataPtr configData,
                                   boost::shared_ptr<GlViewPort> viewPort, IApplyPartOption* applyPartDlg);
    ~ChangeCutSequenceOrderAction_1() override;

    int GetActionType() const override;

protected:
    bool MovesWithoutReference() const override { return true; }
};

} // namespace Quorvant
