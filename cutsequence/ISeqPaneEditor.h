#pragma once
// What the sequence pane needs of the sequence editor: the type of its current action, the
// switch of action, and the hand-over of the pane's selection to the select action.
#include "cutsequence/CutSequenceList.h"

namespace Quorvant {

class ISeqPaneEditor {
public:
    static constexpr int SelectActionType = 100;

    virtual ~ISeqPaneEditor() = default;

    // The current action's type; -1 without an action.
    virtual int GetCurrentActionType() = 0;
    virtual void SetAction(int actionType) = 0;
    // Replaces the selection of the current action when it is the select action.
    virtual void SelectSeqUnits(const CutSequenceListPtr& selection) = 0;
};

using ISeqPaneEditorPtr = boost::shared_ptr<ISeqPaneEditor>;

} // namespace Quorvant
