#pragma once
// The base of the actions that reshape an existing pattern by one of its control points
// (grips), and of the draw-and-edit actions of the standard shapes. It keeps the edited
// pattern, the draw step and the grip, files the two commands such an action makes (the new
// pattern of a finished drawing, the new shape of a grip edit) and answers an undo or redo
// that takes the edited pattern away. The draw-assist flag stays 1: the editor snaps while
// these actions are current.
#include "geometryfeature/editor/GeometryFeatureActionBase.h"
#include "geometryfeature/editor/IGripEditPatternAction.h"

namespace Quorvant {

class GripEditPatternActionBase : public GeometryFeatureActionBase, public IGripEditPatternAction {
public:
    // The lists and the viewport are set by the derived constructor.
    GripEditPatternActionBase();
    GripEditPatternActionBase(PatternListPtr patterns, PatternLoopListPtr loops, boost::shared_ptr<GlViewPort> viewPort);
    ~GripEditPatternActionBase() override;

    // In grip mode, when the part's pattern list no longer holds a pattern with the edited
    // pattern's id, a new SelectPatternAction over the same lists and viewport becomes the
    // successor and the grip edit is dropped. In drawing mode nothing happens.
    void UpdateForUndoRedo() override;

    // The pattern handed over by SetEditPattern; empty in drawing mode.
    IPatternPtr GetEditPattern() const { return m_pEditPat; }
    // How many points of a new shape have been given.
    int GetDrawStep() const { return m_iDrawStep; }
    // 0 in drawing mode, else the number of the grip being dragged.
    int GetGrip() const { return m_iGrip; }

protected:
    // A finished drawing: an AddPatternCommand of the editor data, the lists and the pattern,
    // run once and filed with the command manager; then selection with the pattern selected.
    void AddNewPattern(IPatternPtr pattern);
    // A finished grip edit: a GripEditCommand that gives the edited pattern the shape of
    // `shape` (which is not in the part), run once and filed; then selection with the edited
    // pattern (the part's own object) selected. Without an edited pattern nothing happens.
    void CommitGripEdit(IPatternPtr shape);
    // The index of the first of the edited pattern's snap points with |dx| + |dy| < 1e-4 to
    // the point; -1 when none is (or no pattern is edited).
    int FindSnapPoint(Point2D const& point) const;

    IPatternPtr m_pEditPat;
    int m_iDrawStep = 0;
    int m_iGrip = 0;
};

} // namespace Quorvant
