#pragma once
// The selection action of the geometry editor (action type 50): the user picks patterns by a
// click (the nearest pattern over the part's loops, at any distance) or a rectangle, sees
// them with their control points, shows their properties, deletes them with the Delete key
// and starts grip editing by pressing a control point of a selected pattern. The selection
// holds each pattern once. Its draw-assist flag is 0: the editor does not snap here.
#include "geometryfeature/editor/GeometryFeatureActionBase.h"
#include "geometryfeature/editor/PatternPicker.h"

namespace Quorvant {

class SelectPatternAction : public GeometryFeatureActionBase {
public:
    static constexpr int kActionType = 50;
    // Control points within this many pixels (strictly) are grips.
    static constexpr double kCapturePixels = 5.0;

    SelectPatternAction(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~SelectPatternAction() override;

    int GetActionType() const override;
    // On a grip: the grip action of the owner's pattern kind becomes the successor, given the
    // owner and the grip point. Else the picking rectangle starts (states 0 and 2).
    int LButtonDown(double& x, double& y) override;
    int LButtonUp(double& x, double& y) override;
    // State 2, prompt 12480, and the property pane filled again; the selection stays.
    int LButtonDBClk(double& x, double& y) override;
    int MovePoint(double& x, double& y) override;
    // Esc as the base; Delete with a selection deletes it (each array with its control
    // pattern) in one command, clears the selection and hides the pane.
    int OnKeyDown(unsigned nChar, unsigned nRepCnt, unsigned nFlags) override;
    int DrawBeforeFinish() override;
    // Hides the pane and drops the active and selected patterns that are no longer in the
    // part.
    void UpdateForUndoRedo() override;

    // Makes the list object itself the selection and the pick state 2; shows the pane when
    // `show` and it is hidden; fills it when it is visible.
    void SelectPats(int show, PatternListPtr patterns);
    // The selection (the list object itself).
    PatternListPtr GetSelectPats() const { return m_pSelPats; }

    IPatternPtr GetActivePat() const { return m_pActivePat; }
    // The control point under the cursor and the selected pattern it belongs to; empty when
    // none.
    boost::shared_ptr<Point2D> GetGripPoint() const { return m_pGripPt; }
    IPatternPtr GetGripPattern() const { return m_pGripPat; }
    int GetPickState() const { return m_picker.State(); }

private:
    IPatternPtr NearestTo(Point2D const& pt) const;
    // The first snap point of the selected patterns, in selection order, that lies strictly
    // closer than 5 pixels to the cursor becomes the grip point (a copy); false and no grip
    // point when none does.
    bool CheckGrip(double x, double y);
    void StartGripEdit();
    void DeleteSelection();
    void FillPane();

    IPatternPtr m_pActivePat;
    PatternListPtr m_pSelPats;
    boost::shared_ptr<Point2D> m_pGripPt;
    IPatternPtr m_pGripPat;
    PatternPicker m_picker;
};

} // namespace Quorvant
