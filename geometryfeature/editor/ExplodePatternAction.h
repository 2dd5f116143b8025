#pragma once
// The explode action of the geometry editor (action type 61): the user points at a standard
// shape or an array (the nearest pattern is highlighted, control patterns left out), clicks it
// and confirms with the right button; the shape becomes its lines and arcs, the array
// independent copies of its instances, in one command, and the editor returns to selection
// with nothing selected. The editor explodes a single preselected shape or array at once
// (ExplodePat). The action never snaps.
#include "geometryfeature/editor/GeometryFeatureActionBase.h"

namespace Quorvant {

class ExplodePatternAction : public GeometryFeatureActionBase {
public:
    static constexpr int kActionType = 61;

    ExplodePatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~ExplodePatternAction() override;

    int GetActionType() const override;
    // Chooses the highlighted pattern (state 1, prompt 12501) when it is a standard shape or
    // an array; any other pattern shows message 12500 and changes nothing.
    int LButtonDown(double& x, double& y) override;
    // In state 1: state 0, prompt 12500, and the chosen pattern explodes.
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    int DrawBeforeFinish() override;
    // A highlighted pattern that left the part is cleared; a chosen one clears both and
    // returns to state 0.
    void UpdateForUndoRedo() override;

    // Explodes the pattern (an array or a standard shape; anything else is left alone) as one
    // recorded command and names a new empty selection action.
    void ExplodePat(IPatternPtr pattern);

    IPatternPtr GetActivePat() const { return m_pActivePat; }
    IPatternPtr GetChosenPat() const { return m_pChosenPat; }
    int GetState() const { return m_iState; }

private:
    IPatternPtr m_pActivePat;
    IPatternPtr m_pChosenPat;
    int m_iState = 0;
};

} // namespace Quorvant
