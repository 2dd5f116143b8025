#pragma once
// The two-click operation that the copy, move and rotate actions share, after the picking
// step of PreSelectPatternAction.
//
// Pick state -1 means the picking is confirmed (by the constructor when it is given a
// preselection, else by the right button). Then the step runs 0 (waiting for the base point)
// -> 1 (waiting for the target) -> 2 (finished): the first click clones the selected patterns
// into the working copies, every move at step 1 applies the step matrix from the previous to
// the current point to the copies, and the second click records the command and hands over to
// selection. The selected patterns themselves are not touched before the command runs, so Esc
// (a fresh selection action) leaves the part as it was.
//
// A derived action gives the step matrix, its prompts, an optional refusal of the picking and
// the command.
#include "geometrybase/Matrix2D.h"
#include "geometrybase/Point2D.h"
#include "geometryfeature/editor/PreSelectPatternAction.h"

namespace Quorvant {

class PatternPreviewActionBase : public PreSelectPatternAction {
public:
    // The preselection list object becomes the selection. Empty: the draw-assist flag is 0
    // for the action's whole life and picking starts (prompt 12480). Otherwise pick state -1
    // and the flag stays 1.
    PatternPreviewActionBase(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort,
        PatternListPtr preselection);
    ~PatternPreviewActionBase() override;

    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    // While picking: confirms a non-empty selection (pick state -1, prompt unchanged) unless
    // the derived action refuses it; an empty one names a new selection action. Once
    // confirmed: nothing.
    int RButtonUp(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // Esc only: Ctrl+A belongs to the delete action's picking.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int OnKeyUp(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    // While picking, the picking drawing. Afterwards the selection in the selected colour; in
    // the pattern colour, at step 1, the line from the base point to the cursor and the
    // working copies; the cross-hair cursor; the colour put back.
    int DrawBeforeFinish() override;
    // At the first selected pattern no longer in the part: the selection and the copies are
    // emptied, the active pattern cleared, pick state and step 0, prompt 12480.
    void UpdateForUndoRedo() override;

    int GetStep() const { return m_iStep; }
    Point2D GetBasePoint() const { return m_basePt; }
    Point2D GetPreviousPoint() const { return m_prevPt; }
    Point2D GetCurrentPoint() const { return m_curPt; }
    Matrix2D GetStepMatrix() const { return m_stepMatrix; }
    PatternListPtr GetCopies() const { return m_pCopies; }

    // Pick state of a confirmed picking.
    static constexpr int kConfirmed = -1;

protected:
    // The step matrix from the previous to the current point (base point at hand).
    virtual void ComputeStepMatrix() = 0;
    // The prompt after the first click (step 1) and after the second (step 2).
    virtual int PromptAfterFirstClick() = 0;
    virtual int PromptAfterSecondClick() = 0;
    // A mouse move while waiting for the base point.
    virtual void WaitingForBasePoint() {}
    // True when the selection may not be worked on (the user goes on picking).
    virtual bool RefusesSelection() { return false; }
    // Records the command over the working copies and names the successor.
    virtual void Commit() = 0;

    // The translation by current - previous point.
    void SetTranslationStep();

    int m_iStep = 0;
    Point2D m_basePt;
    Point2D m_prevPt;
    Point2D m_curPt;
    Matrix2D m_stepMatrix;
    PatternListPtr m_pCopies;

private:
    void FirstClick(double x, double y);
    void Follow(double x, double y);
    void SecondClick(double x, double y);
};

} // namespace Quorvant
