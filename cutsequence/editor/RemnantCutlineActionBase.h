#pragma once
// What the two remnant cut-line actions (145, 146) share: a new remnant-line sequence of
// lines appended to the list through one AddRemnantLineCommand, the path computed again
// after it and after any undo or redo, and the drawing of their own lines in the active
// colour at width 1 followed by the cross-line cursor. The cancel key goes back to the select
// action.
#include "cutsequence/editor/SelectActionOnCancel.h"
#include "geometrybase/Line2DList.h"

namespace Quorvant {

class RemnantCutlineActionBase : public LeaveToSelection<CutSequenceActionBase> {
public:
    ~RemnantCutlineActionBase() override;

    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

protected:
    using LeaveToSelection::LeaveToSelection;

    // A sequence of the lines (the list taken over) at the end of the list, undoable.
    void AddRemnantLine(boost::shared_ptr<Line2DList> lines);
    // The action's lines, with the colour and width set.
    virtual void DrawLines() = 0;
};

} // namespace Quorvant
