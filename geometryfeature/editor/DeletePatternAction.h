#pragma once
// The delete action of the geometry editor (action type 60): the preselection, or the
// patterns picked and confirmed with the right button, leave the part in one command, each
// array together with its control pattern; the editor then returns to selection with nothing
// selected. The editor calls DeleteSelectedPats right after making the action, so a delete
// with a selection takes effect at once. Ctrl+A picks every pattern here. The action never
// snaps.
#include "geometryfeature/editor/PreSelectPatternAction.h"

namespace Quorvant {

class DeletePatternAction : public PreSelectPatternAction {
public:
    static constexpr int kActionType = 60;
    static constexpr int kConfirmed = -1;

    // The preselection list object becomes the selection; a non-empty one is confirmed.
    DeletePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort,
        PatternListPtr preselection);
    ~DeletePatternAction() override;

    int GetActionType() const override;

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    // An empty selection names a new selection action; otherwise confirm and delete.
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // While picking Esc and Ctrl+A, afterwards Esc.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    // While picking the picking drawing; afterwards the cross-hair cursor only.
    int DrawBeforeFinish() override;
    // At the first selected pattern no longer in the part, the selection is emptied and the
    // active pattern cleared.
    void UpdateForUndoRedo() override;

    // Nothing for an empty selection. Otherwise one DeletePatternCommand of the selection in
    // order, each array followed by its control pattern, every pattern once; then the
    // selection is emptied and a new empty selection action named as successor.
    void DeleteSelectedPats();
};

} // namespace Quorvant
