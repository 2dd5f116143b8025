#pragma once
// Action 103: micro-joints picked as the picking base does and shown in the micro-joint panel
// (a pick of exactly one joint makes its loop current; Ctrl+A shows the whole selection);
// Delete deletes the selection in one command. While the panel's moving mode is on, the
// cursor is projected onto the current loop and a click moves the first selected joint there
// (13262 where its width does not fit, the mode then kept); a click with nothing selected or
// no current loop only leaves moving mode, and so does the cancel key, which also hides the
// panel. The constructor switches moving mode off; an undo or a redo clears hover and
// selection and hides the panel. Without a panel nothing is shown and moving mode is off.
#include "cutfeature/editor/IMicroJointPanel.h"
#include "cutfeature/editor/PreSelectMicroJointOnPatternLoopAction.h"

#include <optional>

namespace Quorvant {

class EditMicroJointOnPatternLoopAction : public PreSelectMicroJointOnPatternLoopAction {
public:
    EditMicroJointOnPatternLoopAction(PatternListPtr patterns, PatternLoopListPtr loops,
                                      PatternLoopCutFeatureListPtr features, boost::shared_ptr<GlViewPort> viewPort);

    int GetActionType() const override;
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    void UpdateForUndoRedo() override;

    // Tests: the current loop and the projected position of moving mode.
    IPatternLoopPtr GetCurrentLoop() const { return m_pActiveLoop; }
    std::optional<Point2D> const& GetNewPosition() const { return m_newPosition; }

private:
    static IMicroJointPanel* Panel();
    bool IsMoving() const;
    void LeaveMoving() const;
    void HidePanel() const;
    // Shows the joints at their points in the panel (nothing for an empty list).
    void Display(MicroJointListPtr const& joints, boost::shared_ptr<Point2DList> const& points) const;
    void MoveFirstSelected();
    void ClearPicks();

    std::optional<Point2D> m_newPosition;
    int m_iNodeIndex = -1;
};

} // namespace Quorvant
