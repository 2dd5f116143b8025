#pragma once
// Action 107: corners picked as the picking base does and shown in the corner panel after each
// release (Ctrl+A shows the whole selection); Delete deletes the selection in one command and
// hides the panel; the cancel key hides the panel. An undo or a redo clears hover and
// selection and hides the panel. Without a panel nothing is shown.
#include "cutfeature/editor/PreSelectCornerOnPatternLoopAction.h"

namespace Quorvant {

class ICornerPanel;

class EditCornerOnPatternLoopAction : public PreSelectCornerOnPatternLoopAction {
public:
    EditCornerOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                  PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort);

    int GetActionType() const override;
    int LButtonUp(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    void UpdateForUndoRedo() override;

private:
    static ICornerPanel* Panel();
    void HidePanel() const;
    void Display() const;
    void ClearPicks();
};

} // namespace Quorvant
